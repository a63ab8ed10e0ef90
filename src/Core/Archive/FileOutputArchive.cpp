/*
 * Writes an archive through a C stdio stream that lives as long as the object. Write, Seek, Tell
 * and Size each leave their outcome in m_status, replacing the one before. Bytes may wait in the
 * stream's buffer until Size flushes them or the destructor closes the file.
 */
#include "Core/Archive/FileOutputArchive.h"

#include "Core/Archive/FileArchiveCommon.h"

FileOutputArchive::FileOutputArchive(const wchar_t* path)
{
    m_stream = FileArchiveCommon::Open(path, "wb");
    if (!m_stream)
        m_status = ArchiveError;
}

FileOutputArchive::~FileOutputArchive()
{
    if (m_stream)
        std::fclose(m_stream);
    m_stream = nullptr;
}

void FileOutputArchive::Write(const void* data, int32_t size)
{
    m_status = ArchiveOk;
    if (!m_stream || size < 0 || (!data && size > 0))
    {
        m_status = ArchiveError;
        return;
    }
    m_bytesMoved = size;
    if (size == 0)
        return;
    // The data goes out as a single block, so fwrite cannot tell how much of a failed write got
    // through; such a write counts as 0 bytes moved.
    if (std::fwrite(data, static_cast<size_t>(size), 1, m_stream) != 1)
    {
        m_bytesMoved = 0;
        m_status = ArchiveError;
    }
}

void FileOutputArchive::Seek(int32_t position)
{
    m_status = FileArchiveCommon::Seek(m_stream, position) ? ArchiveOk : ArchiveError;
}

int32_t FileOutputArchive::Tell()
{
    int64_t position = FileArchiveCommon::Tell(m_stream);
    m_status = position < 0 ? ArchiveError : ArchiveOk;
    // An unknown position comes back as 0, which is also a valid position; only m_status tells the
    // two apart.
    return position < 0 ? 0 : static_cast<int32_t>(position);
}

int32_t FileOutputArchive::Size()
{
    m_status = ArchiveOk;
    // The file system only knows the bytes that left the stream's buffer.
    if (m_stream)
        std::fflush(m_stream);
    int64_t size = FileArchiveCommon::StreamSize(m_stream);
    if (size < 0)
    {
        m_status = ArchiveError;
        return 0;
    }
    return static_cast<int32_t>(size);
}
