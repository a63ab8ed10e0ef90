// The starter ship of a new game, in the running program: the start island's file brings
// it in hanging in the valley at the island's east end, on a dynamic body, with its engine
// running; the player walking east from the start steps onto its deck and rides it, and
// one coming back west off the valley's east rim crosses its bow unhurt; mined of its
// driftstone it sinks; taken apart whole it goes; a quicksave brings it back; a block of it
// broken leaves its mark where it stood; its engine, examined, opens the examine screen on
// itself.

#include "../../UI/MenuProgramFixture.h"

#include "Box2D/Box2DController.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/GameObject/Ship/Components/EngineShipComponent.h"
#include "Game/GameObject/Ship/Components/GrinderShipComponent.h"
#include "Game/GameObject/Ship/Components/PropellerShipComponent.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameView.h"
#include "Game/UI/Examine/ExaminePage.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "UI/UILabel.h"

#include <box2d/b2_body.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace
{
class StarterShipGameTest : public NewGamePlayTest
{
protected:
    void SetUp() override
    {
        NewGamePlayTest::SetUp();
        if (HasFatalFailure())
            return;
        for (const auto& entry : world->GetObjects())
            if (entry.second && entry.second->GetNameString() == L"StarterShip")
                ship = dynamic_cast<Airship*>(entry.second);
        ASSERT_NE(nullptr, ship);
    }
    int Count(uint8_t foreground) const
    {
        int count = 0;
        for (int32_t y = 0; y < ship->GetHeight(); ++y)
            for (int32_t x = 0; x < ship->GetWidth(); ++x)
                count += ship->GetBlockInstanceOrEmpty(IntVector2(x, y)).GetForegroundType() == foreground ? 1 : 0;
        return count;
    }

    Airship* ship = nullptr;
};

TEST_F(StarterShipGameTest, HangsInTheEastValleyWithItsEngineRunning)
{
    EXPECT_EQ(L"StarterShip", ship->GetNameString());
    EXPECT_FALSE(ship->IsAnchored());
    EXPECT_EQ(FactionType::Player, ship->GetFaction().GetFactionId());
    Box2DController* body = dynamic_cast<Box2DController*>(ship->GetController());
    ASSERT_NE(nullptr, body);
    ASSERT_NE(nullptr, body->GetBody());
    EXPECT_EQ(b2_dynamicBody, body->GetBody()->GetType());

    // Its deck lies one cell above the valley's west rim.
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    const Vector3 deckEnd = ship->GetCellCentre(IntVector2(0, 2));
    const Vector3 islandCell = area->GetCellCentre(IntVector2(45, 14));
    EXPECT_NEAR(islandCell.x, deckEnd.x, 0.02f);
    EXPECT_NEAR(islandCell.y, deckEnd.y, 0.02f);

    ConnectedComponentCluster* cluster = ship->GetCluster();
    ASSERT_NE(nullptr, cluster);
    EngineShipComponent* engine = dynamic_cast<EngineShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(7, 3)));
    ASSERT_NE(nullptr, engine);
    EXPECT_TRUE(cluster->ContainsComponent(engine));

    // The two lifting propellers hang from the raised deck east of the keel over the cells
    // of air under it: their wind finds nothing of the hull in its way, and the valley's
    // floor under them (the island's row 10) keeps every hit point.
    PropellerShipComponent* propeller = dynamic_cast<PropellerShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(9, 1)));
    ASSERT_NE(nullptr, propeller);
    EXPECT_EQ(0.0f, propeller->GetAxis().x);
    PropellerShipComponent* second = dynamic_cast<PropellerShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(10, 1)));
    ASSERT_NE(nullptr, second);
    EXPECT_NE(propeller, second);
    EXPECT_EQ(0.0f, second->GetAxis().x);
    std::vector<int> floor;
    for (int32_t x = 50; x <= 56; ++x)
        floor.push_back(area->GetBlockInstanceOrEmpty(IntVector2(x, 10)).GetHitPoints());

    const Vector3 start = ship->GetPosition();
    Frames(180);
    EXPECT_EQ(0.0f, propeller->GetObstruction());
    EXPECT_EQ(0.0f, second->GetObstruction());
    for (int32_t x = 50; x <= 56; ++x)
    {
        EXPECT_GT(area->GetBlockInstanceOrEmpty(IntVector2(x, 10)).GetForegroundType(), ForegroundEmptyType) << x;
        EXPECT_EQ(floor[static_cast<size_t>(x - 50)], area->GetBlockInstanceOrEmpty(IntVector2(x, 10)).GetHitPoints()) << x;
    }
    EXPECT_FLOAT_EQ(100.0f, cluster->GetProducedPower());
    EXPECT_GE(cluster->GetLift(), cluster->GetWeight());
    EXPECT_TRUE(ship->CanFly());
    // Left alone, a ship with propulsion drifts about where it hangs (the hover assist brakes
    // weakly when frames are long): within the cell of air under its keel, and along the
    // valley between its rims.
    EXPECT_NEAR(start.y, ship->GetPosition().y, 1.05f);
    EXPECT_NEAR(start.x, ship->GetPosition().x, 5.5f);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Examined in play, the engine opens the examine screen on itself; "ResumeAction" goes back
// to play and the screen forgets it.
TEST_F(StarterShipGameTest, ItsEngineExaminedInPlayOpensTheExamineScreenOnIt)
{
    EngineShipComponent* engine = dynamic_cast<EngineShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(7, 3)));
    ASSERT_NE(nullptr, engine);
    ASSERT_TRUE(engine->CanBeExamined());
    engine->Examine(player);
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Examine); }));
    ExaminePage* page = dynamic_cast<ExaminePage*>(Page(ExaminePage::PagePath));
    ASSERT_NE(nullptr, page);
    EXPECT_TRUE(page->IsVisible());
    EXPECT_EQ(engine, page->GetObjectToExamine());
    std::wstring title;
    std::wstring text;
    ExaminePage::DescribeObject(*engine, title, text);
    EXPECT_FALSE(title.empty());
    EXPECT_EQ(title, page->FindElementT<UILabel>(L"ObjectInfoTitleLabel", true)->GetText());
    EXPECT_EQ(text, page->FindElementT<UILabel>(L"ObjectInfoTextLabel", true)->GetText());

    EXPECT_TRUE(page->HandleAction("ResumeAction", Vector<std::string>()));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    EXPECT_FALSE(page->IsVisible());
    EXPECT_EQ(nullptr, page->GetObjectToExamine());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// On foot from the start: east along the ground and up onto the deck, where the player
// becomes the ship's rider.
TEST_F(StarterShipGameTest, ThePlayerWalksEastOntoTheDeck)
{
    Frames(60);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    const bool aboard = RunUntil([&] { return player->GetRidingShipId() == ship->GetId(); }, 600);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
    ASSERT_TRUE(aboard) << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    Frames(3);
    // On the deck (or up on the engine at its bow).
    const Vector3 deckWest = ship->GetCellCentre(IntVector2(0, 2)) + ship->GetCollisionOffset();
    const Vector3 deckEast = ship->GetCellCentre(IntVector2(9, 2)) + ship->GetCollisionOffset();
    EXPECT_GT(player->GetPosition().x, deckWest.x - 0.5f);
    EXPECT_LT(player->GetPosition().x, deckEast.x + 0.5f);
    EXPECT_GT(player->GetPosition().y, deckWest.y + 0.3f);
    EXPECT_LT(player->GetPosition().y, deckWest.y + 1.8f);
    EXPECT_EQ(1u, std::count(ship->GetRiders().begin(), ship->GetRiders().end(), player->GetId()));
}

// Across the deck and back, jumping on the way: the walk east goes up over the engine onto
// the raised deck before the bow's roof, with no propeller over the deck and the grinder out
// of reach under the roof. Nothing on the way takes health.
TEST_F(StarterShipGameTest, CrossingTheDeckAndBackCostsNoHealth)
{
    Frames(60);
    const float health = player->GetHealth();
    float lowest = health;
    const auto walkUntil = [&](const char* key, const std::function<bool()>& done) {
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, true));
        const bool reached = RunUntil([&] {
            lowest = std::min(lowest, player->GetHealth());
            return done();
        }, 200);
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, false));
        return reached;
    };
    const auto jumpInPlace = [&] {
        for (int i = 0; i < 3; ++i)
        {
            Press("Space");
            for (int f = 0; f < 20; ++f)
            {
                Frame();
                lowest = std::min(lowest, player->GetHealth());
            }
        }
    };
    const auto cell = [&](int column, int row) { return ship->GetCellCentre(IntVector2(column, row)) + ship->GetCollisionOffset(); };
    // Who steps up onto the roof's west end pushes its feet about half a cell into that
    // cell's corner, right over the grinder: its sensor stays well under them.
    const GrinderShipComponent* grinder = dynamic_cast<GrinderShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(11, 2)));
    ASSERT_NE(nullptr, grinder);
    ASSERT_NE(nullptr, grinder->GetDamageSensor());
    EXPECT_LT(grinder->GetDamageSensor()->GetBoundingBox().max.y, cell(10, 4).y + 0.5f - 0.9f);
    // Onto the deck at its stern, past the balloon and the panel, over the engine onto the
    // raised deck, jumping at the stern, amidships and on the raised deck over the propeller.
    ASSERT_TRUE(walkUntil("d", [&] { return player->GetRidingShipId() == ship->GetId(); }))
        << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    jumpInPlace();
    ASSERT_TRUE(walkUntil("d", [&] { return player->GetPosition().x > cell(5, 2).x; }));
    jumpInPlace();
    ASSERT_TRUE(walkUntil("d", [&] { return player->GetPosition().x > cell(7, 2).x + 0.2f; }))
        << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    Frames(10);
    EXPECT_GT(player->GetPosition().y, cell(9, 3).y);
    EXPECT_LT(player->GetPosition().x, cell(10, 2).x);
    jumpInPlace();
    EXPECT_EQ(ship->GetId(), player->GetRidingShipId());
    // And back west to the stern.
    ASSERT_TRUE(walkUntil("a", [&] { return player->GetPosition().x < cell(1, 2).x; }))
        << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    Frames(30);
    lowest = std::min(lowest, player->GetHealth());
    EXPECT_FLOAT_EQ(health, lowest);
}

// The first quest's way on foot: holding the key east from where the player wakes, up onto
// the deck, over the engine and the bow's roof, down onto the valley's east rim and on over
// the island's edge to the East island, without a scratch.
TEST_F(StarterShipGameTest, ANewPlayerWalksEastAcrossTheShipToTheEastIslandUnhurt)
{
    Frames(60);
    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");
    ASSERT_NE(east, map->GetCurrentCoords());
    const float health = player->GetHealth();
    float lowest = health;
    bool aboard = false;
    // The ship stays behind with its island: only its id is kept across the edge.
    const GameObjectId shipId = ship->GetId();
    ship = nullptr;
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    // About 30 cells to the ship and 20 more to the island's edge.
    const bool arrived = RunUntil([&] {
        if (PlayerCharacter* walker = play->GetPlayerCharacter())
        {
            lowest = std::min(lowest, walker->GetHealth());
            aboard = aboard || walker->GetRidingShipId() == shipId;
        }
        return map->GetCurrentCoords() == east;
    }, 1200);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
    PlayerCharacter* walker = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, walker);
    ASSERT_TRUE(arrived) << "the player at " << walker->GetPosition().x << ", " << walker->GetPosition().y;
    EXPECT_TRUE(aboard) << "the walk went over the ship's deck";
    ASSERT_NE(nullptr, map->GetCurrentAreaInfo());
    EXPECT_EQ(L"../Data/Areas/EastIsland.lua", map->GetCurrentAreaInfo()->areaFile);
    Frames(30);
    lowest = std::min(lowest, walker->GetHealth());
    EXPECT_FLOAT_EQ(health, lowest);
    EXPECT_FLOAT_EQ(walker->GetMaxHealth(), walker->GetHealth());

    // And on, the key held again, over the East island and off its east end into the
    // generated area beside it: not down through the sky under the island into the layer
    // below, whatever came along over the last edge.
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    const bool left = RunUntil([&] { return map->GetCurrentCoords() != east; }, 900);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
    ASSERT_TRUE(left) << "still on the East island";
    EXPECT_EQ(AreaCoords(east.x + 1, east.y), map->GetCurrentCoords());
}

// The way back, as a walker coming from the East island takes it, at low health: west along
// the valley's east rim, up its stair onto the bow's roof and down over the raised deck onto
// the deck. The grinder's sensor reaches half a cell into the gap between the rim and the
// bow, where a walker held against the wheel dies in seconds; the stair's top, level with
// the roof, carries the walker over the gap a cell above the sensor, so the grinder never
// touches him and he loses nothing.
TEST_F(StarterShipGameTest, AWalkerAtLowHealthComesWestOffTheEastRimOverTheBowUnhurt)
{
    Frames(60);
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    const GrinderShipComponent* grinder = dynamic_cast<GrinderShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(11, 2)));
    ASSERT_NE(nullptr, grinder);
    const auto cell = [&](int column, int row) { return ship->GetCellCentre(IntVector2(column, row)) + ship->GetCollisionOffset(); };
    // On the rim's last cell before the island's east edge, east of the mine.
    player->SetPosition(area->GetCellCentre(IntVector2(63, 14)) + area->GetCollisionOffset());
    player->SetHealth(10.0f);
    Frames(30);
    ASSERT_FALSE(player->IsDyingOrDead());
    const float health = player->GetHealth();
    float lowest = health;
    bool ground = false;
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", true));
    const bool crossed = RunUntil([&] {
        lowest = std::min(lowest, player->GetHealth());
        ground = ground || grinder->IsGrinding();
        return player->IsDyingOrDead() || player->GetPosition().x < cell(8, 2).x;
    }, 600);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", false));
    EXPECT_TRUE(crossed && !player->IsDyingOrDead())
        << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y << ", health "
        << player->GetHealth();
    Frames(30);
    lowest = std::min(lowest, player->GetHealth());
    EXPECT_FALSE(ground);
    EXPECT_FLOAT_EQ(health, lowest);
    EXPECT_EQ(ship->GetId(), player->GetRidingShipId());
}

// With the ship flown away, the valley is a walker's way east and back: along its floor
// under where the ship hung to the foot of the stair, in with a step under the stair's
// wooden top and up its wooden steps with a hop each (or one jump) onto the top, level with
// the roof over the ship's bow; east down the stone steps and off the island's edge to the
// East island, as the first quest sends a new player; and back west up the stone steps,
// over the top and down into the valley, unhurt.
TEST_F(StarterShipGameTest, WithTheShipAwayAWalkerClimbsOutOfTheValleyEastAndComesBack)
{
    Frames(30);
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    world->DestroyObject(ship);
    ship = nullptr;
    Frames(5);
    const auto feetOn = [&](int x, int y) {
        return area->GetCellCentre(IntVector2(x, y)) + area->GetCollisionOffset() + Vector3(0.0f, 0.52f, 0.0f);
    };
    const auto column = [&] {
        IntVector2 cell;
        area->GetCellCoords(player->GetPosition() + Vector3(0.0f, 0.3f, 0.0f), cell);
        return cell.x;
    };
    const auto hold = [&](const char* key, const std::function<bool()>& done, int frames) {
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, true));
        const bool reached = RunUntil(done, frames);
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, false));
        return reached;
    };
    const float health = player->GetHealth();
    // On the valley's floor where the ship's keel hung, east to the foot of the stair.
    player->SetPosition(feetOn(51, 10));
    Frames(20);
    ASSERT_TRUE(hold("d", [&] { return column() >= 59; }, 120))
        << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    Frames(10);
    // Up the wooden steps, the key east held, a hop whenever the player stands.
    WorldMap* map = world->GetWorldMap();
    const AreaCoords start = map->GetCurrentCoords();
    int hops = 0;
    EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    for (int frame = 0; frame < 240 && column() < 60; ++frame)
    {
        if (player->GetMovementState() == CharacterState_OnGround && frame % 20 == 0)
        {
            Press("Space");
            ++hops;
        }
        Frame();
    }
    EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
    ASSERT_GE(column(), 60) << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y
                            << " after " << hops << " hops";
    EXPECT_LE(hops, 3);
    EXPECT_GT(player->GetPosition().y, feetOn(60, 15).y);

    // On east down the stone steps and off the edge to the East island.
    ASSERT_TRUE(hold("d", [&] { return map->GetCurrentCoords() != start; }, 300))
        << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    EXPECT_EQ(map->GetLandmarkCoords(L"EastIsland"), map->GetCurrentCoords());
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    Frames(10);

    // Back west from the East island up the stone steps, over the top and down into the
    // valley, onto the floor where the ship's keel hung.
    ASSERT_TRUE(hold("a", [&] { return map->GetCurrentCoords() == start; }, 300))
        << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    // The island comes back from its file with the ship in the valley: it is sent away again.
    if (GameObject* back = world->FindAnyObjectByName(L"StarterShip"))
        world->DestroyObject(back);
    Frames(2);
    // Up the stone steps onto the top, where the walker stops: a run off its west edge would
    // carry him over the whole valley onto its west rim.
    ASSERT_TRUE(hold("a", [&] {
        return player->GetMovementState() == CharacterState_OnGround && column() <= 60 &&
               player->GetPosition().y > feetOn(60, 15).y;
    }, 300)) << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    Frames(30);
    ASSERT_TRUE(hold("a", [&] {
        return player->GetMovementState() == CharacterState_OnGround && column() <= 56;
    }, 300)) << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    Frames(20);
    EXPECT_LT(player->GetPosition().y, feetOn(57, 11).y + 0.1f);
    EXPECT_FLOAT_EQ(health, player->GetHealth());
}

// A drill's work on the keel: the lift of the driftstone left no longer carries the ship,
// and with its lifting propeller shot off nothing holds it up.
TEST_F(StarterShipGameTest, MinedOfItsDriftstoneItSinks)
{
    const uint8_t driftstone = StringToBlockType("DriftstoneBlockType");
    ASSERT_EQ(11, Count(driftstone));
    const Vector3 start = ship->GetPosition();
    // The balloons carry part of the ship: eight of the keel's cells go (it ends at column 8).
    for (int x = 6; x < 10; ++x)
        ship->DestroyBlock(IntVector2(x, 0), false, false);
    for (int x = 4; x < 10; ++x)
        ship->DestroyBlock(IntVector2(x, 1), false, false);
    ASSERT_EQ(3, Count(driftstone));
    // What the lift no longer carries the lifting propellers would hold up: they are shot off.
    ConnectedComponentCluster* cluster = ship->GetCluster();
    ASSERT_NE(nullptr, cluster);
    int lifting = 0;
    for (ShipComponent* member : cluster->GetPropulsionComponents())
    {
        auto* propeller = dynamic_cast<PropellerShipComponent*>(member);
        if (propeller && propeller->GetAxis().y != 0.0f)
        {
            propeller->Break(3);
            ++lifting;
        }
    }
    ASSERT_EQ(2, lifting);
    Frames(60);
    EXPECT_LT(cluster->GetLift(), cluster->GetWeight());
    // Down the cell of air under the hull, onto the valley's floor.
    EXPECT_LT(ship->GetPosition().y, start.y - 0.9f);
}

// Taken apart whole, the ship goes: its flying parts are broken off and its blocks leave
// girders, which fall away one by one as they hold nothing, and then its engine, the last
// thing left, is broken off.
TEST_F(StarterShipGameTest, DismantledWholeItGoes)
{
    const GameObjectId id = ship->GetId();
    PlaceableObject* engine = ship->GetPlaceableSlots().GetAt(IntVector2(7, 3));
    ASSERT_NE(nullptr, engine);
    std::vector<PlaceableObject*> parts;
    for (PlaceableObject* placeable : ship->GetPlaceableSlots().GetSlots())
        if (placeable && placeable != engine &&
            std::find(parts.begin(), parts.end(), placeable) == parts.end())
            parts.push_back(placeable);
    ASSERT_FALSE(parts.empty());
    for (PlaceableObject* part : parts)
        part->Break(3);
    Frames(5);
    for (int32_t y = 0; y < ship->GetHeight(); ++y)
        for (int32_t x = 0; x < ship->GetWidth(); ++x)
        {
            const uint8_t type = ship->GetBlockInstanceOrEmpty(IntVector2(x, y)).GetForegroundType();
            if (type > ForegroundEmptyType && !ship->GetPlaceableSlots().GetAt(IntVector2(x, y)))
                ship->DestroyBlock(IntVector2(x, y), false, false);
        }
    ASSERT_EQ(engine, ship->GetPlaceableSlots().GetAt(IntVector2(7, 3)));
    const int32_t girder = BackgroundGirderType;
    ASSERT_TRUE(RunUntil([&] {
        for (int32_t y = 0; y < ship->GetHeight(); ++y)
            for (int32_t x = 0; x < ship->GetWidth(); ++x)
                if (ship->GetBlockInstanceOrEmpty(IntVector2(x, y)).GetBackgroundType() == girder)
                    return false;
        return true;
    }, 200));
    ASSERT_EQ(ship, world->FindObjectById(id)) << "the engine still stands";
    engine->Break(3);
    Frames(5);
    EXPECT_EQ(nullptr, world->FindObjectById(id));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// A quicksave brings the ship back as it was: a cell mined off its deck, its place, its
// engine and its faction; it still hangs.
TEST_F(StarterShipGameTest, AQuicksaveBringsItBack)
{
    Frames(30);
    // The deck's east end, which holds none of its parts.
    ship->DestroyBlock(IntVector2(12, 2), false, false);
    const Vector3 position = ship->GetPosition();
    const int wood = Count(StringToBlockType("WoodType"));
    const int driftstone = Count(StringToBlockType("DriftstoneBlockType"));
    Press("F5");
    ship->SetFaction(FactionType::Cultist);
    ASSERT_NO_FATAL_FAILURE(LoadTheQuicksaveFromThePauseMenu());
    ship = nullptr;
    for (const auto& entry : world->GetObjects())
        if (entry.second && entry.second->GetNameString() == L"StarterShip")
        {
            EXPECT_EQ(nullptr, ship) << "one ship";
            ship = dynamic_cast<Airship*>(entry.second);
        }
    ASSERT_NE(nullptr, ship);
    // About where it was: the hovering ship drifts a little round the place it holds
    // between the save and the first frames after the load.
    EXPECT_NEAR(position.x, ship->GetPosition().x, 0.5f);
    EXPECT_NEAR(position.y, ship->GetPosition().y, 0.5f);
    Frames(30);
    EXPECT_EQ(wood, Count(StringToBlockType("WoodType")));
    EXPECT_EQ(driftstone, Count(StringToBlockType("DriftstoneBlockType")));
    EXPECT_EQ(FactionType::Player, ship->GetFaction().GetFactionId());
    EXPECT_NE(nullptr, dynamic_cast<EngineShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(7, 3))));
    ConnectedComponentCluster* cluster = ship->GetCluster();
    ASSERT_NE(nullptr, cluster);
    EXPECT_FLOAT_EQ(100.0f, cluster->GetProducedPower());
    EXPECT_GE(cluster->GetLift(), cluster->GetWeight());
}
// Flown straight east from where it hangs, the ship meets the valley's east rim within a
// cell: the bow's roof comes up against the stair's top step, which stands level with the
// roof and out of the grinder's reach, so the cliff holds the ship, and the grinder wears
// away only what lies in front of it, the stair's lower cells. The ship's own hull takes
// nothing from it. Lifted where it lies against the stair, the bow slides up the stair's
// face past the seams between its cells and the ship climbs clear, as from where it hung.
TEST_F(StarterShipGameTest, FlownEastFromRestItIsHeldByTheRimAndClimbsAlongIt)
{
    Frames(60);
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    const auto hull = [&] { return MenuTest::CellHitPoints(*ship); };
    const std::vector<int> whole = hull();
    const IntVector2 topStep(59, 16);
    const int topStepPoints = area->GetBlockInstanceOrEmpty(topStep).GetHitPoints();
    ASSERT_GT(topStepPoints, 0);
    ControlPanelShipComponent* panel = dynamic_cast<ControlPanelShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(4, 3)));
    ASSERT_NE(nullptr, panel);
    ASSERT_NO_FATAL_FAILURE(TakeTheControlsAt(panel->GetAnchorPosition()));

    const Vector3 start = ship->GetPosition();
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    Frames(240);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
    // The cell of air between the bow and the stair is crossed, and no more.
    EXPECT_GT(ship->GetPosition().x, start.x + 0.5f);
    EXPECT_LT(ship->GetPosition().x, start.x + 1.2f);
    EXPECT_EQ(topStepPoints, area->GetBlockInstanceOrEmpty(topStep).GetHitPoints());
    EXPECT_LT(area->GetBlockInstanceOrEmpty(IntVector2(59, 14)).GetHitPoints(), topStepPoints);
    EXPECT_EQ(whole, hull());

    // Straight up from against the stair: the ship rises clear of the rim (its ground ends a
    // cell below the deck), its bow along the stair's face all the way, never backed off.
    const float pressedX = ship->GetPosition().x;
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "w", true));
    float westmost = pressedX;
    const bool climbed = RunUntil(
        [&] {
            westmost = std::min(westmost, ship->GetPosition().x);
            return ship->GetPosition().y > start.y + 3.0f;
        },
        600);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "w", false));
    EXPECT_TRUE(climbed) << "the ship at " << ship->GetPosition().x << ", " << ship->GetPosition().y << ", from "
                         << start.x << ", " << start.y;
    EXPECT_GT(westmost, pressedX - 0.1f);
    EXPECT_EQ(CharacterState_AtControlPanel, player->GetMovementState());
    EXPECT_EQ(whole, hull());
}

// Flown east over the start island's edge at the height of the east island's rock (which
// reaches past that area's west edge), the ship arrives at the edge with its pilot at the
// panel, clear of the rock, and flies on. Set into the rock as a ship that arrived before
// this rule was (its bow two cells into the island's east face, as a save of one has it),
// it is pushed out and flies again.
TEST_F(StarterShipGameTest, FlownIntoTheEastIslandsAreaAtItsRockItArrivesClearAndFliesOn)
{
    Frames(30);
    ControlPanelShipComponent* panel = dynamic_cast<ControlPanelShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(4, 3)));
    ASSERT_NE(nullptr, panel);
    ASSERT_NO_FATAL_FAILURE(TakeTheControlsAt(panel->GetAnchorPosition()));
    WorldMap* map = world->GetWorldMap();
    const AreaCoords start = map->GetCurrentCoords();
    const AreaCoords east(start.x + 1, start.y);

    // Ship and pilot moved together, the ship's cells a given place.
    const auto origin = [&] { return ship->GetWorldBounds().min + ship->GetCollisionOffset(); };
    const auto moveShipTo = [&](const Vector3& corner) {
        const Vector3 delta = corner - origin();
        ship->SetPosition(ship->GetPosition() + delta);
        player->SetPosition(player->GetPosition() + delta);
    };
    // How many of the ship's solid cells have a solid cell of the area at their centre.
    const auto cellsInRock = [&] {
        WorldArea* area = world->GetCurrentArea();
        int count = 0;
        for (int32_t y = 0; area && y < ship->GetHeight(); ++y)
            for (int32_t x = 0; x < ship->GetWidth(); ++x)
            {
                IntVector2 cell;
                if (ship->GetBlockInstance(IntVector2(x, y)).IsSolid() &&
                    area->GetCellCoords(origin() + Vector3(x + 0.5f, y + 0.5f, 0.0f), cell) &&
                    area->GetBlockInstance(cell).IsSolid())
                    ++count;
            }
        return count;
    };

    // Just past the east edge, the pilot level with the upper part of the east island's rock and
    // the whole ship out of the start island's cells.
    const AABB left = world->GetCurrentArea()->GetOwnBoundsWithBorder();
    const Vector3 pilotInShip = player->GetPosition() - origin();
    moveShipTo(Vector3(left.max.x + 3.0f, -8.0f, 0.0f) - pilotInShip);
    ASSERT_TRUE(RunUntil([&] { return map->GetCurrentCoords() == east; }, 30));
    Frames(2);
    const AABB bounds = world->GetCurrentArea()->GetOwnBoundsWithBorder();
    EXPECT_EQ(CharacterState_AtControlPanel, player->GetMovementState());
    EXPECT_NEAR(bounds.min.x, player->GetPosition().x, 1.0f);
    EXPECT_EQ(0, cellsInRock()) << "the ship at " << ship->GetPosition().x << ", " << ship->GetPosition().y;
    const float arrivedY = ship->GetPosition().y;
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "w", true));
    EXPECT_TRUE(RunUntil([&] { return ship->GetPosition().y > arrivedY + 1.0f; }, 240))
        << "the ship at " << ship->GetPosition().x << ", " << ship->GetPosition().y;
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "w", false));

    // Set into the island's east face.
    WorldArea* area = world->GetCurrentArea();
    const float eastFace = area->GetWorldBounds().max.x + area->GetCollisionOffset().x;
    moveShipTo(Vector3(eastFace - 2.0f, -16.085f, 0.0f));
    const Vector3 wedged = ship->GetPosition();
    ASSERT_GT(cellsInRock(), 0);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "w", true));
    const bool freed = RunUntil(
        [&] {
            return map->GetCurrentCoords() != east ||
                   (cellsInRock() == 0 && ship->GetPosition().y > wedged.y + 1.0f);
        },
        240);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "w", false));
    EXPECT_TRUE(freed) << "the ship at " << ship->GetPosition().x << ", " << ship->GetPosition().y << ", set at "
                       << wedged.x << ", " << wedged.y;
}

// The deck's west end under the cannon broken, as a ram into the start island's tower breaks
// it: the broken block's dark mark stands where the block stood, and nothing dark appears in
// the air cell beside the hull west of it, where the mark once showed as a black square
// beside the cannon.
TEST_F(StarterShipGameTest, ABrokenDeckBlockLeavesItsMarkWhereItStood)
{
    ControlPanelShipComponent* panel =
        dynamic_cast<ControlPanelShipComponent*>(ship->GetPlaceableSlots().GetAt(IntVector2(4, 3)));
    ASSERT_NE(nullptr, panel);
    player->SetPosition(panel->GetAnchorPosition());
    MoveTo(0.0f, 0.0f);
    Frames(60);
    const IntVector2 sternEnd(0, 2);
    // The RGBA pixels of the broken cell's lower half (clear of the cannon standing on it) and
    // of the air cell west of the hull at deck height, read from the next drawn frame.
    auto read = [&]() {
        const Vector3 body = ship->GetCellCentre(sternEnd) + ship->GetCollisionOffset();
        std::vector<std::pair<float, float>> points;
        for (const Vector3& point : {body + Vector3(0.0f, -0.25f, 0.0f), body + Vector3(-1.0f, 0.1f, 0.0f)})
        {
            std::pair<float, float> shown;
            EXPECT_TRUE(OnScreen(*GameView::GetCamera(), point, shown)) << point.x << ", " << point.y;
            points.push_back(shown);
        }
        return PixelsAt(points);
    };
    const auto dark = [](const std::vector<int>& pixel) {
        return pixel.size() >= 3 && pixel[0] < 90 && pixel[1] < 90 && pixel[2] < 90;
    };
    const std::vector<std::vector<int>> before = read();
    ASSERT_EQ(2u, before.size());
    EXPECT_FALSE(dark(before[0])) << "the deck's wood: " << before[0][0] << ", " << before[0][1] << ", " << before[0][2];

    ship->DestroyBlock(sternEnd, true, false);
    ASSERT_TRUE(ship->GetBlockInstanceOrEmpty(sternEnd).IsCraterHole());
    Frames(2);
    const std::vector<std::vector<int>> after = read();
    ASSERT_EQ(2u, after.size());
    EXPECT_TRUE(dark(after[0])) << "the broken block's mark: " << after[0][0] << ", " << after[0][1] << ", " << after[0][2];
    for (int channel = 0; channel < 3; ++channel)
        EXPECT_NEAR(before[1][channel], after[1][channel], 40)
            << "beside the hull, channel " << channel << ": " << after[1][0] << ", " << after[1][1] << ", " << after[1][2];
}

// Left alone at a frame rate (each frame moves the clock by the rate's frame time), the ship
// hangs where it was left: after the player walked onto its deck and off again, and after a
// walk west to the proving ground and back, which it comes along on.
class StarterShipLeftAloneGameTest : public StarterShipGameTest, public ::testing::WithParamInterface<int>
{
protected:
    void FrameAtRate()
    {
        FrameAt(GetParam());
    }
    // The key held, frames at the rate, until done; false when the seconds ran out first.
    bool HoldAtRate(const char* key, const std::function<bool()>& done, int seconds)
    {
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, true));
        bool reached = false;
        for (int i = 0; i < seconds * GetParam() && !reached; ++i)
        {
            FrameAtRate();
            reached = done();
        }
        EXPECT_TRUE(Platform::Test::PushKey(window->GetHandle(), key, false));
        return reached;
    }
    // A minute of game time with no key held (twenty seconds at the highest rate, whose
    // frames cost the most); then the ship is within a cell vertically and a few units
    // along of where it hung.
    void ExpectItHangsAt(const Vector3& where, const char* what)
    {
        const int frames = std::min(60 * GetParam(), 1200);
        for (int i = 0; i < frames; ++i)
            FrameAtRate();
        EXPECT_NEAR(where.y, ship->GetPosition().y, 1.05f) << what;
        EXPECT_NEAR(where.x, ship->GetPosition().x, 5.5f) << what;
    }
    Vector3 Cell(int column, int row) const
    {
        return ship->GetCellCentre(IntVector2(column, row)) + ship->GetCollisionOffset();
    }
};

TEST_P(StarterShipLeftAloneGameTest, AfterAWalkOntoItsDeckAndOffItHangsInItsValley)
{
    Frames(60);
    const Vector3 start = ship->GetPosition();
    // East onto the deck, on past the panel, and back west off the stern onto the island.
    ASSERT_TRUE(HoldAtRate("d", [&] { return player->GetRidingShipId() == ship->GetId(); }, 20))
        << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    ASSERT_TRUE(HoldAtRate("d", [&] { return player->GetPosition().x > Cell(5, 2).x; }, 5));
    ASSERT_TRUE(HoldAtRate("a", [&] { return player->GetPosition().x < Cell(0, 2).x - 3.0f; }, 5))
        << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    ExpectItHangsAt(start, "left alone after the walk");
    EXPECT_FALSE(ship->IsDestroyed());
}

TEST_P(StarterShipLeftAloneGameTest, CarriedToTheProvingGroundAndBackItHangsWhereItWasPut)
{
    Frames(60);
    const Vector3 start = ship->GetPosition();
    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    const AreaCoords home = map->GetCurrentCoords();
    const AreaCoords proving = map->GetLandmarkCoords(L"ProvingGround");
    // West from where a new game puts the player, under the ledge and through the doorway:
    // the ship comes along and hangs in the sky east of the range.
    ASSERT_TRUE(HoldAtRate("a", [&] { return InPlay() && map->GetCurrentCoords() == proving; }, 60))
        << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    ASSERT_TRUE(world->GetAreaOverhang().active) << "the ship came along";
    // It holds there, not drawn across the range towards where it hung at home.
    ExpectItHangsAt(ship->GetPosition(), "beside the proving ground");

    // Back east over the same edge: the ship comes along to its own valley and hangs there.
    ASSERT_TRUE(HoldAtRate("d", [&] { return InPlay() && map->GetCurrentCoords() == home; }, 60))
        << "the player at " << player->GetPosition().x << ", " << player->GetPosition().y;
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    EXPECT_NEAR(start.x, ship->GetPosition().x, 0.5f);
    EXPECT_NEAR(start.y, ship->GetPosition().y, 0.5f);
    ExpectItHangsAt(start, "back in its valley");
}

// Knocked upwards (as by the ground shoving out a hull set into it), the hover brake stops
// it within a few cells, its propellers' wind clear of its own deck however long the frame:
// it does not go on rising out of sight.
TEST_P(StarterShipLeftAloneGameTest, KnockedUpwardsItIsStoppedWithinAFewCells)
{
    Frames(60);
    const Vector3 start = ship->GetPosition();
    ship->SetVelocity(Vector3(0.0f, 25.0f, 0.0f));
    float highest = start.y;
    for (int i = 0; i < 10 * GetParam(); ++i)
    {
        FrameAtRate();
        highest = std::max(highest, ship->GetPosition().y);
    }
    EXPECT_LT(highest, start.y + 20.0f);
    EXPECT_LT(std::fabs(ship->GetVelocity().y), 2.0f);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, StarterShipLeftAloneGameTest, ::testing::Values(10, 15, 60));
} // namespace
