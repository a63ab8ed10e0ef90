// Guns and the proving ground in the running program: a new player walks west from the spawn
// into the proving ground; walking off the start island's west
// edge reaches the proving ground, its walls and targets in place, where the machine gun's
// shots hit a wall; a quicksave taken while
// a burst's shots are in flight loads without them and with the ammunition the burst left.
// A screenshot of the proving ground is left in the build's "Testing" folder.

#include "MenuProgramFixture.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Island/Render/BlockGridSceneObject.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/Weapons/RangedWeaponItem.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/Saving/LoadPage.h"
#include "Game/UI/Saving/SaveEntry.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "UI/UIContainer.h"
#include "UI/UIScrollableList.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <string>

namespace
{
class GunPlayTest : public NewGamePlayTest
{
protected:
    int CountProjectiles() const
    {
        int count = 0;
        for (const auto& entry : world->GetObjects())
            if (dynamic_cast<Projectile*>(entry.second) && !entry.second->IsDestroyed())
                ++count;
        return count;
    }
};
} // namespace

TEST_F(GunPlayTest, WalkingOffTheStartIslandsWestEdgeReachesTheProvingGroundWhereShotsHitTheWalls)
{
    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    const AreaCoords proving = map->GetLandmarkCoords(L"ProvingGround");
    EXPECT_EQ(AreaCoords(map->GetCurrentCoords().x - 1, map->GetCurrentCoords().y), proving);
    const bool arrived = WalkWestIntoTheProvingGround();
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    const float arrivedX = player->GetPosition().x;
    const bool walkedOn = RunUntil([&] { return arrivedX - player->GetPosition().x > 2.0f; }, 200);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", false));
    Frame();
    ASSERT_TRUE(arrived) << "at x " << player->GetPosition().x << ", y " << player->GetPosition().y << ", cell "
                         << map->GetCurrentCoords().x;
    EXPECT_TRUE(walkedOn) << "stuck at x " << player->GetPosition().x << ", y " << player->GetPosition().y;
    EXPECT_FALSE(player->IsDyingOrDead());
    ASSERT_NE(nullptr, world->GetCurrentArea());
    EXPECT_EQ(L"../Data/Areas/Tests/ProvingGround.lua", world->GetCurrentArea()->GetBlocksFilePath());
    // A picture of the range for people, from where the player came in.
    Frames(60);
    probe->savePath = TestSupport::BuildDir() + "/Testing/ProvingGround.png";
    Frame();

    // The targets: walls of several block kinds, and the crates and tables among them.
    std::map<std::wstring, int> placeables;
    for (const PlaceableObject* placeable : world->GetCurrentArea()->GetPlaceableSlots().GetSlots())
        ++placeables[placeable->GetName()];
    EXPECT_EQ(3, placeables[L"Storage Crate"]);
    EXPECT_EQ(3, placeables[L"Table"]);
    const BlockGridObject* area = world->GetCurrentArea();
    for (const char* wall : {"WoodType", "DirtType", "StoneBrickType", "SteelPlateType", "IronPlate1Type",
                             "BronzePlateType", "WoodReinforcedType"})
        EXPECT_GT(area->GetForegroundCount(StringToBlockType(wall)), 3) << wall;

    // The machine gun (key 3) fired west along the range from the left button: shots fly and
    // the wood wall in front of the player loses hit points. A picture of the burst is left
    // for people.
    float wall = 0.0f;
    for (int32_t x = 114; x <= 115; ++x)
        for (int32_t y = 13; y <= 17; ++y)
            wall += area->GetBlockHitPoints(IntVector2(x, y));
    Press("3");
    MoveTo(-400.0f, 20.0f);
    Frame();
    Left(true);
    int mostShots = 0;
    for (int i = 0; i < 40; ++i)
    {
        Frame();
        mostShots = std::max(mostShots, CountProjectiles());
        if (i == 20)
        {
            probe->savePath = TestSupport::BuildDir() + "/Testing/ProvingGroundBurst.png";
            Frame();
        }
    }
    Left(false);
    Frames(30);
    float wallAfter = 0.0f;
    for (int32_t x = 114; x <= 115; ++x)
        for (int32_t y = 13; y <= 17; ++y)
            wallAfter += area->GetBlockHitPoints(IntVector2(x, y));
    EXPECT_GT(mostShots, 0);
    EXPECT_LT(wallAfter, wall) << "the shots reach the wall";

    // The hull west of the walls rests on the ground (its body's bottom on the ground's top)
    // and is drawn once the player stands near it; a picture of it for people.
    // (The raider resting on the high beam is the other ship of the range: it has a crew. The
    // player's own ship came along across the edge; the pilot's wrecked skiff lies far west,
    // on the ring boss's ground.)
    int rangeShips = 0;
    Airship* hull = nullptr;
    for (BlockGridObject* grid : world->GetAirships())
        if (Airship* ship = dynamic_cast<Airship*>(grid))
            if (!ship->IsPlayerActiveShip() && ship->GetNameString() != L"WreckedSkiff")
            {
                ++rangeShips;
                if (ship->GetCrew().IsEmpty())
                    hull = ship;
            }
    ASSERT_EQ(2, rangeShips);
    ASSERT_NE(nullptr, hull);
    EXPECT_EQ(10, hull->GetWidth());
    EXPECT_NEAR(14.0f, hull->GetPosition().x, 0.2f);
    EXPECT_NEAR(-5.0f, hull->GetPosition().y, 0.15f);
    player->SetPosition(Vector3(21.5f, -4.5f, 0.0f));
    Frames(30);
    EXPECT_NEAR(-5.0f, hull->GetPosition().y, 0.15f) << "still resting";
    EXPECT_EQ(18, hull->GetForegroundBatches()->GetQuadCount()) << "every block of the hull";
    EXPECT_EQ(8, hull->GetBackgroundBatches()->GetQuadCount());
    probe->savePath = TestSupport::BuildDir() + "/Testing/ProvingGroundHull.png";
    Frame();

    // A quicksave taken here loads with the hull, whole, where it was, and the raider with
    // its three deckhands aboard.
    const Vector3 hullAt = hull->GetPosition();
    Press("F5");
    ASSERT_NO_FATAL_FAILURE(LoadTheQuicksaveFromThePauseMenu());
    Frames(10);
    rangeShips = 0;
    hull = nullptr;
    Airship* raider = nullptr;
    for (BlockGridObject* grid : world->GetAirships())
        if (Airship* ship = dynamic_cast<Airship*>(grid))
            if (!ship->IsPlayerActiveShip() && ship->GetNameString() != L"WreckedSkiff")
            {
                ++rangeShips;
                (ship->GetCrew().IsEmpty() ? hull : raider) = ship;
            }
    ASSERT_EQ(2, rangeShips);
    ASSERT_NE(nullptr, hull);
    ASSERT_NE(nullptr, raider);
    EXPECT_EQ(3u, raider->GetCrew().GetMembers().size());
    EXPECT_EQ(10, hull->GetWidth());
    EXPECT_EQ(4, hull->GetHeight());
    EXPECT_EQ(18, hull->GetBlockCellCount() - 8) << "its blocks and backgrounds";
    EXPECT_NEAR(hullAt.x, hull->GetPosition().x, 0.1f);
    EXPECT_NEAR(hullAt.y, hull->GetPosition().y, 0.1f);
    EXPECT_EQ(18, hull->GetForegroundBatches()->GetQuadCount()) << "drawn";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(GunPlayTest, AQuicksaveMidBurstLoadsWithoutItsShotsAndWithTheAmmunitionLeft)
{
    Frames(60);
    player->SetInfiniteAmmo(false);
    Inventory* inventory = player->GetInventory();
    ASSERT_NE(nullptr, inventory);
    inventory->RemoveItemAmount(L"RifleAmmo", 100000);
    InventoryItem* ammo = world->GetItemFactory()->CreateItem(L"RifleAmmo", 10);
    ASSERT_NE(nullptr, ammo);
    inventory->AddItem(ammo);
    RangedWeaponItem* shotgun = dynamic_cast<RangedWeaponItem*>(inventory->FindItem(L"PumpActionShotgun"));
    ASSERT_NE(nullptr, shotgun);
    inventory->EquipToLocation(shotgun, EquipLocation_PrimaryItem, true);
    ASSERT_EQ(shotgun, inventory->GetPrimaryItem());

    // One burst from the left button, aimed to the right of the player: eight pellets in
    // flight, one shell used.
    MoveTo(300.0f, 0.0f);
    Frame();
    Left(true);
    Frame();
    Left(false);
    Frame();
    EXPECT_EQ(8, CountProjectiles());
    EXPECT_EQ(9, inventory->GetItemCount(L"RifleAmmo"));
    Press("F5");
    ASSERT_GT(CountProjectiles(), 0) << "the save was taken with the shots in flight";
    inventory->RemoveItemAmount(L"RifleAmmo", 100000);

    ASSERT_NO_FATAL_FAILURE(LoadTheQuicksaveFromThePauseMenu());

    EXPECT_EQ(0, CountProjectiles());
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(9, player->GetInventory()->GetItemCount(L"RifleAmmo"));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(GunPlayTest, ANewPlayerWalksWestFromTheSpawnThroughTheWallsDoorwayIntoTheProvingGroundAndBackEast)
{
    // No help on the way: from where a new game puts the player, "a" held along the ground,
    // under the ledge and through the doorway at the foot of the wall that holds it up.
    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    const AreaCoords proving = map->GetLandmarkCoords(L"ProvingGround");
    Frames(120);
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", true));
    const bool arrived = RunUntil([&] { return InPlay() && map->GetCurrentCoords() == proving; }, 1200);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", false));
    Frame();
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    ASSERT_TRUE(arrived) << "stopped at x " << player->GetPosition().x << ", y " << player->GetPosition().y;
    EXPECT_FALSE(player->IsDyingOrDead());

    // And back: "d" held leads over the range's east edge onto the start island, though the
    // starter ship came along and hangs in the sky east of the range, which widens the area
    // on that side.
    EXPECT_TRUE(world->GetAreaOverhang().active) << "the ship came along";
    const AreaCoords start(proving.x + 1, proving.y);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    const bool back = RunUntil([&] { return InPlay() && map->GetCurrentCoords() == start; }, 600);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    EXPECT_TRUE(back) << "at x " << player->GetPosition().x << ", y " << player->GetPosition().y << ", cell "
                      << map->GetCurrentCoords().x << ", " << map->GetCurrentCoords().y;
    Frames(96);
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    EXPECT_EQ(start, map->GetCurrentCoords());
    EXPECT_FALSE(player->IsDyingOrDead());
}
