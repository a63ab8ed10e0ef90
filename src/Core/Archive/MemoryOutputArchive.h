#pragma once
// An output archive collecting its bytes in a growing buffer from the memory manager.

#include "Core/Archive/OutputArchive.h"

class MemoryOutputArchive final : public OutputArchive
{
public:
    // Allocates the buffer; status 1 when that fails.
    explicit MemoryOutputArchive(int32_t initialCapacity);
    ~MemoryOutputArchive() override;

    // A write that does not fit doubles the capacity as often as needed.
    void Write(const void* data, int32_t size) override;
    // Positions outside 1..capacity report status 1 and are clamped into 0..capacity.
    void Seek(int32_t position) override;
    // Both give the write position.
    int32_t Tell() override;
    int32_t Size() override;

    // Room for at least size more bytes at the write position, growing the buffer to
    // exactly that much when it is short; null (status 1) when it cannot grow. Bytes put there count once Commit
    // moves the position over them.
    unsigned char* Reserve(int32_t size);
    // Moves the write position over size reserved bytes (no further than the capacity).
    void Commit(int32_t size);

    unsigned char* GetBuffer() const { return m_buffer; }
    int32_t GetCapacity() const { return m_capacity; }
    bool OwnsBuffer() const { return m_ownsBuffer; }
    // Without ownership the destructor leaves the buffer to whoever took it.
    void SetOwnsBuffer(bool owns) { m_ownsBuffer = owns; }

private:
    // Reallocates the buffer to capacity bytes (at most 2 GB); on failure the buffer is gone,
    // the archive is empty with status 1, and the result is false.
    bool GrowTo(int64_t capacity);

    unsigned char* m_buffer = nullptr;
    int32_t m_capacity = 0;
    int32_t m_position = 0;
    bool m_ownsBuffer = true;
};
