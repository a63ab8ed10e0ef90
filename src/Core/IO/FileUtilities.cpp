/*
 * Looks files up in the active pack first and on disk second, and adds helpers for animation
 * listings, error texts and typed file names. CurrentFileMode makes the choice between pack and
 * disk for FileExists and GetFileSize, while LoadFileToBuffer leaves it to GameFile. The animation
 * listing goes straight to the disk. LastFileError is defined here but set elsewhere, for example
 * by GameFile::Open.
 */
#include "Core/IO/FileUtilities.h"

#include "Core/Assert.h"
#include "Core/IO/GameFile.h"
#include "Core/IO/GameFileSystem.h"
#include "Core/String/StringUtilities.h"
#include "Core/WideFormat.h"
#include "Platform/FileSystem.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>

int32_t LastFileError = 0;

namespace
{
// Without an active file system the mode is DiskOnly. Callers may therefore use fileSystem without
// a null test once they have seen PackThenDisk, but not before.
int32_t CurrentFileMode(GameFileSystem*& fileSystem)
{
    fileSystem = GameFileSystem::GetActive();
    return fileSystem ? fileSystem->GetFileMode() : static_cast<int32_t>(GameFileSystem::DiskOnly);
}

wchar_t AsciiUpper(wchar_t c)
{
    return (c >= L'a' && c <= L'z') ? static_cast<wchar_t>(c - L'a' + L'A') : c;
}
} // namespace

bool LoadFileToBuffer(const char* path, char* buffer, int32_t bufferSize)
{
    if (!path)
        return false;
    // A size of 0 makes the size check below fail even for an empty file, so a null buffer is
    // never written to.
    if (!buffer)
        bufferSize = 0;

    GameFile file;
    file.Open(path);
    if (!file.IsOpen())
    {
        LogError(L"Error loading file:  %S", path);
        if (bufferSize > 0)
            buffer[0] = '\0';
        return false;
    }

    const int32_t fileSize = file.GetSize();
    bool loaded = false;
    // The extra byte is for the closing zero: a file of 10 bytes needs a buffer of 11. The sum is
    // made in 64 bits because INT32_MAX + 1 would overflow in 32.
    if (static_cast<int64_t>(bufferSize) < static_cast<int64_t>(fileSize) + 1)
    {
        LogError(L"Buffer size is too small to load file:  %S, bufferSize: %d, fileSize %d", path, bufferSize,
                 fileSize);
        if (bufferSize > 0)
            buffer[0] = '\0';
    }
    else
    {
        // With an element size of 1 the result is a byte count, so it is also the index of the
        // closing zero. An empty file reads 0 bytes, which equals its size and counts as loaded.
        int32_t bytesRead = file.Read(buffer, 1, fileSize);
        buffer[bytesRead] = '\0';
        loaded = bytesRead == fileSize;
    }
    file.Close();
    return loaded;
}

bool FileExists(const wchar_t* path)
{
    if (!path)
        return false;
    GameFileSystem* fileSystem = nullptr;
    const int32_t mode = CurrentFileMode(fileSystem);
    if (mode == GameFileSystem::PackThenDisk && fileSystem->Contains(path))
        return true;
    // A path the pack does not hold falls through to the disk, where a folder counts as existing
    // too.
    if (mode == GameFileSystem::DiskOnly || mode == GameFileSystem::PackThenDisk)
    {
        std::wstring disk(path);
        return Platform::FileExists(disk) || Platform::DirectoryExists(disk);
    }
    LogError(L"File Mode is Invalid");
    return false;
}

int32_t GetFileSize(const wchar_t* path)
{
    if (!path)
        return 0;
    GameFileSystem* fileSystem = nullptr;
    const int32_t mode = CurrentFileMode(fileSystem);
    const PackEntry* entry = mode == GameFileSystem::PackThenDisk ? fileSystem->FindEntry(path) : nullptr;
    if (entry)
        return static_cast<int32_t>(entry->size);
    // A negative size means the disk could not give one and becomes 0. Sizes above the 32-bit
    // range are held at INT32_MAX instead of wrapping to a negative number.
    int64_t size = Platform::GetFileSize(std::wstring(path));
    if (size < 0)
        return 0;
    return size > INT32_MAX ? INT32_MAX : static_cast<int32_t>(size);
}

std::wstring GetFileName(const wchar_t* path)
{
    if (!path)
        return std::wstring();
    std::wstring text(path);
    // The backslash is tried when there is no "/" at all, so "a/b\c" gives "b\c", not "c".
    size_t separator = text.rfind(L'/');
    if (separator == std::wstring::npos)
        separator = text.rfind(L'\\');
    if (separator == std::wstring::npos)
        return text;
    return text.substr(separator + 1);
}

// Walks the tree with a stack of folders instead of recursion. A folder that cannot be listed is
// skipped and the result is still true, so an empty list is the sign that nothing was found.
bool GetFilesInDirectory(std::vector<std::wstring>& out)
{
    out.clear();
    std::vector<std::wstring> folders;
    folders.push_back(L"..\\Data\\Animations");
    while (!folders.empty())
    {
        std::wstring folder = folders.back();
        folders.pop_back();

        std::vector<Platform::DirectoryEntry> entries;
        if (!Platform::ListDirectory(folder, entries))
            continue;
        // Sorting by name makes the result independent of the order in which the disk lists its
        // entries. A folder's own files come before those of its sub-folders, and since the stack
        // is last in, first out, sub-folder "b" is visited before "a".
        std::sort(entries.begin(), entries.end(),
                  [](const Platform::DirectoryEntry& a, const Platform::DirectoryEntry& b) { return a.name < b.name; });

        for (const Platform::DirectoryEntry& entry : entries)
        {
            if (entry.isDirectory)
                folders.push_back(folder + L"\\" + entry.name);
        }
        for (const Platform::DirectoryEntry& entry : entries)
        {
            if (entry.isDirectory || !EndsWith(entry.name, L".xml"))
                continue;
            std::wstring path = folder + L"\\" + entry.name;
            std::replace(path.begin(), path.end(), L'\\', L'/');
            out.push_back(path);
        }
    }
    return true;
}

void GetErrnoString(std::wstring& out, int32_t errorNumber)
{
    const char* text = std::strerror(errorNumber);
    out = NarrowToWide(text ? text : "");
    if (out.size() > 49)
        out.resize(49);
}

void ValidateFileName(std::wstring& out, const wchar_t* name)
{
    out.clear();
    if (!name)
        return;
    static const wchar_t forbidden[] = L"<>:\"/\\|?*";
    for (const wchar_t* p = name; *p; ++p)
    {
        // wcschr would also match a terminating zero, but the loop ends before passing one. The
        // first match in the name's own order is reported: "a?b:c" gives "?".
        if (std::wcschr(forbidden, *p))
        {
            out.assign(1, *p);
            return;
        }
    }

    static const wchar_t* const reserved[] = {L"CON",  L"PRN",  L"AUX",  L"NUL",  L"COM1", L"COM2", L"COM3", L"COM4",
                                              L"COM5", L"COM6", L"COM7", L"COM8", L"COM9", L"LPT1", L"LPT2", L"LPT3",
                                              L"LPT4", L"LPT5", L"LPT6", L"LPT7", L"LPT8", L"LPT9"};
    // Compares a copy in upper case, so "con" is reported as "CON" and the caller's text stays
    // unchanged.
    std::wstring upper(name);
    for (wchar_t& c : upper)
        c = AsciiUpper(c);
    for (const wchar_t* candidate : reserved)
    {
        if (upper == candidate)
        {
            out = candidate;
            return;
        }
    }
}
