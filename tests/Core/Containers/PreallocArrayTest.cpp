/*
 * Checks a list whose elements are all constructed with it, so that inserting and removing only
 * hand out and take back existing objects. InsertAt returns an element for the caller to fill in,
 * or null with a logged error, and RemoveAt frees its storage for a later insert. Ids reads the
 * order back for comparison.
 */
#include "Core/Containers/PreallocArray.h"
#include "Core/Memory/MemoryManager.h"
#include "TestSupport.h"

namespace
{
struct Node
{
    Node() { ++constructed; }
    ~Node() { ++destroyed; }
    int id = 0;
    // Two running totals rather than a live count, so that a matched construction and destruction
    // inside an insert or removal would still show.
    static int constructed, destroyed;
};
int Node::constructed = 0;
int Node::destroyed = 0;

// The ids of the list, in order.
std::vector<int> Ids(PreallocArray<Node>& list)
{
    std::vector<int> ids;
    for (int i = 0; i < list.GetCount(); ++i)
        ids.push_back(list[i]->id);
    return ids;
}

// Inserts at the count, the one valid position past the last element; a refused insert gives null.
Node* Append(PreallocArray<Node>& list, int id)
{
    Node* node = list.InsertAt(list.GetCount());
    if (node)
        node->id = id;
    return node;
}
} // namespace

using PreallocArrayTest = AppDataTest;

TEST_F(PreallocArrayTest, HoldsUpToItsCapacity)
{
    PreallocArray<Node> list(10);
    EXPECT_EQ(list.GetCapacity(), 10);
    for (int i = 0; i < 10; ++i)
        ASSERT_NE(Append(list, i), nullptr);
    EXPECT_TRUE(ErrorLogMessages().empty());

    EXPECT_EQ(list.InsertAt(0), nullptr);
    EXPECT_EQ(ErrorLogCount("Cannot add any more elements."), 1);
    EXPECT_EQ(list.GetCount(), 10);
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));

    // One removal makes room for one more, in the removed element's storage, values kept.
    Node* removed = list[4];
    list.RemoveAt(4);
    // Nine elements remain, so index 9 is the end. No constructor runs on reuse, hence the old id
    // 4.
    Node* reused = list.InsertAt(9);
    EXPECT_EQ(reused, removed);
    EXPECT_EQ(reused->id, 4);
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 1, 2, 3, 5, 6, 7, 8, 9, 4}));
}

TEST_F(PreallocArrayTest, InsertAndRemoveKeepTheOrder)
{
    PreallocArray<Node> list(5);
    Append(list, 1);
    Append(list, 2);
    Append(list, 3);
    list.InsertAt(0)->id = 0;
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 1, 2, 3}));
    list.InsertAt(2)->id = 9;
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 1, 9, 2, 3}));

    list.RemoveAt(1);
    EXPECT_EQ(Ids(list), (std::vector<int>{0, 9, 2, 3}));
    list.RemoveAt(3);
    list.RemoveAt(0);
    EXPECT_EQ(Ids(list), (std::vector<int>{9, 2}));
    EXPECT_TRUE(ErrorLogMessages().empty());

    // Reset gives back every slot, so five appends fit again.
    list.Reset();
    EXPECT_EQ(list.GetCount(), 0);
    for (int i = 0; i < 5; ++i)
        EXPECT_NE(Append(list, i), nullptr);
}

TEST_F(PreallocArrayTest, InsertingAndRemovingNeverAllocate)
{
    Node::constructed = Node::destroyed = 0;
    {
        PreallocArray<Node> list(11);
        EXPECT_EQ(Node::constructed, 11);

        MemoryAllocator* saved = GetMemoryManager().GetCurrentAllocator();
        GetMemoryManager().SetCurrentAllocator(nullptr); // any allocation now fails
        for (int round = 0; round < 3; ++round)
        {
            // i / 2 runs 0, 0, 1, 1 up to 5, so elements go in at the front and in the middle.
            for (int i = 0; i < 11; ++i)
                ASSERT_NE(list.InsertAt(i / 2), nullptr);
            while (list.GetCount() > 0)
                list.RemoveAt(list.GetCount() / 2);
        }
        // Restored inside the scope, so the list is destroyed under the allocator it was created
        // with.
        GetMemoryManager().SetCurrentAllocator(saved);
        EXPECT_EQ(Node::constructed, 11);
        EXPECT_EQ(Node::destroyed, 0);
    }
    EXPECT_EQ(Node::destroyed, 11);
}

TEST_F(PreallocArrayTest, IndicesOutsideTheListReportAndChangeNothing)
{
    PreallocArray<Node> list(4);
    EXPECT_EQ(list[0], nullptr);
    list.RemoveAt(0); // nothing to remove
    EXPECT_EQ(ErrorLogCount("Invalid index"), 2);

    Append(list, 1);
    Append(list, 2);
    EXPECT_EQ(list[2], nullptr);
    EXPECT_EQ(list[-1], nullptr);
    EXPECT_EQ(list.InsertAt(3), nullptr); // past the end would leave a hole
    EXPECT_EQ(list.InsertAt(-1), nullptr);
    list.RemoveAt(2);
    list.RemoveAt(-1);
    // The two reports from the empty list plus one for each of the six calls above.
    EXPECT_EQ(ErrorLogCount("Invalid index"), 8);
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2}));

    // The failed calls took nothing: two more fit.
    EXPECT_NE(Append(list, 3), nullptr);
    EXPECT_NE(Append(list, 4), nullptr);
    EXPECT_EQ(Ids(list), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(PreallocArrayTest, ACapacityOfZeroHoldsNothing)
{
    PreallocArray<Node> list(0);
    // Index 0 is a valid place in an empty list, so it is the capacity that refuses this insert.
    EXPECT_EQ(list.InsertAt(0), nullptr);
    EXPECT_EQ(ErrorLogCount("Cannot add any more elements."), 1);
    PreallocArray<Node> negative(-3);
    // A negative capacity is treated as zero.
    EXPECT_EQ(negative.GetCapacity(), 0);
    EXPECT_EQ(negative.InsertAt(0), nullptr);
}
