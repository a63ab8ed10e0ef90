#pragma once
// Helpers shared by the two file archives.

#include <cstdint>
#include <cstdio>

namespace FileArchiveCommon
{
// Opens path; on failure stores errno in LastFileError and logs the C runtime's text.
FILE* Open(const wchar_t* path, const char* mode);
// The size of the open file, -1 when it cannot be examined.
int64_t StreamSize(FILE* stream);
} // namespace FileArchiveCommon
