#pragma once
// An ordered list of at most a fixed number of T whose storage is allocated once, at
// construction: inserting and removing never allocate. The elements are constructed once
// and reused; an inserted element keeps whatever values it had when it was last removed,
// and the caller fills it.
//
//   PreallocArray<CableNode> nodes(11);
//   CableNode* node = nodes.InsertAt(nodes.GetCount());   // null when full
//   if (node) { ... }

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"

#include <cstdint>
#include <new>

template <typename T>
class PreallocArray
{
public:
    explicit PreallocArray(int32_t capacity)
    {
        if (!CHECK(capacity >= 0, L"Invalid capacity %d", capacity))
            capacity = 0;
        if (capacity > 0)
        {
            const uint64_t storageBytes = static_cast<uint64_t>(capacity) * sizeof(T);
            const uint64_t pointerBytes = static_cast<uint64_t>(capacity) * sizeof(T*);
            if (!CHECK(storageBytes <= UINT32_MAX && pointerBytes <= UINT32_MAX, L"Invalid capacity %d", capacity))
                capacity = 0;
        }
        if (capacity > 0)
        {
            m_storage = static_cast<T*>(Allocate(static_cast<uint32_t>(capacity * sizeof(T))));
            m_items = static_cast<T**>(Allocate(static_cast<uint32_t>(capacity * sizeof(T*))));
            m_freeSlots = static_cast<T**>(Allocate(static_cast<uint32_t>(capacity * sizeof(T*))));
            if (!m_storage || !m_items || !m_freeSlots)
            {
                LogError(L"Out of memory for a list of %d elements", capacity);
                ReleaseBuffers();
                capacity = 0;
            }
            for (int32_t i = 0; i < capacity; ++i)
                new (m_storage + i) T();
        }
        m_capacity = capacity;
        Reset();
    }
    PreallocArray(const PreallocArray&) = delete;
    PreallocArray& operator=(const PreallocArray&) = delete;

    ~PreallocArray()
    {
        for (int32_t i = 0; i < m_capacity; ++i)
            m_storage[i].~T();
        ReleaseBuffers();
    }

    // Empties the list; every element becomes free again.
    void Reset()
    {
        for (int32_t i = 0; i < m_capacity; ++i)
        {
            m_items[i] = nullptr;
            m_freeSlots[i] = m_storage + i;
        }
        m_count = 0;
    }

    // Puts a free element at index 0..count (later elements move one place back) and
    // returns it for the caller to fill. Null, after a report, when the list is full or
    // the index is outside 0..count.
    T* InsertAt(int32_t index)
    {
        if (m_count == m_capacity)
        {
            ASSERT(false, L"Cannot add any more elements.");
            return nullptr;
        }
        if (!CHECK(index >= 0 && index <= m_count, L"Invalid index"))
            return nullptr;

        const int32_t slot = m_capacity - 1 - m_count;
        T* element = m_freeSlots[slot];
        m_freeSlots[slot] = nullptr;
        for (int32_t i = m_count; i > index; --i)
            m_items[i] = m_items[i - 1];
        m_items[index] = element;
        ++m_count;
        return element;
    }

    // Gives the element at index back to the free elements; later elements move one place
    // forward. An index outside 0..count - 1 reports and changes nothing.
    void RemoveAt(int32_t index)
    {
        if (!CHECK(index >= 0 && index < m_count, L"Invalid index"))
            return;
        m_freeSlots[m_capacity - m_count] = m_items[index];
        for (int32_t i = index; i < m_count - 1; ++i)
            m_items[i] = m_items[i + 1];
        m_items[m_count - 1] = nullptr;
        --m_count;
    }

    // The element at index 0..count - 1; null, after a report, for any other index.
    T* operator[](int32_t index)
    {
        if (!CHECK(index >= 0 && index < m_count, L"Invalid index"))
            return nullptr;
        return m_items[index];
    }
    const T* operator[](int32_t index) const { return (*const_cast<PreallocArray*>(this))[index]; }

    int32_t GetCount() const { return m_count; }
    int32_t GetCapacity() const { return m_capacity; }

private:
    void ReleaseBuffers()
    {
        if (m_storage)
            FreeMemory(m_storage);
        if (m_items)
            FreeMemory(m_items);
        if (m_freeSlots)
            FreeMemory(m_freeSlots);
        m_storage = nullptr;
        m_items = nullptr;
        m_freeSlots = nullptr;
    }

    int32_t m_capacity = 0;
    int32_t m_count = 0;
    T* m_storage = nullptr;
    T** m_items = nullptr;
    T** m_freeSlots = nullptr;
};
