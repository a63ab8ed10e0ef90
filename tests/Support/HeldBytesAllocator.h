#pragma once
// An allocator that notes what is asked of the heap: the largest block asked for and the most
// bytes held at once (of the first blocks, in a table that allocates nothing). The blocks
// themselves come from, and go back to, the heap as usual. Install it as the memory manager's
// current allocator around the step measured, and put the previous one back before anything
// it handed out is freed by another allocator.
//
//   HeldBytesAllocator recorder;
//   MemoryAllocator* previous = GetMemoryManager().GetCurrentAllocator();
//   GetMemoryManager().SetCurrentAllocator(&recorder);
//   ... the step ...
//   GetMemoryManager().SetCurrentAllocator(previous);
//   EXPECT_LT(recorder.mostHeld, 48u << 20);

#include "Core/Memory/MemoryManager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

class HeldBytesAllocator final : public MemoryAllocator
{
public:
    void* Alloc(uint32_t size, uint32_t hintA, uint32_t hintB) override
    {
        return Note(GetMemoryManager().GetSystemAllocator().Alloc(size, hintA, hintB), size);
    }
    void* AllocAligned(uint32_t size, uint32_t alignment, uint32_t hintA, uint32_t hintB) override
    {
        return Note(GetMemoryManager().GetSystemAllocator().AllocAligned(size, alignment, hintA, hintB), size);
    }
    void Free(void* pointer) override
    {
        for (size_t i = 0; pointer && i < m_count; ++i)
            if (m_blocks[i].pointer == pointer)
            {
                held -= m_blocks[i].size;
                m_blocks[i] = m_blocks[--m_count];
                break;
            }
        GetMemoryManager().GetSystemAllocator().Free(pointer);
    }
    void EndFrame() override {}

    uint32_t largest = 0;
    uint64_t held = 0;
    uint64_t mostHeld = 0;

private:
    void* Note(void* pointer, uint32_t size)
    {
        largest = std::max(largest, size);
        if (pointer && m_count < BlockTableSize)
        {
            m_blocks[m_count++] = Block{pointer, size};
            held += size;
            mostHeld = std::max(mostHeld, held);
        }
        return pointer;
    }

    struct Block
    {
        void* pointer;
        uint32_t size;
    };
    static constexpr size_t BlockTableSize = 16384;
    Block m_blocks[BlockTableSize] = {};
    size_t m_count = 0;
};
