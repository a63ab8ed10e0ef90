/*
 * Reads an archive from a C stdio stream that the constructor opens and the destructor closes.
 * Read asks Tell and Size how much of the file is left before it fetches the bytes; ReadAhead
 * checks its range the same way and puts the position back afterwards. Tell and Size overwrite
 * m_status, as the reads do, so the outcome of a call has to be looked at before the next one.
 */
#include "Core/Archive/FileInputArchive.h"

#include "Core/Archive/FileArchiveCommon.h"

FileInputArchive::FileInputArchive(const wchar_t* path)
{
    m_stream = FileArchiveCommon::Open(path, "rb");
    if (!m_stream)
        m_status = ArchiveError;
}

FileInputArchive::~FileInputArchive()
{
    if (m_stream)
        std::fclose(m_stream);
    m_stream = nullptr;
}

void FileInputArchive::Read(void* data, int32_t size)
{
    m_status = ArchiveOk;
    if (!m_stream || !data || size < 0)
    {
        m_status = ArchiveError;
        return;
    }
    int32_t position = Tell();
    if (m_status != ArchiveOk)
        return;
    int32_t fileSize = Size();
    if (m_status != ArchiveOk)
        return;
    int64_t left = static_cast<int64_t>(fileSize) - position;
    if (left < 0)
        left = 0;
    // Worked out before the read, because fread is asked for one block of size bytes and answers
    // only 0 or 1. With 100 bytes in the file, position 96 and size 10, m_bytesMoved becomes 4 and
    // the status ends as ArchiveShortRead.
    m_bytesMoved = static_cast<int32_t>(size < left ? size : left);
    if (size == 0)
        return;
    if (std::fread(data, static_cast<size_t>(size), 1, m_stream) != 1)
        m_status = std::feof(m_stream) ? ArchiveShortRead : ArchiveError;
}

void FileInputArchive::Seek(int32_t position)
{
    m_status = FileArchiveCommon::Seek(m_stream, position) ? ArchiveOk : ArchiveError;
}

int32_t FileInputArchive::Tell()
{
    int64_t position = FileArchiveCommon::Tell(m_stream);
    m_status = position < 0 ? ArchiveError : ArchiveOk;
    return position < 0 ? 0 : static_cast<int32_t>(position);
}

int32_t FileInputArchive::Size()
{
    m_status = ArchiveOk;
    int64_t size = FileArchiveCommon::StreamSize(m_stream);
    if (size < 0)
    {
        m_status = ArchiveError;
        return 0;
    }
    return static_cast<int32_t>(size);
}

bool FileInputArchive::ReadAhead(void* data, int32_t size, int32_t offset)
{
    m_status = ArchiveOk;
    if (!m_stream || !data || size < 0)
    {
        m_status = ArchiveError;
        return false;
    }
    int32_t position = Tell();
    if (m_status != ArchiveOk)
        return false;
    int32_t fileSize = Size();
    if (m_status != ArchiveOk)
        return false;

    // Added in 64 bits so that the sum cannot overflow. In a 100-byte file a look-ahead that ends
    // at 99 passes and one that ends at 100 is refused.
    int64_t target = static_cast<int64_t>(position) + offset;
    if (target < 0 || !(target < fileSize && target + size < fileSize))
    {
        m_status = ArchiveError;
        return false;
    }
    if (std::fseek(m_stream, static_cast<long>(target), SEEK_SET) != 0)
    {
        m_status = ArchiveError;
        return false;
    }
    if (size > 0 && std::fread(data, static_cast<size_t>(size), 1, m_stream) != 1)
        m_status = ArchiveError;
    // Done after a failed read too, since that read may have moved the position.
    if (std::fseek(m_stream, position, SEEK_SET) != 0)
        m_status = ArchiveError;
    return m_status == ArchiveOk;
}
