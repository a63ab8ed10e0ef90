#pragma once
// An input archive over bytes already in memory.

#include "Core/Archive/InputArchive.h"

class MemoryInputArchive final : public InputArchive
{
public:
    // Reads size bytes from buffer; the buffer stays the caller's until SetOwnsBuffer(true),
    // after which the destructor frees it with the memory manager.
    MemoryInputArchive(const void* buffer, int32_t size);
    ~MemoryInputArchive() override;

    void Read(void* data, int32_t size) override;
    // Positions outside 1..size report status 1; the position is clamped into 0..size.
    void Seek(int32_t position) override;
    int32_t Tell() override;
    int32_t Size() override;
    // Not available on memory archives: logs and returns false.
    bool ReadAhead(void* data, int32_t size, int32_t offset) override;

    const unsigned char* GetBuffer() const { return m_memory; }
    bool OwnsBuffer() const { return m_ownsBuffer; }
    void SetOwnsBuffer(bool owns) { m_ownsBuffer = owns; }

private:
    bool m_ownsBuffer = false;
};
