/*
 * Hands out raw memory from a current allocator and finds the owner of a block that comes back.
 * Pools take chunks from another allocator, cut them into equal blocks and link the free ones
 * through the blocks themselves. Chunk headers let the manager search registered allocators by
 * address; a block none of them holds goes to the heap. Cached shortcuts skip that search when it
 * is not needed, so a change to counting or registration must end in UpdateShortcuts.
 */
#include "Core/Memory/MemoryManager.h"

#include "Core/Assert.h"

#include <cstdlib>
#include <cstring>

// ---------------------------------------------------------------------------
// SystemMemoryAllocator

void* SystemMemoryAllocator::AllocAligned(uint32_t, uint32_t, uint32_t, uint32_t)
{
    LogError(L"AllocAligned is not implemented.");
    return nullptr;
}

// ---------------------------------------------------------------------------
// MemoryChunk

MemoryChunk* MemoryChunk::Create(MemoryAllocator* allocator, uint32_t size)
{
    ASSERT(allocator != nullptr, L"A valid memory allocator must be passed to the MemoryChunk::Create function");
    if (!allocator)
        return nullptr;
    void* block = allocator->Alloc(size + static_cast<uint32_t>(sizeof(MemoryChunk)), 0, 0);
    if (!block)
        return nullptr;
    // No constructor runs on the header, so both fields must be set here; the payload stays as the
    // allocator left it.
    MemoryChunk* chunk = static_cast<MemoryChunk*>(block);
    chunk->next = nullptr;
    chunk->payloadSize = size;
    return chunk;
}

void MemoryChunk::Destroy(MemoryAllocator* allocator, MemoryChunk* chunk)
{
    ASSERT(allocator != nullptr, L"A valid memory allocator must be passed to the MemoryChunk::Destroy function");
    if (allocator)
        allocator->Free(chunk);
}

// The range is half open: with a payload of 64 bytes, start + 63 is inside and start + 64 is not.
// An address in the middle of a block counts too.
bool MemoryChunk::Contains(const void* pointer)
{
    const unsigned char* p = static_cast<const unsigned char*>(pointer);
    const unsigned char* header = reinterpret_cast<const unsigned char*>(this);
    const unsigned char* start = PayloadStart();
    if (p >= header && p < start)
    {
        ASSERT(false, L"Assuming that the header should never be called in the Contains function");
        return false;
    }
    return p >= start && p < start + payloadSize;
}

// ---------------------------------------------------------------------------
// CustomMemoryAllocator

CustomMemoryAllocator::CustomMemoryAllocator(MemoryAllocator* chunkAllocator)
    : m_chunkAllocator(chunkAllocator)
{
    ASSERT(chunkAllocator != nullptr, L"Cannot create a custom allocator without a default chunk allocator.");
}

CustomMemoryAllocator::~CustomMemoryAllocator()
{
    // Chunks go back whole, so blocks still in use become invalid here. The chunk allocator must
    // outlive this object.
    MemoryChunk* chunk = m_chunks;
    while (chunk)
    {
        // The link lives in the chunk being released, so it is read first.
        MemoryChunk* next = chunk->next;
        MemoryChunk::Destroy(m_chunkAllocator, chunk);
        chunk = next;
    }
    m_chunks = nullptr;
}

// ---------------------------------------------------------------------------
// FixedSizeMemoryAllocator

// A free block holds the address of the next one in its first word.
static const uint32_t MinimumBlockSize = static_cast<uint32_t>(sizeof(void*));

// The first chunk is taken at once and counts against maxChunks: with maxChunks 1, once that chunk
// is obtained the pool cannot grow.
FixedSizeMemoryAllocator::FixedSizeMemoryAllocator(MemoryAllocator* chunkAllocator, uint32_t blockSize,
                                                   uint32_t blocksPerChunk, uint32_t maxChunks)
    : CustomMemoryAllocator(chunkAllocator), m_blockSize(blockSize), m_blocksPerChunk(blocksPerChunk),
      m_chunksLeft(maxChunks)
{
    ASSERT(blockSize != 0, L"Cannot create a fixed size allocator without a size");
    ASSERT(blockSize == 0 || blockSize >= MinimumBlockSize, L"Fixed size allocator blocks must be at least %d bytes",
           static_cast<int>(MinimumBlockSize));
    ASSERT(blocksPerChunk != 0, L"Cannot create a fixed size allocator without a block count");
    ASSERT(maxChunks != 0, L"Cannot create a fixed size allocator without a minimum number of chunks");
    // A pool whose blocks cannot hold the free-list link is never threaded.
    if (m_blockSize < MinimumBlockSize)
        m_chunksLeft = 0;
    if (m_chunksLeft > 0 && m_blocksPerChunk > 0)
        AddNewChunk();
}

// Takes one more chunk and threads its blocks in front of the free list. On failure the list and
// m_chunksLeft stay as they were, so a later Alloc can try again.
void FixedSizeMemoryAllocator::AddNewChunk()
{
    ASSERT(m_chunksLeft != 0, L"Cannot add anymore chunks");
    if (m_chunksLeft == 0)
        return;
    // Multiplied in 64 bits, since a 32-bit product could wrap and pass for a small chunk.
    uint64_t bytes = static_cast<uint64_t>(m_blockSize) * m_blocksPerChunk;
    MemoryChunk* chunk = bytes <= 0xFFFFFFF0u ? MemoryChunk::Create(m_chunkAllocator, static_cast<uint32_t>(bytes)) : nullptr;
    if (!chunk)
    {
        ASSERT(false, L"Unable to allocate chunk");
        return;
    }
    chunk->next = m_chunks;
    m_chunks = chunk;
    ASSERT(chunk->payloadSize >= bytes, L"Allocated chunk is too small");

    unsigned char* start = chunk->PayloadStart();
    // Each block but the last points to its neighbour: with 3 blocks, 0 links to 1 and 1 to 2.
    // memcpy is used because the block size need not keep the links pointer-aligned.
    for (uint32_t i = 0; i + 1 < m_blocksPerChunk; ++i)
    {
        unsigned char* block = start + static_cast<size_t>(i) * m_blockSize;
        unsigned char* nextBlock = block + m_blockSize;
        ASSERT(chunk->Contains(nextBlock), L"FreeMemoryBlock is not contained within chunk");
        std::memcpy(block, &nextBlock, sizeof(void*));
    }
    unsigned char* last = start + static_cast<size_t>(m_blocksPerChunk - 1) * m_blockSize;
    // The last block leads on to the blocks that were free before, or holds null and ends the list
    // when there were none.
    std::memcpy(last, &m_freeList, sizeof(void*));
    --m_chunksLeft;
    m_freeList = start;
}

// A request that fits gets a whole block: first from the free list, then from a new chunk, and
// from the overflow allocator, if set, once no chunks are left. The hints matter only to the
// overflow allocator.
void* FixedSizeMemoryAllocator::Alloc(uint32_t size, uint32_t hintA, uint32_t hintB)
{
    if (size > m_blockSize)
    {
        ASSERT(false, L"Cannot allocate %d bytes from a FixedSizeMemoryAllocator with %d byte blocks",
               static_cast<int>(size), static_cast<int>(m_blockSize));
        // A pool block is too small for this request: never serve it from the pool.
        return m_overflowAllocator ? m_overflowAllocator->Alloc(size, hintA, hintB) : nullptr;
    }
    if (!m_freeList)
    {
        if (m_chunksLeft == 0)
            return m_overflowAllocator ? m_overflowAllocator->Alloc(size, hintA, hintB) : nullptr;
        AddNewChunk();
        ASSERT(m_freeList != nullptr, L"AddNewChunk did not add any blocks to the free list");
        if (!m_freeList)
            return nullptr;
    }
    // The link must be read before the block leaves, because the caller may overwrite it.
    void* block = m_freeList;
    void* next;
    std::memcpy(&next, block, sizeof(void*));
    m_freeList = next;
    return block;
}

void* FixedSizeMemoryAllocator::AllocAligned(uint32_t, uint32_t, uint32_t, uint32_t)
{
    LogError(L"AllocAligned has not been implemented.");
    return nullptr;
}

// Puts the block at the front, so the one freed last is handed out next. The pointer must be the
// start of a block of this pool that is not already free, since its first word is overwritten.
void FixedSizeMemoryAllocator::Free(void* pointer)
{
    if (!pointer)
        return;
    std::memcpy(pointer, &m_freeList, sizeof(void*));
    m_freeList = pointer;
}

// ---------------------------------------------------------------------------
// MemoryManager

MemoryManager::MemoryManager()
    : m_pool(&m_system, PoolBlockSize, PoolBlocksPerChunk, 1), m_current(nullptr), m_systemReferences(0),
      m_registeredCount(0), m_uncountedHeap(&m_system), m_freeDetours(0)
{
    for (int i = 0; i < MaxRegisteredAllocators; ++i)
        m_registered[i] = nullptr;
}

MemoryManager::~MemoryManager()
{
    // The pool's destructor runs after this body and returns its chunk through m_system, which is
    // destroyed later still because it is declared first.
    ASSERT(m_systemReferences == 0, L"System allocator still has references remaining (%d)", m_systemReferences);
    for (int i = 0; i < MaxRegisteredAllocators; ++i)
        ASSERT(m_registered[i] == nullptr, L"Allocator 0x%x has not been destroyed",
               static_cast<unsigned int>(reinterpret_cast<uintptr_t>(m_registered[i])));
    // Blocks freed by later static destructors still reach the heap.
    m_current = nullptr;
}

bool MemoryManager::FreeToRegistered(void* pointer)
{
    for (int i = 0; i < MaxRegisteredAllocators; ++i)
    {
        CustomMemoryAllocator* allocator = m_registered[i];
        if (!allocator)
            continue;
        for (MemoryChunk* chunk = allocator->GetChunkList(); chunk; chunk = chunk->next)
        {
            if (chunk->Contains(pointer))
            {
                allocator->Free(pointer);
                return true;
            }
        }
    }
    return false;
}

void MemoryManager::FreeWithDetours(void* pointer)
{
    if (m_registeredCount > 0 && FreeToRegistered(pointer))
        return;
    m_system.Free(pointer);
}

void MemoryManager::UpdateShortcuts()
{
    // While counting, the manager's own address matches no current allocator, so Alloc takes the
    // virtual call and reaches the counter. For Free, 2 registered allocators with counting on
    // make 3 detours.
    const bool counting = m_system.IsCounting();
    m_uncountedHeap = counting ? static_cast<const void*>(this) : static_cast<const void*>(&m_system);
    m_freeDetours = m_registeredCount + (counting ? 1 : 0);
}

void MemoryManager::SetBlockCounting(bool counting)
{
    // The flag is set first because UpdateShortcuts reads it back.
    m_system.SetCounting(counting);
    UpdateShortcuts();
}

MemoryAllocator* MemoryManager::AcquireSystemAllocator()
{
    // Only a count is kept: the system allocator is a member and lives as long as the manager, so
    // releasing the last reference frees nothing.
    ++m_systemReferences;
    return &m_system;
}

void MemoryManager::ReleaseSystemAllocator(MemoryAllocator* allocator)
{
    ASSERT(m_systemReferences > 0, L"System allocator does not have enough references");
    ASSERT(allocator == &m_system,
           L"System allocator has been created outside the memory manager but is trying to be deleted through the manager");
    --m_systemReferences;
}

// Fails on null and when all 32 slots are taken. The allocator is not owned and must be
// unregistered before it is destroyed, because freeing a block walks its chunks.
bool MemoryManager::RegisterAllocator(CustomMemoryAllocator* allocator)
{
    if (!allocator)
        return false;
    for (int i = 0; i < MaxRegisteredAllocators; ++i)
    {
        if (!m_registered[i])
        {
            m_registered[i] = allocator;
            ++m_registeredCount;
            UpdateShortcuts();
            return true;
        }
    }
    return false;
}

void MemoryManager::UnregisterAllocator(CustomMemoryAllocator* allocator)
{
    for (int i = 0; i < MaxRegisteredAllocators; ++i)
    {
        // Without the null test, a null argument would match an empty slot and lower the count.
        if (allocator && m_registered[i] == allocator)
        {
            m_registered[i] = nullptr;
            --m_registeredCount;
            UpdateShortcuts();
            return;
        }
    }
}

// Constructed before every other static object of the program and destroyed after them.
MemoryManager g_memoryManager __attribute__((init_priority(101)));

// ---------------------------------------------------------------------------
// Raw buffers

void* Allocate(uint32_t size, uint32_t hintA, uint32_t hintB)
{
    ASSERT_INVARIANT(size != 0, L"Trying to allocate a block of size 0.");
    return g_memoryManager.Alloc(size, hintA, hintB);
}

// Moves data only to grow: going from 64 to 32 bytes returns the same pointer. The caller supplies
// oldSize, which must not exceed what the block holds, because that many bytes are copied.
void* Reallocate(void* pointer, uint32_t newSize, uint32_t oldSize)
{
    ASSERT_INVARIANT(newSize != 0, L"Trying to reallocate a block of size 0.");
    if (newSize == 0)
    {
        g_memoryManager.Free(pointer);
        return nullptr;
    }
    if (oldSize >= newSize)
        return pointer;
    void* block = g_memoryManager.Alloc(newSize, 0, 0);
    if (block && pointer)
        std::memcpy(block, pointer, oldSize);
    g_memoryManager.Free(pointer);
    return block;
}

void FreeMemory(void* pointer)
{
    ASSERT(pointer != nullptr, L"Cannot free a NULL pointer");
    g_memoryManager.Free(pointer);
}

// ---------------------------------------------------------------------------
// Hinted creation

void operator delete(void*, uint32_t, uint32_t) noexcept
{
    LogError(L"Delete operator with hint should never be called and is only implemented in case the new operator "
             L"throws an exception which should not happen either");
}

void operator delete[](void*, uint32_t, uint32_t) noexcept
{
    LogError(L"Delete[] operator with hint should never be called and is only implemented in case the new operator "
             L"throws an exception which should not happen either");
}
