// The east end of the proving ground in the running program. The crystal beside the player
// glows brighter than one far away (its material takes the player's position). Walking
// over the hand mortar and its shells picks them up; each pull of the trigger fires one
// shell for one round of ammunition, and each shell bursts exactly once where it stops (one
// explosion, one burst of shrapnel) and tears cells out of what it hit. Pictures of the
// crystals, of a shell in flight and of its blast are left in the build's "Testing" folder.

#include "MenuProgramFixture.h"

#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector4.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Explosion/Explosion.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/Weapons/RangedWeaponItem.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Render/Camera.h"

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace
{
class HandMortarPlayTest : public NewGamePlayTest
{
protected:
    // From the new game's start, west off the start island into the proving ground. The walk
    // in comes down from the ledge over the pickups at its east end: the player is put back
    // on the ground at the east edge, beside the crystal there. False when it did not arrive.
    bool StandAtTheProvingGroundsEastEdge()
    {
        const bool arrived = WalkWestIntoTheProvingGround();
        Platform::Test::PushKey(window->GetHandle(), "a", false);
        Frames(5);
        player = play->GetPlayerCharacter();
        if (!arrived || !player)
            return false;
        // On a slow machine the walk's key can still be down for a frame or two after it was
        // let go, carrying the player off again: put it back until it stays.
        for (int attempt = 0; attempt < 5; ++attempt)
        {
            player->SetPosition(Vector3(60.5f, -6.0f, 0.0f));
            Frames(30);
            if (std::fabs(player->GetPosition().x - 60.5f) < 0.5f)
                return CameraAtRest();
        }
        ADD_FAILURE() << "the player does not stay at the east edge: at x " << player->GetPosition().x;
        return false;
    }
    // Until the camera that follows the player stops moving, so that a point found on the
    // screen in one frame is still there in the next.
    bool CameraAtRest()
    {
        Camera* camera = GameView::GetCamera();
        if (!camera)
            return false;
        Vector3 last = camera->GetPosition();
        for (int i = 0; i < 300; ++i)
        {
            Frame();
            const Vector3 now = camera->GetPosition();
            if (std::fabs(now.x - last.x) < 0.001f && std::fabs(now.y - last.y) < 0.001f)
                return true;
            last = now;
        }
        ADD_FAILURE() << "the camera does not come to rest";
        return false;
    }
    // Where a world point shows, in the fixture's UI points.
    static std::pair<float, float> OnScreen(const Vector3& point)
    {
        Camera* camera = GameView::GetCamera();
        if (!camera)
            return std::make_pair(0.0f, 0.0f);
        const Vector4 clip = Matrix44::Transform(camera->GetViewProjection(), Vector4(point.x, point.y, point.z, 1.0f));
        return std::make_pair(clip.x / clip.w * Width * 0.5f, clip.y / clip.w * Height * 0.5f);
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
        for (int32_t x = 0; area && x < area->GetWidth(); ++x)
            for (int32_t y = 0; y < 40; ++y)
                total += area->GetBlockHitPoints(IntVector2(x, y));
        return total;
    }

    std::set<GameObjectId> shells, shrapnel, explosions, exploded;
};
} // namespace

TEST_F(HandMortarPlayTest, TheCrystalBesideThePlayerGlowsAndOneFarAwayDoesNot)
{
    ASSERT_TRUE(StandAtTheProvingGroundsEastEdge());
    // The middle of the two crystals' sprites: one beside the player, one 9.5 units west.
    const std::vector<std::vector<int>> pixels =
        PixelsAt({OnScreen(Vector3(60.7f, -6.0f, 0.0f)), OnScreen(Vector3(51.2f, -6.0f, 0.0f))});
    probe->savePath = TestSupport::BuildDir() + "/Testing/ProvingGroundCrystals.png";
    Frame();
    ASSERT_EQ(2u, pixels.size());
    ASSERT_GE(pixels[0].size(), 3u);
    ASSERT_GE(pixels[1].size(), 3u);
    const int nearSum = pixels[0][0] + pixels[0][1] + pixels[0][2];
    const int farSum = pixels[1][0] + pixels[1][1] + pixels[1][2];
    // The picture is a cool blue well below white: blue over red at both.
    EXPECT_GT(pixels[1][2], pixels[1][0] + 40) << "the far crystal is drawn";
    EXPECT_GT(nearSum, farSum + farSum / 5) << "near " << pixels[0][0] << " " << pixels[0][1] << " " << pixels[0][2]
                                             << ", far " << pixels[1][0] << " " << pixels[1][1] << " "
                                             << pixels[1][2];
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(HandMortarPlayTest, ThePickedUpMortarFiresOneShellPerShotAndEachShellBurstsOnce)
{
    Inventory* inventory = player->GetInventory();
    ASSERT_NE(nullptr, inventory);
    inventory->RemoveItemAmount(L"ArtilleryAmmo", 100000);
    ASSERT_EQ(nullptr, inventory->FindItem(L"HandMortar"));
    // West along the ground over the mortar and its shells.
    ASSERT_TRUE(StandAtTheProvingGroundsEastEdge());
    inventory = player->GetInventory();
    ASSERT_NE(nullptr, inventory);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", true));
    const bool collected = RunUntil(
        [&] { return inventory->FindItem(L"HandMortar") && inventory->GetItemCount(L"ArtilleryAmmo") == 12; }, 300);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", false));
    Frames(30);
    ASSERT_TRUE(collected) << "at x " << player->GetPosition().x << ", ammunition "
                           << inventory->GetItemCount(L"ArtilleryAmmo") << ", mortar "
                           << (inventory->FindItem(L"HandMortar") != nullptr) << "\n"
                           << ReadErrorLog();
    RangedWeaponItem* mortar = dynamic_cast<RangedWeaponItem*>(inventory->FindItem(L"HandMortar"));
    ASSERT_NE(nullptr, mortar);
    inventory->EquipToLocation(mortar, EquipLocation_PrimaryItem, true);
    ASSERT_EQ(mortar, inventory->GetPrimaryItem());
    player->SetInfiniteAmmo(false);
    // Where the walk ends depends on how long the frames took: slow frames carry the player
    // further west before the pickups are seen collected, up to the reinforced wall. A shell
    // bursts at the wood wall, about x 17.6, and a blast that reaches the player across six
    // units kills it; the shots are fired from a fixed spot well clear of that.
    player->SetPosition(Vector3(57.5f, -6.0f, 0.0f));
    Frames(30);
    const float before = AreaHitPoints();

    // Two shots west along the range, a little above level so that the shells come down at
    // the wood wall well outside their blast, each a click of the left button once the last
    // shell has burst, its shrapnel has come down and the mortar is ready.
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
        // A dead player's mortar is never ready again.
        ASSERT_FALSE(player->IsDyingOrDead()) << "shot " << shot << ": the blast reached the player at x "
                                              << player->GetPosition().x;
        // Until the mortar is ready again: slow frames take less game time than they last.
        EXPECT_TRUE(RunUntil([&] { return mortar->GetBurstTimer() <= 0.0f; }, 600));
        Frames(5);
    }
    EXPECT_EQ(2u, shells.size());
    EXPECT_EQ(10, inventory->GetItemCount(L"ArtilleryAmmo"));
    EXPECT_LT(AreaHitPoints(), before - 100.0f) << "the blasts tear cells out of what they hit";
    EXPECT_FALSE(player->IsDyingOrDead());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
