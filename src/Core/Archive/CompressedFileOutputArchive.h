#pragma once
// An output archive whose bytes are collected in memory and stored, on Close, as one
// zlib stream in the file.

#include "Core/Archive/MemoryOutputArchive.h"

#include <string>

class CompressedFileOutputArchive : public OutputArchive
{
public:
    static constexpr int32_t InitialCapacity = 512000;

    // Keeps the path; the file is not touched before Close.
    explicit CompressedFileOutputArchive(const wchar_t* path);
    // Releases the buffer; does not write the file.
    ~CompressedFileOutputArchive() override;

    // Forwarded to the buffer archive. Status 1 only when the buffer could not grow.
    void Write(const void* data, int32_t size) override;
    void Seek(int32_t position) override;
    int32_t Tell() override;
    int32_t Size() override;

    // Compresses everything written into the file. Called once, when everything is
    // written. False (with LastFileError set) when the file could not be written; a file
    // already at the path is then left as it was. An archive that lost bytes because its
    // buffer could not grow is never written.
    virtual bool Close();

    const MemoryOutputArchive& GetBufferArchive() const { return m_buffer; }

private:
    std::wstring m_path;
    MemoryOutputArchive m_buffer;
    bool m_lostBytes = false;
    // A write would have taken the archive past MaxInflatedSize: Close fails with EFBIG.
    bool m_tooLarge = false;
};
