#pragma once
// Free file utilities that honour the pack, and the program-wide last file error.
//
// Data files are named relative to the program's folder (the working directory), for
// example "../Data/Materials/Sprite.lua". A path finds the file in "BIG.FILE" when the
// pack holds it and on disk otherwise.

#include <cstdint>
#include <string>
#include <vector>

// The C runtime error number of the last failed file open or transfer, 0 when none is
// pending. Set by the file classes and the archives; the code that shows or handles the
// error reads it and puts it back to 0.
extern int32_t LastFileError;

// Loads a whole file into buffer and stores a zero byte after it. The buffer must hold the
// file's size + 1 bytes. Returns true when the whole file was read; on any failure the
// buffer (when it has room) holds an empty string. A null path does nothing.
bool LoadFileToBuffer(const char* path, char* buffer, int32_t bufferSize);

bool FileExists(const wchar_t* path);
// The file's size in bytes (the pack entry's size for a packed file), 0 when unknown.
int32_t GetFileSize(const wchar_t* path);

// The text after the last "/" (or, without any "/", after the last "\"); the whole path
// without separators; empty when the path ends in its separator.
std::wstring GetFileName(const wchar_t* path);

// Every "*.xml" under "../Data/Animations" on disk (sub-folders included), spelled with
// "/". Clears out first.
bool GetFilesInDirectory(std::vector<std::wstring>& out);

// The C runtime's text for an error number, at most 49 characters.
void GetErrnoString(std::wstring& out, int32_t errorNumber);

// Checks a file name the user typed. out = the first forbidden character, or the reserved
// device name the whole name equals (in upper case), or empty when the name is usable.
void ValidateFileName(std::wstring& out, const wchar_t* name);
