#pragma once
// A width by height array of T stored row by row: cell (x, y) is data[x + y * width],
// row 0 first. The cells come from the memory manager and are value-initialised.
//
// Cell access does not check its coordinates; test them with IsInBounds where they are
// not known to be inside.

#include "Core/Assert.h"
#include "Core/Math/IntVector2.h"
#include "Core/Memory/MemoryManager.h"

#include <algorithm>
#include <cstdint>
#include <new>
#include <utility>

template <typename T>
class StaticArray2D
{
public:
    StaticArray2D() {}
    StaticArray2D(int32_t width, int32_t height) { Resize(width, height); }
    StaticArray2D(const StaticArray2D& other) { CopyFrom(other); }
    StaticArray2D& operator=(const StaticArray2D& other)
    {
        if (this != &other)
        {
            Release();
            CopyFrom(other);
        }
        return *this;
    }
    ~StaticArray2D() { Release(); }

    // Drops the old cells (their values are not kept) and makes width x height new ones.
    // A width or height of 0 or less gives no cells (the data stays null). A size that
    // cannot be allocated reports and leaves an empty 0 x 0 array.
    void Resize(int32_t width, int32_t height) { Resize(width, height, T()); }

    // The same with every new cell a copy of fill.
    void Resize(int32_t width, int32_t height, const T& fill)
    {
        Release();
        m_width = width;
        m_height = height;
        if (width <= 0 || height <= 0)
            return;
        m_data = AllocateCells(width, height);
        if (!m_data)
        {
            m_width = 0;
            m_height = 0;
            return;
        }
        const int64_t count = CellCount();
        for (int64_t i = 0; i < count; ++i)
            new (m_data + i) T(fill);
    }

    void SetAll(const T& value)
    {
        for (int64_t i = 0; i < CellCount(); ++i)
            m_data[i] = value;
    }

    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    T* GetData() { return m_data; }
    const T* GetData() const { return m_data; }

    bool IsInBounds(int64_t x, int64_t y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }
    bool IsInBounds(const IntVector2& cell) const { return IsInBounds(cell.x, cell.y); }

    T& Get(int32_t x, int32_t y) { return m_data[x + static_cast<int64_t>(y) * m_width]; }
    const T& Get(int32_t x, int32_t y) const { return m_data[x + static_cast<int64_t>(y) * m_width]; }
    T& Get(const IntVector2& cell) { return Get(cell.x, cell.y); }
    const T& Get(const IntVector2& cell) const { return Get(cell.x, cell.y); }
    T& operator()(int32_t x, int32_t y) { return Get(x, y); }
    const T& operator()(int32_t x, int32_t y) const { return Get(x, y); }

    // Copies source cell (x, y) to destination cell insertMinCorner + (x, y), row by row.
    // Reports when insertMinCorner or the far corner of the copied block lies outside the
    // destination; each cell whose target is outside is reported and skipped.
    static void CopyValues(const StaticArray2D& source, StaticArray2D& destination, const IntVector2& insertMinCorner)
    {
        if (source.CellCount() == 0)
            return;
        ASSERT(destination.IsInBounds(insertMinCorner), L"Invalid insertMinCorner");
        const int64_t farX = static_cast<int64_t>(insertMinCorner.x) + source.m_width - 1;
        const int64_t farY = static_cast<int64_t>(insertMinCorner.y) + source.m_height - 1;
        ASSERT(destination.IsInBounds(farX, farY), L"CopyValues out of bounds.");

        // Whole rows at a time when the block lands inside.
        if (destination.IsInBounds(insertMinCorner) && destination.IsInBounds(farX, farY))
        {
            for (int32_t y = 0; y < source.m_height; ++y)
            {
                const T* from = source.m_data + static_cast<int64_t>(y) * source.m_width;
                std::copy(from, from + source.m_width, &destination.Get(insertMinCorner.x, insertMinCorner.y + y));
            }
            return;
        }
        for (int32_t y = 0; y < source.m_height; ++y)
        {
            for (int32_t x = 0; x < source.m_width; ++x)
            {
                const int64_t targetX = static_cast<int64_t>(insertMinCorner.x) + x;
                const int64_t targetY = static_cast<int64_t>(insertMinCorner.y) + y;
                if (!destination.IsInBounds(targetX, targetY))
                {
                    ASSERT(false, L"New coords are out of bounds.");
                    continue;
                }
                destination.Get(static_cast<int32_t>(targetX), static_cast<int32_t>(targetY)) = source.Get(x, y);
            }
        }
    }

private:
    int64_t CellCount() const { return m_data ? static_cast<int64_t>(m_width) * m_height : 0; }

    static T* AllocateCells(int32_t width, int32_t height)
    {
        const uint64_t bytes = static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * sizeof(T);
        if (!CHECK(bytes <= UINT32_MAX, L"Array of %d x %d cells is too large", width, height))
            return nullptr;
        T* cells = static_cast<T*>(Allocate(static_cast<uint32_t>(bytes)));
        if (!cells)
            LogError(L"Out of memory for an array of %d x %d cells", width, height);
        return cells;
    }

    void CopyFrom(const StaticArray2D& other)
    {
        m_width = other.m_width;
        m_height = other.m_height;
        if (!other.m_data)
            return;
        m_data = AllocateCells(m_width, m_height);
        if (!m_data)
        {
            m_width = 0;
            m_height = 0;
            return;
        }
        for (int64_t i = 0; i < CellCount(); ++i)
            new (m_data + i) T(other.m_data[i]);
    }

    void Release()
    {
        if (m_data)
        {
            const int64_t count = CellCount();
            for (int64_t i = 0; i < count; ++i)
                m_data[i].~T();
            FreeMemory(m_data);
            m_data = nullptr;
        }
        m_width = 0;
        m_height = 0;
    }

    T* m_data = nullptr;
    int32_t m_width = 0;
    int32_t m_height = 0;
};
