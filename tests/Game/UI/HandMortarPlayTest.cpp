// The hand mortar in the running program: walking into the proving ground from the east
// picks up the mortar and its shells lying there; each pull of the trigger fires one shell
// for one round of ammunition, and each shell bursts exactly once where it stops (one
// explosion, one burst of shrapnel) and tears cells out of what it hit. Pictures of the
// shell in flight and of the blast are left in the build's "Testing" folder.

#include "MenuProgramFixture.h"

#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Explosion/Explosion.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/Weapons/RangedWeaponItem.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"

#include <set>
#include <string>

namespace
{
class HandMortarPlayTest : public MenuProgramTest
{
protected:
    void SetUp() override
    {
        MenuProgramTest::SetUp();
        if (HasFatalFailure())
            return;
        play = game->GetMainGameState();
        ASSERT_NE(nullptr, play);
        world = play->GetWorld();
        ASSERT_NE(nullptr, world);
        ClickOn(Element(MenuState::MainMenuPagePath, L"NewGameButton"));
        ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
    }

    // One frame, noting every shell, piece of shrapnel and explosion alive in it.
    void Watch()
    {
        Frame();
        for (const auto& entry : world->GetObjects())
        {
            GameObject* object = entry.second;
            if (!object || object->IsDestroyed())
                continue;
            if (Explosion* explosion = dynamic_cast<Explosion*>(object))
            {
                explosions.insert(object->GetId());
                if (explosion->HasExploded())
                    exploded.insert(object->GetId());
            }
            else if (dynamic_cast<Projectile*>(object))
            {
                const std::wstring name = object->GetNameString();
                if (name == L"Shell")
                    shells.insert(object->GetId());
                else if (name == L"Shrapnel")
                    shrapnel.insert(object->GetId());
            }
        }
    }
    bool Alive(const std::set<GameObjectId>& ids) const
    {
        for (GameObjectId id : ids)
        {
            const GameObject* object = world->FindObjectById(id);
            if (object && !object->IsDestroyed())
                return true;
        }
        return false;
    }
    float AreaHitPoints() const
    {
        const BlockGridObject* area = world->GetCurrentArea();
        float total = 0.0f;
        for (int32_t x = 0; area && x < 64; ++x)
            for (int32_t y = 0; y < 40; ++y)
                total += area->GetBlockHitPoints(IntVector2(x, y));
        return total;
    }

    MainGameState* play = nullptr;
    GameWorld* world = nullptr;
    PlayerCharacter* player = nullptr;
    std::set<GameObjectId> shells, shrapnel, explosions, exploded;
};
} // namespace

TEST_F(HandMortarPlayTest, ThePickedUpMortarFiresOneShellPerShotAndEachShellBurstsOnce)
{
    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    const AreaCoords proving = map->GetLandmarkCoords(L"ProvingGround");
    Frames(120);
    player->SetPosition(Vector3(-29.0f, 2.7f, 0.0f));
    Frames(30);
    Inventory* inventory = player->GetInventory();
    ASSERT_NE(nullptr, inventory);
    inventory->RemoveItemAmount(L"ArtilleryAmmo", 100000);
    ASSERT_EQ(nullptr, inventory->FindItem(L"HandMortar"));

    // West off the start island and on over the mortar and its shells at the east end of the
    // proving ground.
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", true));
    const bool arrived = RunUntil([&] { return InPlay() && map->GetCurrentCoords() == proving; }, 600);
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    inventory = player->GetInventory();
    ASSERT_NE(nullptr, inventory);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", false));
    Frames(5);
    // The walk in comes down from the ledge over them: put back on the ground at the east
    // edge, then west along it over the pickups.
    player->SetPosition(Vector3(31.0f, -6.0f, 0.0f));
    Frames(30);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", true));
    const bool collected = RunUntil(
        [&] { return inventory->FindItem(L"HandMortar") && inventory->GetItemCount(L"ArtilleryAmmo") == 12; }, 300);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", false));
    Frames(30);
    ASSERT_TRUE(arrived);
    ASSERT_TRUE(collected) << "at x " << player->GetPosition().x << ", ammunition "
                           << inventory->GetItemCount(L"ArtilleryAmmo") << ", mortar "
                           << (inventory->FindItem(L"HandMortar") != nullptr) << "\n"
                           << ReadErrorLog();
    RangedWeaponItem* mortar = dynamic_cast<RangedWeaponItem*>(inventory->FindItem(L"HandMortar"));
    ASSERT_NE(nullptr, mortar);
    inventory->EquipToLocation(mortar, EquipLocation_PrimaryItem, true);
    ASSERT_EQ(mortar, inventory->GetPrimaryItem());
    player->SetInfiniteAmmo(false);
    const float before = AreaHitPoints();

    // Two shots west along the range, a little above level so that the shells come down at
    // the wood wall well outside their blast, each a click of the left button once the last
    // shell has burst and its shrapnel has come down.
    MoveTo(-400.0f, 55.0f);
    Frames(30);
    for (int shot = 1; shot <= 2; ++shot)
    {
        Left(true);
        Watch();
        Left(false);
        Watch();
        EXPECT_EQ(static_cast<size_t>(shot), shells.size()) << "shot " << shot;
        EXPECT_EQ(12 - shot, inventory->GetItemCount(L"ArtilleryAmmo")) << "shot " << shot;
        for (int i = 0; i < 300 && (Alive(shells) || explosions.size() < static_cast<size_t>(shot)); ++i)
        {
            Watch();
            if (shot == 1 && i == 8)
                probe->savePath = TestSupport::BuildDir() + "/Testing/HandMortarShell.png";
        }
        if (shot == 1)
        {
            for (int i = 0; i < 4; ++i)
                Watch();
            probe->savePath = TestSupport::BuildDir() + "/Testing/HandMortarBlast.png";
        }
        for (int i = 0; i < 300 && (Alive(shrapnel) || Alive(explosions)); ++i)
            Watch();
        EXPECT_EQ(static_cast<size_t>(shot), explosions.size()) << "shot " << shot;
        EXPECT_EQ(static_cast<size_t>(shot), exploded.size()) << "shot " << shot;
        EXPECT_EQ(static_cast<size_t>(12 * shot), shrapnel.size()) << "one burst of shrapnel a shell, shot " << shot;
        Frames(40);
    }
    EXPECT_EQ(2u, shells.size());
    EXPECT_EQ(10, inventory->GetItemCount(L"ArtilleryAmmo"));
    EXPECT_LT(AreaHitPoints(), before - 100.0f) << "the blasts tear cells out of what they hit";
    EXPECT_FALSE(player->IsDyingOrDead());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
