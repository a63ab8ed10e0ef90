// The ship controllers: the hover assist and the player's steering of a real ship, the
// drift of an unpiloted one, frames without time, and the faked flight of a scripted scene.

#include "../GameObject/Ship/ShipWorldFixture.h"

#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/InputButtonCondition.h"
#include "Engine/Input/InputButtonState.h"
#include "Engine/Input/InputEvent.h"
#include "Engine/Input/InputSystem.h"
#include "Game/Controllers/FakeMovementShipController.h"
#include "Game/Controllers/PlayerShipController.h"
#include "Game/World/AreaTransitionRequest.h"

#include <box2d/b2_body.h>
#include <box2d/b2_world.h>

#include <cmath>
#include <map>
#include <vector>

namespace
{
// The movement actions, held or not as a test says.
class FakeActions
{
public:
    FakeActions()
    {
        for (int32_t id : {ShipController::ActionMoveUp, ShipController::ActionMoveDown, ShipController::ActionMoveLeft,
                           ShipController::ActionMoveRight})
            Add(id);
        ShipController::SetInput(&system);
    }
    ~FakeActions()
    {
        ShipController::SetInput(nullptr);
        system.ClearEvents();
        for (auto& entry : states)
            entry.second->RemoveReference();
    }
    void Hold(const std::vector<int32_t>& ids)
    {
        for (auto& entry : states)
            entry.second->SetMagnitude(0.0f);
        for (int32_t id : ids)
            states[id]->SetMagnitude(1.0f);
    }

    InputSystem system;

private:
    void Add(int32_t id)
    {
        InputButtonState* state = ENGINE_NEW InputButtonState(0, id);
        ASSERT_NE(nullptr, state);
        states[id] = state;
        InputButtonCondition* condition =
            ENGINE_NEW InputButtonCondition(state, 0.5f, InputCondition_Current, InputComparison_Greater);
        InputEvent* event = ENGINE_NEW InputEvent(id);
        ASSERT_NE(nullptr, condition);
        ASSERT_NE(nullptr, event);
        event->AddCondition(InputEvent::Primary, condition);
        condition->RemoveReference();
        system.RegisterEvent(event);
        event->RemoveReference();
    }

    std::map<int32_t, InputButtonState*> states;
};

// A part whose thrust follows the steering on its axis, as a rocket's does: its force times
// the input's size.
class FollowingThruster : public StandInPropulsion
{
public:
    FollowingThruster(ScriptTableAccessor& table, const Vector2& axis, float maxForce)
        : StandInPropulsion(table, axis, maxForce, 0.0f, 0.0f, 0.0f)
    {
    }
    float UpdateThrust(float dt, const Vector2& control) override
    {
        StandInPropulsion::UpdateThrust(dt, control);
        return std::fabs(GetMaxForce() * (GetAxis().x != 0.0f ? control.x : control.y));
    }
};

PlayerShipController* ControllerOf(const Airship* ship)
{
    return dynamic_cast<PlayerShipController*>(ship->GetCluster()->GetShipController());
}
} // namespace

class ShipControllerTest : public ShipWorldTest
{
protected:
    // A ship with thrust on both axes: propellers of 1000 to the side and up.
    Airship* MakeThrustingShip(const Vector3& corner, const Vector2& velocity)
    {
        Airship* ship = MakeShip({"##"}, corner);
        if (!ship)
            return nullptr;
        ship->GetCluster()->AddPlaceable(
            MakePart<StandInPropulsion>("Part.lua", Vector2(1, 0), 1000.0f, 0.0f, 0.0f, 0.0f));
        ship->GetCluster()->AddPlaceable(
            MakePart<StandInPropulsion>("Part.lua", Vector2(0, 1), 1000.0f, 0.0f, 0.0f, 0.0f));
        BodyOf(ship)->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
        return ship;
    }

    // A thrusting ship at rest that nobody steers, after a frame in which it takes the place
    // it holds (hold), with the drift phases at which the drift first points back down and
    // left. Null when the ship or its controller could not be made.
    Airship* MakeHoldingShip(Vector3& hold)
    {
        hold = Vector3(0.0f, 0.0f, 0.0f);
        Airship* ship = MakeThrustingShip(Vector3(0.0f, 20.0f, 0.0f), Vector2(0.0f, 0.0f));
        PlayerShipController* controller = ship ? ControllerOf(ship) : nullptr;
        if (!controller)
            return nullptr;
        controller->SetDriftPhase(Vector2(-1.0f, -1.0f));
        Frames(1); // holds here
        hold = controller->GetHoldPosition();
        return ship;
    }
};

TEST_F(ShipControllerTest, AShipWithoutThrustAsksForFullUpwardThrust)
{
    Airship* ship = MakeShip({"##"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    Frames(1);
    PlayerShipController* controller = ControllerOf(ship);
    ASSERT_NE(nullptr, controller);
    EXPECT_EQ(0.0f, controller->GetNeutralDirection().x);
    EXPECT_EQ(1.0f, controller->GetNeutralDirection().y);
}

// The hover assist of a ship nobody steers stops it within a frame: its demand is divided
// by the force of the parts that push (a balloon only lifts), and the thrust they deliver,
// which already follows the steering, is applied as it is.
TEST_F(ShipControllerTest, TheHoverAssistStopsAShipInAFrame)
{
    Airship* ship = MakeFreeShip({"##"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    ConnectedComponentCluster* cluster = ship->GetCluster();
    const float leftOver = std::fabs(ship->GetMassSum() * -70.0f) - ship->GetBuoyancySum();
    cluster->AddPlaceable(
        MakePart<StandInPropulsion>("Part.lua", Vector2(0, 1), 1000.0f, 0.0f, leftOver, 0.0f, ShipComponent_Balloon));
    cluster->AddPlaceable(MakePart<FollowingThruster>("Part.lua", Vector2(1, 0), 1000.0f));
    cluster->AddPlaceable(MakePart<FollowingThruster>("Part.lua", Vector2(0, 1), 1000.0f));
    b2Body* body = BodyOf(ship);
    ASSERT_NE(nullptr, body);
    const float mass = ship->GetMassSum();
    ASSERT_LT(2.0f * mass / Dt, 1000.0f) << "the brake must fit the thrust";
    // A first update, at rest, learns what the parts can deliver.
    cluster->Update(Dt);
    body->GetWorld()->ClearForces();

    body->SetLinearVelocity(b2Vec2(2.0f, -1.5f));
    cluster->Update(Dt);
    PlayerShipController* controller = ControllerOf(ship);
    EXPECT_FLOAT_EQ(1000.0f, cluster->GetVerticalPushingForce());
    EXPECT_NEAR(-2.0f / Dt * mass / 1000.0f, controller->GetNeutralDirection().x, 1e-4f);
    EXPECT_NEAR(1.5f / Dt * mass / 1000.0f, controller->GetNeutralDirection().y, 1e-4f);
    body->GetWorld()->Step(Dt, 8, 3);
    EXPECT_NEAR(0.0f, body->GetLinearVelocity().x, 0.02f);
    EXPECT_NEAR(0.0f, body->GetLinearVelocity().y, 0.02f);
}

// A part that pushes harder than the hover assist asks (a propeller that has not spun down
// yet from a hard push) pushes only what is asked, so the brake still stops the ship in a
// frame instead of throwing it back the other way; a weak part pushes what it delivers. The
// push goes the way the steering asks.
TEST_F(ShipControllerTest, APartPushesWhatTheHoverAssistAsksAndNoMore)
{
    struct Case
    {
        const char* what;
        float delivered; // the sideways part's thrust, whatever the steering
        bool stops;      // else it slows by what the part delivers
    };
    const Case cases[] = {
        {"a part still pushing with its whole force", 1000.0f, true},
        {"a weak part", 30.0f, false},
    };
    float x = 0.0f;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Airship* ship = MakeFreeShip({"##"}, Vector3(x, 20.0f, 0.0f));
        x += 20.0f;
        ASSERT_NE(nullptr, ship);
        ConnectedComponentCluster* cluster = ship->GetCluster();
        const float leftOver = std::fabs(ship->GetMassSum() * -70.0f) - ship->GetBuoyancySum();
        cluster->AddPlaceable(MakePart<StandInPropulsion>("Part.lua", Vector2(0, 1), 1000.0f, 0.0f, leftOver, 0.0f,
                                                          ShipComponent_Balloon));
        StandInPropulsion* sideways =
            MakePart<StandInPropulsion>("Part.lua", Vector2(1, 0), 1000.0f, 0.0f, 0.0f, c.delivered);
        cluster->AddPlaceable(sideways);
        cluster->AddPlaceable(MakePart<FollowingThruster>("Part.lua", Vector2(0, 1), 1000.0f));
        b2Body* body = BodyOf(ship);
        ASSERT_NE(nullptr, body);
        const float mass = ship->GetMassSum();
        cluster->Update(Dt);
        body->GetWorld()->ClearForces();

        body->SetLinearVelocity(b2Vec2(2.0f, 0.0f));
        cluster->Update(Dt);
        const float asked = 2.0f / Dt * mass;
        ASSERT_LT(asked, 1000.0f);
        EXPECT_NEAR(-asked / 1000.0f, sideways->lastControl.x, 1e-4f);
        body->GetWorld()->Step(Dt, 8, 3);
        if (c.stops)
            EXPECT_NEAR(0.0f, body->GetLinearVelocity().x, 0.02f);
        else
            EXPECT_NEAR(2.0f - c.delivered / body->GetMass() * Dt, body->GetLinearVelocity().x, 0.02f);
        EXPECT_NEAR(0.0f, body->GetLinearVelocity().y, 0.02f);
        body->GetWorld()->ClearForces();
    }
}

TEST_F(ShipControllerTest, AFrameWithoutTimeKeepsTheMoveDirection)
{
    FakeActions actions;
    Airship* ship = MakeThrustingShip(Vector3(0.0f, 20.0f, 0.0f), Vector2(3.0f, -2.0f));
    ASSERT_NE(nullptr, ship);
    TestPilot* pilot = SpawnPilot(Vector3(-20.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, pilot);
    PlayerShipController* controller = ControllerOf(ship);
    struct Case
    {
        const char* what;
        bool piloted;
        std::vector<int32_t> keys;
        float dt;
    };
    const Case cases[] = {
        {"unpiloted, no time", false, {}, 0.0f},
        {"unpiloted, time backwards", false, {}, -1.0f / 60.0f},
        {"the player, no keys", true, {}, 0.0f},
        {"the player steering", true, {ShipController::ActionMoveUp}, 0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ship->GetCluster()->SetController(c.piloted ? pilot : nullptr);
        actions.Hold(c.keys);
        controller->SetMoveDirection(Vector2(0.3f, -0.2f));
        controller->Update(c.dt);
        EXPECT_EQ(0.3f, controller->GetMoveDirection().x);
        EXPECT_EQ(-0.2f, controller->GetMoveDirection().y);
        // Nothing undefined reaches the body either.
        ship->GetCluster()->Update(c.dt);
        const b2Vec2 velocity = BodyOf(ship)->GetLinearVelocity();
        EXPECT_TRUE(std::isfinite(velocity.x) && std::isfinite(velocity.y));
    }
}

TEST_F(ShipControllerTest, ThePlayerSteersFromTheHoverAssistAndLettingGoReturnsToIt)
{
    FakeActions actions;
    // Drifting left and down.
    Airship* ship = MakeThrustingShip(Vector3(0.0f, 20.0f, 0.0f), Vector2(-2.0f, -1.0f));
    ASSERT_NE(nullptr, ship);
    TestPilot* pilot = SpawnPilot(Vector3(-20.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, pilot);
    ship->GetCluster()->SetController(pilot);
    PlayerShipController* controller = ControllerOf(ship);
    Frames(1); // the network knows its thrust

    // Right against the leftward drift: counter-steering, x starts again from neutral.
    actions.Hold({ShipController::ActionMoveRight});
    ship->GetCluster()->Update(Dt);
    EXPECT_TRUE(controller->IsSteering());
    EXPECT_TRUE(controller->IsCounterSteering());
    const float steer = 1000.0f * Dt * Dt;
    EXPECT_FLOAT_EQ(steer, controller->GetSteerVelocity().x);
    EXPECT_FLOAT_EQ(controller->GetNeutralDirection().x + steer * Dt, controller->GetMoveDirection().x);
    // The axis without a key follows the hover assist.
    EXPECT_FLOAT_EQ(controller->GetNeutralDirection().y, controller->GetMoveDirection().y);
    // The pilot's air brake damps a counter-steered ship.
    EXPECT_FLOAT_EQ(pilot->GetAirBrakeDamping(), BodyOf(ship)->GetLinearDamping());

    // Keys released: the hover assist at once.
    actions.Hold({});
    ship->GetCluster()->Update(Dt);
    EXPECT_FALSE(controller->IsSteering());
    EXPECT_EQ(0.0f, controller->GetSteerVelocity().x);
    EXPECT_FLOAT_EQ(controller->GetNeutralDirection().x, controller->GetMoveDirection().x);
    EXPECT_FLOAT_EQ(controller->GetNeutralDirection().y, controller->GetMoveDirection().y);
    EXPECT_FLOAT_EQ(0.01f, BodyOf(ship)->GetLinearDamping());
}

TEST_F(ShipControllerTest, AnUnpilotedShipOnlyDriftsBackTowardsWhereItWasLeft)
{
    Vector3 hold;
    Airship* ship = MakeHoldingShip(hold);
    ASSERT_NE(nullptr, ship);
    PlayerShipController* controller = ControllerOf(ship);
    // Pushed up and to the right by an impact.
    ship->SetPosition(hold + Vector3(5.0f, 3.0f, 0.0f));
    int driftedBack = 0, droppedBack = 0;
    for (int i = 0; i < 300; ++i)
    {
        Frames(1);
        const Vector2 neutral = controller->GetNeutralDirection();
        const Vector2 move = controller->GetMoveDirection();
        ASSERT_LE(move.x, neutral.x + 1e-6f) << i;
        ASSERT_LE(move.y, neutral.y + 1e-6f) << i;
        driftedBack += move.x < neutral.x - 1e-3f ? 1 : 0;
        droppedBack += move.y < neutral.y - 1e-3f ? 1 : 0;
    }
    EXPECT_GT(driftedBack, 0);
    EXPECT_GT(droppedBack, 0);
}

// Carried into another area (or brought to a dock), the ship is put down far from where it
// was left, in other coordinates: it holds where it was put, and no drift draws it back
// across the new area towards the old place.
TEST_F(ShipControllerTest, AnUnpilotedShipPutDownElsewhereHoldsWhereItWasPut)
{
    // The drift first points back down and left, towards the old place.
    Vector3 left;
    Airship* ship = MakeHoldingShip(left);
    ASSERT_NE(nullptr, ship);
    PlayerShipController* controller = ControllerOf(ship);
    ship->SetPosition(left + Vector3(40.0f, 10.0f, 0.0f));
    ship->EndTransition(AreaTransition_Right);
    const Vector3 put = ship->GetPosition();
    EXPECT_FLOAT_EQ(put.x, controller->GetHoldPosition().x);
    EXPECT_FLOAT_EQ(put.y, controller->GetHoldPosition().y);
    for (int i = 0; i < 300; ++i)
        Frames(1);
    EXPECT_NEAR(put.x, ship->GetPosition().x, 0.5f);
    EXPECT_NEAR(put.y, ship->GetPosition().y, 0.5f);
}

TEST_F(ShipControllerTest, AFakeFlightScrollsTheWorldTheOtherWay)
{
    Airship* ship = MakeShip({"##"}, Vector3(0.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    struct Case
    {
        const char* what;
        const char* keys;
        bool fake;
        int reports;
    };
    const Case cases[] = {
        {"a fake flight", "simulateFakeMovement = true\nfakeMovementDirection = {1, 0}\n", true, 0},
        {"a real one", "simulateFakeMovement = false\n", false, 0},
        {"not a boolean", "simulateFakeMovement = 1\n", false, 1},
        {"missing", "", false, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearErrorLog();
        WriteText("Ship.lua", c.keys);
        ScriptSpace space;
        ASSERT_TRUE(space.RunFile(WidePath("Ship.lua").c_str()));
        ScriptTableAccessor table;
        table.InitFromGlobals(space);
        ConnectedComponentCluster cluster(table, ship);
        EXPECT_EQ(c.reports, ErrorLogCount("Error getting bool")) << ReadErrorLog();
        auto* fake = dynamic_cast<FakeMovementShipController*>(cluster.GetShipController());
        EXPECT_EQ(c.fake, fake != nullptr);
        if (!fake)
            continue;
        cluster.Update(Dt);
        EXPECT_FLOAT_EQ(1.0f, cluster.GetMoveDirection().x);
        EXPECT_FLOAT_EQ(0.35f, cluster.GetMoveDirection().y);
        // (200, 0.35 x 200 - 70) per second.
        EXPECT_FLOAT_EQ(200.0f * Dt, fake->GetFakeVelocity().x);
        EXPECT_NEAR(0.0f, fake->GetFakeVelocity().y, 1e-5f);
        for (int i = 0; i < 120; ++i)
            cluster.Update(Dt);
        EXPECT_FLOAT_EQ(100.0f, fake->GetFakeVelocity().x);
        EXPECT_TRUE(gameWorld->IsSceneryDriftEnabled());
        EXPECT_FLOAT_EQ(-100.0f, gameWorld->GetSceneryDrift().x);
    }
}
