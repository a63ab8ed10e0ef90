#pragma once
// An allocator for tests of running out of memory: it hands out the runtime heap's blocks,
// as the program's own heap does, except the requests its rule refuses (counted), as a
// memory manager out of room would. Install it as the current allocator around the step
// under test, and put the previous one back before anything it handed out is freed by
// another allocator.
//
//   RefusingAllocator refusing = RefusingAllocator::OfSize(sizeof(Projectile));
//   MemoryAllocator* previous = GetMemoryManager().GetCurrentAllocator();
//   GetMemoryManager().SetCurrentAllocator(&refusing);
//   ... the step ...
//   GetMemoryManager().SetCurrentAllocator(previous);
//   EXPECT_EQ(1, refusing.refused);

#include "Core/Memory/MemoryManager.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

class RefusingAllocator : public MemoryAllocator
{
public:
    // Refuses every request of exactly the size.
    static RefusingAllocator OfSize(size_t size) { return RefusingAllocator(static_cast<uint32_t>(size), false); }
    // Refuses every request of the size or more.
    static RefusingAllocator FromSize(size_t size) { return RefusingAllocator(static_cast<uint32_t>(size), true); }

    void* Alloc(uint32_t size, uint32_t, uint32_t) override
    {
        if (m_andLarger ? size >= m_size : size == m_size)
        {
            ++refused;
            return nullptr;
        }
        return std::malloc(size);
    }
    void* AllocAligned(uint32_t size, uint32_t, uint32_t hintA, uint32_t hintB) override
    {
        return Alloc(size, hintA, hintB);
    }
    void Free(void* pointer) override { std::free(pointer); }
    void EndFrame() override {}

    int refused = 0;

private:
    RefusingAllocator(uint32_t size, bool andLarger) : m_size(size), m_andLarger(andLarger) {}

    uint32_t m_size;
    bool m_andLarger;
};
