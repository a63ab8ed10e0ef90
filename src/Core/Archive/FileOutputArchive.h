#pragma once
// An output archive written straight to a file on disk (mode "wb").

#include "Core/Archive/OutputArchive.h"

#include <cstdio>

class FileOutputArchive : public OutputArchive
{
public:
    // On failure the stream stays null, the status is 1, the C runtime error goes to
    // LastFileError and its text to the error log.
    explicit FileOutputArchive(const wchar_t* path);
    ~FileOutputArchive() override;

    void Write(const void* data, int32_t size) override;
    void Seek(int32_t position) override;
    int32_t Tell() override;
    int32_t Size() override;

    bool IsOpen() const { return m_stream != nullptr; }

private:
    FILE* m_stream = nullptr;
};
