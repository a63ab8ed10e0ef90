// A ruin's furnishings in the running program: the wild area east of the east island holds a
// ruin with stone doors, chests and crates. A door opened, a chest searched and a crate
// smashed there are still so when the player has gone to the east island and come back (the
// area then comes from the area cache), and again once a quicksave taken there is loaded:
// every placeable of the area stands where it stood, in the state it was left in.

#include "../../UI/MenuProgramFixture.h"

#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/Kinds/DestroyToLootObject.h"
#include "Game/GameObject/Placeable/Kinds/DoorObject.h"
#include "Game/GameObject/Placeable/Kinds/SearchForLootObject.h"
#include "Game/States/MainGameState.h"
#include "Game/World/AreaCacheManager.h"
#include "Game/World/AreaTransitions.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"

#include <algorithm>
#include <string>
#include <vector>

namespace
{
class RuinAreaCachePlayTest : public NewGamePlayTest
{
protected:
    // The placeables standing on the current area's grid, of the kind asked for.
    template <typename Kind>
    std::vector<Kind*> Placed() const
    {
        std::vector<Kind*> found;
        for (PlaceableObject* slot : world->GetCurrentArea()->GetPlaceableSlots().GetSlots())
            if (auto* placeable = dynamic_cast<Kind*>(slot))
                if (!placeable->IsDestroyed())
                    found.push_back(placeable);
        return found;
    }

    template <typename Kind>
    std::vector<Kind*> Named(const wchar_t* name) const
    {
        std::vector<Kind*> found;
        for (Kind* placeable : Placed<Kind>())
            if (placeable->GetNameString() == name)
                found.push_back(placeable);
        return found;
    }

    // Every placeable of the area as a line: its file, its bottom-left cell, its health
    // state, whether its loot has been given, and a door's state; in order.
    std::vector<std::string> Furnishings() const
    {
        std::vector<std::string> lines;
        for (const PlaceableObject* placeable : Placed<PlaceableObject>())
        {
            const std::wstring& file = placeable->GetObjectFile();
            std::string line = std::string(file.begin(), file.end()) + " at " +
                               std::to_string(placeable->GetBottomLeftCoords().x) + ", " +
                               std::to_string(placeable->GetBottomLeftCoords().y) + " health " +
                               std::to_string(placeable->GetHealthState()) + " loot " +
                               std::to_string(placeable->IsLootSpawned());
            if (const auto* door = dynamic_cast<const DoorObject*>(placeable))
                line += " door " + std::to_string(door->GetCurrentState());
            lines.push_back(line);
        }
        std::sort(lines.begin(), lines.end());
        return lines;
    }

    // The first line of one list that the other lacks, for the failure message.
    static std::string FirstDifference(const std::vector<std::string>& a, const std::vector<std::string>& b)
    {
        for (const std::string& line : a)
            if (!std::binary_search(b.begin(), b.end(), line))
                return "lost: " + line;
        for (const std::string& line : b)
            if (!std::binary_search(a.begin(), a.end(), line))
                return "gained: " + line;
        return "none";
    }

    // Whether the cell above a stone door's support is solid (its first door cell).
    bool DoorCellSolid(const DoorObject& door) const
    {
        const IntVector2 cell(door.GetBottomLeftCoords().x, door.GetBottomLeftCoords().y + 1);
        return world->GetCurrentArea()->GetBlockInstanceOrEmpty(cell).IsSolid();
    }

    // The door of the area whose support stands on that cell, or null.
    DoorObject* DoorAt(const IntVector2& cell) const
    {
        for (DoorObject* door : Placed<DoorObject>())
            if (door->GetBottomLeftCoords().x == cell.x && door->GetBottomLeftCoords().y == cell.y)
                return door;
        return nullptr;
    }

    void GoTo(const AreaCoords& coords)
    {
        WorldMap* map = world->GetWorldMap();
        world->StartAreaTransition(player, AreaTransition_ToCoords, false, coords.x, coords.y);
        ASSERT_TRUE(RunUntil([&] { return InPlay() && map->GetCurrentCoords() == coords; }, 600));
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
        Frames(10);
    }
};
} // namespace

TEST_F(RuinAreaCachePlayTest, ARuinsOpenedDoorSearchedChestAndSmashedCrateStaySoThroughTheCacheAndAQuicksave)
{
    ASSERT_NO_FATAL_FAILURE(EnterTheWildArea(48));
    WorldMap* map = world->GetWorldMap();
    const AreaCoords wild = map->GetCurrentCoords();
    const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");

    // The ruin's furnishings: stone doors, a chest to search, a crate.
    const std::vector<DoorObject*> doors = Named<DoorObject>(L"StoneDoor");
    ASSERT_FALSE(doors.empty()) << "the ruin has stone doors; the area's placeables:\n" << ::testing::PrintToString(Furnishings());
    DoorObject* door = doors[0];
    ASSERT_EQ(DoorObject::Closed, door->GetCurrentState());
    EXPECT_TRUE(DoorCellSolid(*door)) << "a closed door blocks its hole";
    std::vector<SearchForLootObject*> chests = Placed<SearchForLootObject>();
    ASSERT_FALSE(chests.empty()) << "the ruin has chests";
    SearchForLootObject* chest = chests[0];
    ASSERT_FALSE(chest->IsLootSpawned());
    const std::vector<DestroyToLootObject*> crates = Named<DestroyToLootObject>(L"StorageCrate");
    ASSERT_FALSE(crates.empty()) << "the area has crates";
    const size_t crateCount = crates.size();
    const std::vector<std::string> untouched = Furnishings();

    // The player opens the door and searches the chest; a crate is smashed.
    const IntVector2 doorCell = door->GetBottomLeftCoords();
    door->StartInteraction(player);
    ASSERT_EQ(DoorObject::Open, door->GetCurrentState());
    EXPECT_FALSE(DoorCellSolid(*door)) << "an open door lets one through";
    chest->StartInteraction(player);
    ASSERT_TRUE(chest->IsLootSpawned());
    DamageDesc smash;
    smash.attackType = AttackType_Projectile;
    smash.physicalDamage = 100000.0f;
    crates[0]->ApplyDamage(smash, HitInfo());
    Frames(48);
    ASSERT_EQ(crateCount - 1, Named<DestroyToLootObject>(L"StorageCrate").size()) << "the crate is smashed";
    const std::vector<std::string> left = Furnishings();
    ASSERT_NE(untouched, left);

    // To the east island and back: the area comes from the cache as it was left.
    ASSERT_NO_FATAL_FAILURE(GoTo(east));
    ASSERT_TRUE(AreaCacheManager::GetInstance()->IsCached(wild)) << "the wild area is cached on leaving";
    ASSERT_NO_FATAL_FAILURE(GoTo(wild));
    const std::vector<std::string> back = Furnishings();
    EXPECT_EQ(left.size(), back.size());
    EXPECT_TRUE(left == back) << "first difference " << FirstDifference(left, back);
    DoorObject* opened = DoorAt(doorCell);
    ASSERT_NE(nullptr, opened);
    EXPECT_EQ(DoorObject::Open, opened->GetCurrentState());
    EXPECT_FALSE(DoorCellSolid(*opened)) << "the opened door still lets one through";
    EXPECT_EQ(crateCount - 1, Named<DestroyToLootObject>(L"StorageCrate").size());

    // A quicksave taken there loads the same furnishings.
    Press("F5");
    ASSERT_NO_FATAL_FAILURE(LoadTheQuicksaveFromThePauseMenu());
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    Frames(10);
    ASSERT_EQ(wild, world->GetWorldMap()->GetCurrentCoords());
    const std::vector<std::string> loaded = Furnishings();
    EXPECT_TRUE(left == loaded) << "first difference " << FirstDifference(left, loaded);
    opened = DoorAt(doorCell);
    ASSERT_NE(nullptr, opened);
    EXPECT_FALSE(DoorCellSolid(*opened)) << "the opened door lets one through after loading";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
