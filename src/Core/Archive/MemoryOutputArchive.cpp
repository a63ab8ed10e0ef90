/*
 * Collects written bytes in one block of memory that grows on demand. Data comes in through Write,
 * which copies it, or through Reserve and Commit, where the caller fills the block directly and
 * then moves the position over what was put there. Both ways grow the block through GrowTo.
 * Growing may move it, so a pointer from GetBuffer or Reserve holds only until the next growth.
 */
#include "Core/Archive/MemoryOutputArchive.h"

#include "Core/Memory/MemoryManager.h"

#include <cstring>

MemoryOutputArchive::MemoryOutputArchive(int32_t initialCapacity)
{
    m_ownsBuffer = true;
    m_buffer = static_cast<unsigned char*>(Allocate(initialCapacity > 0 ? static_cast<uint32_t>(initialCapacity) : 0u));
    if (!m_buffer)
    {
        m_status = ArchiveError;
        return;
    }
    m_capacity = initialCapacity > 0 ? initialCapacity : 0;
}

MemoryOutputArchive::~MemoryOutputArchive()
{
    if (m_ownsBuffer && m_buffer)
        FreeMemory(m_buffer);
    m_buffer = nullptr;
}

bool MemoryOutputArchive::GrowTo(int64_t capacity)
{
    unsigned char* grown = nullptr;
    // Write gets here only with a capacity of 0, as it has already filled any room there was;
    // Reserve can get here with an unused block that is too small.
    if (m_position == 0)
    {
        // Nothing written yet: the old block goes before the new one comes, so the two are
        // never held together.
        FreeMemory(m_buffer);
        grown = static_cast<unsigned char*>(Allocate(static_cast<uint32_t>(capacity)));
    }
    else
    {
        grown = static_cast<unsigned char*>(
            Reallocate(m_buffer, static_cast<uint32_t>(capacity), static_cast<uint32_t>(m_capacity)));
    }
    if (!grown)
    {
        // The old block went with the failed reallocation.
        m_buffer = nullptr;
        m_capacity = 0;
        m_position = 0;
        m_status = ArchiveError;
        return false;
    }
    m_buffer = grown;
    m_capacity = static_cast<int32_t>(capacity);
    return true;
}

void MemoryOutputArchive::Write(const void* data, int32_t size)
{
    m_status = ArchiveOk;
    m_bytesMoved = 0;
    if (!m_buffer || size < 0 || (!data && size > 0))
    {
        m_status = ArchiveError;
        return;
    }

    // Fills the room that is left first. With capacity 16, position 10 and size 30, six bytes go
    // in now and 24 remain.
    int32_t room = m_capacity - m_position;
    int32_t n = size < room ? size : room;
    if (n > 0)
    {
        std::memcpy(m_buffer + m_position, data, static_cast<size_t>(n));
        m_position += n;
    }
    m_bytesMoved = n;
    if (n == size)
        return;

    // The buffer is full: double it until the rest fits, then write the rest.
    m_status = ArchiveShortRead;
    int64_t needed = static_cast<int64_t>(m_position) + (size - n);
    // Starts from at least 1, because doubling 0 would never end. In the example above needed is
    // 40, so 16 becomes 32 and then 64. The 64-bit type lets the doubling pass the limit without
    // wrapping.
    int64_t capacity = m_capacity > 0 ? m_capacity : 1;
    while (capacity < needed)
        capacity *= 2;
    if (capacity > 0x7FFFFFFF)
    {
        // Positions are 32-bit: an archive cannot grow past 2 GB.
        m_status = ArchiveError;
        return;
    }
    if (!GrowTo(capacity))
        return;
    // The new capacity covers the whole rest, so this call does not grow the block again.
    Write(static_cast<const unsigned char*>(data) + n, size - n);
}

unsigned char* MemoryOutputArchive::Reserve(int32_t size)
{
    m_status = ArchiveOk;
    if (!m_buffer || size < 0)
    {
        m_status = ArchiveError;
        return nullptr;
    }
    if (size <= m_capacity - m_position)
        return m_buffer + m_position;
    // One block of exactly the size asked for: the caller knows how much will come.
    const int64_t needed = static_cast<int64_t>(m_position) + size;
    if (needed > 0x7FFFFFFF)
    {
        m_status = ArchiveError;
        return nullptr;
    }
    // Exact where Write doubles: with capacity 16, position 10 and size 30 the block becomes 40
    // bytes, not 64.
    if (!GrowTo(needed))
        return nullptr;
    return m_buffer + m_position;
}

void MemoryOutputArchive::Commit(int32_t size)
{
    if (size > 0)
        m_position = size < m_capacity - m_position ? m_position + size : m_capacity;
}

void MemoryOutputArchive::Seek(int32_t position)
{
    m_status = ArchiveOk;
    if (position <= 0 || position > m_capacity)
        m_status = ArchiveError;
    if (position < 0)
        position = 0;
    if (position > m_capacity)
        position = m_capacity;
    m_position = position;
}

int32_t MemoryOutputArchive::Tell()
{
    m_status = ArchiveOk;
    return m_position;
}

int32_t MemoryOutputArchive::Size()
{
    m_status = ArchiveOk;
    // Follows the position, not the furthest byte written: after 100 bytes and Seek(20) it is 20.
    return m_position;
}
