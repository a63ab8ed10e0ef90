/*
 * Turns the engine's paths into operating-system paths and makes the POSIX calls behind the
 * program's disk access. Wide paths go through ToOsPath first, and the folder queries come back
 * through NarrowToWide. Durable writing is layered: ReplaceFileAtomically fills a temporary,
 * CommitTemporaryFile syncs it and renames it over the target, and SyncFolderOf then flushes the
 * folder entry. AppendToFileDurably works on a descriptor in place and tries to undo a failed
 * append by cutting the file back. Failures are reported through return values.
 */
#include "Platform/FileSystem.h"

#include "Platform/TextEncoding.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform
{
std::string ToOsPath(const std::wstring& path)
{
    return ToOsPath(WideToUtf8(path));
}

// Changes separators byte by byte, which suits UTF-8 because a multi-byte character has no byte
// below 0x80. So "maps\a.dat" becomes "maps/a.dat"; case and doubled separators stay as they are.
std::string ToOsPath(const std::string& path)
{
    std::string out = path;
    for (char& c : out)
        if (c == '\\')
            c = '/';
    return out;
}

FILE* OpenFile(const std::wstring& path, const char* mode)
{
    return std::fopen(ToOsPath(path).c_str(), mode);
}

FILE* OpenFile(const std::string& path, const char* mode)
{
    return std::fopen(ToOsPath(path).c_str(), mode);
}

bool FileExists(const std::wstring& path)
{
    struct stat st;
    return ::stat(ToOsPath(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool DirectoryExists(const std::wstring& path)
{
    struct stat st;
    return ::stat(ToOsPath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

int64_t GetFileSize(const std::wstring& path)
{
    struct stat st;
    if (::stat(ToOsPath(path).c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<int64_t>(st.st_size);
}

int64_t GetOpenFileSize(FILE* stream)
{
    struct stat st;
    if (!stream || ::fstat(fileno(stream), &st) != 0)
        return -1;
    return static_cast<int64_t>(st.st_size);
}

// Makes each prefix that ends at a separator in turn: "a/b/c" gives mkdir of "a", "a/b" and
// "a/b/c". An empty path is refused.
bool CreateDirectoryRecursive(const std::wstring& path)
{
    std::string os = ToOsPath(path);
    if (os.empty())
        return false;
    std::string partial;
    size_t pos = 0;
    while (pos <= os.size())
    {
        size_t next = os.find('/', pos);
        if (next == std::string::npos)
            next = os.size();
        partial = os.substr(0, next);
        if (!partial.empty())
        {
            // EEXIST also comes back when a plain file has the name, so the stat at the end
            // decides whether the whole path is a folder.
            if (::mkdir(partial.c_str(), 0755) != 0 && errno != EEXIST)
                return false;
        }
        pos = next + 1;
    }
    struct stat st;
    return ::stat(os.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RemoveFile(const std::wstring& path)
{
    return ::unlink(ToOsPath(path).c_str()) == 0;
}

bool RenameFile(const std::wstring& from, const std::wstring& to)
{
    return std::rename(ToOsPath(from).c_str(), ToOsPath(to).c_str()) == 0;
}

namespace
{
// Flushes the folder that holds osPath, so that a file made or renamed there stays after a
// power cut. A file system that cannot flush folders leaves nothing else to do.
void SyncFolderOf(const std::string& osPath)
{
    // A bare name lies in the working directory, and "/name" in the root, whose path must not be
    // cut to nothing.
    const size_t slash = osPath.rfind('/');
    const std::string folder = slash == std::string::npos ? std::string(".")
                                : slash == 0                ? std::string("/")
                                                            : osPath.substr(0, slash);
    int fd;
    do
        fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}
} // namespace

int CommitTemporaryFile(FILE* file, const std::wstring& temporary, const std::wstring& path)
{
    if (!file)
        return EINVAL;
    // The new content must be on the disk before the rename makes it the file: otherwise a
    // power cut may leave an empty or cut file behind the new name.
    int error = 0;
    // errno is cleared before the step because a library call that succeeds need not reset it; an
    // old value would be reported as this step's error.
    errno = 0;
    // ferror catches a write that failed before this call; when no error number is left from it,
    // EIO stands in so that a failure never returns 0.
    if (std::fflush(file) != 0 || std::ferror(file))
        error = errno != 0 ? errno : EIO;
    if (error == 0 && ::fsync(fileno(file)) != 0)
        error = errno != 0 ? errno : EIO;
    errno = 0;
    // Closed even after an error, as the caller hands the stream over; the first error is the one
    // kept.
    if (std::fclose(file) != 0 && error == 0)
        error = errno != 0 ? errno : EIO;
    errno = 0;
    if (error == 0 && !RenameFile(temporary, path))
        error = errno != 0 ? errno : EIO;
    if (error != 0)
    {
        RemoveFile(temporary);
        return error;
    }
    // The rename is an entry of the folder, on the disk only once the folder is.
    SyncFolderOf(ToOsPath(path));
    return 0;
}

FileReplaceResult ReplaceFileAtomically(const std::wstring& path, const void* data, size_t size)
{
    const std::wstring temporary = path + L".tmp";
    FILE* file = OpenFile(temporary, "wb");
    if (!file)
        return FileReplaceResult::TemporaryNotCreated;
    // No bytes at all is a valid content and makes an empty file, even with null data; null with a
    // size above 0 counts as a failed write.
    const bool written = size == 0 || (data && std::fwrite(data, 1, size, file) == size);
    if (!written)
    {
        std::fclose(file);
        RemoveFile(temporary);
        return FileReplaceResult::NotReplaced;
    }
    return CommitTemporaryFile(file, temporary, path) == 0 ? FileReplaceResult::Replaced
                                                           : FileReplaceResult::NotReplaced;
}

FileReadResult ReadWholeFile(const std::wstring& path, size_t maxSize, std::string& out)
{
    out.clear();
    FILE* file = OpenFile(path, "rb");
    if (!file)
        return errno == ENOENT ? FileReadResult::Missing : FileReadResult::Failed;
    const int64_t size = GetOpenFileSize(file);
    if (size < 0 || static_cast<uint64_t>(size) > maxSize)
    {
        std::fclose(file);
        return size < 0 ? FileReadResult::Failed : FileReadResult::TooLarge;
    }
    // The size is a hint: read to the end, but never past the limit.
    char buffer[4096];
    size_t n;
    bool tooLarge = false;
    while ((n = std::fread(buffer, 1, sizeof(buffer), file)) > 0)
    {
        // Catches a file that grew since its size was taken, or whose size says 0, as under /proc.
        // With maxSize 5000, a block of 4096 passes and a second of 1000 makes 5096 and stops the
        // loop.
        if (out.size() + n > maxSize)
        {
            tooLarge = true;
            break;
        }
        out.append(buffer, n);
    }
    const bool readError = std::ferror(file) != 0;
    std::fclose(file);
    if (tooLarge || readError)
    {
        out.clear();
        return tooLarge ? FileReadResult::TooLarge : FileReadResult::Failed;
    }
    return FileReadResult::Read;
}

bool AppendToFileDurably(const std::wstring& path, const void* data, size_t size)
{
    if (size > 0 && !data)
        return false;
    const std::string osPath = ToOsPath(path);
    // A file made here is an entry of its folder, which must reach the disk as well.
    bool created = false;
    // Opened without O_CREAT first, so that a file made by the second open can be told from one
    // that was there.
    int fd = ::open(osPath.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0 && errno == ENOENT)
    {
        fd = ::open(osPath.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
        created = fd >= 0;
    }
    if (fd < 0)
        return false;
    struct stat st;
    if (::fstat(fd, &st) != 0)
    {
        ::close(fd);
        return false;
    }
    const off_t oldSize = st.st_size;
    const char* bytes = static_cast<const char*>(data);
    size_t written = 0;
    bool ok = true;
    while (ok && written < size)
    {
        ssize_t n = ::write(fd, bytes + written, size - written);
        if (n > 0)
            written += static_cast<size_t>(n);
        else if (n < 0 && errno == EINTR)
            continue;
        else
            ok = false;
    }
    ok = ok && ::fsync(fd) == 0;
    // The cut itself is synced, as some of the new bytes may already be on the disk.
    if (!ok && ::ftruncate(fd, oldSize) == 0)
        ::fsync(fd);
    // After a good fsync the bytes are on the disk whatever close says.
    ::close(fd);
    if (created)
        SyncFolderOf(osPath);
    return ok;
}

bool GetLocalAppDataFolder(std::wstring& out)
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // A relative value is passed over, as it would depend on the working directory.
    // HOME=/home/user gives /home/user/.local/share, without a trailing separator; out is
    // untouched when false comes back.
    if (xdg && xdg[0] == '/')
    {
        out = NarrowToWide(xdg);
        return true;
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/')
    {
        out = NarrowToWide(home);
        if (!out.empty() && out.back() != L'/')
            out += L'/';
        out += L".local/share";
        return true;
    }
    return false;
}

// Adds to out without clearing it, in the order readdir gives, which is not sorted.
bool ListDirectory(const std::wstring& path, std::vector<DirectoryEntry>& out)
{
    std::string os = ToOsPath(path);
    DIR* dir = ::opendir(os.empty() ? "." : os.c_str());
    if (!dir)
        return false;
    while (struct dirent* entry = ::readdir(dir))
    {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        std::string full = os;
        if (!full.empty() && full.back() != '/')
            full += '/';
        full += name;
        struct stat st;
        // Asked of the joined path, since a bare name would be looked up in the working directory.
        // A link to a folder counts as a folder; an entry that cannot be examined does not.
        bool isDir = ::stat(full.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
        out.push_back(DirectoryEntry{NarrowToWide(name), isDir});
    }
    ::closedir(dir);
    return true;
}

std::wstring GetExecutableFolder()
{
    char buffer[PATH_MAX + 1];
    ssize_t n = ::readlink("/proc/self/exe", buffer, PATH_MAX);
    if (n <= 0)
        return L"./";
    // readlink writes no terminator; the extra byte of the buffer is kept for it.
    buffer[n] = 0;
    std::string path(buffer);
    size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return L"./";
    return NarrowToWide(path.substr(0, slash + 1));
}

// Moves the whole process, so relative paths given to the other functions resolve differently
// afterwards.
bool SetWorkingDirectory(const std::wstring& path)
{
    return ::chdir(ToOsPath(path).c_str()) == 0;
}

std::wstring GetWorkingDirectory()
{
    char buffer[PATH_MAX + 1];
    if (!::getcwd(buffer, sizeof(buffer)))
        return L"";
    return NarrowToWide(buffer);
}
} // namespace Platform
