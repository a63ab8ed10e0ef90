// The player's ship at rest and its guns, at the frame rates players get (each frame moves
// the clock by the rate's frame time): docked in the harbour, it harms nobody standing and
// jumping under its propellers or beside its bow, and stays where it waits; hanging in its
// valley at the start island, walked onto and left alone, it keeps every hit point and its
// power; and the minigun held on a target by the pilot fires at the rate its examine page
// gives.

#include "../../UI/MenuProgramFixture.h"

#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/GameObject/Ship/Components/GrinderShipComponent.h"
#include "Game/GameObject/Ship/Components/PropellerShipComponent.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"

#include <algorithm>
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
    // What the ship has to lose: every cell's hit points and every part's state.
    static std::vector<int> Wear(const Airship& ship)
    {
        std::vector<int> wear = MenuTest::CellHitPoints(ship);
        for (const PlaceableObject* placeable : ship.GetPlaceableSlots().GetSlots())
            wear.push_back(placeable ? placeable->GetHealthState() : -1);
        return wear;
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
    Frames(10);
    ASSERT_NO_FATAL_FAILURE(TravelToLandmark(L"Harbour"));
    Frames(20);
    Airship* ship = DockManager::GetInstance()->GetActiveShip();
    ASSERT_NE(nullptr, ship);
    ASSERT_TRUE(ship->GetDockWait().IsWaiting());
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

// Hanging in its valley at the start island, left alone for a minute of play and walked
// over, the ship keeps every hit point and its power.
TEST_P(ParkedShipGameTest, ParkedInItsValleyItKeepsEveryHitPoint)
{
    Frames(10);
    Airship* ship = nullptr;
    for (const auto& entry : world->GetObjects())
        if (entry.second && entry.second->GetNameString() == L"StarterShip")
            ship = dynamic_cast<Airship*>(entry.second);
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
    Frames(30);
    Airship* ship = nullptr;
    for (const auto& entry : world->GetObjects())
        if (entry.second && entry.second->GetNameString() == L"StarterShip")
            ship = dynamic_cast<Airship*>(entry.second);
    ASSERT_NE(nullptr, ship);
    ControlPanelShipComponent* panel = dynamic_cast<ControlPanelShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(4, 3)));
    ArtilleryShipComponent* minigun = dynamic_cast<ArtilleryShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(12, 5)));
    ASSERT_NE(nullptr, panel);
    ASSERT_NE(nullptr, minigun);
    ASSERT_NO_FATAL_FAILURE(TakeTheControlsAt(panel->GetAnchorPosition()));
    Frames(40);
    AimAt(minigun->GetProjectileSpawnPosition() + Vector3(8.0f, 5.0f, 0.0f));
    ASSERT_GT(minigun->GetTimeBetweenShots(), 0.0f);
    const float rate = 1.0f / minigun->GetTimeBetweenShots();
    const int32_t before = minigun->GetShotsFired();
    ASSERT_TRUE(Platform::Test::PushMouseButton(window->GetHandle(), 1, true, PixelX(aimMouseX), PixelY(aimMouseY)));
    // Four seconds of play (the clock's steps are capped at a tenth of a second).
    const float step = std::min(1.0f / GetParam(), 0.1f);
    const int frames = static_cast<int>(4.0f / step + 0.5f);
    for (int i = 0; i < frames; ++i)
        FrameAtRate();
    ASSERT_TRUE(Platform::Test::PushMouseButton(window->GetHandle(), 1, false, PixelX(aimMouseX), PixelY(aimMouseY)));
    const int32_t fired = minigun->GetShotsFired() - before;
    EXPECT_NEAR(4.0f * rate, static_cast<float>(fired), 0.15f * 4.0f * rate + 1.0f) << rate << " a second";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, ParkedShipGameTest, ::testing::Values(5, 15, 60));
} // namespace
