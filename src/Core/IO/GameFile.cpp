/*
 * Reads a file through one interface whether it lies loose on disk or inside the pack. Open picks
 * the source and sets a window, m_start and m_size, in stream positions; a disk file's window
 * starts at 0. Read, ReadByte and Seek refresh m_current from the stream, keep within that window,
 * and refresh it again afterwards. The window matters for packed files, whose stream runs on into
 * whatever follows the entry.
 */
#include "Core/IO/GameFile.h"

#include "Core/Assert.h"
#include "Core/IO/FileUtilities.h"
#include "Core/IO/GameFileSystem.h"
#include "Core/WideFormat.h"
#include "Platform/FileSystem.h"

#include <cerrno>
#include <climits>
#include <cstring>

namespace
{
// "+" counts as writing, so "r+b" goes to the disk file even when the pack holds the same path.
bool IsWritingMode(const std::string& mode)
{
    return mode.find_first_of("wa+") != std::string::npos;
}
} // namespace

void GameFile::Open(const wchar_t* path, const wchar_t* mode)
{
    // A handle opened a second time lets its previous stream go first.
    Close();
    m_start = 0;
    m_size = 0;
    m_current = 0;
    if (!path || !mode)
        return;

    GameFileSystem* fileSystem = GameFileSystem::GetActive();
    const int32_t fileMode = fileSystem ? fileSystem->GetFileMode() : static_cast<int32_t>(GameFileSystem::DiskOnly);
    if (fileMode != GameFileSystem::DiskOnly && fileMode != GameFileSystem::PackThenDisk)
    {
        LogError(L"File Mode is Invalid");
        return;
    }

    const std::string narrowMode = WideToUtf8(mode);
    const PackEntry* entry = fileMode == GameFileSystem::PackThenDisk && !IsWritingMode(narrowMode)
                                 ? fileSystem->FindEntry(path)
                                 : nullptr;
    if (entry)
    {
        // When the pack cannot be opened, control drops to the disk open below instead of failing.
        FILE* pack = OpenPackFile(narrowMode.c_str());
        if (pack)
        {
            // The index only holds entries that end below 2 GB, so this fits.
            const uint64_t start = 4ull + fileSystem->GetIndexLength() + entry->offset;
            m_stream = pack;
            // With an index length of 1000 and an entry offset of 200 the window starts at 1204.
            // The seek below puts the stream there, since a newly opened pack stands at its own
            // beginning.
            m_start = static_cast<int32_t>(start);
            m_size = static_cast<int32_t>(entry->size);
            m_current = m_start;
            std::fseek(m_stream, m_start, SEEK_SET);
            return;
        }
    }

    FILE* stream = Platform::OpenFile(std::wstring(path), narrowMode.c_str());
    if (!stream)
    {
        // Saved before the log call, which could change errno.
        LastFileError = errno;
        LogError(L"Could not open %s", path);
        return;
    }
    int64_t diskSize = Platform::GetFileSize(std::wstring(path));
    // An unknown size counts as 0, which leaves Read and ReadByte nothing to return.
    if (diskSize < 0)
        diskSize = 0;
    if (diskSize > INT32_MAX)
        diskSize = INT32_MAX;
    m_stream = stream;
    m_start = 0;
    m_size = static_cast<int32_t>(diskSize);
    m_current = 0;
}

void GameFile::Open(const char* path)
{
    if (!path)
        return;
    std::wstring wide = NarrowToWide(path);
    Open(wide.c_str(), L"rb");
}

// May be called repeatedly, because the stream is null after the first call. The window fields
// keep their values until the next Open.
void GameFile::Close()
{
    if (m_stream)
        std::fclose(m_stream);
    m_stream = nullptr;
}

void GameFile::UpdateCurrent()
{
    if (!m_stream)
        return;
    long position = std::ftell(m_stream);
    // When ftell fails or the position does not fit, the last known position stays.
    if (position >= 0 && position <= INT32_MAX)
        m_current = static_cast<int32_t>(position);
}

int32_t GameFile::GetRemaining() const
{
    int64_t remaining = static_cast<int64_t>(m_start) + m_size - m_current;
    if (remaining < 0)
        return 0;
    return static_cast<int32_t>(remaining);
}

int32_t GameFile::Read(void* data, int32_t elementSize, int32_t count)
{
    if (!m_stream || !data || elementSize <= 0 || count <= 0)
        return 0;
    UpdateCurrent();
    const int64_t remaining = GetRemaining();
    const int64_t wanted = static_cast<int64_t>(elementSize) * count;
    int32_t result;
    if (wanted > remaining)
    {
        // Fewer bytes are left than were asked for, so the rest is read bytewise and whole
        // elements are counted. With 30 bytes left, ten elements of 4 return 7; the last 2 bytes
        // are still stored in data and consumed.
        size_t bytes = std::fread(data, 1, static_cast<size_t>(remaining), m_stream);
        result = static_cast<int32_t>(bytes / static_cast<size_t>(elementSize));
    }
    else
    {
        result = static_cast<int32_t>(std::fread(data, static_cast<size_t>(elementSize), static_cast<size_t>(count), m_stream));
    }
    UpdateCurrent();
    return result;
}

// The offset counts from the current position and the target is clamped to the window. In a window
// from 1204 to 1504, moving by -100 from 1250 lands on 1204. The result is that of fseek, so a
// clamped move still returns 0.
int32_t GameFile::Seek(int32_t offset)
{
    if (!m_stream)
        return -1;
    UpdateCurrent();
    const int64_t minimum = m_start;
    const int64_t maximum = static_cast<int64_t>(m_start) + m_size;
    ASSERT_INVARIANT(minimum <= maximum, L"Cannot clamp if the minimum value is greater than the maximum value");
    int64_t target = static_cast<int64_t>(m_current) + offset;
    if (target > maximum)
        target = maximum;
    if (target < minimum)
        target = minimum;
    int32_t result = std::fseek(m_stream, static_cast<long>(target), SEEK_SET);
    UpdateCurrent();
    return result;
}

int32_t GameFile::ReadByte()
{
    if (!m_stream)
        return -1;
    UpdateCurrent();
    // Inside the pack fgetc would not report the end of the entry but return the byte after it, so
    // the window is tested first.
    if (GetRemaining() < 1)
        return -1;
    int c = std::fgetc(m_stream);
    UpdateCurrent();
    if (c == EOF)
        return -1;
    // The byte is returned with its sign: 200 comes back as -56.
    return static_cast<int32_t>(static_cast<signed char>(static_cast<unsigned char>(c)));
}
