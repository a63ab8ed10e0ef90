// The captain of a hostile ship: the goal it chooses, how long a desire must last, the
// priorities and their order, which crew member it sends to a station and who it leaves
// out, and a ship that lost its crew.

#include "ShipCrewFixture.h"

#include "Game/AI/Ships/EnemyShipAI.h"

#include <cfloat>
#include <string>

namespace
{
using CaptainAITest = ShipCrewTest;

const char* GoalName(int32_t goal)
{
    static const char* const names[] = {"None", "Patrol", "Approach", "Reposition", "Bombard", "RepelBoarders"};
    return goal >= 0 && goal <= 5 ? names[goal] : "?";
}

CrewAssignment Assignment(int32_t kind, GameObjectId crew, float closeness, bool canFire, bool fighting,
                          GameObjectId assigned = InvalidGameObjectId)
{
    CrewAssignment assignment;
    assignment.kind = kind;
    assignment.crewId = crew;
    assignment.closeness = closeness;
    assignment.canFire = canFire;
    assignment.fightingPlayer = fighting;
    assignment.assignedCrew = assigned;
    return assignment;
}
} // namespace

TEST_F(CaptainAITest, TheGoalFollowsTheStateTheDistanceAndTheGuns)
{
    struct Case
    {
        int32_t state;
        bool boarder;
        float distance;
        int32_t turrets;
        int32_t firing;
        int32_t goal;
    };
    const Case cases[] = {
        {ShipState_Idle, false, 500.0f, 2, 2, CaptainGoal_Patrol},
        {ShipState_Idle, true, 10.0f, 2, 2, CaptainGoal_Patrol},
        {ShipState_Engaged, false, 80.0f, 2, 2, CaptainGoal_Approach},
        {ShipState_Engaged, false, 75.0f, 2, 2, CaptainGoal_Approach},
        {ShipState_Engaged, false, 70.0f, 0, 0, CaptainGoal_Reposition},
        {ShipState_Engaged, false, 70.0f, 2, 0, CaptainGoal_Reposition},
        {ShipState_Engaged, false, 70.0f, 2, 1, CaptainGoal_Bombard},
        {ShipState_Engaged, false, 70.0f, 1, 1, CaptainGoal_Bombard},
        {ShipState_Engaged, true, 70.0f, 2, 2, CaptainGoal_RepelBoarders},
        {ShipState_Engaged, true, 200.0f, 0, 0, CaptainGoal_RepelBoarders},
        {ShipState_Disabled, true, 10.0f, 2, 2, CaptainGoal_None},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(GoalName(c.goal), GoalName(CaptainAI::DesiredGoal(c.state, c.boarder, c.distance * c.distance,
                                                                       c.turrets, c.firing)))
            << "state " << c.state << ", boarder " << c.boarder << ", " << c.distance << " units, " << c.turrets
            << " guns of which " << c.firing << " can hit";
}

// Desires held for 0.1 s each: a new desire must outlast the half second the current goal
// was last confirmed for; one that flips back in time never takes effect.
TEST_F(CaptainAITest, ADesireMustLastBeforeTheGoalChanges)
{
    struct Case
    {
        const char* what;
        std::vector<int32_t> desires;
        int32_t goal;
    };
    const int32_t P = CaptainGoal_Patrol, A = CaptainGoal_Approach, B = CaptainGoal_Bombard,
                  R = CaptainGoal_RepelBoarders, N = CaptainGoal_None;
    const Case cases[] = {
        {"the first desire is taken at once", {A}, A},
        {"a flip back within the half second", {P, P, A, A, A, A, P, A, A, A, A, P}, P},
        {"alternating with the goal", {P, A, P, A, P, A, P, A, P, A, P, A, P, A}, P},
        {"other desires run the timer down together", {P, A, B, A, B, A, B}, B},
        {"a desire that lasts", {P, P, A, A, A, A, A, A, A}, A},
        {"boarders are repelled for five seconds", {R, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P}, R},
        {"after five seconds the boarders are forgotten",
         {R, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P,
          P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P, P},
         P},
        {"no desire changes nothing", {B, N, N, N, N, N, N, N}, B},
    };
    for (const Case& c : cases)
    {
        CaptainAI captain(nullptr);
        for (int32_t desire : c.desires)
            captain.StepGoal(0.1f, desire);
        EXPECT_STREQ(GoalName(c.goal), GoalName(captain.GetGoal())) << c.what;
    }
}

TEST_F(CaptainAITest, PrioritiesFollowTheGoalAndSortStably)
{
    struct Case
    {
        const char* what;
        int32_t goal;
        CrewAssignment assignment;
        float priority;
    };
    const Case cases[] = {
        {"panel, patrol", CaptainGoal_Patrol, Assignment(AssignmentType_ControlPanel, -1, 0, false, false), 1.0f},
        {"panel, bombard", CaptainGoal_Bombard, Assignment(AssignmentType_ControlPanel, -1, 0, false, false), 0.1f},
        {"far gun, patrol", CaptainGoal_Patrol, Assignment(AssignmentType_Turret, -1, 0, false, false), 0.01f},
        {"near gun that hits, bombard", CaptainGoal_Bombard, Assignment(AssignmentType_Turret, -1, 1, true, false),
         0.8f},
        {"manned near gun that hits, approach", CaptainGoal_Approach,
         Assignment(AssignmentType_Turret, -1, 1, true, false, 99), 0.45f},
        {"half near gun, reposition", CaptainGoal_Reposition, Assignment(AssignmentType_Turret, -1, 0.5f, false, false),
         0.0875f},
        {"guard, patrol", CaptainGoal_Patrol, Assignment(AssignmentType_Guard, 1, 0, false, false), 0.01f},
        {"fighting near guard, repel", CaptainGoal_RepelBoarders, Assignment(AssignmentType_Guard, 1, 1, false, true),
         0.5f},
        {"guard, bombard", CaptainGoal_Bombard, Assignment(AssignmentType_Guard, 1, 1, false, true), 0.0f},
        {"half near attacker, repel", CaptainGoal_RepelBoarders,
         Assignment(AssignmentType_AttackInvader, 1, 0.5f, false, false), 0.11875f},
        {"fighting near attacker, repel", CaptainGoal_RepelBoarders,
         Assignment(AssignmentType_AttackInvader, 1, 1, false, true), 1.0f},
        {"attacker, approach", CaptainGoal_Approach, Assignment(AssignmentType_AttackInvader, 1, 1, false, true),
         0.0f},
    };
    for (const Case& c : cases)
    {
        CaptainAI captain(nullptr);
        captain.GetAssignments().push_back(c.assignment);
        captain.SetPriorities(c.goal);
        EXPECT_NEAR(c.priority, captain.GetAssignments()[0].priority, 1e-5f) << c.what;
        EXPECT_TRUE(captain.GetAssignments()[0].inUse) << c.what;
    }

    // Only the first panel counts; equal priorities keep their order.
    CaptainAI captain(nullptr);
    Vector<CrewAssignment>& list = captain.GetAssignments();
    list.push_back(Assignment(AssignmentType_Guard, 1, 0, false, false));
    list.push_back(Assignment(AssignmentType_ControlPanel, -1, 0, false, false));
    list.push_back(Assignment(AssignmentType_Guard, 2, 0, false, false));
    list.push_back(Assignment(AssignmentType_ControlPanel, -1, 0, false, false));
    list.back().crewId = 50;
    list.push_back(Assignment(AssignmentType_Guard, 3, 0, false, false));
    list.push_back(Assignment(AssignmentType_Turret, -1, 1, true, false));
    captain.SetPriorities(CaptainGoal_Patrol);
    ASSERT_EQ(6u, list.size());
    EXPECT_EQ(AssignmentType_ControlPanel, list[0].kind);
    EXPECT_EQ(-1, list[0].crewId);
    EXPECT_EQ(AssignmentType_Turret, list[1].kind);
    EXPECT_EQ(1, list[2].crewId);
    EXPECT_EQ(2, list[3].crewId);
    EXPECT_EQ(3, list[4].crewId);
    EXPECT_EQ(50, list[5].crewId);
    EXPECT_FALSE(list[5].inUse);
    EXPECT_EQ(0.0f, list[5].priority);
}

// The player at each distance from a crewed raider with one gun, the gun's line clear or
// walled off by rock: the goal the captain settles on and the flight it asks of the ship.
TEST_F(CaptainAITest, AnEngagedRaiderApproachesRepositionsOrBombards)
{
    struct Case
    {
        float distance;
        bool walled;
        int32_t goal;
        int32_t flight;
    };
    const Case cases[] = {
        {80.0f, false, CaptainGoal_Approach, EnemyShipBehaviour_Approach},
        {70.0f, true, CaptainGoal_Reposition, EnemyShipBehaviour_Wander},
        {70.0f, false, CaptainGoal_Bombard, EnemyShipBehaviour_Hold},
        {150.0f, false, CaptainGoal_Patrol, EnemyShipBehaviour_Wander},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        x += 400.0f;
        Airship* ship = MakeRaider({"........", "########"}, Vector3(x, 40.0f, 0.0f));
        ASSERT_NE(nullptr, ship);
        ArtilleryShipComponent* gun = PlaceGun(ship, 3, 1);
        ASSERT_NE(nullptr, gun);
        // A wall of rock a few units in front of the gun (its own ship's blocks are looked
        // through by its aim).
        if (c.walled)
        {
            ASSERT_NE(nullptr, MakeIsland({"#", "#", "#", "#", "#", "#"}, Vector3(x - 2.0f, 38.0f, 0.0f)));
        }
        CrewCharacter* member = AddCrew(ship, 6, 0);
        ASSERT_NE(nullptr, member);
        ship->UpdatePilotAI(member);
        ASSERT_NE(nullptr, ship->GetEnemyShipAI());
        ASSERT_NE(nullptr, ship->GetCaptain());
        // The player stands left of the ship (behind the wall) on an island of its own.
        const Vector3 player(ship->GetWorldAABB().GetCentre().x - c.distance, 40.0f, 0.0f);
        ASSERT_NE(nullptr, MakeIsland({"###"}, player - Vector3(1.5f, 1.0f, 0.0f)));
        TestPilot* pilot = SpawnPilot(player);
        ASSERT_NE(nullptr, pilot);
        pilot->GetFaction().SetFactionId(FactionType::Player);
        Frames(60);
        CaptainAI* captain = ship->GetCaptain();
        EXPECT_STREQ(GoalName(c.goal), GoalName(captain->GetGoal())) << c.distance << " units, walled " << c.walled;
        EXPECT_EQ(c.flight, ship->GetEnemyShipAI()->GetBehaviour()) << c.distance << " units";
        EXPECT_EQ(c.distance < 100.0f, captain->IsEngaged());
        EXPECT_EQ(c.distance < 100.0f, ship->GetCrew().IsThreatToPlayer());
        gameWorld->DestroyObject(pilot);
        Frames(1);
    }
}

TEST_F(CaptainAITest, StationsGoToTheNearestFreeMemberNotExcluded)
{
    Airship* ship = MakeRaider({"..........", "##########"}, Vector3(0.0f, 40.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ControlPanelShipComponent* panel = PlacePanel(ship, 1, 1);
    ArtilleryShipComponent* gun = PlaceGun(ship, 8, 1);
    ASSERT_TRUE(panel && gun);
    CrewCharacter* near = AddCrew(ship, 7, 1);
    CrewCharacter* far = AddCrew(ship, 2, 1);
    ASSERT_TRUE(near && far);
    CaptainAI* captain = ship->GetCaptain();
    ASSERT_NE(nullptr, captain);
    ASSERT_EQ(2, static_cast<int>(std::count_if(captain->GetAssignments().begin(), captain->GetAssignments().end(),
                                                [](const CrewAssignment& a) { return a.placeable.placeable; })));
    // Patrolling: each station gets the member nearest to it, the panel first.
    captain->Update(0.016f);
    EXPECT_EQ(panel, far->GetOrder().placeable.placeable);
    EXPECT_EQ(gun, near->GetOrder().placeable.placeable);
    EXPECT_EQ(far->GetId(), FindAssignment(*captain, AssignmentType_ControlPanel)->assignedCrew);
    EXPECT_EQ(near->GetId(), FindAssignment(*captain, AssignmentType_Turret)->assignedCrew);
    // Another update changes nobody's order (an order given again would start over).
    far->SetOrderStarted(true);
    near->SetOrderStarted(true);
    captain->Update(0.016f);
    EXPECT_TRUE(far->IsOrderStarted());
    EXPECT_TRUE(near->IsOrderStarted());

    // The panel's holder is a candidate for a station that matters more than the panel; the
    // gun's holder is not.
    CrewAssignment station = *FindAssignment(*captain, AssignmentType_Turret);
    station.assignedCrew = InvalidGameObjectId;
    station.priority = 2.0f;
    EXPECT_EQ(far, captain->ChooseCrewMember(station, gun->GetWorldCenter()));
    // Below the panel it may only take the member of a lower assignment: the gun's own.
    station.priority = 0.5f;
    EXPECT_EQ(near, captain->ChooseCrewMember(station, gun->GetWorldCenter()));
    EXPECT_EQ(InvalidGameObjectId, FindAssignment(*captain, AssignmentType_Turret)->assignedCrew);

    // The gunner gives the gun up: it is left out of that gun until the lists are emptied.
    captain->ReleaseCrewMember(near, false);
    const CrewAssignment* turret = FindAssignment(*captain, AssignmentType_Turret);
    EXPECT_TRUE(turret->IsExcluded(near->GetId()));
    EXPECT_EQ(InvalidGameObjectId, turret->assignedCrew);
    near->SetOrder(CrewOrder());
    station = *turret;
    station.priority = 2.0f;
    EXPECT_EQ(far, captain->ChooseCrewMember(station, gun->GetWorldCenter()));
    // Keeping it eligible excludes nobody.
    far->SetOrder(CrewOrder(panel, CrewOrderKind_OperatePlaceable, false));
    captain->ReleaseCrewMember(far, true);
    EXPECT_FALSE(FindAssignment(*captain, AssignmentType_ControlPanel)->IsExcluded(far->GetId()));

    // The next emptying of the lists lets it back.
    for (int i = 0; i < 2000 && FindAssignment(*captain, AssignmentType_Turret)->IsExcluded(near->GetId()); ++i)
        captain->Update(0.016f);
    EXPECT_FALSE(FindAssignment(*captain, AssignmentType_Turret)->IsExcluded(near->GetId()));
}

// With nobody free, a station takes the member of a lower assignment; never of a higher or
// an equal one.
TEST_F(CaptainAITest, AStationTakesTheMemberOfALowerAssignment)
{
    Airship* ship = MakeRaider({"......", "######"}, Vector3(0.0f, 40.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    CrewCharacter* member = AddCrew(ship, 2, 1);
    ASSERT_NE(nullptr, member);
    CaptainAI* captain = ship->GetCaptain();
    Vector<CrewAssignment>& list = captain->GetAssignments();
    list.clear();
    list.push_back(Assignment(AssignmentType_Turret, -1, 0, false, false));
    list.back().priority = 0.5f;
    list.push_back(Assignment(AssignmentType_Guard, member->GetId(), 0, false, false, member->GetId()));
    list.back().priority = 0.2f;
    EXPECT_EQ(member, captain->ChooseCrewMember(list[0], Vector3()));
    EXPECT_EQ(InvalidGameObjectId, list[1].assignedCrew);

    list[1].assignedCrew = member->GetId();
    list[1].priority = 0.5f;
    EXPECT_EQ(nullptr, captain->ChooseCrewMember(list[0], Vector3()));
    list[1].priority = 0.2f;
    list[0].excludedCrew.push_back(member->GetId());
    EXPECT_EQ(nullptr, captain->ChooseCrewMember(list[0], Vector3()));

    // A dying member is taken from nothing.
    list[0].excludedCrew.clear();
    member->Die();
    ASSERT_TRUE(member->IsDyingOrDead());
    EXPECT_EQ(nullptr, captain->ChooseCrewMember(list[0], Vector3()));
    EXPECT_EQ(member->GetId(), list[1].assignedCrew);
}

// A raider whose crew all died goes Disabled: its goal and flight stay as they were.
TEST_F(CaptainAITest, ARaiderWithoutCrewIsDisabledAndChangesNothing)
{
    Airship* ship = MakeRaider({"........", "########"}, Vector3(0.0f, 40.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ASSERT_NE(nullptr, PlaceGun(ship, 3, 1));
    CrewCharacter* member = AddCrew(ship, 6, 1);
    ASSERT_NE(nullptr, member);
    ship->UpdatePilotAI(member);
    ASSERT_NE(nullptr, ship->GetEnemyShipAI());
    ASSERT_NE(nullptr, MakeIsland({"###"}, Vector3(-80.0f, 39.0f, 0.0f)));
    ASSERT_NE(nullptr, SpawnPilot(Vector3(-78.5f, 40.0f, 0.0f)));
    Frames(40);
    CaptainAI* captain = ship->GetCaptain();
    EXPECT_TRUE(captain->IsEngaged());
    const int32_t goal = captain->GetGoal();
    EXPECT_EQ(CaptainGoal_Approach, goal);
    const int32_t flight = ship->GetEnemyShipAI()->GetBehaviour();

    gameWorld->DestroyObject(member);
    Frames(40);
    EXPECT_EQ(ShipState_Disabled, captain->GetState());
    EXPECT_FALSE(captain->IsEngaged());
    EXPECT_FALSE(ship->GetCrew().IsThreatToPlayer());
    EXPECT_EQ(goal, captain->GetGoal());
    EXPECT_EQ(flight, ship->GetEnemyShipAI()->GetBehaviour());
    // Its guard and attack assignments went with it.
    EXPECT_EQ(nullptr, FindAssignment(*captain, AssignmentType_Guard));
    EXPECT_EQ(nullptr, FindAssignment(*captain, AssignmentType_AttackInvader));
}

// Stations that leave the ship lose their assignments; a member that leaves the world
// loses what it held.
TEST_F(CaptainAITest, ObjectsLeavingTakeTheirAssignmentsWithThem)
{
    Airship* ship = MakeRaider({"........", "########"}, Vector3(0.0f, 40.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ArtilleryShipComponent* gun = PlaceGun(ship, 3, 1);
    ControlPanelShipComponent* panel = PlacePanel(ship, 6, 1);
    ASSERT_TRUE(gun && panel);
    CaptainAI* captain = ship->GetCaptain();
    // A second add of a known station adds nothing.
    captain->AddComponentAssignment(gun);
    EXPECT_EQ(2u, captain->GetAssignments().size());

    CrewCharacter* member = AddCrew(ship, 1, 1);
    ASSERT_NE(nullptr, member);
    captain->Update(0.016f);
    const CrewAssignment* held = FindAssignment(*captain, AssignmentType_ControlPanel);
    ASSERT_NE(nullptr, held);
    EXPECT_EQ(member->GetId(), held->assignedCrew);
    EXPECT_EQ(CrewOrderKind_OperatePlaceable, member->GetOrder().kind);
    EXPECT_EQ(panel, member->GetOrder().placeable.placeable);
    EXPECT_FALSE(member->IsOrderStarted());
    EXPECT_FALSE(member->GetOrder().playerIssued);

    captain->RemoveAssignment(member);
    EXPECT_EQ(InvalidGameObjectId, FindAssignment(*captain, AssignmentType_ControlPanel)->assignedCrew);
    gun->Break(PlaceableObject::BreakRemove);
    Frames(1);
    EXPECT_EQ(nullptr, FindAssignment(*captain, AssignmentType_Turret));
    EXPECT_NE(nullptr, FindAssignment(*captain, AssignmentType_ControlPanel));
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

// A state the captain does not have is reported in its own words and kept; the ship is not
// engaged by it.
TEST_F(CaptainAITest, AnUnknownStateIsReportedInTheCaptainsOwnWords)
{
    Airship* ship = MakeRaider({"........", "########"}, Vector3(0.0f, 40.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    CaptainAI captain(ship);
    EXPECT_EQ(ShipState_Idle, captain.GetState());
    ClearErrorLog();
    captain.SetState(7);
    captain.Update(0.1f);
    EXPECT_EQ(7, captain.GetState());
    EXPECT_FALSE(captain.IsEngaged());
    EXPECT_EQ(1, ErrorLogCount("Invalid ship state: 7")) << ReadErrorLog();
    EXPECT_EQ(0, ErrorLogCountStartingWith("Invalid behaviour state")) << ReadErrorLog();
}
