#pragma once
// An input archive over a file holding one zlib stream: Open inflates the whole file into
// memory, and the reads then come from there.

#include "Core/Archive/InputArchive.h"

#include <string>

class CompressedFileInputArchive : public InputArchive
{
public:
    // Keeps the path; there is no data before Open.
    explicit CompressedFileInputArchive(const wchar_t* path);
    ~CompressedFileInputArchive() override;

    // Forwarded to the inflated data; status 1 before Open. A read cut short by the end of
    // the data reports status 2.
    void Read(void* data, int32_t size) override;
    void Seek(int32_t position) override;
    int32_t Tell() override;
    int32_t Size() override;
    bool ReadAhead(void* data, int32_t size, int32_t offset) override;

    // Inflates the file. A missing, unreadable, cut or damaged file leaves status 1 and
    // false; the data then holds whatever inflated before the damage (nothing for a file
    // that could not be read, whose reason is in LastFileError).
    virtual bool Open();

private:
    // Sets the status to 0 with inflated data, to 1 without.
    bool HasData();
    // Gives back the inflated bytes; no data after it.
    void FreeData();

    std::wstring m_path;
    // Whether Open left inflated data (its bytes, owned, are the archive's bytes in memory).
    bool m_hasData = false;
};
