// The path search's open list against the plain list it stands for (an array scanned from
// its start for the first cheapest entry, which the last entry replaces): the same tile on
// every take, over costs with many ties, few ties and none, past several growths, and
// across clears that leave entries behind.

#include "Game/AI/Pathfinding/PathOpenList.h"
#include "TestSupport.h"

#include <cstdint>
#include <vector>

namespace
{
struct ScannedList
{
    struct Entry
    {
        IntVector2 tile;
        float cost;
    };
    std::vector<Entry> entries;

    IntVector2 PopCheapest()
    {
        size_t best = 0;
        for (size_t i = 1; i < entries.size(); ++i)
            if (entries[i].cost < entries[best].cost)
                best = i;
        const IntVector2 tile = entries[best].tile;
        entries[best] = entries.back();
        entries.pop_back();
        return tile;
    }
};

uint32_t NextOpenListRandom(uint32_t& state)
{
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}
} // namespace

using PathOpenListTest = AppDataTest;

TEST_F(PathOpenListTest, TakesTheEntryTheScanOfThePlainListTakes)
{
    struct Case
    {
        const char* what;
        uint32_t distinctCosts; // 0: every cost its own
        int longest;
    };
    const Case cases[] = {
        {"all costs equal", 1, 300},
        {"three costs", 3, 300},
        {"costs in tenths, as the search's steps give them", 40, 1000},
        {"no two costs equal", 0, 700},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        PathOpenList open;
        uint32_t state = 2463534242u;
        size_t grownTo = 0;
        for (int round = 0; round < 4; ++round)
        {
            // The first round pushes every entry before it takes one, the others interleave
            // pushes and takes; each ends with a few entries left, which the clear drops.
            open.Clear();
            ScannedList scanned;
            int pushed = 0;
            while (pushed < c.longest || scanned.entries.size() > 5)
            {
                const bool push = pushed < c.longest &&
                                  (round == 0 || scanned.entries.empty() || NextOpenListRandom(state) % 3 != 0);
                if (push)
                {
                    const uint32_t r = NextOpenListRandom(state);
                    const float cost = c.distinctCosts == 0 ? static_cast<float>(r % 1000000) * 0.5f + 0.25f * pushed
                                                            : 10.0f + 0.1f * static_cast<float>(r % c.distinctCosts);
                    const IntVector2 tile(pushed, round);
                    open.Push(tile, cost);
                    scanned.entries.push_back({tile, cost});
                    ++pushed;
                }
                else
                {
                    const IntVector2 expected = scanned.PopCheapest();
                    const IntVector2 taken = open.PopCheapest();
                    ASSERT_EQ(expected, taken) << "round " << round << ", after " << pushed << " pushes";
                }
                ASSERT_EQ(scanned.entries.size(), open.Size());
            }
            // A list no longer than the first round's takes no more storage.
            if (round == 0)
                grownTo = open.Capacity();
            EXPECT_EQ(grownTo, open.Capacity());
        }
        EXPECT_FALSE(open.Empty());
    }
}
