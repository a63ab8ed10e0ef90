#pragma once
// The allocator of every standard container of the engine. Blocks come from the memory
// manager's current allocator and go back through MemoryManager::Free.
//
// The standard library must never receive a null buffer: when an allocation fails the
// failure is logged and the program stops, instead of corrupting memory further on.

#include "Core/Memory/MemoryManager.h"

#include <cstddef>
#include <cstdint>
#include <limits>
#include <utility>

// Logs the failed request and aborts.
[[noreturn]] void STLAllocationFailed(size_t bytes);

template <typename T>
class STLAllocator
{
public:
    typedef T value_type;
    typedef T* pointer;
    typedef const T* const_pointer;
    typedef T& reference;
    typedef const T& const_reference;
    typedef std::size_t size_type;
    typedef std::ptrdiff_t difference_type;

    template <typename U>
    struct rebind
    {
        typedef STLAllocator<U> other;
    };

    static constexpr uint32_t DefaultHintA = 16;
    static constexpr uint32_t DefaultHintB = 0xF0000000u;

    STLAllocator() noexcept {}
    STLAllocator(uint32_t hintA, uint32_t hintB) noexcept : m_hintA(hintA), m_hintB(hintB) {}
    template <typename U>
    STLAllocator(const STLAllocator<U>& other) noexcept : m_hintA(other.HintA()), m_hintB(other.HintB())
    {
    }

    T* allocate(size_type n)
    {
        T* p = TryAllocate(n);
        if (!p)
            STLAllocationFailed(n * sizeof(T));
        return p;
    }

    void deallocate(T* p, size_type) noexcept { GetMemoryManager().Free(p); }

    size_type max_size() const noexcept { return 0xFFFFFFFFu / sizeof(T); }

    // One allocation attempt; null when there is no current allocator or it fails.
    T* TryAllocate(size_type n) const
    {
        if (n == 0)
            n = 1;
        if (n > max_size())
            return nullptr;
        return static_cast<T*>(GetMemoryManager().Alloc(static_cast<uint32_t>(n * sizeof(T)), m_hintA, m_hintB));
    }

    // The temporary buffer of the sorting algorithms: halves the request until it can be
    // served; reports and returns {null, 0} when nothing can be had.
    std::pair<T*, std::ptrdiff_t> GetTemporaryBuffer(std::ptrdiff_t n) const;

    uint32_t HintA() const { return m_hintA; }
    uint32_t HintB() const { return m_hintB; }

private:
    uint32_t m_hintA = DefaultHintA;
    uint32_t m_hintB = DefaultHintB;
};

template <typename T, typename U>
bool operator==(const STLAllocator<T>&, const STLAllocator<U>&) noexcept
{
    return true;
}
template <typename T, typename U>
bool operator!=(const STLAllocator<T>&, const STLAllocator<U>&) noexcept
{
    return false;
}

void ReportTemporaryBufferFailure();

template <typename T>
std::pair<T*, std::ptrdiff_t> STLAllocator<T>::GetTemporaryBuffer(std::ptrdiff_t n) const
{
    while (n > 0)
    {
        T* p = TryAllocate(static_cast<size_type>(n));
        if (p)
            return std::make_pair(p, n);
        n /= 2;
    }
    ReportTemporaryBufferFailure();
    return std::make_pair(static_cast<T*>(nullptr), std::ptrdiff_t(0));
}
