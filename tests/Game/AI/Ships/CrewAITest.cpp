// The crew's behaviour: the orders it takes (also the first update of a new behaviour), the
// station it already holds, the path nodes it may pass and how it follows them, and a walk
// on a ship of two decks from the cabin up to the gun and back, and the climb of a ladder to
// an upper deck, from either side of its foot.

#include "ShipCrewFixture.h"

#include "Game/AI/Ships/CrewAI.h"
#include "Game/AI/SimpleAIController.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <cmath>
#include <string>
#include <vector>

namespace
{
class CrewAITest : public ShipCrewTest
{
protected:
    void SetUp() override
    {
        ShipCrewTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteText("CrewAI.lua", "objectType = \"CrewAI\"\nminIdleTime = 2\nmaxIdleTime = 6\nminWalkTime = 1\n"
                                "maxWalkTime = 3\nmaxWanderDistance = 5\nmaxSightRange = 60\n"
                                "maxSightRangeInArtillery = 90\n");
        // A ship whose cells' bodies sit where the game's grids put them.
        WriteText("OffsetShip.lua", "objectType = \"BlockGridObject\"\nname = \"Island\"\n"
                                    "simulateFakeMovement = false\ncollisionOffset = { -2.5, 0.5, 0 }\n"
                                    "physics = { objectType = \"b2_kinematicBody\", fixtures = { { shapeType = "
                                    "\"raster\", cellSize = 1, halfExtentX = 0, halfExtentY = 0, friction = 0.8, "
                                    "restitution = 0 } } }\n");
        ClearErrorLog();
    }

    // A crew member of the ship driven by a crew behaviour.
    CrewCharacter* AddCrewWithAI(Airship* ship, int column, int row, CrewAI** ai)
    {
        CrewCharacter* member = AddCrew(ship, column, row);
        if (!member)
            return nullptr;
        ScriptSpace space;
        EXPECT_TRUE(space.RunFile(WidePath("CrewAI.lua").c_str()));
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        CrewAI* behaviour = ENGINE_NEW CrewAI(table);
        SimpleAIController* controller = ENGINE_NEW SimpleAIController();
        controller->SetAI(behaviour);
        member->SetController(controller);
        *ai = behaviour;
        return member;
    }
    static SimpleAIController* ControllerOf(CrewAI* ai) { return ai->GetOwner(); }

    // A five-row deck (a raider's when asked) with a gun at column 12 and a member driven by
    // a crew behaviour at the given column; any part left null failed to be made.
    struct DeckWithGun
    {
        Airship* ship = nullptr;
        ArtilleryShipComponent* gun = nullptr;
        CrewCharacter* member = nullptr;
        CrewAI* ai = nullptr;
    };
    // A ship of 26 columns: the lower deck in row 0, the upper deck in row 5 (columns 0 to 14)
    // and, two columns clear of it, a ladder of three segments of the game's shape (a support
    // cell under three ladder cells) stacked in column 17 from the lower deck up to row 11;
    // the given cells (column, row from the bottom) are made solid as well. Its bottom-left
    // corner lies at the given point.
    Airship* MakeLadderShip(const std::vector<std::pair<int, int>>& solid, const Vector3& corner)
    {
        WriteText("LadderSegment.lua", "objectType = \"PlaceableObject\"\nname = \"Ladder\"\nnumCellsX = 1\n"
                                       "numCellsY = 4\nplacementMap = \"2888\"\nisRotatable = false\n"
                                       "isLadder = true\nisBuildingObject = true\nsprites = {}\nbrokenSprites = {}\n");
        const std::string air(26, '.');
        std::vector<std::string> rows = {air, air, air, air, air, air, air, air,
                                         std::string(15, '#') + std::string(11, '.'), air, air, air, air,
                                         std::string(26, '#')};
        for (const auto& [column, row] : solid)
            rows[rows.size() - 1 - static_cast<size_t>(row)][static_cast<size_t>(column)] = '#';
        Airship* ship = AddGridFromFile<Airship>("OffsetShip.lua", rows, corner);
        if (!ship)
            return nullptr;
        ship->SetPosition(ship->GetPosition() + (corner - CellCorner(ship, 0, 0)));
        for (int segment = 0; segment < 3; ++segment)
        {
            PlaceableObject* ladder = dynamic_cast<PlaceableObject*>(
                gameWorld->CreateObject(WidePath("LadderSegment.lua"), nullptr, 0.0f));
            if (!ladder)
                return nullptr;
            SharedPlaceableInfo info;
            info.hitPoints = 100.0f;
            ladder->SetSharedInfo(L"Ladder", info);
            ladder->PlaceOnGrid(IntVector2(17, 3 * segment), Vector2(0.0f, 1.0f), ship, -0.5f, false);
            if (ladder->GetGrid() != ship)
                return nullptr;
        }
        return ship;
    }

    DeckWithGun MakeDeckWithGun(bool raider, int memberColumn)
    {
        const std::vector<std::string> rows = {"................", "................", "................",
                                               "................", "################"};
        DeckWithGun scene;
        scene.ship = raider ? MakeRaider(rows, Vector3(0.0f, 40.0f, 0.0f)) : MakeShip(rows, Vector3(0.0f, 40.0f, 0.0f));
        if (scene.ship)
            scene.gun = PlaceGun(scene.ship, 12, 1);
        if (scene.gun)
            scene.member = AddCrewWithAI(scene.ship, memberColumn, 1, &scene.ai);
        return scene;
    }
};

const char* StateName(int32_t state)
{
    static const char* const names[] = {"Guard", "ManStation", "GoToStation", "MoveTo", "Attack", "Dead"};
    return state >= 0 && state <= 5 ? names[state] : "?";
}
} // namespace

// Each kind of order puts the behaviour in its state on the next update; a guard order
// taken at a gun keeps the member there.
TEST_F(CrewAITest, OrdersAreTakenOnTheNextUpdate)
{
    const auto [ship, gun, member, ai] = MakeDeckWithGun(false, 2);
    ASSERT_NE(nullptr, ai);
    Character* invader = SpawnCharacter(CellTop(ship, 5, 1));
    ASSERT_NE(nullptr, invader);
    Frames(2);
    struct Case
    {
        CrewOrder order;
        int32_t state;
    };
    CrewOrder moveTo;
    moveTo.kind = CrewOrderKind_MoveTo;
    moveTo.position = CellTop(ship, 8, 1) + Vector3(0.0f, 1.4f, 0.0f);
    const Case cases[] = {
        {CrewOrder(gun, CrewOrderKind_OperatePlaceable, false), CrewState_GoToStation},
        {moveTo, CrewState_MoveTo},
        {CrewOrder(invader), CrewState_Attack},
        {CrewOrder(), CrewState_Guard},
    };
    for (const Case& c : cases)
    {
        member->SetOrder(c.order);
        EXPECT_FALSE(member->IsOrderStarted());
        ai->Update(0.016f);
        EXPECT_TRUE(member->IsOrderStarted());
        EXPECT_STREQ(StateName(c.state), StateName(ai->GetState())) << "order kind " << c.order.kind;
        EXPECT_EQ(c.order.kind, ai->GetOrder().kind);
    }
    CrewOrder unknown;
    unknown.kind = 9;
    member->SetOrder(unknown);
    ai->Update(0.016f);
    EXPECT_NE(std::string::npos, ReadErrorLog().find("Invalid order type: 9"));

    // At the gun, a guard order is manning it.
    gun->StartInteraction(member);
    ASSERT_EQ(CharacterState_AtArtillery, member->GetMovementState());
    member->SetOrder(CrewOrder());
    ai->Update(0.016f);
    EXPECT_STREQ("ManStation", StateName(ai->GetState()));
    EXPECT_EQ(CharacterState_AtArtillery, member->GetMovementState());
}

// Behaviours are not saved: a member loaded with its order started gets a new behaviour,
// whose first update must still act on that order.
TEST_F(CrewAITest, ANewBehaviourTakesTheStartedOrderOnItsFirstUpdate)
{
    const auto [ship, gun, member, ai] = MakeDeckWithGun(false, 2);
    ASSERT_NE(nullptr, ai);
    member->SetOrder(CrewOrder(gun, CrewOrderKind_OperatePlaceable, true));
    member->SetOrderStarted(true);
    ai->Update(0.016f);
    EXPECT_STREQ("GoToStation", StateName(ai->GetState()));
    EXPECT_EQ(gun, ai->GetOrder().placeable.placeable);
    EXPECT_TRUE(ai->GetOrder().playerIssued);
    // A copy for another member takes its own member's order on its first update too.
    CrewAI* copy = dynamic_cast<CrewAI*>(ai->Clone());
    ASSERT_NE(nullptr, copy);
    member->SetOrder(CrewOrder());
    member->SetOrderStarted(true);
    copy->Update(0.016f);
    EXPECT_STREQ("Guard", StateName(copy->GetState()));
    delete copy;
}

// A member sent (by the captain, who never pushes anyone off) to the gun it already mans
// keeps manning it and is not left out of that gun.
TEST_F(CrewAITest, AMemberSentToTheGunItMansKeepsIt)
{
    const auto [ship, gun, member, ai] = MakeDeckWithGun(true, 12);
    ASSERT_NE(nullptr, ai);
    gun->StartInteraction(member);
    ASSERT_EQ(member, gun->GetLivingInteractor());
    member->SetOrder(CrewOrder(gun, CrewOrderKind_OperatePlaceable, false));
    ai->Update(0.016f);
    ai->Update(0.016f);
    EXPECT_STREQ("ManStation", StateName(ai->GetState()));
    EXPECT_EQ(member, gun->GetLivingInteractor());
    EXPECT_EQ(CrewOrderKind_OperatePlaceable, member->GetOrder().kind);
    const CrewAssignment* turret = FindAssignment(*ship->GetCaptain(), AssignmentType_Turret);
    ASSERT_NE(nullptr, turret);
    EXPECT_FALSE(turret->IsExcluded(member->GetId()));

    // Someone else at the gun: the captain's member gives way and is left out of it.
    CrewAI* otherAI = nullptr;
    CrewCharacter* other = AddCrewWithAI(ship, 11, 1, &otherAI);
    ASSERT_NE(nullptr, other);
    other->SetOrder(CrewOrder(gun, CrewOrderKind_OperatePlaceable, false));
    otherAI->Update(0.016f);
    otherAI->Update(0.016f);
    EXPECT_STREQ("Guard", StateName(otherAI->GetState()));
    EXPECT_EQ(member, gun->GetLivingInteractor());
    EXPECT_TRUE(FindAssignment(*ship->GetCaptain(), AssignmentType_Turret)->IsExcluded(other->GetId()));
}

// A member who dies at his gun stays dead: an order written to him afterwards (the captain's
// or any other) is not taken, and the gun he stood at does not stand him up again.
TEST_F(CrewAITest, ADyingMemberTakesNoOrderAndMansNothing)
{
    const auto [ship, gun, member, ai] = MakeDeckWithGun(true, 12);
    ASSERT_NE(nullptr, ai);
    member->SetOrder(CrewOrder(gun, CrewOrderKind_OperatePlaceable, true));
    ai->Update(0.016f);
    ai->Update(0.016f);
    ASSERT_STREQ("ManStation", StateName(ai->GetState()));
    ASSERT_EQ(member, gun->GetLivingInteractor());

    member->Die();
    ai->Update(0.016f);
    EXPECT_STREQ("Dead", StateName(ai->GetState()));
    for (const bool pushOff : {false, true})
    {
        member->SetOrder(CrewOrder(gun, CrewOrderKind_OperatePlaceable, pushOff));
        for (int i = 0; i < 10; ++i)
            ai->Update(0.016f);
        EXPECT_STREQ("Dead", StateName(ai->GetState())) << pushOff;
        EXPECT_TRUE(member->IsDyingOrDead()) << pushOff;
        EXPECT_NE(member, gun->GetLivingInteractor()) << pushOff;
        EXPECT_FALSE(member->IsUsingShipComponent()) << pushOff;
    }
}

// Which nodes may be passed over now, by action and the member's state.
TEST_F(CrewAITest, NodesArePassableByTheirActionAndTheMembersState)
{
    Airship* ship = MakeShip({"................", "................", "................", "................", "################"}, Vector3(0.0f, 40.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    CrewAI* ai = nullptr;
    CrewCharacter* member = AddCrewWithAI(ship, 2, 1, &ai);
    ASSERT_NE(nullptr, member);
    ASSERT_TRUE(FramesUntil(60, [&] { return member->GetMovementState() == CharacterState_OnGround; }));
    struct Case
    {
        int32_t action;
        int32_t repeat;
        bool onGround;
        bool passable;
    };
    const Case cases[] = {
        {PathNode_Walk, 0, true, true},
        {PathNode_Arrive, 0, true, false},
        {PathNode_OnLadder, 3, true, false},
        {PathNode_MoveUp, 0, true, false},
        {PathNode_DropThroughPlatform, 0, true, false},
        {PathNode_Fall, 0, true, false},
        {PathNode_Fall, 0, false, true},
        {PathNode_LadderFromLeft, 0, true, false},
        {PathNode_LadderFromLeft, 1, true, true},
        {PathNode_LadderFromRight, 2, true, true},
    };
    for (const Case& c : cases)
    {
        if (c.onGround != (member->GetMovementState() == CharacterState_OnGround))
        {
            if (c.onGround)
                ASSERT_TRUE(FramesUntil(60, [&] { return member->GetMovementState() == CharacterState_OnGround; }));
            else
                member->EnterFallingState();
        }
        PathNode node;
        node.action = static_cast<PathNodeAction>(c.action);
        node.repeatCount = c.repeat;
        EXPECT_EQ(c.passable, ai->IsNodePassable(node)) << "action " << c.action << ", repeat " << c.repeat;
    }
    PathNode odd;
    odd.action = static_cast<PathNodeAction>(12);
    EXPECT_FALSE(ai->IsNodePassable(odd));
    EXPECT_NE(std::string::npos, ReadErrorLog().find("Invalid action type:  12"));
}

// How nodes are followed: the walk slows into its node and has no input without time; an
// arrival stops; an unknown action is reported.
TEST_F(CrewAITest, NodesAreFollowedTowardTheirPlace)
{
    Airship* ship = MakeShip({"................", "................", "................", "................", "################"}, Vector3(0.0f, 40.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    CrewAI* ai = nullptr;
    CrewCharacter* member = AddCrewWithAI(ship, 2, 1, &ai);
    ASSERT_NE(nullptr, member);
    ASSERT_TRUE(FramesUntil(60, [&] { return member->GetMovementState() == CharacterState_OnGround; }));
    const Vector3 centre = member->GetAABB().GetCentre();
    struct Case
    {
        const char* what;
        int32_t action;
        float dx;
        float dt;
        float inputSign; // -1, 0 or 1
        bool done;
    };
    const Case cases[] = {
        {"a far walk runs", PathNode_Walk, 12.0f, 0.016f, 1.0f, false},
        {"a far walk left runs left", PathNode_Walk, -12.0f, 0.016f, -1.0f, false},
        {"a near walk speeds toward it", PathNode_Walk, 3.0f, 0.016f, 1.0f, false},
        {"a walk passed on the way to the next is done", PathNode_Walk, -0.2f, 0.016f, 1.0f, true},
        {"no time, no walking input", PathNode_Walk, 3.0f, 0.0f, 0.0f, false},
        {"negative time, no walking input", PathNode_Walk, 3.0f, -0.016f, 0.0f, false},
        {"a far arrival walks", PathNode_Arrive, 4.0f, 0.016f, 1.0f, false},
        {"an arrival in reach stops", PathNode_Arrive, 0.3f, 0.016f, 0.0f, true},
    };
    for (const Case& c : cases)
    {
        ai->GetPath().clear();
        PathNode node;
        node.position = centre + Vector3(c.dx, 0.0f, 0.0f);
        node.action = static_cast<PathNodeAction>(c.action);
        ai->GetPath().push_back(node);
        // The next node lies on past this one.
        node.position.x += c.dx < 0.0f ? 6.0f : 1.0f;
        ai->GetPath().push_back(node);
        ControllerOf(ai)->SetMoveInput(Vector2(0.5f, 0.0f));
        EXPECT_EQ(c.done, ai->FollowNode(c.dt, 0)) << c.what;
        const float input = ControllerOf(ai)->GetMoveInput().x;
        ASSERT_TRUE(std::isfinite(input)) << c.what;
        if (c.inputSign == 0.0f)
        {
            EXPECT_EQ(0.0f, input) << c.what;
        }
        else
        {
            EXPECT_GT(input * c.inputSign, 0.0f) << c.what;
        }
    }
    ai->GetPath()[0].action = static_cast<PathNodeAction>(9);
    EXPECT_FALSE(ai->FollowNode(0.016f, 0));
    EXPECT_NE(std::string::npos, ReadErrorLog().find("Invalid path node action: 9"));
}

// A path whose current node lies too far from the member (the member was pushed away) is
// planned again in the same update.
TEST_F(CrewAITest, AFarCurrentNodeReplansThePath)
{
    Airship* ship = MakeShip({"....................", "....................", "....................", "....................", "####################"}, Vector3(0.0f, 40.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    CrewAI* ai = nullptr;
    CrewCharacter* member = AddCrewWithAI(ship, 2, 1, &ai);
    ASSERT_NE(nullptr, member);
    ASSERT_TRUE(FramesUntil(60, [&] { return member->GetMovementState() == CharacterState_OnGround; }));
    const Vector3 goal = CellTop(ship, 16, 1) + Vector3(0.0f, 1.4f, 0.0f);
    EXPECT_EQ(CrewMove_Moving, ai->MoveTo(0.016f, goal, false));
    ASSERT_FALSE(ai->GetPath().empty());
    // The stale path: every node moved 6 units up.
    PathFindingGrid::OffsetPath(ai->GetPath(), Vector3(0.0f, 6.0f, 0.0f));
    EXPECT_EQ(CrewMove_Moving, ai->MoveTo(0.016f, goal, false));
    ASSERT_FALSE(ai->GetPath().empty());
    const Vector3 centre = member->GetAABB().GetCentre();
    const PathNode& current = ai->GetPath()[ai->GetPathIndex()];
    EXPECT_LT((current.position.x - centre.x) * (current.position.x - centre.x) +
                  (current.position.y - centre.y) * (current.position.y - centre.y),
              CrewAI::MaxNodeDistanceSquared);
    // Within a unit of the goal it has arrived; a goal off the ship has no path.
    EXPECT_EQ(CrewMove_Arrived, ai->MoveTo(0.016f, centre + Vector3(0.5f, 0.0f, 0.0f), false));
    ai->GetPath().clear();
    EXPECT_EQ(CrewMove_Finished, ai->MoveTo(0.016f, centre + Vector3(0.0f, 300.0f, 0.0f), false));
}

// A ship of two decks: a cabin roofed over at the stern of the lower deck, and a raised
// deck at the bow reached by two steps, with a gun on it. Sent to the gun, the member walks
// out of the cabin, up the steps and mans the gun; sent back, it returns to the cabin.
TEST_F(CrewAITest, AMemberWalksFromTheCabinUpToTheGunAndBack)
{
    Airship* ship = AddGridFromFile<Airship>("OffsetShip.lua",
                                             {"......................", "......................",
                                              "......................", "......................",
                                              "#######...............", "..............########",
                                              ".............#########", "............##########",
                                              "######################"},
                                             Vector3(0.0f, 40.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ship->SetPosition(ship->GetPosition() + (Vector3(0.0f, 40.0f, 0.0f) - CellCorner(ship, 0, 0)));
    ArtilleryShipComponent* gun = PlaceGun(ship, 20, 4);
    ASSERT_NE(nullptr, gun);
    CrewAI* ai = nullptr;
    CrewCharacter* member = AddCrewWithAI(ship, 2, 1, &ai);
    ASSERT_NE(nullptr, member);
    ASSERT_TRUE(FramesUntil(60, [&] { return member->GetMovementState() == CharacterState_OnGround; }));
    const Vector3 cabin = member->GetAABB().GetCentre();
    member->SetOrder(CrewOrder(gun, CrewOrderKind_OperatePlaceable, true));
    const bool manned = FramesUntil(900, [&] {
        return member->GetMovementState() == CharacterState_AtArtillery;
    });
    ASSERT_TRUE(manned) << "stuck at " << member->GetAABB().GetCentre().x << ", " << member->GetAABB().GetCentre().y
                        << " in state " << StateName(ai->GetState()) << ", movement " << member->GetMovementState()
                        << "\n" << ReadErrorLog();
    EXPECT_STREQ("ManStation", StateName(ai->GetState()));
    EXPECT_EQ(member, gun->GetLivingInteractor());

    CrewOrder back;
    back.kind = CrewOrderKind_MoveTo;
    back.playerIssued = true;
    back.position = cabin;
    member->SetOrder(back);
    const bool home = FramesUntil(900, [&] {
        const Vector3 at = member->GetAABB().GetCentre();
        return std::fabs(at.x - cabin.x) < 1.5f && std::fabs(at.y - cabin.y) < 1.0f;
    });
    EXPECT_TRUE(home) << "stuck at " << member->GetAABB().GetCentre().x << ", " << member->GetAABB().GetCentre().y
                      << " in state " << StateName(ai->GetState()) << ", movement " << member->GetMovementState();
    EXPECT_NE(member, gun->GetLivingInteractor());
}

// A ship whose upper deck is reached by a ladder of three segments of the game's shape (a
// support cell under three ladder cells), stacked in one column from the lower deck: the
// member climbs past the first segment's top to the upper deck, steps off onto it and mans
// the gun there.
TEST_F(CrewAITest, AMemberClimbsAStackedLadderToTheUpperDeck)
{
    Airship* ship = MakeLadderShip({}, Vector3(0.0f, 40.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    // The gun stands at the upper deck's far end, out of reach from the ladder.
    ArtilleryShipComponent* gun = PlaceGun(ship, 2, 6);
    ASSERT_NE(nullptr, gun);
    CrewAI* ai = nullptr;
    CrewCharacter* member = AddCrewWithAI(ship, 23, 0, &ai);
    ASSERT_NE(nullptr, member);
    ASSERT_TRUE(FramesUntil(60, [&] { return member->GetMovementState() == CharacterState_OnGround; }));
    const float lowerFeet = member->GetAABB().min.y;

    member->SetOrder(CrewOrder(gun, CrewOrderKind_OperatePlaceable, true));
    bool climbed = false;
    bool upperDeck = false;
    const bool manned = FramesUntil(900, [&] {
        climbed = climbed || member->GetMovementState() == CharacterState_Climbing;
        // On the upper deck, five cells over the lower one.
        upperDeck = upperDeck || (member->GetMovementState() == CharacterState_OnGround &&
                                  std::fabs(member->GetAABB().min.y - (lowerFeet + 5.0f)) < 0.3f);
        return member->GetMovementState() == CharacterState_AtArtillery;
    });
    EXPECT_TRUE(climbed);
    ASSERT_TRUE(manned) << "stuck at " << member->GetAABB().GetCentre().x << ", " << member->GetAABB().min.y
                        << " (feet) in state " << StateName(ai->GetState()) << ", movement "
                        << member->GetMovementState() << "\n" << ReadErrorLog();
    EXPECT_TRUE(upperDeck);
    EXPECT_EQ(member, gun->GetLivingInteractor());
}

// The same ladder with a cabin east of it: its west wall stands over a doorway two columns
// east of the ladder, where a climber holding the ladder's back side is held. A member who
// stands at the ladder's foot east of its middle, or further east (as when he was called
// away from his gun and comes back), and is sent to the gun on the upper deck west, must
// climb the ladder and man the gun, whichever side he took hold of it on.
TEST_F(CrewAITest, AMemberSentUpTheLadderFromEastOfItsFootMansTheGun)
{
    // Each case on a ship of its own, far from the others.
    float x = 0.0f;
    for (const float east : {0.4f, 1.0f, 2.0f, 4.0f})
    {
        SCOPED_TRACE("member " + std::to_string(east) + " east of the ladder");
        // The cabin's west wall over its doorway in column 19 (rows 4 and 5), its roof in row 5.
        Airship* ship = MakeLadderShip({{19, 4}, {19, 5}, {20, 5}, {21, 5}, {22, 5}}, Vector3(x, 40.0f, 0.0f));
        x += 80.0f;
        ASSERT_NE(nullptr, ship);
        ArtilleryShipComponent* gun = PlaceGun(ship, 2, 6);
        ASSERT_NE(nullptr, gun);
        CrewAI* ai = nullptr;
        CrewCharacter* member = AddCrewWithAI(ship, 17, 0, &ai);
        ASSERT_NE(nullptr, member);
        member->SetPosition(member->GetPosition() + Vector3(east, 0.0f, 0.0f));
        ASSERT_TRUE(FramesUntil(60, [&] { return member->GetMovementState() == CharacterState_OnGround; }));

        member->SetOrder(CrewOrder(gun, CrewOrderKind_OperatePlaceable, true));
        const bool manned = FramesUntil(900, [&] { return member->GetMovementState() == CharacterState_AtArtillery; });
        EXPECT_TRUE(manned) << "stuck at " << member->GetAABB().GetCentre().x << ", " << member->GetAABB().min.y
                            << " (feet) in state " << StateName(ai->GetState()) << ", movement "
                            << member->GetMovementState() << "\n" << ReadErrorLog();
        EXPECT_EQ(manned ? member : nullptr, gun->GetLivingInteractor());
    }
}

// With no creature in range, the target on a hostile ship is one of its standing cells:
// a standing block, or air in front of a built background; never plain air inside the
// ship's occupied box.
TEST_F(CrewAITest, AShipTargetIsAStandingCellNeverAir)
{
    const auto [raider, gun, member, ai] = MakeDeckWithGun(true, 2);
    ASSERT_NE(nullptr, ai);
    struct Case
    {
        const char* name;
        bool wallBehindAir; // the air cell (2, 1) gets a wooden background
    };
    const Case cases[] = {{"blocks and air", false}, {"blocks, air and a wall behind air", true}};
    float x = 20.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // An L of stone: its occupied box holds eight cells of air.
        Airship* target = MakeShip({"#....", "#....", "#####"}, Vector3(x, 40.0f, 0.0f));
        x += 12.0f;
        ASSERT_NE(nullptr, target);
        target->SetFaction(FactionType::Player);
        std::vector<IntVector2> standing = {IntVector2(0, 0), IntVector2(1, 0), IntVector2(2, 0), IntVector2(3, 0),
                                            IntVector2(4, 0), IntVector2(0, 1), IntVector2(0, 2)};
        if (c.wallBehindAir)
        {
            target->SetBlockType(IntVector2(2, 1), ForegroundEmptyType, BackgroundWoodBlockType, true, false, false);
            standing.push_back(IntVector2(2, 1));
        }
        std::vector<int> picks(standing.size(), 0);
        for (int draw = 0; draw < 100; ++draw)
        {
            CrewAI::Target found;
            ASSERT_TRUE(ai->FindTarget(60.0f, false, found));
            ASSERT_EQ(target, found.object);
            size_t match = standing.size();
            for (size_t i = 0; i < standing.size(); ++i)
            {
                const Vector3 centre = target->GetCellCentre(standing[i]) + target->GetCollisionOffset();
                if (std::fabs(centre.x - found.point.x) < 1e-3f && std::fabs(centre.y - found.point.y) < 1e-3f)
                    match = i;
            }
            ASSERT_LT(match, standing.size()) << "aimed at " << found.point.x << ", " << found.point.y;
            ++picks[match];
        }
        if (c.wallBehindAir)
        {
            EXPECT_GT(picks.back(), 0) << "the wall behind the air was never picked";
        }
        // On the raider's side from now on: out of the next case's way.
        target->SetFaction(FactionType::Cultist);
    }
}

// A state the crew does not have is reported in its own words at each update, and kept.
TEST_F(CrewAITest, AnUnknownStateIsReportedInTheCrewsOwnWords)
{
    const auto [ship, gun, member, ai] = MakeDeckWithGun(true, 4);
    ASSERT_NE(nullptr, ai);
    ai->Update(0.016f);
    ClearErrorLog();
    ai->ChangeState(9);
    ai->Update(0.016f);
    ai->Update(0.016f);
    EXPECT_EQ(9, ai->GetState());
    EXPECT_EQ(2, ErrorLogCount("Unknown Crew state")) << ReadErrorLog();
    EXPECT_EQ(0, ErrorLogCountStartingWith("Invalid behaviour state")) << ReadErrorLog();
}
