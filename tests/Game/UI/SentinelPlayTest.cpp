// The proving ground's sentinels in the running program: the charger charges and fires at
// the player, the shield bearer's shield goes up while it fires, the absorber tears blocks
// out of its rock but not the dreadnaught ones, the ring boss walls in the player who comes
// near, and a quicksave taken mid-burst loads with the sentinels idle.

#include "MenuProgramFixture.h"

#include "Core/WideFormat.h"
#include "Game/Camera/CharacterShipCameraController.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Game/GameObject/Creatures/Weapons/CompoundCreatureWeapon.h"
#include "Game/GameObject/Creatures/Weapons/CreatureShield.h"
#include "Game/GameObject/Creatures/Weapons/ProjectileCreatureWeapon.h"
#include "Game/GameObject/Creatures/Weapons/ShieldCreatureWeapon.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Projectile/Projectile.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"

#include <set>
#include <string>

namespace
{
class SentinelPlayTest : public NewGamePlayTest
{
protected:
    OnGroundCreature* Sentinel(const wchar_t* name) const
    {
        return world->FindObjectByNameAs<OnGroundCreature>(name);
    }

    // The first weapon of the sentinel, as the kind asked for.
    template <typename T>
    T* WeaponOf(const OnGroundCreature* sentinel) const
    {
        if (!sentinel || sentinel->GetWeapons().empty())
            return nullptr;
        return dynamic_cast<T*>(sentinel->GetWeapons()[0].weapon);
    }

    // The charger's shots in flight, each id once: how many it has launched so far.
    void NoteShotsOf(const GameObject* shooter, std::set<GameObjectId>& seen) const
    {
        for (const auto& entry : world->GetObjects())
            if (const auto* shot = dynamic_cast<const Projectile*>(entry.second))
                if (!shot->IsDestroyed() && shot->GetOwnerId() == shooter->GetId())
                    seen.insert(shot->GetId());
    }

    int ShotsOf(const GameObject* shooter) const
    {
        int count = 0;
        for (const auto& entry : world->GetObjects())
            if (const auto* shot = dynamic_cast<const Projectile*>(entry.second))
                if (!shot->IsDestroyed() && shot->GetOwnerId() == shooter->GetId())
                    ++count;
        return count;
    }

    // Cells of the type in the box; destroyed: those kept as destroyed cells (what the
    // absorber leaves), else the intact ones.
    int CountCells(int x0, int x1, int y0, int y1, uint8_t type, bool destroyed = false) const
    {
        const BlockGridObject* area = world->GetCurrentArea();
        int count = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
            {
                const BlockInstance cell = area->GetBlockInstanceOrEmpty(IntVector2(x, y));
                if (cell.GetForegroundType() == type && cell.IsForegroundDestroyed() == destroyed)
                    ++count;
            }
        return count;
    }

    // Into the proving ground, the player made unhurtable and put at the place.
    void ArriveAt(const Vector3& place)
    {
        ASSERT_TRUE(WalkWestIntoTheProvingGround());
        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", false));
        player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
        player->SetInvulnerable(true);
        player->SetPosition(place);
        Frame();
    }
};
} // namespace

TEST_F(SentinelPlayTest, TheChargerFiresChargedBurstsAndTheShieldRisesWhileTheBearerFires)
{
    // On the dirt wall, near the charger; the range's east end, where the player came in,
    // is out of every sentinel's reach.
    ASSERT_NO_FATAL_FAILURE(ArriveAt(Vector3(56.0f, -4.0f, 0.0f)));
    OnGroundCreature* charger = Sentinel(L"ChargerSentinel");
    OnGroundCreature* bearer = Sentinel(L"ShieldBearerSentinel");
    ASSERT_TRUE(charger && bearer && Sentinel(L"AbsorberSentinel") && Sentinel(L"RingBossSentinel"));
    auto* gun = WeaponOf<ProjectileCreatureWeapon>(charger);
    auto* compound = WeaponOf<CompoundCreatureWeapon>(bearer);
    ASSERT_TRUE(gun && compound);
    ShieldCreatureWeapon* shieldWeapon = nullptr;
    for (CreatureWeapon* weapon : compound->GetWeapons())
        if (auto* typed = dynamic_cast<ShieldCreatureWeapon*>(weapon))
            shieldWeapon = typed;
    ASSERT_TRUE(shieldWeapon && shieldWeapon->GetShield());
    bool quiet = true;
    for (int frame = 0; frame < 60; ++frame)
    {
        Frame();
        quiet = quiet && !charger->IsAggressive() && !bearer->IsAggressive() && !compound->IsActive();
    }
    EXPECT_TRUE(quiet);
    player->SetPosition(Vector3(42.5f, 1.0f, 0.0f));

    bool charged = false;
    // Shots that reach the player near by live a few frames each: count those launched.
    std::set<GameObjectId> launched;
    for (int frame = 0; frame < 600 && !(charged && launched.size() >= 3); ++frame)
    {
        Frame();
        charged = charged || gun->GetState() == ProjectileCreatureWeapon::Charging;
        NoteShotsOf(charger, launched);
        if (launched.size() >= 3)
            probe->savePath = TestSupport::BuildDir() + "/Testing/Sentinels.png"; // for people
    }
    EXPECT_TRUE(charged);
    EXPECT_GE(launched.size(), 3u);

    // On the short steel beam in the east, before the shield bearer.
    player->SetPosition(Vector3(54.0f, 8.6f, 0.0f));
    bool raised = false;
    bool loweredAfter = false;
    for (int frame = 0; frame < 600 && !loweredAfter; ++frame)
    {
        Frame();
        raised = raised || shieldWeapon->GetShield()->IsRaised();
        loweredAfter = loweredAfter || (raised && !shieldWeapon->GetShield()->IsRaised());
    }
    EXPECT_TRUE(raised);
    EXPECT_TRUE(loweredAfter);
    EXPECT_FALSE(player->IsDyingOrDead());

    // A quicksave mid-burst: the loaded sentinels start idle.
    player->SetPosition(Vector3(42.5f, 1.0f, 0.0f));
    ASSERT_TRUE(RunUntil([&] { return gun->GetState() == ProjectileCreatureWeapon::Firing; }, 600));
    Press("F5");
    ASSERT_NO_FATAL_FAILURE(LoadTheQuicksaveFromThePauseMenu());
    OnGroundCreature* loaded = Sentinel(L"ChargerSentinel");
    ASSERT_NE(loaded, nullptr);
    auto* loadedGun = WeaponOf<ProjectileCreatureWeapon>(loaded);
    ASSERT_NE(loadedGun, nullptr);
    EXPECT_NE(loadedGun->GetState(), ProjectileCreatureWeapon::Firing);
    EXPECT_EQ(ShotsOf(loaded), 0);
    for (const std::string& message : ErrorLogMessages())
        EXPECT_EQ(message.find("creature"), std::string::npos) << message;
}

TEST_F(SentinelPlayTest, TheAbsorberSparesDreadnaughtAndTheRingBossWallsInThePlayer)
{
    ASSERT_NO_FATAL_FAILURE(ArriveAt(Vector3(56.0f, -4.0f, 0.0f)));
    // The absorber's rock: cells 107 to 111 of rows 23 to 27 (the range's first 64 columns
    // are the ring boss's ground in the west), stone within dreadnaught (which
    // crumbles away on its own now and then: it leaves no destroyed cell behind). The player
    // stands on the dirt wall below it.
    EXPECT_EQ(CountCells(107, 111, 23, 27, StoneBrickType), 12);
    player->SetPosition(Vector3(42.5f, 1.0f, 0.0f));
    Frames(400);
    EXPECT_GT(CountCells(107, 111, 23, 27, StoneBrickType, true), 0);
    EXPECT_EQ(CountCells(107, 111, 23, 27, IslandDreadnaughtType, true), 0);

    // The ring boss stands more than a screen's width (1366 pixels at the default zoom) west
    // of every other sentinel.
    const OnGroundCreature* boss = Sentinel(L"RingBossSentinel");
    ASSERT_NE(boss, nullptr);
    const float screenWidth = 1366.0f * CharacterShipCameraController::DefaultZoom;
    for (const wchar_t* other : {L"ChargerSentinel", L"AbsorberSentinel", L"ShieldBearerSentinel"})
        EXPECT_GT(Sentinel(other)->GetPosition().x - boss->GetPosition().x, screenWidth) << WideToUtf8(other);

    // Beside the ring boss at the west end: iron rings grow round it and the player.
    const int width = world->GetCurrentArea()->GetWidth();
    const int ironEastBefore = CountCells(64, width - 1, 0, 39, IronPlate1Type);
    player->SetPosition(boss->GetPosition() + Vector3(5.0f, -5.5f, 0.0f));
    const int ironBefore = CountCells(0, 40, 0, 39, IronPlate1Type);
    Frames(300);
    probe->savePath = TestSupport::BuildDir() + "/Testing/SentinelRing.png"; // for people
    Frame();
    EXPECT_GT(CountCells(0, 40, 0, 39, IronPlate1Type), ironBefore + 10);
    EXPECT_FALSE(world->GetCurrentArea()->AreBuildingsEnabled());
    // The range east of the boss's ground, with the other sentinels, is out of the ring's
    // reach: it gains no iron there. (Its walls may lose some: the view, held inside the
    // area's west end, comes within the absorber's waking reach, and the absorber eats them.)
    EXPECT_LE(CountCells(64, width - 1, 0, 39, IronPlate1Type), ironEastBefore);
}
