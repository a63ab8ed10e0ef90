#pragma once
// Disk access for the rest of the program. Every path the engine spells (wide, with
// either "\" or "/") goes to the operating system through ToOsPath.

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace Platform
{
// "\" becomes "/", wide text becomes UTF-8.
std::string ToOsPath(const std::wstring& path);
std::string ToOsPath(const std::string& path);

FILE* OpenFile(const std::wstring& path, const char* mode);
FILE* OpenFile(const std::string& path, const char* mode);

bool FileExists(const std::wstring& path);
bool DirectoryExists(const std::wstring& path);
// Size in bytes, or -1 when the file cannot be examined.
int64_t GetFileSize(const std::wstring& path);
// Size in bytes of an open file, or -1 when it cannot be examined.
int64_t GetStreamSize(FILE* stream);

// Creates every missing folder of the path; true when the folder exists afterwards.
bool CreateDirectoryRecursive(const std::wstring& path);
bool RemoveFile(const std::wstring& path);
// Atomically replaces "to" with "from".
bool RenameFile(const std::wstring& from, const std::wstring& to);

// The user's local application-data folder: $XDG_DATA_HOME, else $HOME/.local/share.
// False when neither variable gives an absolute folder.
bool GetLocalAppDataFolder(std::wstring& out);

struct DirectoryEntry
{
    std::wstring name;
    bool isDirectory;
};
// The entries of one folder, without "." and "..". False when the folder cannot be read.
bool ListDirectory(const std::wstring& path, std::vector<DirectoryEntry>& out);

// The folder of the running program, with a trailing "/".
std::wstring GetExecutableFolder();
bool SetWorkingDirectory(const std::wstring& path);
std::wstring GetWorkingDirectory();
} // namespace Platform
