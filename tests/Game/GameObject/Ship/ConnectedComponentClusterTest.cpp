// The power and flight network of a ship: power sharing among stand-in consumers, the
// lists its members join, the weight, lift and thrust it turns into forces on a Box2D
// body, and the pilot it holds.

#include "ShipWorldFixture.h"

#include "Game/AI/Ships/EnemyShipAI.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/Controllers/ShipController.h"

#include <box2d/b2_body.h>

#include <cmath>
#include <vector>

namespace
{
// Describes an engine or a consumer, depending on the list it stands in: the energy is what an
// engine makes or what a consumer requires.
struct PowerPart
{
    float energy;
    int32_t state;
};
} // namespace

TEST_F(ShipWorldTest, EnginesShareTheirPowerByOneRatioAmongTheConsumers)
{
    const int32_t Ok = PlaceableObject::Intact;
    const int32_t Broken = PlaceableObject::Broken;
    struct Case
    {
        const char* what;
        std::vector<PowerPart> engines;
        std::vector<PowerPart> consumers; // required power and state
        float produced, required;
        std::vector<float> received;
        std::vector<int> percentages;
        std::vector<const wchar_t*> status;
    };
    // The ratio is produced / required, at most 1, and each consumer gets its requirement times
    // that. Two engines making 5 + 3 = 8 for a demand of 4 + 4 + 8 = 16 give a half: 2, 2 and 4.
    // Break the consumer of 8 and the demand falls to 8, so the others get their full 4. That
    // broken one receives 0 yet shows 100 percent and no status, as does a consumer that requires
    // nothing.
    const Case cases[] = {
        {"no engine", {}, {{10, Ok}, {10, Ok}}, 0, 20, {0, 0}, {0, 0}, {L"No Power", L"No Power"}},
        {"a quarter", {{5, Ok}}, {{10, Ok}, {10, Ok}}, 5, 20, {2.5f, 2.5f}, {25, 25}, {L"UnderPowered", L"UnderPowered"}},
        {"twice the demand, capped", {{40, Ok}}, {{10, Ok}, {10, Ok}}, 40, 20, {10, 10}, {100, 100}, {L"", L""}},
        {"a broken engine makes nothing", {{5, Broken}}, {{10, Ok}}, 0, 10, {0}, {0}, {L"No Power"}},
        {"two engines, half", {{5, Ok}, {3, Ok}}, {{4, Ok}, {4, Ok}, {8, Ok}}, 8, 16, {2, 2, 4}, {50, 50, 50},
         {L"UnderPowered", L"UnderPowered", L"UnderPowered"}},
        {"a broken consumer frees its share", {{5, Ok}, {3, Ok}}, {{4, Ok}, {4, Ok}, {8, Broken}}, 8, 8, {4, 4, 0},
         {100, 100, 100}, {L"", L"", L""}},
        {"ratio 2.5", {{10, Ok}}, {{4, Ok}}, 10, 4, {4}, {100}, {L""}},
        {"nothing required", {{10, Ok}}, {{0, Ok}}, 10, 0, {0}, {100}, {L""}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // Each case has its own network without a ship, so parts of earlier cases add nothing to
        // its sums.
        ConnectedComponentCluster cluster(nullptr);
        for (const PowerPart& e : c.engines)
            cluster.AddPlaceable(MakeEngine(e.energy, e.state));
        std::vector<StandInConsumer*> consumers;
        for (const PowerPart& e : c.consumers)
        {
            consumers.push_back(MakePart<StandInConsumer>("Part.lua", e.energy));
            // The state is set before the consumer joins, so the first update already leaves a
            // broken one out of the demand.
            if (e.state != Ok)
                consumers.back()->SetHealthState(e.state);
            cluster.AddPlaceable(consumers.back());
        }
        cluster.Update(1.0f / 60.0f);
        EXPECT_FLOAT_EQ(c.produced, cluster.GetProducedPower());
        EXPECT_FLOAT_EQ(c.required, cluster.GetRequiredPower());
        for (size_t i = 0; i < consumers.size(); ++i)
        {
            EXPECT_FLOAT_EQ(c.received[i], consumers[i]->GetPowerReceived()) << i;
            EXPECT_EQ(c.percentages[i], consumers[i]->GetPowerPercentage()) << i;
            EXPECT_EQ(std::wstring(c.status[i]), consumers[i]->GetStatusName()) << i;
        }
    }
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(ShipWorldTest, APoweredComponentShowsAFewPercentOrAlmostAllButNeverTheEnds)
{
    StandInConsumer* consumer = MakePart<StandInConsumer>("Part.lua", 1000.0f);
    const struct
    {
        float received;
        int percent;
    } cases[] = {{4.0f, 1}, {996.0f, 99}, {500.0f, 50}, {0.0f, 0}, {1000.0f, 100}, {5000.0f, 100}, {-3.0f, 0}};
    // 4 of 1000 is 0.4 percent but shows 1, and 996 is 99.6 percent but shows 99. So 0 is kept for
    // no power at all and 100 for the full requirement; amounts outside that range show the nearer
    // end.
    for (const auto& c : cases)
    {
        consumer->SetPowerReceived(c.received);
        EXPECT_EQ(c.percent, consumer->GetPowerPercentage()) << c.received;
    }
    // Stored within [0, required].
    consumer->SetPowerReceived(5000.0f);
    EXPECT_FLOAT_EQ(1000.0f, consumer->GetPowerReceived());
    consumer->SetPowerReceived(-3.0f);
    EXPECT_FLOAT_EQ(0.0f, consumer->GetPowerReceived());
}

TEST_F(ShipWorldTest, MembersJoinTheListsOfTheirTypeAndMoveToTheEndWhenAddedAgain)
{
    // The comparisons in this test check the exact order of the lists, including the way a removal
    // fills its gap, so a change to how members are removed shows up here even if the membership
    // stays right.
    ConnectedComponentCluster cluster(nullptr);
    EngineShipComponent* engine = MakeEngine(1.0f);
    StandInPropulsion* balloon =
        MakePart<StandInPropulsion>("Part.lua", Vector2(0, 1), 1.0f, 0.0f, 0.0f, 0.0f, ShipComponent_Balloon);
    StandInConsumer* grinder = MakePart<StandInConsumer>("Part.lua", 1.0f);
    StandInComponent* panel = MakePart<StandInComponent>("Part.lua", ShipComponent_ControlPanel);
    // Type 6 has no list of its own. Adding it logs one error, but the component is still linked
    // and takes its place in the general list.
    StandInComponent* six = MakePart<StandInComponent>("Part.lua", 6);
    PlaceableObject* chair = MakePart<PlaceableObject>("Part.lua");

    for (PlaceableObject* part : std::vector<PlaceableObject*>{engine, balloon, grinder, panel, chair})
        cluster.AddPlaceable(part);
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
    cluster.AddPlaceable(six);
    EXPECT_EQ(1, ErrorLogCount("Invalid component type:  6"));

    using List = Vector<ShipComponent*>;
    EXPECT_EQ((List{engine, balloon, grinder, panel, six}), cluster.GetComponents());
    EXPECT_EQ((List{engine}), cluster.GetEngines());
    EXPECT_EQ((List{balloon}), cluster.GetPropulsionComponents());
    // The balloon appears among the propulsion parts and the powered ones, so leaving the network
    // has to take it out of both as well as out of the general list.
    EXPECT_EQ((List{balloon, grinder}), cluster.GetPoweredComponents());
    // Every placeable is linked; only components are listed.
    EXPECT_EQ(&cluster, chair->GetCluster());
    EXPECT_FALSE(cluster.ContainsComponent(chair));
    EXPECT_TRUE(cluster.ContainsComponent(panel));

    // Added again: out and back in at the end (the last entry filled the gap).
    cluster.AddPlaceable(engine);
    // Taking out the engine moves the last entry, six, into the first place; the engine is then
    // appended behind the panel. Code that walks this list must not add or remove members on the
    // way, since entries change places.
    EXPECT_EQ((List{six, balloon, grinder, panel, engine}), cluster.GetComponents());

    // Leaving with type 6 logs nothing more.
    ClearErrorLog();
    // Removing six from the front brings the engine forward: engine, balloon, grinder, panel.
    // Removing the balloon then puts the panel in its place, which gives engine, panel, grinder.
    cluster.RemovePlaceable(six);
    cluster.RemovePlaceable(balloon);
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
    EXPECT_EQ(nullptr, balloon->GetCluster());
    EXPECT_EQ((List{engine, panel, grinder}), cluster.GetComponents());
    EXPECT_TRUE(cluster.GetPropulsionComponents().empty());
    EXPECT_EQ((List{grinder}), cluster.GetPoweredComponents());

    // Another network takes them over, in order; the first ends empty.
    ConnectedComponentCluster other(nullptr);
    // The members' own links have to change along with the lists: the engine must name the new
    // network, or it would later leave the wrong one.
    other.TakeComponentsFrom(cluster);
    EXPECT_TRUE(cluster.GetComponents().empty());
    EXPECT_TRUE(cluster.GetEngines().empty());
    EXPECT_EQ((List{engine, panel, grinder}), other.GetComponents());
    EXPECT_EQ(&other, engine->GetCluster());

    // Clearing unlinks and empties the lists: unlinked components no longer say when they
    // go, so kept entries would dangle once the grid deletes them.
    other.Clear();
    EXPECT_EQ(nullptr, engine->GetCluster());
    EXPECT_TRUE(other.GetComponents().empty());
    EXPECT_TRUE(other.GetEngines().empty());
    EXPECT_TRUE(other.GetPoweredComponents().empty());
    EXPECT_TRUE(other.GetPropulsionComponents().empty());
}

TEST_F(ShipWorldTest, WeightLiftAndThrustMoveTheShipsBody)
{
    // A balloon carries lift; a propeller pushes to the right under the AI, whose
    // direction is divided by the thrust delivered on each axis.
    struct Case
    {
        const char* what;
        float liftShare;     // of the weight the blocks' buoyancy leaves
        bool ai;
        float verticalForce; // a vertical propulsion part's force (0: none)
        float startSpeedX;
        float expectedAccelerationShare; // of -support / mass
        float expectedSpeedX;
    };
    // The share is the part of the unsupported weight that still pulls the ship down: a balloon
    // lifting 0.25 of it leaves 0.75. Under the AI, vertical thrust makes up the rest if there is
    // enough of it, so 1e9 holds the ship and 1 does not. The last case starts at 100 sideways and
    // must be down to 15 when measured.
    const Case cases[] = {
        {"nothing carries it", 0.0f, false, 0.0f, 0.0f, 1.0f, 0.0f},
        {"a balloon carries a quarter", 0.25f, false, 0.0f, 0.0f, 0.75f, 0.0f},
        {"a balloon carries all", 1.0f, false, 0.0f, 0.0f, 0.0f, 0.0f},
        {"the AI holds it while its engines could", 0.0f, true, 1e9f, 0.0f, 0.0f, 0.0f},
        {"the AI cannot hold it", 0.0f, true, 1.0f, 0.0f, 1.0f, 0.0f},
        {"the AI flies at most 15", 1.0f, true, 0.0f, 100.0f, 0.0f, 15.0f},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Airship* ship = MakeFreeShip({"##"}, Vector3(x, 20.0f, 0.0f));
        // The ships of earlier cases stay in the world, so each new one starts 20 units further
        // along to keep them from touching.
        x += 20.0f;
        ASSERT_NE(nullptr, ship);
        b2Body* body = BodyOf(ship);
        ASSERT_NE(nullptr, body);
        ASSERT_EQ(b2_dynamicBody, body->GetType());
        ConnectedComponentCluster* cluster = ship->GetCluster();
        ASSERT_NE(nullptr, cluster);
        // Weight is taken from the ship's own mass sum, whereas the acceleration further down
        // divides by the mass Box2D gives the body, since that is what turns the force into
        // movement.
        const float weight = std::fabs(ship->GetMassSum() * -70.0f);
        const float leftOver = weight - ship->GetBuoyancySum();
        // If the blocks' buoyancy carried the whole weight, there would be nothing left for the
        // lift shares to divide and the cases would lose their meaning.
        ASSERT_GT(leftOver, 0.0f);
        // The balloon is added in every case, with a lift of 0 where it carries nothing. Its axis
        // force of 1 is separate from that lift.
        cluster->AddPlaceable(MakePart<StandInPropulsion>("Part.lua", Vector2(0, 1), 1.0f, 0.0f,
                                                          leftOver * c.liftShare, 0.0f, ShipComponent_Balloon));
        if (c.verticalForce > 0.0f)
            cluster->AddPlaceable(
                MakePart<StandInPropulsion>("Part.lua", Vector2(0, 1), c.verticalForce, 0.0f, 0.0f, 0.0f));
        // The AI steers sideways, where nothing pushes: a ship it holds would brake.
        if (c.ai)
        {
            cluster->SetAIControlled(true);
            cluster->SetAIMoveDirection(Vector3(1.0f, 0.0f, 0.0f));
        }
        body->SetLinearVelocity(b2Vec2(c.startSpeedX, 0.0f));

        Frames(1); // the update applies the force; the next step uses it
        const float before = body->GetLinearVelocity().y;
        Frames(1);
        // Speed is compared over the second frame only, because the force of the first update acts
        // in the step after it. One step's change divided by its length gives the acceleration
        // without the starting speed.
        const float acceleration = (body->GetLinearVelocity().y - before) / Dt;
        EXPECT_FLOAT_EQ(weight, cluster->GetWeight());
        EXPECT_NEAR(-leftOver * c.expectedAccelerationShare / body->GetMass(), acceleration, 0.05f);
        EXPECT_NEAR(c.expectedSpeedX, body->GetLinearVelocity().x, 0.05f);
    }
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(ShipWorldTest, TheAIsDirectionIsScaledPerAxisAndTheForceApplied)
{
    Airship* ship = MakeFreeShip({"##"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    b2Body* body = BodyOf(ship);
    ConnectedComponentCluster* cluster = ship->GetCluster();
    const float leftOver = std::fabs(ship->GetMassSum() * -70.0f) - ship->GetBuoyancySum();
    // Carried by its balloon; a propeller delivers 50 to the right, one of axis (0, 0)
    // counts nowhere.
    cluster->AddPlaceable(
        MakePart<StandInPropulsion>("Part.lua", Vector2(0, 1), 1.0f, 0.0f, leftOver, 0.0f, ShipComponent_Balloon));
    // The propeller is given a force of 80 but delivers 50, so the checks can tell which of the
    // two numbers the network uses: 80 for the available force and the total thrust, 50 for the
    // push on the body.
    StandInPropulsion* propeller = MakePart<StandInPropulsion>("Part.lua", Vector2(1, 0), 80.0f, 0.0f, 0.0f, 50.0f);
    // With its large numbers this part would be noticed at once: if it counted, the available
    // force would read 1080 instead of 80.
    StandInPropulsion* dead = MakePart<StandInPropulsion>("Part.lua", Vector2(0, 0), 1000.0f, 0.0f, 0.0f, 1000.0f);
    cluster->AddPlaceable(propeller);
    cluster->AddPlaceable(dead);
    cluster->SetAIControlled(true);
    cluster->SetAIMoveDirection(Vector3(50.0f, 0.0f, 0.0f));

    Frames(1);
    const float before = body->GetLinearVelocity().x;
    Frames(1);
    // The force on the body is 50, not 80 and not 50 times 50: dividing the direction by the
    // delivered thrust keeps it from being multiplied in twice.
    EXPECT_NEAR(50.0f / body->GetMass(), (body->GetLinearVelocity().x - before) / Dt, 0.05f);
    EXPECT_FLOAT_EQ(80.0f, cluster->GetHorizontalAvailableForce());
    // The balloon needs no power: its whole force is available.
    EXPECT_FLOAT_EQ(1.0f, cluster->GetVerticalAvailableForce());
    // The parts were asked for thrust along the AI's direction.
    EXPECT_FLOAT_EQ(50.0f, propeller->lastControl.x);
    EXPECT_FLOAT_EQ(80.0f, cluster->GetTotalThrust().x);
    EXPECT_FLOAT_EQ(1.0f, cluster->GetTotalThrust().y);
}

TEST_F(ShipWorldTest, AnAnchoredShipKeepsStillWhilePowerAndThrustStillRun)
{
    Airship* ship = MakeFreeShip({"##"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ship->SetAnchored(true);
    ConnectedComponentCluster* cluster = ship->GetCluster();
    // The propeller has a force of 10 and requires 4. The engine below makes 2, half of that, so
    // half its force is available: 10 * 0.5 = 5.
    StandInPropulsion* propeller = MakePart<StandInPropulsion>("Part.lua", Vector2(1, 0), 10.0f, 4.0f, 0.0f, 5.0f);
    cluster->AddPlaceable(propeller);
    cluster->AddPlaceable(MakeEngine(2.0f));
    const Vector3 start = ship->GetPosition();
    Frames(10);
    // The ship has no balloon and would sink if it were free, so an unchanged height shows that
    // the anchor holds back its weight as well as the propeller.
    EXPECT_FLOAT_EQ(start.x, ship->GetPosition().x);
    EXPECT_FLOAT_EQ(start.y, ship->GetPosition().y);
    EXPECT_FLOAT_EQ(2.0f, propeller->GetPowerReceived());
    // One thrust update per frame shows that the anchor stops the movement only, not the network's
    // own work.
    EXPECT_EQ(10, propeller->thrustUpdates);
    EXPECT_FLOAT_EQ(5.0f, cluster->GetHorizontalAvailableForce());
}

TEST_F(ShipWorldTest, APilotThatLeftTheWorldCountsAsNone)
{
    Airship* ship = MakeFreeShip({"##"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ConnectedComponentCluster* cluster = ship->GetCluster();
    StandInConsumer* gun = MakePart<StandInConsumer>("Part.lua", 1.0f, ShipComponent_Artillery);
    cluster->AddPlaceable(gun);
    Character* pilot = SpawnCharacter(Vector3(-20.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, pilot);
    cluster->SetController(pilot);
    EXPECT_EQ(pilot, cluster->GetPilot());
    EXPECT_EQ(pilot, cluster->GetShipController()->GetPilot());
    // What the ship's guns fire belongs to the pilot.
    EXPECT_EQ(pilot, gun->GetResponsibleObject());

    gameWorld->DestroyObject(pilot);
    Frames(2);
    // The network, its ship controller and the gun each reach the pilot in their own way, and all
    // three must answer null instead of handing out a pointer to a destroyed character.
    EXPECT_EQ(nullptr, cluster->GetPilot());
    EXPECT_EQ(nullptr, cluster->GetShipController()->GetPilot());
    EXPECT_EQ(nullptr, gun->GetResponsibleObject());
    // Releasing touches nobody.
    cluster->ReleaseController();
    Frames(1);
    EXPECT_EQ(nullptr, cluster->GetPilot());
}

TEST_F(ShipWorldTest, AHostilePilotHandsTheFlyingToTheAIUntilTheControlsAreReleased)
{
    Airship* ship = MakeFreeShip({"##"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ConnectedComponentCluster* cluster = ship->GetCluster();
    Character* friendly = SpawnCharacter(Vector3(-20.0f, 0.0f, 0.0f));
    Character* hostile = SpawnCharacter(Vector3(-30.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, hostile);
    // The relation is set before the character takes the controls, because taking them is what
    // hands the ship to the AI; the friendly character, left as it was spawned, does not trigger
    // it.
    hostile->GetFaction().SetRelation(static_cast<int32_t>(FactionType::Player), RelationHostile);

    cluster->SetController(friendly);
    EXPECT_FALSE(cluster->IsAIControlled());
    EXPECT_EQ(nullptr, ship->GetEnemyShipAI());

    // The controls are taken over without a release in between, so SetController itself has to let
    // the first pilot go.
    cluster->SetController(hostile);
    EXPECT_TRUE(cluster->IsAIControlled());
    ASSERT_NE(nullptr, ship->GetEnemyShipAI());
    // The first pilot was let go of and falls.
    EXPECT_EQ(CharacterState_Jumping, friendly->GetMovementState());
    // The AI holds the ship: its direction is zero.
    cluster->SetAIMoveDirection(Vector3(1.0f, 1.0f, 0.0f));
    Frames(1);
    EXPECT_EQ(0.0f, cluster->GetMoveDirection().x);
    EXPECT_EQ(0.0f, cluster->GetMoveDirection().y);

    cluster->ReleaseController();
    EXPECT_FALSE(cluster->IsAIControlled());
    EXPECT_EQ(nullptr, ship->GetEnemyShipAI());
    EXPECT_EQ(nullptr, cluster->GetPilot());

    // Without a pilot, releasing still drops the AI.
    cluster->SetAIControlled(true);
    cluster->ReleaseController();
    EXPECT_FALSE(cluster->IsAIControlled());
}

TEST_F(ShipWorldTest, AShipsPlaceablesJoinItsNetworkAndLeaveItWithTheGrid)
{
    Airship* ship = MakeFreeShip({"##", "##"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    EngineShipComponent* engine = MakeEngine(3.0f);
    // The engine joins through the grid here, while the tests above add parts to the network
    // directly. AddPlaceable and RemovePlaceable of the ship must therefore keep the link and the
    // component list in step by themselves.
    ASSERT_NE(BlockGridObject::NoPlaceableSlot, ship->AddPlaceable(engine, -1));
    EXPECT_EQ(ship->GetCluster(), engine->GetCluster());
    EXPECT_TRUE(ship->GetCluster()->ContainsComponent(engine));
    ship->RemovePlaceable(engine);
    EXPECT_EQ(nullptr, engine->GetCluster());
    EXPECT_FALSE(ship->GetCluster()->ContainsComponent(engine));
}

TEST_F(ShipWorldTest, AShipsNetworkRunsInItsUpdateOnlyWhileTheWorldRuns)
{
    Airship* ship = MakeFreeShip({"##"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    StandInPropulsion* propeller = MakePart<StandInPropulsion>("Part.lua", Vector2(1, 0), 1.0f, 0.0f, 0.0f, 0.0f);
    ship->GetCluster()->AddPlaceable(propeller);
    gameWorld->SetPaused(true);
    Frames(3);
    EXPECT_EQ(0, propeller->thrustUpdates);
    gameWorld->SetPaused(false);
    Frames(3);
    // Exactly 3 also shows that the frames spent paused are not made up for afterwards.
    EXPECT_EQ(3, propeller->thrustUpdates);
}

TEST_F(ShipWorldTest, UsingTheControlPanelTakesTheShipsControlsAndLettingGoHandsThemBack)
{
    // The type has to be known before Panel.lua is loaded, because the file names its class by
    // this string.
    RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "ShipControlPanel",
                      &CreateBlueprint<GameObject, ControlPanelShipComponent>);
    WriteText("Panel.lua", "objectType = \"ShipControlPanel\"\n" + ShipStandIns::PartFile("Panel") +
                               "anchorPosition = {0, 0, 0}\nbaseAnimationPath = \"\"\nsegmentAnimationPath = \"\"\n");
    Airship* ship = MakeFreeShip({"...", "###"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ControlPanelShipComponent* panel =
        gameWorld->CreateObjectOfType<ControlPanelShipComponent>(WidePath("Panel.lua"), nullptr, 0.0f);
    ASSERT_NE(nullptr, panel) << ReadErrorLog();
    // The panel goes into the empty middle cell above the deck, and placing it on the grid is
    // enough to link it to the ship's network, which it needs to hand over the controls.
    panel->PlaceOnGrid(IntVector2(1, 1), Vector2(0.0f, 1.0f), ship, -0.5f, false);
    ASSERT_EQ(ship->GetCluster(), panel->GetCluster());
    TestPilot* pilot = SpawnPilot(CellTop(ship, 1, 0));
    ASSERT_NE(nullptr, pilot);

    // Using the panel changes three things that have to agree: the character's movement state, the
    // pilot of the network and the ship the pilot controls. Stopping must undo all three, or a
    // character could walk off while still steering.
    panel->StartInteraction(pilot);
    EXPECT_EQ(CharacterState_AtControlPanel, pilot->GetMovementState());
    EXPECT_EQ(pilot, ship->GetCluster()->GetPilot());
    EXPECT_EQ(ship, pilot->GetControlledAirship());

    panel->StopInteraction();
    EXPECT_EQ(nullptr, ship->GetCluster()->GetPilot());
    EXPECT_NE(CharacterState_AtControlPanel, pilot->GetMovementState());
    EXPECT_EQ(nullptr, pilot->GetControlledAirship());
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}
