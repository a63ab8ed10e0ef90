#pragma once
// The memory manager: every allocation of the program goes through its current allocator,
// and every block given back is routed to the allocator whose chunk holds it.

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

class MemoryAllocator
{
public:
    virtual ~MemoryAllocator() {}
    // Returns null on failure. The two hint words travel with the request unchanged.
    virtual void* Alloc(uint32_t size, uint32_t hintA, uint32_t hintB) = 0;
    virtual void* AllocAligned(uint32_t size, uint32_t alignment, uint32_t hintA, uint32_t hintB) = 0;
    virtual void Free(void* pointer) = 0;
    // Called once per frame by the main loop on the current allocator.
    virtual void EndFrame() = 0;
};

// The runtime library's heap. On request (MemoryManager::SetBlockCounting) it counts the
// blocks it hands out and takes back, so that a long session can be checked for blocks that
// are never given back. Counting is off unless asked for: every allocation of the program
// passes here, and a locked counter update on each one costs more than the heap itself.
class SystemMemoryAllocator final : public MemoryAllocator
{
public:
    void* Alloc(uint32_t size, uint32_t, uint32_t) override
    {
        void* block = std::malloc(size);
        if (IsCounting() && block)
            m_allocated.fetch_add(1, std::memory_order_relaxed);
        return block;
    }
    void* AllocAligned(uint32_t size, uint32_t alignment, uint32_t hintA, uint32_t hintB) override;
    void Free(void* pointer) override
    {
        if (IsCounting() && pointer)
            m_freed.fetch_add(1, std::memory_order_relaxed);
        std::free(pointer);
    }
    void EndFrame() override {}

    bool IsCounting() const { return m_counting.load(std::memory_order_relaxed); }

    // Blocks handed out, and given back, while counting was on.
    uint64_t GetAllocatedBlocks() const { return m_allocated.load(std::memory_order_relaxed); }
    uint64_t GetFreedBlocks() const { return m_freed.load(std::memory_order_relaxed); }
    int64_t GetLiveBlocks() const
    {
        return static_cast<int64_t>(GetAllocatedBlocks()) - static_cast<int64_t>(GetFreedBlocks());
    }

private:
    friend class MemoryManager;
    void SetCounting(bool counting) { m_counting.store(counting, std::memory_order_relaxed); }

    // Libraries may call operator new from threads of their own.
    std::atomic<bool> m_counting{false};
    std::atomic<uint64_t> m_allocated{0};
    std::atomic<uint64_t> m_freed{0};
};

// One block taken from a chunk allocator: a header followed at once by the payload.
struct MemoryChunk
{
    MemoryChunk* next;
    size_t payloadSize;

    static MemoryChunk* Create(MemoryAllocator* allocator, uint32_t size);
    static void Destroy(MemoryAllocator* allocator, MemoryChunk* chunk);

    unsigned char* PayloadStart() { return reinterpret_cast<unsigned char*>(this) + sizeof(MemoryChunk); }
    // True when the pointer lies in the payload; a pointer into the header is reported.
    bool Contains(const void* pointer);
};

class CustomMemoryAllocator : public MemoryAllocator
{
public:
    explicit CustomMemoryAllocator(MemoryAllocator* chunkAllocator);
    ~CustomMemoryAllocator() override;

    MemoryChunk* GetChunkList() const { return m_chunks; }

protected:
    MemoryChunk* m_chunks = nullptr;
    MemoryAllocator* m_chunkAllocator = nullptr;
    MemoryAllocator* m_overflowAllocator = nullptr;
};

// A pool of equal blocks, threaded through its chunks as a free list.
class FixedSizeMemoryAllocator : public CustomMemoryAllocator
{
public:
    FixedSizeMemoryAllocator(MemoryAllocator* chunkAllocator, uint32_t blockSize, uint32_t blocksPerChunk, uint32_t maxChunks);

    void* Alloc(uint32_t size, uint32_t hintA, uint32_t hintB) override;
    void* AllocAligned(uint32_t size, uint32_t alignment, uint32_t hintA, uint32_t hintB) override;
    void Free(void* pointer) override;
    void EndFrame() override {}

    void AddNewChunk();

    uint32_t GetBlockSize() const { return m_blockSize; }
    uint32_t GetChunksLeft() const { return m_chunksLeft; }
    void SetOverflowAllocator(MemoryAllocator* allocator) { m_overflowAllocator = allocator; }

private:
    void* m_freeList = nullptr;
    uint32_t m_blockSize = 0;
    uint32_t m_blocksPerChunk = 0;
    uint32_t m_chunksLeft = 0;
};

class MemoryManager
{
public:
    static constexpr int MaxRegisteredAllocators = 32;
    static constexpr uint32_t PoolBlockSize = 784;
    static constexpr uint32_t PoolBlocksPerChunk = 32;

    MemoryManager();
    virtual ~MemoryManager();

    // The current allocator's Alloc; null without a message when there is none. Every
    // allocation of the program comes here: with the heap current and nothing counted, it
    // costs one comparison over the heap itself.
    void* Alloc(uint32_t size, uint32_t hintA, uint32_t hintB)
    {
        MemoryAllocator* current = m_current;
        if (current == m_uncountedHeap)
            return std::malloc(size);
        return current ? current->Alloc(size, hintA, hintB) : nullptr;
    }
    // Gives the block back to the registered allocator whose chunk holds it, else to the heap.
    // Without registered allocators or counting, that is the heap at once.
    void Free(void* pointer)
    {
        if (m_freeDetours == 0)
            std::free(pointer);
        else
            FreeWithDetours(pointer);
    }

    MemoryAllocator* AcquireSystemAllocator();
    void ReleaseSystemAllocator(MemoryAllocator* allocator);

    void SetCurrentAllocator(MemoryAllocator* allocator) { m_current = allocator; }
    MemoryAllocator* GetCurrentAllocator() const { return m_current; }

    // Registration of custom allocators (nothing registers one at run time).
    bool RegisterAllocator(CustomMemoryAllocator* allocator);
    void UnregisterAllocator(CustomMemoryAllocator* allocator);

    FixedSizeMemoryAllocator& GetPool() { return m_pool; }
    SystemMemoryAllocator& GetSystemAllocator() { return m_system; }

    // Counting of the heap's blocks (SystemMemoryAllocator::GetLiveBlocks), from the call on:
    // the counts keep what they held before.
    void SetBlockCounting(bool counting);
    bool IsBlockCounting() const { return m_system.IsCounting(); }
    int GetSystemAllocatorReferences() const { return m_systemReferences; }

private:
    // True when a registered allocator's chunk held the block and took it back.
    bool FreeToRegistered(void* pointer);
    // Free past a registered allocator or with counting on.
    void FreeWithDetours(void* pointer);
    // Brings the two shortcuts of Alloc and Free up to date with the counting and the
    // registered allocators.
    void UpdateShortcuts();

    SystemMemoryAllocator m_system;
    FixedSizeMemoryAllocator m_pool;
    MemoryAllocator* m_current;
    CustomMemoryAllocator* m_registered[MaxRegisteredAllocators];
    int32_t m_systemReferences;
    int32_t m_registeredCount;
    // The allocator that Alloc replaces by the heap itself: the system allocator while it
    // does not count, else the manager's own address, which no allocator has.
    const void* m_uncountedHeap;
    // Registered allocators, plus one while counting: what Free must look at before the heap.
    int32_t m_freeDetours;
};

// The one manager, constructed during static initialisation before every other static
// object and destroyed after them.
extern MemoryManager g_memoryManager;
inline MemoryManager& GetMemoryManager()
{
    return g_memoryManager;
}

// Raw buffers.
void* Allocate(uint32_t size, uint32_t hintA = 0, uint32_t hintB = 0);
void* Reallocate(void* pointer, uint32_t newSize, uint32_t oldSize);
void FreeMemory(void* pointer);

// Hinted creation: "new (0u, 0u) T(...)" yields null when memory runs out, and the
// constructor is not run then. Destruction is the ordinary delete.
inline void* operator new(std::size_t size, uint32_t hintA, uint32_t hintB) noexcept
{
    return size > 0xFFFFFFFFu ? nullptr : g_memoryManager.Alloc(static_cast<uint32_t>(size), hintA, hintB);
}
inline void* operator new[](std::size_t size, uint32_t hintA, uint32_t hintB) noexcept
{
    return size > 0xFFFFFFFFu ? nullptr : g_memoryManager.Alloc(static_cast<uint32_t>(size), hintA, hintB);
}
void operator delete(void* pointer, uint32_t hintA, uint32_t hintB) noexcept;
void operator delete[](void* pointer, uint32_t hintA, uint32_t hintB) noexcept;

#define ENGINE_NEW new (0u, 0u)
