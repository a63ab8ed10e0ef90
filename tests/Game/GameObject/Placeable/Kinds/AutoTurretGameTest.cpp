// The East island's ruin turret in the running program: hostile to the player's side, it
// stays quiet while the player stands in its reach behind the ruin's walls, and charges
// (its effect on) and fires a burst that hurts the player standing in its sight. The frame
// of the burst is saved as <build>/Testing/EastIslandTurret.png.

#include "../../../UI/MenuProgramFixture.h"

#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/Kinds/AutoTurret.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Lua/GlobalScriptSpace.h"

#include <vector>

namespace
{
class AutoTurretGameTest : public NewGamePlayTest
{
protected:
    // The player taken to the East island by the landmark teleport; whether it arrived.
    bool ArriveOnTheEastIsland()
    {
        GlobalScriptSpace* space = GlobalScriptSpace::GetInstance();
        WorldMap* map = world->GetWorldMap();
        if (!space || !map)
            return false;
        const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");
        if (space->RunString("TeleportToLandmark('EastIsland')") != 0)
            return false;
        const bool arrived = RunUntil([&] { return InPlay() && map->GetCurrentCoords() == east; }, 600);
        player = play->GetPlayerCharacter();
        return arrived && player != nullptr;
    }

    bool Empty(const WorldArea* area, int x, int y) const
    {
        return area->GetBlockInstanceOrEmpty(IntVector2(x, y)).GetForegroundType() == ForegroundEmptyType;
    }
};
} // namespace

TEST_F(AutoTurretGameTest, TheEastIslandsRuinTurretFiresBurstsAtThePlayerInSightAndNotThroughWalls)
{
    ASSERT_TRUE(ArriveOnTheEastIsland());
    Frames(5);
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    AutoTurret* turret = nullptr;
    for (PlaceableObject* placeable : area->GetPlaceableSlots().GetSlots())
        if (auto* candidate = dynamic_cast<AutoTurret*>(placeable))
            turret = candidate;
    ASSERT_NE(nullptr, turret);
    EXPECT_TRUE(turret->IsActive());
    EXPECT_TRUE(turret->IsHostile(*player));
    ASSERT_NE(nullptr, turret->GetChargeEffect());
    EXPECT_NE(nullptr, turret->GetChargeSound());

    // The places to stand in its reach: ground with room for the player over it, in its sight
    // or behind the ruin's walls.
    const Vector3 start = player->GetPosition();
    std::vector<Vector3> inSight, behindWalls;
    for (int x = 1; x + 1 < static_cast<int>(area->GetWidth()); ++x)
        for (int y = 0; y + 4 < static_cast<int>(area->GetHeight()); ++y)
        {
            if (Empty(area, x, y) || !Empty(area, x, y + 1) || !Empty(area, x, y + 2) || !Empty(area, x, y + 3))
                continue;
            const Vector3 feet = area->GetCellCentre(IntVector2(x, y)) + area->GetCollisionOffset() + Vector3(0.0f, 0.52f, 0.0f);
            player->SetPosition(feet);
            const Vector3 centre = player->GetAABB().GetCentre();
            if (!AutoTurret::IsInRange(centre, turret->GetEmitterPosition(), turret->GetTargetingRadius() - 1.0f))
                continue;
            (turret->IsVisibleInRange(*player) ? inSight : behindWalls).push_back(feet);
        }
    player->SetPosition(start);
    Frames(2);
    ASSERT_FALSE(inSight.empty());

    // Behind the walls: no charge and no shot while the player stays out of sight.
    if (!behindWalls.empty())
    {
        player->SetPosition(behindWalls.front());
        Frames(2);
        const int32_t shots = turret->GetShotsFired();
        bool hidden = true;
        for (int frame = 0; frame < 240 && hidden; ++frame)
        {
            Frame();
            hidden = !turret->IsVisibleInRange(*player);
        }
        if (hidden)
        {
            EXPECT_EQ(shots, turret->GetShotsFired());
            EXPECT_NE(AutoTurret_Firing, turret->GetState());
        }
    }

    // In sight: it charges with its effect on, then a burst hits the player.
    player->SetPosition(inSight[inSight.size() / 2]);
    Frames(2);
    const float health = player->GetHealth();
    const int32_t shots = turret->GetShotsFired();
    const int32_t burst = turret->GetTurretInfo().shotsPerBurst;
    bool charged = false;
    bool targeted = false;
    bool saved = false;
    for (int frame = 0; frame < 900 && !(charged && turret->GetShotsFired() >= shots + burst && player->GetHealth() < health);
         ++frame)
    {
        Frame();
        charged = charged || (turret->GetState() == AutoTurret_Charging && turret->GetChargeEffect()->IsActive());
        targeted = targeted || turret->GetTargetId() == player->GetId();
        if (!saved && turret->GetShotsFired() > shots)
        {
            probe->savePath = TestSupport::BuildDir() + "/Testing/EastIslandTurret.png"; // for people
            saved = true;
        }
    }
    EXPECT_TRUE(charged);
    EXPECT_GE(turret->GetShotsFired(), shots + burst);
    EXPECT_TRUE(targeted);
    EXPECT_LT(player->GetHealth(), health);
}

// A new player's way on the East island: walked over from the start island and on east at
// a run over the hill to the shaft whose ladder leads down to the bandits, he stays out of
// the ruin's turret's reach and sight the whole way and stays there unharmed by it for ten
// seconds. On east onto the hazard corner's platform he comes into its field and it fires
// at him.
TEST_F(AutoTurretGameTest, TheWayFromTheArrivalToTheShaftsLadderLiesOutsideTheRuinTurretsField)
{
    Frames(30);
    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");
    WorldArea* start = world->GetCurrentArea();
    ASSERT_NE(nullptr, start);
    player->SetPosition(start->GetCellCentre(IntVector2(63, 14)) + start->GetCollisionOffset() + Vector3(0.0f, -0.4f, 0.0f));
    Frames(20);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    const bool arrived = RunUntil([&] { return map->GetCurrentCoords() == east; }, 600);
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    WorldArea* area = world->GetCurrentArea();
    AutoTurret* turret = nullptr;
    if (arrived && area)
        for (PlaceableObject* placeable : area->GetPlaceableSlots().GetSlots())
            if (auto* candidate = dynamic_cast<AutoTurret*>(placeable))
                turret = candidate;
    if (!turret)
    {
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
    }
    ASSERT_TRUE(arrived);
    ASSERT_NE(nullptr, turret);
    const auto column = [&] {
        IntVector2 cell;
        area->GetCellCoords(player->GetPosition() + Vector3(0.0f, 0.3f, 0.0f), cell);
        return cell.x;
    };
    bool seen = false;
    const auto watch = [&] {
        seen = seen || turret->IsVisibleInRange(*player) || turret->GetTargetId() == player->GetId();
    };
    // At a run over the hill to the shaft (columns 41 and 42): let go over it, the runner comes
    // to a stop by its ladder, on his feet: down the shaft, or carried over it onto the foot of
    // the hill beside it or the first cell past it, short of the hazard corner's spikes
    // (columns 45 to 47).
    const float health = player->GetHealth();
    const bool there = RunUntil([&] {
        watch();
        return player->IsDyingOrDead() || column() >= 41;
    }, 600);
    EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
    ASSERT_TRUE(there && !player->IsDyingOrDead()) << "the player at " << player->GetPosition().x << ", "
                                                   << player->GetPosition().y;
    Frames(10);
    EXPECT_GE(column(), 41);
    EXPECT_LE(column(), 44);
    EXPECT_EQ(CharacterState_OnGround, player->GetMovementState());
    const int32_t shots = turret->GetShotsFired();
    for (int frame = 0; frame < 600 && !player->IsDyingOrDead(); ++frame)
    {
        Frame();
        watch();
    }
    EXPECT_FALSE(seen);
    EXPECT_EQ(shots, turret->GetShotsFired());
    EXPECT_FALSE(player->IsDyingOrDead());
    EXPECT_FLOAT_EQ(health, player->GetHealth());
    // Every place to stand west of the hazard corner, the shaft's ladder top included, lies
    // beyond its reach.
    for (int x = 0; x <= 43; ++x)
        for (int y = 0; y + 4 < static_cast<int>(area->GetHeight()); ++y)
        {
            if (Empty(area, x, y) || !Empty(area, x, y + 1) || !Empty(area, x, y + 2))
                continue;
            const Vector3 centre = area->GetCellCentre(IntVector2(x, y)) + area->GetCollisionOffset() + Vector3(0.0f, 1.9f, 0.0f);
            EXPECT_FALSE(AutoTurret::IsInRange(centre, turret->GetEmitterPosition(), turret->GetTargetingRadius()))
                << x << ", " << y;
        }

    // East on the corner's west platform: in its field, it charges and fires at him.
    player->SetPosition(area->GetCellCentre(IntVector2(45, 15)) + area->GetCollisionOffset() + Vector3(0.0f, 0.52f, 0.0f));
    Frames(2);
    const float before = player->GetHealth();
    EXPECT_TRUE(RunUntil([&] { return turret->GetTargetId() == player->GetId(); }, 300));
    EXPECT_TRUE(RunUntil([&] { return turret->GetShotsFired() > shots && player->GetHealth() < before; }, 600))
        << "shots " << turret->GetShotsFired() << ", health " << player->GetHealth();
}
