#include "Core/Archive/CompressedFileInputArchive.h"

#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Compression/CompressionUtilities.h"
#include "Core/IO/FileUtilities.h"
#include "Core/Memory/MemoryManager.h"

CompressedFileInputArchive::CompressedFileInputArchive(const wchar_t* path)
    : m_path(path ? path : L"")
{
}

CompressedFileInputArchive::~CompressedFileInputArchive()
{
    delete m_data;
    m_data = nullptr;
}

bool CompressedFileInputArchive::HasData()
{
    m_status = m_data ? ArchiveOk : ArchiveError;
    return m_data != nullptr;
}

void CompressedFileInputArchive::Read(void* data, int32_t size)
{
    m_bytesMoved = 0;
    if (!HasData())
        return;
    m_data->Read(data, size);
    m_bytesMoved = m_data->GetBytesMoved();
    m_status = m_data->GetStatus();
}

void CompressedFileInputArchive::Seek(int32_t position)
{
    if (HasData())
        m_data->Seek(position);
}

int32_t CompressedFileInputArchive::Tell()
{
    return HasData() ? m_data->Tell() : 0;
}

int32_t CompressedFileInputArchive::Size()
{
    return HasData() ? m_data->Size() : 0;
}

bool CompressedFileInputArchive::ReadAhead(void* data, int32_t size, int32_t offset)
{
    return HasData() && m_data->ReadAhead(data, size, offset);
}

bool CompressedFileInputArchive::Open()
{
    delete m_data;
    m_data = nullptr;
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

    m_data = ENGINE_NEW MemoryInputArchive(inflated->GetBuffer(), inflated->Size());
    if (m_data)
        m_data->SetOwnsBuffer(true);
    else if (inflated->GetBuffer())
        FreeMemory(inflated->GetBuffer());
    delete inflated;

    if (!m_data || !ok)
        m_status = ArchiveError;
    return m_data && ok;
}
