// The program's global new and delete. Every form of delete goes to the memory manager.
// Plain new serves the standard library and third-party code: it draws on the current
// allocator and, before one is set (static initialisation) or after it is cleared, on
// the heap, which is where MemoryManager::Free sends unclaimed blocks.

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"

#include <cstdlib>
#include <new>

namespace
{
// Makes one attempt and returns null on failure. When a current allocator is set and returns null,
// the heap is not tried in its place.
void* AllocateOrNull(std::size_t size)
{
    // malloc may answer a request for 0 bytes with null, which AllocateOrDie would take for
    // exhausted memory.
    if (size == 0)
        size = 1;
    // The manager takes 32-bit sizes: without this test the cast below would turn 0x100000010 into
    // a request for 16 bytes.
    if (size > 0xFFFFFFFFu)
        return nullptr;
    MemoryManager& manager = GetMemoryManager();
    if (manager.GetCurrentAllocator())
        return manager.Alloc(static_cast<uint32_t>(size), 0, 0);
    return std::malloc(size);
}

void* AllocateOrDie(std::size_t size)
{
    // Follows the standard protocol of operator new: an installed handler may release memory and
    // return, and the request is then tried again. The handler is fetched anew on each pass, so
    // one that uninstalls itself leads to the abort if memory is still short.
    for (;;)
    {
        void* p = AllocateOrNull(size);
        if (p)
            return p;
        std::new_handler handler = std::get_new_handler();
        if (!handler)
        {
            LogError(L"Out of memory: a request of %llu bytes could not be served.",
                     static_cast<unsigned long long>(size));
            std::abort();
        }
        handler();
    }
}

// Goes straight to the heap whatever the current allocator is. Blocks from posix_memalign may be
// released with free, so the aligned deletes can share MemoryManager::Free with the others.
void* AllocateAlignedOrNull(std::size_t size, std::size_t alignment)
{
    if (size == 0)
        size = 1;
    // posix_memalign wants a power of two that is a multiple of the pointer size, so with 8-byte
    // pointers an alignment of 4 becomes 8.
    if (alignment < sizeof(void*))
        alignment = sizeof(void*);
    void* p = nullptr;
    if (posix_memalign(&p, alignment, size) != 0)
        return nullptr;
    return p;
}
} // namespace

void* operator new(std::size_t size) { return AllocateOrDie(size); }
void* operator new[](std::size_t size) { return AllocateOrDie(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept { return AllocateOrNull(size); }

void* operator new(std::size_t size, std::align_val_t alignment)
{
    void* p = AllocateAlignedOrNull(size, static_cast<std::size_t>(alignment));
    if (!p)
    {
        LogError(L"Out of memory: an aligned request of %llu bytes could not be served.",
                 static_cast<unsigned long long>(size));
        std::abort();
    }
    return p;
}
void* operator new[](std::size_t size, std::align_val_t alignment) { return operator new(size, alignment); }
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateAlignedOrNull(size, static_cast<std::size_t>(alignment));
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateAlignedOrNull(size, static_cast<std::size_t>(alignment));
}

// The size and alignment arguments of the forms below are ignored, because Free finds the owner
// from the address alone. Null is accepted, as delete requires.
void operator delete(void* p) noexcept { GetMemoryManager().Free(p); }
void operator delete[](void* p) noexcept { GetMemoryManager().Free(p); }
void operator delete(void* p, std::size_t) noexcept { GetMemoryManager().Free(p); }
void operator delete[](void* p, std::size_t) noexcept { GetMemoryManager().Free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { GetMemoryManager().Free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { GetMemoryManager().Free(p); }
void operator delete(void* p, std::align_val_t) noexcept { GetMemoryManager().Free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { GetMemoryManager().Free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { GetMemoryManager().Free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { GetMemoryManager().Free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { GetMemoryManager().Free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { GetMemoryManager().Free(p); }
