#pragma once
// A two-dimensional array that can grow in any direction. It owns a StaticArray2D (made by
// the first Resize) and a fill value that every new cell gets. Growing towards negative
// coordinates moves the origin: Expand returns how far, and callers shift their own
// coordinates by the same amount.
//
// Every operation before the first Resize reports "Dynamic array 2D not initialized";
// IsInitialized asks without a report.

#include "Core/Assert.h"
#include "Core/Containers/StaticArray2D.h"
#include "Core/Math/IntVector2.h"
#include "Core/Memory/MemoryManager.h"

#include <algorithm>
#include <cstdint>

template <typename T>
class DynamicArray2D
{
public:
    explicit DynamicArray2D(const T& fillValue = T()) : m_fillValue(fillValue) {}
    DynamicArray2D(const DynamicArray2D&) = delete;
    DynamicArray2D& operator=(const DynamicArray2D&) = delete;
    ~DynamicArray2D() { delete m_array; }

    const T& GetFillValue() const { return m_fillValue; }
    void SetFillValue(const T& fillValue) { m_fillValue = fillValue; }

    bool IsInitialized() const { return m_array != nullptr; }

    // A new width x height array with every cell at the fill value; the old one is freed.
    void Resize(int32_t width, int32_t height)
    {
        delete m_array;
        m_array = ENGINE_NEW StaticArray2D<T>();
        if (!m_array)
        {
            LogError(L"Out of memory for a dynamic array 2D");
            return;
        }
        m_array->Resize(width, height, m_fillValue);
    }

    void SetAll(const T& value)
    {
        if (CheckInitialized())
            m_array->SetAll(value);
    }

    // The array itself (null, after a report, before the first Resize).
    StaticArray2D<T>* GetArray()
    {
        CheckInitialized();
        return m_array;
    }
    const StaticArray2D<T>* GetArray() const
    {
        CheckInitialized();
        return m_array;
    }

    int32_t GetWidth() const { return CheckInitialized() ? m_array->GetWidth() : 0; }
    int32_t GetHeight() const { return CheckInitialized() ? m_array->GetHeight() : 0; }

    // Makes room for the cells from minCell (inclusive) to maxCell (exclusive), given in
    // current coordinates. Returns (0, 0) when they already fit; otherwise the array is
    // rebuilt with the old cells moved by -offset and the new ones at the fill value, and
    // the (zero or negative) offset is returned: old cell (x, y) is now at
    // (x - offset.x, y - offset.y). When the larger array cannot be made, it reports, the
    // old array stays and the result is (0, 0).
    IntVector2 Expand(const IntVector2& minCell, const IntVector2& maxCell)
    {
        if (!CheckInitialized())
            return IntVector2(0, 0);

        const int32_t width = m_array->GetWidth();
        const int32_t height = m_array->GetHeight();
        const int64_t newMinX = std::min<int64_t>(minCell.x, 0);
        const int64_t newMinY = std::min<int64_t>(minCell.y, 0);
        const int64_t newMaxX = std::max<int64_t>(maxCell.x, width);
        const int64_t newMaxY = std::max<int64_t>(maxCell.y, height);
        const int64_t newWidth = newMaxX - newMinX;
        const int64_t newHeight = newMaxY - newMinY;

        if (width >= newWidth && height >= newHeight)
            return IntVector2(0, 0);

        if (!CHECK(newWidth <= INT32_MAX && newHeight <= INT32_MAX, L"Array of %.0f x %.0f cells is too large",
                   static_cast<double>(newWidth), static_cast<double>(newHeight)))
            return IntVector2(0, 0);

        StaticArray2D<T>* grown = ENGINE_NEW StaticArray2D<T>();
        if (!grown)
        {
            LogError(L"Out of memory for a dynamic array 2D");
            return IntVector2(0, 0);
        }
        grown->Resize(static_cast<int32_t>(newWidth), static_cast<int32_t>(newHeight), m_fillValue);
        if (grown->GetWidth() != newWidth || grown->GetHeight() != newHeight)
        {
            delete grown; // the failed allocation has been reported
            return IntVector2(0, 0);
        }
        StaticArray2D<T>::CopyValues(*m_array, *grown,
                                     IntVector2(static_cast<int32_t>(-newMinX), static_cast<int32_t>(-newMinY)));
        delete m_array;
        m_array = grown;
        return IntVector2(static_cast<int32_t>(newMinX), static_cast<int32_t>(newMinY));
    }

private:
    bool CheckInitialized() const { return CHECK(m_array != nullptr, L"Dynamic array 2D not initialized"); }

    StaticArray2D<T>* m_array = nullptr;
    T m_fillValue;
};
