/*
 * Collects writes in a memory buffer and compresses them to the file only in Close. Two flags that
 * are never cleared, one for refused oversized writes and one for lost bytes, make Close fail
 * before it touches the path.
 */
#include "Core/Archive/CompressedFileOutputArchive.h"

#include "Core/Assert.h"
#include "Core/Compression/CompressionUtilities.h"
#include "Core/IO/FileUtilities.h"

#include <cerrno>

CompressedFileOutputArchive::CompressedFileOutputArchive(const wchar_t* path)
    : m_path(path ? path : L""), m_buffer(InitialCapacity)
{
    // A buffer that failed at construction counts as lost bytes, even if nothing is written
    // afterwards.
    m_lostBytes = m_buffer.GetStatus() != ArchiveOk;
}

CompressedFileOutputArchive::~CompressedFileOutputArchive() {}

// The limit is tested in 64 bits because the sum of two 32-bit sizes could overflow.
void CompressedFileOutputArchive::Write(const void* data, int32_t size)
{
    // A save the reader would refuse is not written either.
    if (size > 0 && static_cast<int64_t>(m_buffer.Size()) + size > MaxInflatedSize)
    {
        m_bytesMoved = 0;
        m_status = ArchiveError;
        if (!m_tooLarge)
            LogError(L"The file %s would hold more than %i bytes and is not written.", m_path, MaxInflatedSize);
        m_tooLarge = true;
        return;
    }
    m_buffer.Write(data, size);
    m_bytesMoved = m_buffer.GetBytesMoved();
    m_status = ArchiveOk;
    // Only ArchiveError marks bytes as lost; any other buffer status is reported as ArchiveOk.
    if (m_buffer.GetStatus() == ArchiveError)
    {
        m_status = ArchiveError;
        m_lostBytes = true;
    }
}

void CompressedFileOutputArchive::Seek(int32_t position)
{
    m_buffer.Seek(position);
    m_status = ArchiveOk;
}

int32_t CompressedFileOutputArchive::Tell()
{
    m_status = ArchiveOk;
    return m_buffer.Tell();
}

int32_t CompressedFileOutputArchive::Size()
{
    m_status = ArchiveOk;
    return m_buffer.Size();
}

bool CompressedFileOutputArchive::Close()
{
    // Tested first, so EFBIG wins when both flags are set.
    if (m_tooLarge)
    {
        LastFileError = EFBIG;
        return false;
    }
    if (m_lostBytes || !m_buffer.GetBuffer())
    {
        LastFileError = ENOMEM;
        return false;
    }
    return CompressBufferToFile(m_path.c_str(), m_buffer.GetBuffer(), m_buffer.Size());
}
