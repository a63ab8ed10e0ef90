#include "Core/Archive/MemoryInputArchive.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"

#include <cstring>

MemoryInputArchive::MemoryInputArchive(const void* buffer, int32_t size)
    : m_buffer(static_cast<const unsigned char*>(buffer)), m_size(size > 0 ? size : 0)
{
}

MemoryInputArchive::~MemoryInputArchive()
{
    if (m_ownsBuffer && m_buffer)
        FreeMemory(const_cast<unsigned char*>(m_buffer));
    m_buffer = nullptr;
}

void MemoryInputArchive::Read(void* data, int32_t size)
{
    m_status = ArchiveOk;
    m_bytesMoved = 0;
    if (!m_buffer || !data || size < 0)
    {
        m_status = ArchiveError;
        return;
    }
    int32_t left = m_size - m_position;
    int32_t n = size < left ? size : left;
    if (n > 0)
    {
        std::memcpy(data, m_buffer + m_position, static_cast<size_t>(n));
        m_position += n;
    }
    else
    {
        n = 0;
    }
    m_bytesMoved = n;
    if (n < size)
        m_status = ArchiveShortRead;
}

void MemoryInputArchive::Seek(int32_t position)
{
    m_status = ArchiveOk;
    if (position <= 0 || position > m_size)
        m_status = ArchiveError;
    if (position < 0)
        position = 0;
    if (position > m_size)
        position = m_size;
    m_position = position;
}

int32_t MemoryInputArchive::Tell()
{
    m_status = ArchiveOk;
    return m_position;
}

int32_t MemoryInputArchive::Size()
{
    m_status = ArchiveOk;
    return m_size;
}

bool MemoryInputArchive::ReadAhead(void*, int32_t, int32_t)
{
    LogError(L"ReadAhead not implemented for MemoryInputArchives.");
    return false;
}
