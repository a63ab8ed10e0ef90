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
int64_t GetOpenFileSize(FILE* stream);

// Creates every missing folder of the path; true when the folder exists afterwards.
bool CreateDirectoryRecursive(const std::wstring& path);
bool RemoveFile(const std::wstring& path);
// Atomically replaces "to" with "from".
bool RenameFile(const std::wstring& from, const std::wstring& to);

// Every file the player would miss is written to path + ".tmp" in the same folder and then
// handed here, still open: its bytes are flushed and synced to the disk, it is closed and
// renamed over path, and the folder is synced so that the rename stays. 0 when path holds
// the new content; otherwise the error number of the step that failed, the temporary is
// removed and path keeps its old content. The stream is closed either way.
int CommitTemporaryFile(FILE* file, const std::wstring& temporary, const std::wstring& path);

enum class FileReplaceResult
{
    Replaced,
    // path + ".tmp" could not be created; nothing was written.
    TemporaryNotCreated,
    // Writing, flushing or renaming the temporary failed; it has been removed.
    NotReplaced,
};
// Writes the bytes to path + ".tmp" in the same folder, flushes them to the disk and
// renames the temporary over path, so that path holds its old content or the whole new one.
FileReplaceResult ReplaceFileAtomically(const std::wstring& path, const void* data, size_t size);

enum class FileReadResult
{
    Read,
    Missing,
    // The file is larger than the limit; nothing was read.
    TooLarge,
    Failed,
};
// The whole content of a file of at most maxSize bytes; out is empty unless Read.
FileReadResult ReadWholeFile(const std::wstring& path, size_t maxSize, std::string& out);

// Appends the bytes to the end of path (created when missing) and flushes them to the disk.
// When a step fails the file is cut back to its old length, so that it never keeps only
// some of the bytes; false then.
bool AppendToFileDurably(const std::wstring& path, const void* data, size_t size);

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
