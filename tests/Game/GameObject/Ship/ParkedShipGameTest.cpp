// The player's ship at rest and its guns, at the frame rates players get (each frame moves
// the clock by the rate's frame time): docked in the harbour, it harms nobody standing and
// jumping under its propellers or beside its bow, and stays where it waits; held at the dock
// for want of lift, its propellers stand still, and released, it drives along the shore and
// its wind on the ground does not lift it; hanging in its valley at the start island, walked
// onto and left alone, it keeps every hit point and its power; the minigun and the
// cannon held on a target by the pilot fire at the rates their examine pages give; and flown
// from the panel, the ship climbs alike at every rate, also out of its valley when pressed
// against the stair.

#include "../../UI/MenuProgramFixture.h"

#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/AirshipDockLink.h"
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"
#include "Game/GameObject/Ship/Components/BalloonShipComponent.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/GameObject/Ship/Components/GrinderShipComponent.h"
#include "Game/GameObject/Ship/Components/PropellerShipComponent.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace
{
class ParkedShipGameTest : public NewGamePlayTest, public ::testing::WithParamInterface<int>
{
protected:
    void FrameAtRate()
    {
        FrameAt(GetParam());
        if (PlayerCharacter* walker = play->GetPlayerCharacter())
            lowest = std::min(lowest, walker->GetHealth());
    }

    void SecondsAtRate(float seconds)
    {
        for (int i = 0; i < static_cast<int>(seconds * GetParam()); ++i)
            FrameAtRate();
    }
    // The key held for the seconds (at the rate) or until done.
    bool HoldAtRate(const char* key, float seconds, const std::function<bool()>& done = [] { return false; })
    {
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, true));
        bool reached = false;
        for (int i = 0; i < static_cast<int>(seconds * GetParam()) && !reached; ++i)
        {
            FrameAtRate();
            reached = done();
        }
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, false));
        return reached;
    }
    // Three jumps where the player stands.
    void JumpAtRate()
    {
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "Space", true));
            FrameAtRate();
            ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "Space", false));
            SecondsAtRate(1.2f);
        }
    }
    // The starter ship, found by its name (null without one).
    Airship* StarterShip() const { return dynamic_cast<Airship*>(world->FindAnyObjectByName(L"StarterShip")); }
    // After a moment of play the player takes the starter ship's controls at its panel, and
    // holds them for a few frames.
    void TakeTheStarterShipsControls(Airship*& ship)
    {
        Frames(30);
        ship = StarterShip();
        ASSERT_NE(nullptr, ship);
        ControlPanelShipComponent* panel = dynamic_cast<ControlPanelShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(4, 3)));
        ASSERT_NE(nullptr, panel);
        ASSERT_NO_FATAL_FAILURE(TakeTheControlsAt(panel->GetAnchorPosition()));
        Frames(10);
    }
    // At the starter ship's panel, the pilot aims at a point off the gun in the cell and holds
    // the mouse button on it for four seconds of play (the clock's steps are capped at a tenth
    // of a second): the gun fires at the rate its examine page gives.
    void ExpectAHeldGunFiresAtItsRate(const IntVector2& gunCell, const Vector3& offTheMuzzle, int32_t button)
    {
        Airship* ship = nullptr;
        ASSERT_NO_FATAL_FAILURE(TakeTheStarterShipsControls(ship));
        ArtilleryShipComponent* gun = dynamic_cast<ArtilleryShipComponent*>(ship->GetPlaceableSlots().GetAt(gunCell));
        ASSERT_NE(nullptr, gun);
        Frames(30);
        AimAt(gun->GetProjectileSpawnPosition() + offTheMuzzle);
        ASSERT_GT(gun->GetTimeBetweenShots(), 0.0f);
        const float rate = 1.0f / gun->GetTimeBetweenShots();
        const int32_t before = gun->GetShotsFired();
        ASSERT_TRUE(Platform::Test::PushMouseButton(window->GetHandle(), button, true, PixelX(aimMouseX), PixelY(aimMouseY)));
        const float step = std::min(1.0f / GetParam(), 0.1f);
        const int frames = static_cast<int>(4.0f / step + 0.5f);
        for (int i = 0; i < frames; ++i)
            FrameAtRate();
        ASSERT_TRUE(Platform::Test::PushMouseButton(window->GetHandle(), button, false, PixelX(aimMouseX), PixelY(aimMouseY)));
        const int32_t fired = gun->GetShotsFired() - before;
        EXPECT_NEAR(4.0f * rate, static_cast<float>(fired), 0.15f * 4.0f * rate + 1.0f) << rate << " a second";
    }
    // Both balloons popped and one of the two lifting propellers broken (the other is the
    // working one): the balloons go down over five seconds, and then the dock holds the ship.
    void BreakItsLift(Airship& ship, PropellerShipComponent*& working)
    {
        working = nullptr;
        for (PlaceableObject* placeable : ship.GetPlaceableSlots().GetSlots())
        {
            PropellerShipComponent* propeller = dynamic_cast<PropellerShipComponent*>(placeable);
            if (dynamic_cast<BalloonShipComponent*>(placeable) || (propeller && working))
                placeable->SetHealthState(PlaceableObject::Broken);
            else if (propeller && propeller->GetAxis().x == 0.0f)
                working = propeller;
        }
        ASSERT_NE(nullptr, working);
        const float step = std::min(1.0f / GetParam(), 0.1f);
        for (int i = 0; i < static_cast<int>(8.0f / step) && !ship.IsAnchored(); ++i)
            FrameAtRate();
        ASSERT_FALSE(ship.CanFly());
        ASSERT_TRUE(ship.IsAnchored());
    }
    // Travels to the harbour, where the docks put the player's ship at their spawn point and
    // it waits there for its owner.
    void ShipWaitingInTheHarbour(Airship*& ship)
    {
        Frames(10);
        ASSERT_NO_FATAL_FAILURE(TravelToLandmark(L"Harbour"));
        Frames(20);
        ship = DockManager::GetInstance()->GetActiveShip();
        ASSERT_NE(nullptr, ship);
        ASSERT_TRUE(ship->GetDockWait().IsWaiting());
    }

    // In the harbour, the ship held at the dock without its lift; the pilot at its panel
    // steers and answers the dock's question with "Release", and the freed ship settles on
    // the shore (the townswoman, who strolls there, is sent off west out of its way).
    void ReleaseWithoutItsLift(Airship*& ship, PropellerShipComponent*& working)
    {
        ASSERT_NO_FATAL_FAILURE(ShipWaitingInTheHarbour(ship));
        ASSERT_NO_FATAL_FAILURE(BreakItsLift(*ship, working));
        ControlPanelShipComponent* panel = nullptr;
        for (PlaceableObject* placeable : ship->GetPlaceableSlots().GetSlots())
            if (!panel)
                panel = dynamic_cast<ControlPanelShipComponent*>(placeable);
        ASSERT_NE(nullptr, panel);
        ASSERT_NO_FATAL_FAILURE(TakeTheControlsAt(panel->GetAnchorPosition()));
        if (PhysicalObject* walker = dynamic_cast<PhysicalObject*>(world->FindAnyObjectByName(L"Townswoman")))
            walker->SetPosition(walker->GetPosition() - Vector3(120.0f, 0.0f, 0.0f));
        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
        ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::PageByPath); }));
        ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
        ClickOn(Element(AirshipDockLink::UnanchorPagePath, L"UnanchorShipYesButton"));
        ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
        ASSERT_FALSE(ship->GetDockWait().IsWaiting());
        ASSERT_FALSE(ship->IsAnchored());
        SecondsAtRate(2.0f);
    }
    // What the ship has to lose: every cell's hit points and every part's state.
    static std::vector<int> Wear(const Airship& ship)
    {
        std::vector<int> wear = MenuTest::CellHitPoints(ship);
        for (const PlaceableObject* placeable : ship.GetPlaceableSlots().GetSlots())
            wear.push_back(placeable ? placeable->GetHealthState() : -1);
        return wear;
    }
    // The hit points of the grid's cells whose centres lie in the world box.
    static std::vector<int> CellHitPointsIn(const BlockGridObject& grid, const AABB& box)
    {
        std::vector<int> points;
        for (float y = box.min.y + 0.5f; y < box.max.y; y += 1.0f)
            for (float x = box.min.x + 0.5f; x < box.max.x; x += 1.0f)
            {
                IntVector2 cell;
                if (grid.GetCellCoords(Vector3(x, y, 0.0f), cell))
                    points.push_back(grid.GetBlockInstanceOrEmpty(cell).GetHitPoints());
            }
        return points;
    }
    static std::string Differences(const std::vector<int>& before, const std::vector<int>& after)
    {
        std::ostringstream text;
        for (size_t i = 0; i < before.size() && i < after.size(); ++i)
            if (before[i] != after[i])
                text << " [" << i << "] " << before[i] << " -> " << after[i];
        return text.str();
    }

    float lowest = 0.0f;
};

// In the harbour, the ship the docks put at their spawn point, hanging free with nobody at
// its controls, its hover turning its lifting propellers: a walker standing on the ground
// under the propellers, or beside the grinder at its bow, jumping there against the keel,
// loses nothing, and the ship loses no hit point and is not carried off.
TEST_P(ParkedShipGameTest, DockedInTheHarbourItHarmsNobodyStandingUnderOrBesideIt)
{
    Airship* ship = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShipWaitingInTheHarbour(ship));
    SecondsAtRate(1.0f);
    // Where the player stands on arrival is the ground's height all along the shore.
    const float ground = player->GetPosition().y;
    float propellerX = 0.0f;
    float grinderX = 0.0f;
    for (const PlaceableObject* placeable : ship->GetPlaceableSlots().GetSlots())
    {
        const PropellerShipComponent* propeller = dynamic_cast<const PropellerShipComponent*>(placeable);
        if (propeller && propeller->GetAxis().x == 0.0f)
            propellerX = propeller->GetWorldCenter().x;
        if (dynamic_cast<const GrinderShipComponent*>(placeable))
            grinderX = placeable->GetWorldCenter().x;
    }
    ASSERT_NE(0.0f, propellerX) << "a lifting propeller";
    ASSERT_NE(0.0f, grinderX) << "the grinder";
    const std::vector<int> whole = Wear(*ship);
    const Vector3 docked = ship->GetPosition();
    lowest = player->GetHealth();
    const float health = lowest;
    for (const float x : {propellerX, grinderX + 1.0f})
    {
        SCOPED_TRACE(x == propellerX ? "under the propellers" : "beside the bow");
        player->SetPosition(Vector3(x, ground, 0.0f));
        player->SetVelocity(Vector3());
        SecondsAtRate(4.0f);
        ASSERT_NO_FATAL_FAILURE(JumpAtRate());
        EXPECT_FLOAT_EQ(health, lowest) << "the player at " << player->GetPosition().x << ", "
                                        << player->GetPosition().y;
    }
    EXPECT_EQ(whole, Wear(*ship)) << Differences(whole, Wear(*ship));
    // Hanging free at the dock, a jump against its keel may lift it a little: it is braked
    // within a few cells, not carried off.
    EXPECT_NEAR(docked.x, ship->GetPosition().x, 1.0f);
    EXPECT_NEAR(docked.y, ship->GetPosition().y, 3.0f);
    ASSERT_NE(nullptr, ship->GetCluster());
    EXPECT_FLOAT_EQ(100.0f, ship->GetCluster()->GetProducedPower());
}

// In the harbour, both balloons popped and one of its two lifting propellers broken: the ship
// cannot fly, and the dock holds it. Held there, nothing is asked of its parts: the other
// lifting propeller winds down and stands still, and a walker standing and jumping under it
// loses nothing, nor does the ship or the harbour's ground.
TEST_P(ParkedShipGameTest, HeldAtTheDockWithoutItsLiftItsPropellersStandStill)
{
    Airship* ship = nullptr;
    ASSERT_NO_FATAL_FAILURE(ShipWaitingInTheHarbour(ship));
    const float ground = player->GetPosition().y;
    PropellerShipComponent* working = nullptr;
    ASSERT_NO_FATAL_FAILURE(BreakItsLift(*ship, working));
    const std::vector<int> worn = Wear(*ship);
    WorldArea* harbour = world->GetCurrentArea();
    ASSERT_NE(nullptr, harbour);
    // The ground under the ship, a few cells deep and wide.
    const AABB hull = ship->GetAABB();
    const AABB under(Vector3(hull.min.x - 3.0f, ground - 4.0f, 0.0f), Vector3(hull.max.x + 3.0f, hull.max.y, 0.0f));
    const std::vector<int> shore = CellHitPointsIn(*harbour, under);
    player->SetPosition(Vector3(working->GetWorldCenter().x, ground, 0.0f));
    player->SetVelocity(Vector3());
    lowest = player->GetHealth();
    const float health = lowest;
    float fastest = 0.0f;
    for (int i = 0; i < 3 * GetParam(); ++i)
    {
        FrameAtRate();
        if (i >= GetParam())
            fastest = std::max(fastest, std::fabs(working->GetSpeed()));
    }
    ASSERT_NO_FATAL_FAILURE(JumpAtRate());
    fastest = std::max(fastest, std::fabs(working->GetSpeed()));
    EXPECT_LT(fastest, 0.05f) << "the working lifting propeller's speed";
    EXPECT_FLOAT_EQ(health, lowest) << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    EXPECT_EQ(worn, Wear(*ship)) << Differences(worn, Wear(*ship));
    EXPECT_EQ(shore, CellHitPointsIn(*harbour, under)) << Differences(shore, CellHitPointsIn(*harbour, under));
    EXPECT_TRUE(ship->IsAnchored());
}

// In the harbour, both balloons popped and one lifting propeller broken, the pilot at the
// panel steers and answers the dock's question with "Release": freed, the ship settles on the
// shore, and its propellers drive it along the ground (the walkers of the shore stepped out of
// its way), without ever being thrown upwards, as it cannot rise.
TEST_P(ParkedShipGameTest, ReleasedWithoutItsLiftItDrivesAlongTheShore)
{
    Airship* ship = nullptr;
    PropellerShipComponent* working = nullptr;
    ASSERT_NO_FATAL_FAILURE(ReleaseWithoutItsLift(ship, working));
    const float start = ship->GetPosition().x;
    float risingFastest = 0.0f;
    // A second and a half of play (the clock's steps are capped at a tenth of a second)
    // keeps it on the flat of the shore.
    const float step = std::min(1.0f / GetParam(), 0.1f);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    for (int i = 0; i < static_cast<int>(1.5f / step + 0.5f); ++i)
    {
        FrameAtRate();
        risingFastest = std::max(risingFastest, ship->GetVelocity().y);
    }
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
    EXPECT_GT(ship->GetPosition().x - start, 6.0f) << "driven east";
    EXPECT_LT(risingFastest, 2.0f) << "the ship's fastest climb";
}

// Released without its lift and settled on the shore, the ship's working lifting propeller
// blows down on a crumb of earth lying under it: the crumb is pushed into the ground, and the
// ship, which cannot rise, stays on the ground.
TEST_P(ParkedShipGameTest, ReleasedWithoutItsLiftItsWindOnTheGroundDoesNotLiftIt)
{
    Airship* ship = nullptr;
    PropellerShipComponent* working = nullptr;
    ASSERT_NO_FATAL_FAILURE(ReleaseWithoutItsLift(ship, working));
    const float settled = ship->GetPosition().y;
    // The keel rests on the ground.
    const Vector3 under(working->GetWorldCenter().x, ship->GetAABB().min.y + 0.5f, 0.0f);
    PhysicalObject* crumb = world->CreateObjectOfType<PhysicalObject>(L"../Data/Objects/Crumble/IslandDirt2Type.lua", &under, 0.0f);
    ASSERT_NE(nullptr, crumb);
    ASSERT_TRUE(world->AddObject(crumb));
    float risingFastest = 0.0f;
    for (int i = 0; i < 2 * GetParam(); ++i)
    {
        FrameAtRate();
        risingFastest = std::max(risingFastest, ship->GetVelocity().y);
    }
    EXPECT_LT(risingFastest, 2.0f) << "the ship's fastest climb";
    EXPECT_NEAR(settled, ship->GetPosition().y, 0.25f);
}

// Hanging in its valley at the start island, left alone for a minute of play and walked
// over, the ship keeps every hit point and its power.
TEST_P(ParkedShipGameTest, ParkedInItsValleyItKeepsEveryHitPoint)
{
    Frames(10);
    Airship* ship = StarterShip();
    ASSERT_NE(nullptr, ship);
    const std::vector<int> whole = Wear(*ship);
    lowest = player->GetHealth();
    const float health = lowest;
    ASSERT_TRUE(HoldAtRate("d", 20.0f, [&] { return player->GetRidingShipId() == ship->GetId(); }));
    ASSERT_NO_FATAL_FAILURE(JumpAtRate());
    HoldAtRate("a", 3.0f);
    SecondsAtRate(std::min(60.0f, 1200.0f / GetParam()));
    EXPECT_FLOAT_EQ(health, lowest);
    EXPECT_EQ(whole, Wear(*ship)) << Differences(whole, Wear(*ship));
    ASSERT_NE(nullptr, ship->GetCluster());
    EXPECT_FLOAT_EQ(100.0f, ship->GetCluster()->GetProducedPower());
    EXPECT_GE(ship->GetCluster()->GetLift(), ship->GetCluster()->GetWeight());
}

// The pilot holds the primary button on a point east of and over the bow: the minigun fires
// at the rate its examine page gives, whatever the frame time.
TEST_P(ParkedShipGameTest, TheMinigunHeldOnATargetFiresAtItsRate)
{
    ExpectAHeldGunFiresAtItsRate(IntVector2(12, 5), Vector3(8.0f, 5.0f, 0.0f), 1);
}

// The pilot holds the secondary button on a point west of and over the stern: the cannon, a
// grenade gun, fires at its rate from the panel too.
TEST_P(ParkedShipGameTest, TheCannonHeldOnATargetFromThePanelFiresAtItsRate)
{
    ExpectAHeldGunFiresAtItsRate(IntVector2(0, 3), Vector3(-12.0f, 6.0f, 0.0f), 3);
}

// The pilot holds W for two seconds of play: the ship climbs at the speed its engines and
// weight give, whatever the frame time. (Held still in the world while the deck rose into
// his feet, the pilot used to brake the ship by a share that grew with the frame count.)
TEST_P(ParkedShipGameTest, HeldUpTheShipClimbsAlikeAtEveryFrameRate)
{
    Airship* ship = nullptr;
    ASSERT_NO_FATAL_FAILURE(TakeTheStarterShipsControls(ship));
    const float step = std::min(1.0f / GetParam(), 0.1f);
    const float start = ship->GetPosition().y;
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "w", true));
    const int frames = static_cast<int>(2.0f / step + 0.5f);
    float atOneAndAHalf = start;
    for (int i = 0; i < frames; ++i)
    {
        FrameAtRate();
        if (i == static_cast<int>(1.5f / step + 0.5f) - 1)
            atOneAndAHalf = ship->GetPosition().y;
    }
    const float climb = (ship->GetPosition().y - atOneAndAHalf) / 0.5f;
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "w", false));
    EXPECT_EQ(CharacterState_AtControlPanel, player->GetMovementState());
    // Full thrust against the weight: about twenty cells a second by now at every rate.
    EXPECT_GT(climb, 12.0f) << "climbed " << (ship->GetPosition().y - start) << " in two seconds";
    EXPECT_LT(climb, 30.0f);
}

// Pressed against the valley's western stair with A held, the ship still climbs out when W
// is held too: nothing of the stair or the pilot holds it down.
TEST_P(ParkedShipGameTest, PressedAgainstTheValleysStairTheShipClimbsOut)
{
    Airship* ship = nullptr;
    ASSERT_NO_FATAL_FAILURE(TakeTheStarterShipsControls(ship));
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", true));
    SecondsAtRate(2.0f);
    const Vector3 pressed = ship->GetPosition();
    EXPECT_LT(std::fabs(ship->GetVelocity().x), 1.0f) << "not against the stair";
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "w", true));
    const bool out = HoldAtRate("w", 3.0f, [&] { return ship->GetPosition().y > pressed.y + 6.0f; });
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", false));
    EXPECT_TRUE(out) << "rose " << ship->GetPosition().y - pressed.y << " from " << pressed.x << ", " << pressed.y;
    EXPECT_EQ(CharacterState_AtControlPanel, player->GetMovementState());
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ParkedShipGameTest, ::testing::Values(5, 15, 60));
} // namespace
