#include "Core/Archive/CompressedFileInputArchive.h"

#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Assert.h"
#include "Core/Compression/CompressionUtilities.h"
#include "Core/IO/FileUtilities.h"
#include "Core/Memory/MemoryManager.h"

CompressedFileInputArchive::CompressedFileInputArchive(const wchar_t* path)
    : m_path(path ? path : L"")
{
}

CompressedFileInputArchive::~CompressedFileInputArchive()
{
    FreeData();
}

void CompressedFileInputArchive::FreeData()
{
    if (m_memory)
        FreeMemory(const_cast<unsigned char*>(m_memory));
    m_memory = nullptr;
    m_memorySize = 0;
    m_memoryPosition = 0;
    m_hasData = false;
}

bool CompressedFileInputArchive::HasData()
{
    m_status = m_hasData ? ArchiveOk : ArchiveError;
    return m_hasData;
}

void CompressedFileInputArchive::Read(void* data, int32_t size)
{
    m_bytesMoved = 0;
    if (HasData())
        ReadMemory(data, size);
}

void CompressedFileInputArchive::Seek(int32_t position)
{
    if (HasData())
        SeekMemory(position);
}

int32_t CompressedFileInputArchive::Tell()
{
    return HasData() ? m_memoryPosition : 0;
}

int32_t CompressedFileInputArchive::Size()
{
    return HasData() ? m_memorySize : 0;
}

bool CompressedFileInputArchive::ReadAhead(void*, int32_t, int32_t)
{
    if (!HasData())
        return false;
    LogError(L"ReadAhead not implemented for MemoryInputArchives.");
    return false;
}

bool CompressedFileInputArchive::Open()
{
    FreeData();
    m_status = ArchiveOk;

    // The inflated bytes start in a buffer of the file's size, given back before the block
    // of the inflated size is taken; an empty or missing file still gets a block to hold
    // them, never one of size 0. A file that inflates past MaxInflatedSize is refused.
    int32_t compressedSize = GetFileSize(m_path.c_str());
    MemoryOutputArchive* inflated = ENGINE_NEW MemoryOutputArchive(compressedSize > 0 ? compressedSize : 1);
    if (!inflated)
    {
        m_status = ArchiveError;
        return false;
    }
    bool ok = inflated->GetStatus() == ArchiveOk;
    inflated->SetOwnsBuffer(false);

    ok = DecompressFileToMemory(m_path.c_str(), *inflated) && ok;

    // The inflated bytes become the archive's own, read from memory from here on.
    m_memory = inflated->GetBuffer();
    m_memorySize = m_memory && inflated->Size() > 0 ? inflated->Size() : 0;
    m_memoryPosition = 0;
    m_hasData = true;
    delete inflated;

    if (!ok)
        m_status = ArchiveError;
    return ok;
}
