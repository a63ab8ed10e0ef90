#pragma once
// The open list of the walkers' path search: tiles with their costs, from which the search
// takes the cheapest. Among equal costs it gives the entry that a scan of the list from its
// start would give, the list kept as an array in which an entry taken out is replaced by
// the last one: so a search expands its tiles in the same order, and of equal paths finds
// the same one, whatever the list's length. A tournament over the array's slots (each
// inner node holds the cheapest slot below it, the lower slot on a tie) finds that entry
// in a number of steps that grows with the log of the length instead of with the length.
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
#include <limits>

class PathOpenList
{
public:
    bool Empty() const { return m_size == 0; }
    size_t Size() const { return m_size; }
    // The slots held: changes only when the list grows past every length before.
    size_t Capacity() const { return m_leaves; }

    void Clear()
    {
        // Every winner above an emptied slot may still name it: with all costs at infinity
        // any of them is right, and a push plays its own slot's path again.
        for (size_t slot = 0; slot < m_size; ++slot)
            m_costs[slot] = Unused;
        m_size = 0;
    }

    void Push(const IntVector2& tile, float cost)
    {
        if (m_size == m_leaves)
            Grow();
        const size_t slot = m_size++;
        m_tiles[slot] = tile;
        m_costs[slot] = cost;
        Replay(slot);
    }

    // The cheapest tile, taken out; the list must not be empty.
    IntVector2 PopCheapest()
    {
        const uint32_t best = m_winners[1];
        const IntVector2 tile = m_tiles[best];
        const size_t last = --m_size;
        if (best != last)
        {
            m_tiles[best] = m_tiles[last];
            m_costs[best] = m_costs[last];
            Replay(best);
        }
        m_costs[last] = Unused;
        Replay(last);
        return tile;
    }

private:
    static constexpr float Unused = std::numeric_limits<float>::infinity();
    static constexpr size_t FirstLeaves = 64;

    // The slot that wins at a node: leaves (nodes from m_leaves on) stand for their slot.
    uint32_t Winner(size_t node) const
    {
        return node >= m_leaves ? static_cast<uint32_t>(node - m_leaves) : m_winners[node];
    }

    void Play(size_t node)
    {
        const uint32_t left = Winner(2 * node);
        const uint32_t right = Winner(2 * node + 1);
        m_winners[node] = m_costs[right] < m_costs[left] ? right : left;
    }

    // The matches on the way from a slot to the root, after its cost changed.
    void Replay(size_t slot)
    {
        for (size_t node = (slot + m_leaves) / 2; node >= 1; node /= 2)
            Play(node);
    }

    void Grow()
    {
        m_leaves = m_leaves == 0 ? FirstLeaves : 2 * m_leaves;
        m_tiles.resize(m_leaves);
        m_costs.resize(m_leaves, Unused);
        m_winners.resize(m_leaves);
        for (size_t node = m_leaves - 1; node >= 1; --node)
            Play(node);
    }

    Vector<IntVector2> m_tiles;
    Vector<float> m_costs;
    // Inner nodes 1 to m_leaves - 1 (node n's children are 2n and 2n + 1); slot 0 unused.
    Vector<uint32_t> m_winners;
    size_t m_size = 0;
    size_t m_leaves = 0;
};
