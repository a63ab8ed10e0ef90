// The wild's raider sloop as its file makes it: every placeable stands, its four deckhands
// are made inside the cabin, its captain knows the panel and both guns, its deckhands can
// walk from every deck to every station, and its keel and balloons carry the hull. Left to
// its captain, the crew go out of the cabin's door and up the ladder to the upper deck's
// stations; one gun faces each side and none has the hull before its muzzle.

#include "ShipCrewFixture.h"

#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Creatures/OnGroundCreatureAI.h"
#include "Game/AI/Firing/FiringPattern.h"
#include "Game/AI/Pathfinding/PathFindingGrid.h"
#include "Game/AI/Ships/CrewAI.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/GameObject/Creatures/Weapons/CreatureWeapon.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Game/GameObject/Placeable/Kinds/DoorObject.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace
{
const wchar_t* const SloopFile = L"../Data/Objects/AirShips/RaiderSloop.lua";

class RaiderSloopTest : public ShipCrewTest
{
protected:
    // The crew's firing patterns are built through the behaviour classes.
    void SetUp() override
    {
        ShipCrewTest::SetUp();
        CreatureBehaviourClasses::RegisterClasses(weapons, patterns, ais);
        CreatureBehaviourClasses::Install(&weapons, &patterns, &ais);
    }
    void TearDown() override
    {
        CreatureBehaviourClasses::Install(nullptr, nullptr, nullptr);
        ShipCrewTest::TearDown();
    }
    Airship* LoadSloop(const Vector3& position)
    {
        Airship* ship = gameWorld->CreateObjectOfType<Airship>(L"../Data/Objects/Airship.lua", &position, 0.0f);
        EXPECT_NE(nullptr, ship) << ReadErrorLog();
        if (!ship)
            return nullptr;
        if (!gameWorld->AddObject(ship))
        {
            GameWorld::DiscardObject(ship);
            return nullptr;
        }
        EXPECT_TRUE(ship->GetLuaText().LoadFromLuaFile(SloopFile)) << ReadErrorLog();
        return ship;
    }
    BlueprintMap<CreatureWeapon> weapons;
    BlueprintMap<FiringPattern> patterns;
    BlueprintMap<OnGroundCreatureAI> ais;
    // The crew's own behaviour (Crew.lua) for a member.
    static bool GiveCrewAI(CrewCharacter* member)
    {
        ScriptSpace space;
        if (!space.RunFile(L"../Data/Objects/Characters/AI/Crew.lua"))
            return false;
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        CrewAI* ai = ENGINE_NEW CrewAI(table);
        SimpleAIController* controller = ENGINE_NEW SimpleAIController();
        if (!ai || !controller)
            return false;
        controller->SetAI(ai);
        member->SetController(controller);
        return true;
    }
    static DoorObject* DoorOf(const Airship& ship)
    {
        for (PlaceableObject* placeable : ship.GetPlaceableSlots().GetSlots())
            if (DoorObject* door = dynamic_cast<DoorObject*>(placeable))
                return door;
        return nullptr;
    }
    // The left of the column's bodies and the top of the row's: where a cell is touched,
    // which the grid's collision offset moves away from its coordinates.
    static float CellLeft(const Airship& ship, int column)
    {
        return ship.GetCellCentre(IntVector2(column, 0)).x + ship.GetCollisionOffset().x - 0.5f;
    }
    static float CellTop(const Airship& ship, int row)
    {
        return ship.GetCellCentre(IntVector2(0, row)).y + ship.GetCollisionOffset().y + 0.5f;
    }
};
} // namespace

TEST_F(RaiderSloopTest, TheSloopStandsWithItsCrewAndCanBeWalkedAndCarried)
{
    Airship* ship = LoadSloop(Vector3(0.0f, 60.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    int placed = 0;
    int doors = 0;
    for (PlaceableObject* placeable : ship->GetPlaceableSlots().GetSlots())
        if (placeable)
        {
            ++placed;
            doors += dynamic_cast<DoorObject*>(placeable) ? 1 : 0;
        }
    EXPECT_EQ(12, placed) << ReadErrorLog();
    EXPECT_EQ(1, doors);
    EXPECT_EQ(4, ship->GetCrew().GetComplement());
    EXPECT_EQ(4u, ship->GetCrew().GetMembers().size());
    EXPECT_EQ(FactionType::Cultist, ship->GetFaction().GetFactionId());
    CaptainAI* captain = ship->GetCaptain();
    ASSERT_NE(nullptr, captain);
    EXPECT_NE(nullptr, FindAssignment(*captain, AssignmentType_ControlPanel));
    int guns = 0;
    for (const CrewAssignment& assignment : captain->GetAssignments())
        guns += assignment.kind == AssignmentType_Turret ? 1 : 0;
    EXPECT_EQ(2, guns);

    // From the cabin out of the door, along the deck, up the ladder to the panel.
    CrewCharacter* first = ship->GetCrew().GetMembers().front();
    Frames(30);
    const PlaceableObject* panel = FindAssignment(*captain, AssignmentType_ControlPanel)->placeable.placeable;
    ASSERT_NE(nullptr, panel);
    Vector<PathNode> path;
    EXPECT_TRUE(ship->GetPathFindingGrid()->FindPath(first->GetAABB().GetCentre(), panel->GetInteractionPosition(),
                                                     false, path));
    bool climbs = false;
    bool opens = false;
    for (const PathNode& node : path)
    {
        climbs = climbs || node.action == PathNode_LadderFromLeft || node.action == PathNode_LadderFromRight;
        opens = opens || node.doorAction == PathDoor_Open;
    }
    EXPECT_TRUE(climbs);
    EXPECT_TRUE(opens);

    // The hull and its parts weigh less than the keel and the balloons lift.
    ship->GetCluster()->Update(0.016f);
    EXPECT_GE(ship->GetCluster()->GetLift(), ship->GetCluster()->GetWeight());
}

// A deckhand of the sloop, held still and without a captain, sent to the panel: out of the
// cabin's door, along the deck and up the ladder, until the panel is within its reach.
TEST_F(RaiderSloopTest, ADeckhandWalksFromTheCabinToThePanel)
{
    Airship* ship = LoadSloop(Vector3(0.0f, 60.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ship->SetAnchored(true);
    ship->SetFaction(FactionType::Player);
    ASSERT_EQ(nullptr, ship->GetCaptain());
    CrewCharacter* member = nullptr;
    for (CrewCharacter* candidate : ship->GetCrew().GetMembers())
        if (!member || candidate->GetPosition().x < member->GetPosition().x)
            member = candidate;
    ASSERT_NE(nullptr, member);
    ScriptSpace space;
    ASSERT_TRUE(space.RunFile(L"../Data/Objects/Characters/AI/Crew.lua"));
    ScriptTableAccessor table;
    table.InitFromGlobals(space);
    CrewAI* ai = ENGINE_NEW CrewAI(table);
    SimpleAIController* controller = ENGINE_NEW SimpleAIController();
    controller->SetAI(ai);
    member->SetController(controller);
    ASSERT_TRUE(FramesUntil(120, [&] { return member->GetMovementState() == CharacterState_OnGround; }));

    PlaceableObject* panel = nullptr;
    for (PlaceableObject* placeable : ship->GetPlaceableSlots().GetSlots())
        if (dynamic_cast<ControlPanelShipComponent*>(placeable))
            panel = placeable;
    ASSERT_NE(nullptr, panel);
    member->SetOrder(CrewOrder(panel, CrewOrderKind_OperatePlaceable, true));
    const bool manned =
        FramesUntil(1200, [&] { return member->GetMovementState() == CharacterState_AtControlPanel; });
    EXPECT_TRUE(manned) << "stuck at " << member->GetAABB().GetCentre().x << ", " << member->GetAABB().GetCentre().y
                        << " in state " << ai->GetState() << ", movement " << member->GetMovementState();
}

// Every station can be walked to from every deck: the cabin, the lower deck's stern, the
// upper deck and the cabin's roof (a member is put at a station from within eight units,
// but one standing further off, or on the other side of a wall, walks there).
TEST_F(RaiderSloopTest, EveryStationCanBeWalkedToFromEveryDeck)
{
    Airship* ship = LoadSloop(Vector3(0.0f, 60.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ship->SetAnchored(true);
    Frames(2);
    std::vector<const PlaceableObject*> stations;
    for (const PlaceableObject* placeable : ship->GetPlaceableSlots().GetSlots())
        if (dynamic_cast<const ArtilleryShipComponent*>(placeable) ||
            dynamic_cast<const ControlPanelShipComponent*>(placeable))
            stations.push_back(placeable);
    ASSERT_EQ(3u, stations.size());
    // Above the deck cells (column, row) where the crew stand.
    const struct
    {
        const char* place;
        int column;
        int row;
    } starts[] = {
        {"the cabin", 21, 3},
        {"the lower deck's stern", 3, 3},
        {"the upper deck", 7, 8},
        {"the cabin's roof", 21, 8},
    };
    for (const auto& start : starts)
    {
        const Vector3 from = ship->GetCellCentre(IntVector2(start.column, start.row + 1)) + ship->GetCollisionOffset();
        for (const PlaceableObject* station : stations)
        {
            SCOPED_TRACE(std::string(start.place) + " to " + std::string(station->GetNameString().begin(),
                                                                            station->GetNameString().end()));
            Vector<PathNode> path;
            EXPECT_TRUE(ship->GetPathFindingGrid()->FindPath(from, station->GetInteractionPosition(), false, path));
        }
    }
}

// The deckhands stand on the lower deck between the cabin's door and its east wall, clear of
// both: a body made in a wall is pushed out of the cabin. The entries are offsets from the
// ship's position, where the cells' coordinates are, while the walls stand where the grid's
// collision offset puts the cells' bodies.
TEST_F(RaiderSloopTest, TheDeckhandsAreMadeInsideTheCabin)
{
    Airship* ship = LoadSloop(Vector3(0.0f, 60.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ship->SetAnchored(true);
    const DoorObject* door = DoorOf(*ship);
    ASSERT_NE(nullptr, door);
    const IntVector2 sill = door->GetBottomLeftCoords();
    int wall = sill.x + 1;
    const auto solid = [&](int column) {
        const BlockInstance cell = ship->GetBlockInstance(IntVector2(column, sill.y + 1));
        return PathFindingGrid::IsSolidForWalking(cell.GetForegroundType());
    };
    while (wall < ship->GetWidth() && !solid(wall))
        ++wall;
    ASSERT_LT(wall, ship->GetWidth()) << "the cabin has no east wall";
    const float west = CellLeft(*ship, sill.x + 1);
    const float east = CellLeft(*ship, wall);
    const float deck = CellTop(*ship, sill.y);
    const Vector<CrewCharacter*> crew = ship->GetCrew().GetMembers();
    ASSERT_EQ(4u, crew.size());
    // As made, before anything moves them, and once they stand.
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass == 0 ? "as made" : "standing");
        for (const CrewCharacter* member : crew)
        {
            const AABB box = member->GetAABB();
            EXPECT_GT(box.min.x, west) << "west of the door's column: " << box.min.x;
            EXPECT_LT(box.max.x, east) << "in the east wall: " << box.max.x;
            EXPECT_GE(box.min.y, deck - 0.05f);
            EXPECT_LT(box.min.y, deck + 0.5f);
        }
        Frames(60);
    }
}

// Left to the captain, the four take the upper deck's panel and gun, the gun on the cabin's
// roof and a guard. Those bound for the upper deck go out of the cabin through the door's
// column, climb the ladder and step off it onto the upper deck before they take their
// station: none is within reach of it from the cabin, the lower deck or the ladder.
TEST_F(RaiderSloopTest, TheCrewLeaveTheCabinByItsDoorAndClimbToTheUpperDeck)
{
    Airship* ship = LoadSloop(Vector3(0.0f, 60.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ship->SetAnchored(true);
    ASSERT_NE(nullptr, ship->GetCaptain());
    const DoorObject* door = DoorOf(*ship);
    ASSERT_NE(nullptr, door);
    const IntVector2 sill = door->GetBottomLeftCoords();
    const float doorWest = CellLeft(*ship, sill.x);
    const float doorEast = doorWest + 1.0f;
    const float lowerDeck = CellTop(*ship, sill.y);
    const Vector<CrewCharacter*> crew = ship->GetCrew().GetMembers();
    ASSERT_EQ(4u, crew.size());

    struct Walk
    {
        bool throughDoor = false;
        bool climbed = false;
        // The movement state and feet of the frame before the station was taken.
        int32_t stateBefore = -1;
        float feetBefore = 0.0f;
        bool manned = false;
    };
    std::map<const CrewCharacter*, Walk> walks;
    const auto behaviour = [](const CrewCharacter* member) {
        const SimpleAIController* controller = dynamic_cast<const SimpleAIController*>(member->GetController());
        return controller ? dynamic_cast<const CrewAI*>(controller->GetAI()) : nullptr;
    };
    // Every member at a station or guarding, and all three stations (the panel, two guns)
    // manned.
    const auto settled = [&] {
        int manned = 0;
        for (const CrewCharacter* member : crew)
        {
            const CrewAI* ai = behaviour(member);
            if (!ai || (ai->GetState() != CrewState_ManStation && ai->GetState() != CrewState_Guard))
                return false;
            manned += ai->GetState() == CrewState_ManStation ? 1 : 0;
        }
        return manned == 3;
    };
    for (CrewCharacter* member : crew)
        ASSERT_TRUE(GiveCrewAI(member));
    int frames = 0;
    for (; frames < 1800; ++frames)
    {
        for (const CrewCharacter* member : crew)
        {
            Walk& walk = walks[member];
            const AABB box = member->GetAABB();
            const float x = box.GetCentre().x;
            walk.throughDoor = walk.throughDoor || (x > doorWest && x < doorEast && box.min.y < lowerDeck + 1.0f);
            walk.climbed = walk.climbed || member->GetMovementState() == CharacterState_Climbing;
            if (!walk.manned && behaviour(member)->GetState() == CrewState_ManStation)
                walk.manned = true;
            if (!walk.manned)
            {
                walk.stateBefore = member->GetMovementState();
                walk.feetBefore = box.min.y;
            }
        }
        if (settled())
            break;
        Frames(1);
    }
    EXPECT_TRUE(settled()) << "after " << frames << " frames";

    // Each station, manned by one member; those on the upper deck only after the walk out of
    // the door and up the ladder. The east gun on the cabin's roof is within reach of the
    // cabin and may be taken from there.
    const auto panelOf = [](const PlaceableObject* station) {
        return dynamic_cast<const ControlPanelShipComponent*>(station) != nullptr;
    };
    const auto gunFacing = [](const PlaceableObject* station, bool east) {
        const ArtilleryShipComponent* gun = dynamic_cast<const ArtilleryShipComponent*>(station);
        return gun && gun->IsRightFacing() == east;
    };
    const struct
    {
        const char* station;
        std::function<bool(const PlaceableObject*)> is;
        bool climbs;
    } stations[] = {
        {"the panel", panelOf, true},
        {"the grenade gun facing west", [&](const PlaceableObject* p) { return gunFacing(p, false); }, true},
        {"the minigun facing east", [&](const PlaceableObject* p) { return gunFacing(p, true); }, false},
    };
    for (const auto& expected : stations)
    {
        SCOPED_TRACE(expected.station);
        int manning = 0;
        for (const CrewCharacter* member : crew)
        {
            const CrewAI* ai = behaviour(member);
            const PlaceableObject* station =
                ai->GetState() == CrewState_ManStation ? ai->GetOrder().placeable.placeable : nullptr;
            if (!station || !expected.is(station))
                continue;
            ++manning;
            if (!expected.climbs)
                continue;
            const Walk& walk = walks[member];
            EXPECT_TRUE(walk.throughDoor);
            EXPECT_TRUE(walk.climbed);
            EXPECT_EQ(CharacterState_OnGround, walk.stateBefore);
            EXPECT_NEAR(CellTop(*ship, station->GetBottomLeftCoords().y), walk.feetBefore, 0.2f);
        }
        EXPECT_EQ(1, manning);
    }
}

// A gunner's aim is checked against his own ship only beyond the gun's obstruction distance
// from the muzzle: a cell of the hull nearer, on the side the gun faces, takes the gun's own
// shots. The hull stays clear of both guns' muzzles there.
TEST_F(RaiderSloopTest, NoCellOfTheHullLiesBeforeAGunsMuzzle)
{
    Airship* ship = LoadSloop(Vector3(0.0f, 60.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ship->SetAnchored(true);
    Frames(2);
    int guns = 0;
    int eastFacing = 0;
    for (PlaceableObject* placeable : ship->GetPlaceableSlots().GetSlots())
    {
        const ArtilleryShipComponent* gun = dynamic_cast<const ArtilleryShipComponent*>(placeable);
        if (!gun)
            continue;
        ++guns;
        eastFacing += gun->IsRightFacing() ? 1 : 0;
        SCOPED_TRACE(gun->GetNameString());
        const Vector3 muzzle = gun->GetProjectileSpawnPosition();
        const float reach = gun->GetObstructionCheckMinDist();
        const float facing = gun->IsRightFacing() ? 1.0f : -1.0f;
        const float base = ship->GetCellCentre(gun->GetBottomLeftCoords()).x + ship->GetCollisionOffset().x;
        EXPECT_GT(reach, 0.0f);
        for (int y = 0; y < ship->GetHeight(); ++y)
            for (int x = 0; x < ship->GetWidth(); ++x)
            {
                const BlockInstance cell = ship->GetBlockInstance(IntVector2(x, y));
                if (!PathFindingGrid::IsSolidForWalking(cell.GetForegroundType()))
                    continue;
                const Vector3 centre = ship->GetCellCentre(IntVector2(x, y)) + ship->GetCollisionOffset();
                if ((centre.x - base) * facing <= 0.0f)
                    continue;
                const float dx = centre.x - muzzle.x;
                const float dy = centre.y - muzzle.y;
                EXPECT_GT(dx * dx + dy * dy, reach * reach) << "cell " << x << ", " << y;
            }
    }
    EXPECT_EQ(2, guns);
    // A gun aims only so far from its facing: one faces each side, so a ship on either is
    // in reach of one.
    EXPECT_EQ(1, eastFacing);
}
