/*
 * Gives the base class a block of bytes to read from. The constructor sets m_memory and
 * m_memorySize; the typed reads, Read and Seek then all move the one m_memoryPosition.
 */
#include "Core/Archive/MemoryInputArchive.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"

MemoryInputArchive::MemoryInputArchive(const void* buffer, int32_t size)
{
    m_memory = static_cast<const unsigned char*>(buffer);
    // A negative size counts as empty, which keeps the bytes left from going below zero.
    m_memorySize = size > 0 ? size : 0;
}

MemoryInputArchive::~MemoryInputArchive()
{
    // The ownership flag is looked at only here, so it can change at any time before destruction.
    if (m_ownsBuffer && m_memory)
        FreeMemory(const_cast<unsigned char*>(m_memory));
    m_memory = nullptr;
}

void MemoryInputArchive::Read(void* data, int32_t size)
{
    ReadMemory(data, size);
}

void MemoryInputArchive::Seek(int32_t position)
{
    SeekMemory(position);
}

int32_t MemoryInputArchive::Tell()
{
    m_status = ArchiveOk;
    return m_memoryPosition;
}

int32_t MemoryInputArchive::Size()
{
    m_status = ArchiveOk;
    return m_memorySize;
}

bool MemoryInputArchive::ReadAhead(void*, int32_t, int32_t)
{
    LogError(L"ReadAhead not implemented for MemoryInputArchives.");
    return false;
}
