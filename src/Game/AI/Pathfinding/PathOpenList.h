#pragma once
// The open list of the walkers' path search: tiles with their costs, from which the search
// takes the cheapest. It is an array in which an entry taken out is replaced by the last
// one, and of equal costs it gives the entry nearest the array's start: the order of the
// scan the search always made, so a search expands its tiles in the same order and of equal
// paths finds the same one. The costs are kept apart from the tiles, so that the scan for
// the cheapest runs over packed floats: four at a time for the least cost, then four at a
// time for the first slot holding it.
//
// The storage is kept between searches and grows only for a list longer than any before.
//
//   PathOpenList open;
//   open.Clear();
//   open.Push(start, 0.0f);
//   while (!open.Empty()) { const IntVector2 tile = open.PopCheapest(); ... }

#include "Core/Math/IntVector2.h"
#include "Core/STL/STLTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>


class PathOpenList
{
public:
    bool Empty() const { return m_costs.empty(); }
    size_t Size() const { return m_costs.size(); }
    // The entries the storage holds: changes only when the list grows past every length
    // before.
    size_t Capacity() const { return m_costs.capacity(); }

    void Clear()
    {
        m_tiles.clear();
        m_costs.clear();
    }

    void Push(const IntVector2& tile, float cost)
    {
        m_tiles.push_back(tile);
        m_costs.push_back(cost);
    }

    // The cheapest tile, taken out; the list must not be empty. The costs are finite.
    IntVector2 PopCheapest()
    {
        const size_t best = CheapestSlot();
        const IntVector2 tile = m_tiles[best];
        m_tiles[best] = m_tiles.back();
        m_costs[best] = m_costs.back();
        m_tiles.pop_back();
        m_costs.pop_back();
        return tile;
    }

private:
    // Four costs at a time, in the compiler's own vectors and its builtins for the
    // processor's packed minimum and sign mask (the costs are finite, never NaN).
    typedef float Floats4 __attribute__((vector_size(16)));
    typedef int32_t Ints4 __attribute__((vector_size(16)));

    size_t CheapestSlot() const
    {
        const float* costs = m_costs.data();
        const size_t count = m_costs.size();
        float least = costs[0];
        size_t i = 1;
        if (count >= 8)
        {
            Floats4 lowest;
            std::memcpy(&lowest, costs, sizeof(lowest));
            for (i = 4; i + 4 <= count; i += 4)
            {
                Floats4 four;
                std::memcpy(&four, costs + i, sizeof(four));
                lowest = __builtin_ia32_minps(lowest, four);
            }
            least = lowest[0];
            for (int lane = 1; lane < 4; ++lane)
                least = lowest[lane] < least ? lowest[lane] : least;
        }
        for (; i < count; ++i)
            least = costs[i] < least ? costs[i] : least;
        // The first slot that holds it, four at a time, then one at a time past the last four.
        size_t slot = 0;
        const Floats4 wanted = {least, least, least, least};
        for (; slot + 4 <= count; slot += 4)
        {
            Floats4 four;
            std::memcpy(&four, costs + slot, sizeof(four));
            const Ints4 equal = four == wanted;
            const int found = __builtin_ia32_movmskps(reinterpret_cast<Floats4>(equal));
            if (found != 0)
                return slot + static_cast<size_t>(__builtin_ctz(static_cast<unsigned>(found)));
        }
        while (costs[slot] != least)
            ++slot;
        return slot;
    }

    Vector<IntVector2> m_tiles;
    Vector<float> m_costs;
};
