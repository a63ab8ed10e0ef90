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
// Moves the stream to an absolute position; false without a stream or when the move fails.
bool Seek(FILE* stream, int32_t position);
// The stream's position, -1 without a stream or when it cannot be told.
int64_t Tell(FILE* stream);
} // namespace FileArchiveCommon
