// The objects' fingerprint of a generated area takes in the placeables its grid holds: a
// placeable fewer, one a cell further, of another kind, damaged or destroyed changes it;
// the same placeables placed in another order, in another area with other ids, give the
// same fingerprint.

#include "GenerationTestSupport.h"

#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/GenerationUtilities.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

#include <functional>
#include <utility>
#include <vector>

namespace
{
// An item placed on the floor of the hash test's area: its name and its cell.
struct HashTestPlacement
{
    const wchar_t* item;
    IntVector2 cell;
};

class GenerationHashTest : public GenerationWorldTest
{
protected:
    // A new empty area with a floor of ruin stone in rows 0 to 9, the items standing on its
    // top row in the order given, then the change made to its placeables; the objects'
    // fingerprint.
    uint64_t HashWith(const std::vector<HashTestPlacement>& placements,
                      const std::function<void(WorldArea&)>& change = nullptr)
    {
        gameWorld->RemoveAllObjects();
        AreaDescriptor descriptor = Descriptor(1);
        WorldArea* area = MakeArea(descriptor);
        if (!area)
            return 0;
        const DungeonGenerationSettings ruin;
        FillBlockRect(area, ruin.m_generatedWallBlock, ruin.m_nonGeneratedWallBlock, true, 0, 0, area->GetWidth(), 10);
        for (const HashTestPlacement& placement : placements)
        {
            const int32_t slot = PlaceObjectAtCell(gameWorld, area, placement.item, placement.cell, Vector2(0.0f, 1.0f));
            EXPECT_GE(slot, 0) << "placing " << NarrowFromWide(placement.item) << " " << ReadErrorLog();
        }
        if (change && First(*area))
            change(*area);
        return GenerationHash::HashObjects(*gameWorld, *area);
    }

    static std::string NarrowFromWide(const std::wstring& text) { return std::string(text.begin(), text.end()); }

    static PlaceableObject* First(WorldArea& area)
    {
        for (PlaceableObject* placeable : area.GetPlaceableSlots().GetSlots())
            if (placeable)
                return placeable;
        return nullptr;
    }
};
} // namespace

TEST_F(GenerationHashTest, ThePlaceablesOfTheAreaCountByKindCellAndState)
{
    const HashTestPlacement crate{L"StorageCrate", IntVector2(20, 9)};
    const HashTestPlacement chest{L"LootChest", IntVector2(40, 9)};
    const uint64_t bare = HashWith({});
    const uint64_t both = HashWith({crate, chest});
    ASSERT_NE(0u, both);

    struct Case
    {
        const char* what;
        std::vector<HashTestPlacement> placements;
        std::function<void(WorldArea&)> change;
        bool same;
    };
    const std::vector<Case> cases = {
        {"the same placeables in the other order, in an area with other ids", {chest, crate}, nullptr, true},
        {"one placeable fewer", {crate}, nullptr, false},
        {"one placeable a cell further", {{L"StorageCrate", IntVector2(21, 9)}, chest}, nullptr, false},
        {"another kind in the same cell", {crate, {L"StorageCrate", IntVector2(40, 9)}}, nullptr, false},
        {"damaged", {crate, chest}, [](WorldArea& area) { First(area)->SetHealthState(1); }, false},
        {"destroyed", {crate, chest}, [](WorldArea& area) { First(area)->MarkDestroyed(); }, false},
    };
    EXPECT_NE(bare, both) << "the placeables take part";
    for (const Case& c : cases)
        EXPECT_EQ(c.same, HashWith(c.placements, c.change) == both) << c.what;
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
