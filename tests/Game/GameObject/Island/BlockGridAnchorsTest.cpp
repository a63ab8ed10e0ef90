/*
 * Runs one BlockGridAnchors through a fixed script of Add and Remove calls and compares its whole
 * pointer list, order included, after every call. The steps share that one list, so each expected
 * list follows from the steps above it and a new step has to fit its place. Removal does not keep
 * the order: taking 0 out of {0, 1, 2} leaves {2, 1}.
 */
#include "Game/GameObject/Island/BlockGridAnchors.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
// The list only holds and compares the pointers: stand-ins that are never dereferenced.
int AnchorsTestSlots[3];

RaycastCollisionObject* AnchorsTestObject(int index)
{
    // A negative index gives null, so the table can hand null to Add and Remove as plain data.
    return index < 0 ? nullptr : reinterpret_cast<RaycastCollisionObject*>(&AnchorsTestSlots[index]);
}

std::vector<RaycastCollisionObject*> AnchorsTestList(std::initializer_list<int> indices)
{
    std::vector<RaycastCollisionObject*> list;
    for (int index : indices)
        list.push_back(AnchorsTestObject(index));
    return list;
}
} // namespace

TEST(BlockGridAnchors, KeepsEachObjectOnceAndRemovesByMovingTheLastIntoItsPlace)
{
    struct Step
    {
        const char* what;
        bool add;
        int object; // -1: null
        std::vector<RaycastCollisionObject*> after;
    };
    const Step steps[] = {
        {"null is passed over", true, -1, AnchorsTestList({})},
        {"first", true, 0, AnchorsTestList({0})},
        {"second", true, 1, AnchorsTestList({0, 1})},
        {"again: not twice", true, 0, AnchorsTestList({0, 1})},
        {"third", true, 2, AnchorsTestList({0, 1, 2})},
        {"the first goes: the last takes its place", false, 0, AnchorsTestList({2, 1})},
        {"one not anchored: nothing", false, 0, AnchorsTestList({2, 1})},
        {"null: nothing", false, -1, AnchorsTestList({2, 1})},
        {"the last goes", false, 1, AnchorsTestList({2})},
        {"anchors again after coming loose", true, 0, AnchorsTestList({2, 0})},
    };
    BlockGridAnchors anchors;
    for (const Step& step : steps)
    {
        if (step.add)
            anchors.Add(AnchorsTestObject(step.object));
        else
            anchors.Remove(AnchorsTestObject(step.object));
        const Vector<RaycastCollisionObject*>& objects = anchors.GetObjects();
        // Copied into a std::vector because the expected lists are of that type.
        EXPECT_EQ(step.after, std::vector<RaycastCollisionObject*>(objects.begin(), objects.end())) << step.what;
    }
}
