// The wild's raider sloop as its file makes it: every placeable stands, its four deckhands
// are made aboard, its captain knows the panel and both guns, its deckhands can walk from
// the cabin to the panel, and its keel and balloons carry the hull.

#include "ShipCrewFixture.h"

#include "Game/AI/Pathfinding/PathFindingGrid.h"
#include "Game/AI/Ships/CrewAI.h"
#include "Game/AI/SimpleAIController.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Game/GameObject/Placeable/Kinds/DoorObject.h"
#include "Game/GameObject/Ship/ConnectedComponentCluster.h"

namespace
{
const wchar_t* const SloopFile = L"../Data/Objects/AirShips/RaiderSloop.lua";

class RaiderSloopTest : public ShipCrewTest
{
protected:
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
        EXPECT_TRUE(ship->LoadFromLuaFile(SloopFile)) << ReadErrorLog();
        return ship;
    }
};
} // namespace

TEST_F(RaiderSloopTest, TheSloopStandsWithItsCrewAndCanBeWalkedAndCarried)
{
    Airship* ship = LoadSloop(Vector3(0.0f, 60.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    int placed = 0;
    int doors = 0;
    for (PlaceableObject* placeable : ship->GetPlaceables())
        if (placeable)
        {
            ++placed;
            doors += dynamic_cast<DoorObject*>(placeable) ? 1 : 0;
        }
    EXPECT_EQ(12, placed) << ReadErrorLog();
    EXPECT_EQ(1, doors);
    EXPECT_EQ(4, ship->GetCrewComplement());
    EXPECT_EQ(4u, ship->GetCrewMembers().size());
    EXPECT_EQ(FactionType::Cultist, ship->GetFaction().GetFactionId());
    CaptainAI* captain = ship->GetCaptain();
    ASSERT_NE(nullptr, captain);
    EXPECT_NE(nullptr, FindAssignment(*captain, AssignmentType_ControlPanel));
    int guns = 0;
    for (const CrewAssignment& assignment : captain->GetAssignments())
        guns += assignment.kind == AssignmentType_Turret ? 1 : 0;
    EXPECT_EQ(2, guns);

    // From the cabin out of the door, along the deck, up the ladder to the panel.
    CrewCharacter* first = ship->GetCrewMembers().front();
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
// cabin's door and along the deck toward the ladder, until the panel is within its reach.
TEST_F(RaiderSloopTest, ADeckhandWalksFromTheCabinToThePanel)
{
    Airship* ship = LoadSloop(Vector3(0.0f, 60.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ship->SetAnchored(true);
    ship->SetFaction(FactionType::Player);
    ASSERT_EQ(nullptr, ship->GetCaptain());
    CrewCharacter* member = nullptr;
    for (CrewCharacter* candidate : ship->GetCrewMembers())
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
    for (PlaceableObject* placeable : ship->GetPlaceables())
        if (dynamic_cast<ControlPanelShipComponent*>(placeable))
            panel = placeable;
    ASSERT_NE(nullptr, panel);
    member->SetOrder(CrewOrder(panel, CrewOrderKind_OperatePlaceable, true));
    const bool manned =
        FramesUntil(1200, [&] { return member->GetMovementState() == CharacterState_AtControlPanel; });
    EXPECT_TRUE(manned) << "stuck at " << member->GetAABB().GetCentre().x << ", " << member->GetAABB().GetCentre().y
                        << " in state " << ai->GetState() << ", movement " << member->GetMovementState();
}
