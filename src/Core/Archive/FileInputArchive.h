#pragma once
// An input archive read from a file on disk (mode "rb").

#include "Core/Archive/InputArchive.h"

#include <cstdio>

class FileInputArchive : public InputArchive
{
public:
    // On failure the stream stays null, the status is 1, the C runtime error goes to
    // LastFileError and its text to the error log.
    explicit FileInputArchive(const wchar_t* path);
    ~FileInputArchive() override;

    // Status 2 when the end of the file cut the read short.
    void Read(void* data, int32_t size) override;
    void Seek(int32_t position) override;
    int32_t Tell() override;
    int32_t Size() override;
    // Refused (status 1) unless the look-ahead ends strictly before the end of the file.
    bool ReadAhead(void* data, int32_t size, int32_t offset) override;

    bool IsOpen() const { return m_stream != nullptr; }

private:
    FILE* m_stream = nullptr;
};
