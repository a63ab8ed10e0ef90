// The wait of a ship the docks put at their spawn point: held anchored while it cannot
// fly and free while it can, released by the first steering key when it can fly, and
// otherwise asking the unanchor question, with at least a second between questions, and
// released by its "yes".

#include "ShipWorldFixture.h"

#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/InputButtonCondition.h"
#include "Engine/Input/InputButtonState.h"
#include "Engine/Input/InputEvent.h"
#include "Engine/Input/InputSystem.h"
#include "Game/Controllers/ShipController.h"
#include "Game/GameObject/Ship/AirshipDockLink.h"

#include <box2d/b2_body.h>

#include <cmath>

namespace
{
// The right movement key, held or not.
class SteeringKey
{
public:
    SteeringKey()
    {
        state = ENGINE_NEW InputButtonState(0, ShipController::ActionMoveRight);
        EXPECT_NE(nullptr, state);
        InputButtonCondition* condition =
            state ? ENGINE_NEW InputButtonCondition(state, 0.5f, InputCondition_Current, InputComparison_Greater)
                  : nullptr;
        InputEvent* event = ENGINE_NEW InputEvent(ShipController::ActionMoveRight);
        EXPECT_NE(nullptr, condition);
        EXPECT_NE(nullptr, event);
        if (condition && event)
            event->AddCondition(InputEvent::Primary, condition);
        if (condition)
            condition->RemoveReference();
        if (event)
        {
            system.RegisterEvent(event);
            event->RemoveReference();
        }
        ShipController::SetInput(&system);
    }
    ~SteeringKey()
    {
        ShipController::SetInput(nullptr);
        system.ClearEvents();
        if (state)
            state->RemoveReference();
    }
    void Hold(bool held)
    {
        if (state)
            state->SetMagnitude(held ? 1.0f : 0.0f);
    }

    InputSystem system;

private:
    InputButtonState* state = nullptr;
};

// The question as the flow would show it: asking shows it, unanswered.
class StandInDockLink : public AirshipDockLink
{
public:
    StandInDockLink() { AirshipDockLink::Register(this); }
    ~StandInDockLink() override { AirshipDockLink::Register(nullptr); }

    bool IsUnanchorQuestionShowing(int32_t& answerOut) override
    {
        if (showing)
            answerOut = answer;
        return showing;
    }
    void AskUnanchorQuestion() override
    {
        ++asked;
        showing = true;
        answer = 0;
    }

    bool showing = false;
    int32_t answer = 0;
    int asked = 0;
};
} // namespace

class AirshipDockWaitTest : public ShipWorldTest
{
protected:
    // A free ship at the dock, flying or not, with the pilot at its controls.
    Airship* MakeDockedShip(bool canFly)
    {
        Airship* ship = MakeFreeShip({"mm"}, Vector3(0.0f, 20.0f, 0.0f));
        if (!ship || !ship->GetCluster())
            return nullptr;
        if (canFly)
        {
            const float weight = std::fabs(ship->GetMassSum() * ConnectedComponentCluster::GravityFactor);
            ship->GetCluster()->AddPlaceable(
                MakePart<StandInPropulsion>("Part.lua", Vector2(0, 1), 2.0f * weight, 0.0f, 0.0f, 0.0f));
            ship->GetCluster()->AddPlaceable(
                MakePart<StandInPropulsion>("Part.lua", Vector2(1, 0), 100.0f, 0.0f, 0.0f, 0.0f));
        }
        pilot = SpawnPilot(Vector3(-20.0f, 0.0f, 0.0f));
        if (!pilot)
            return nullptr;
        ship->GetCluster()->SetController(pilot);
        ship->GetDockWait().SetWaiting(true);
        ship->GetDockWait().SetUnanchorPromptDelay(0.0f);
        Frames(1); // the network knows its thrust
        return ship;
    }
    static bool IsStatic(const Airship* ship)
    {
        return BodyOf(ship) && BodyOf(ship)->GetType() == b2_staticBody;
    }

    TestPilot* pilot = nullptr;
};

TEST_F(AirshipDockWaitTest, AShipThatCannotFlyIsHeldAndAsksBeforeItIsReleased)
{
    StandInDockLink link;
    SteeringKey key;
    Airship* ship = MakeDockedShip(false);
    ASSERT_NE(nullptr, ship);
    ASSERT_FALSE(ship->CanFly());
    Frames(2);
    EXPECT_TRUE(ship->IsAnchored());
    EXPECT_TRUE(IsStatic(ship));
    EXPECT_EQ(0, link.asked);

    // The first steering key asks.
    key.Hold(true);
    Frames(2);
    EXPECT_EQ(1, link.asked);
    EXPECT_TRUE(ship->GetDockWait().IsWaiting());

    // While it shows, nothing else happens, however long the key is held.
    Frames(90);
    EXPECT_EQ(1, link.asked);
    EXPECT_TRUE(ship->IsAnchored());
    EXPECT_FLOAT_EQ(AirshipDockWait::UnanchorPromptInterval, ship->GetDockWait().GetUnanchorPromptDelay());

    // "No": the ship stays, and the next question waits a second.
    link.answer = 3;
    Frames(1);
    link.showing = false;
    const bool askedAgainEarly = FramesUntil(50, [&] { return link.asked > 1; });
    EXPECT_FALSE(askedAgainEarly);
    EXPECT_TRUE(FramesUntil(20, [&] { return link.asked > 1; }));
    EXPECT_TRUE(ship->GetDockWait().IsWaiting());
    EXPECT_TRUE(ship->IsAnchored());

    // "Yes": released.
    link.answer = AirshipDockLink::AnswerYes;
    key.Hold(false);
    Frames(1);
    EXPECT_FALSE(ship->GetDockWait().IsWaiting());
    EXPECT_FALSE(ship->IsAnchored());
    EXPECT_FALSE(IsStatic(ship));
    // Out of the wait, the ship is never anchored again by it.
    link.showing = false;
    Frames(2);
    EXPECT_FALSE(ship->IsAnchored());
    EXPECT_EQ(2, link.asked);
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(AirshipDockWaitTest, AShipThatCanFlyHangsFreeAndLeavesOnTheFirstSteeringKey)
{
    StandInDockLink link;
    SteeringKey key;
    Airship* ship = MakeDockedShip(true);
    ASSERT_NE(nullptr, ship);
    ASSERT_TRUE(ship->CanFly());
    Frames(2);
    EXPECT_FALSE(ship->IsAnchored());
    EXPECT_TRUE(ship->GetDockWait().IsWaiting());

    key.Hold(true);
    Frames(2);
    EXPECT_FALSE(ship->GetDockWait().IsWaiting());
    EXPECT_FALSE(ship->IsAnchored());
    EXPECT_EQ(0, link.asked);
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(AirshipDockWaitTest, NothingHappensWhileTheWorldIsPausedOrWithoutAFlowToAsk)
{
    SteeringKey key;
    Airship* ship = MakeDockedShip(false);
    ASSERT_NE(nullptr, ship);
    {
        StandInDockLink link;
        gameWorld->SetPaused(true);
        ship->SetAnchored(false);
        key.Hold(true);
        Frames(3);
        EXPECT_FALSE(ship->IsAnchored());
        EXPECT_EQ(0, link.asked);
        gameWorld->SetPaused(false);
    }
    // No flow registered: held, never released.
    Frames(30);
    EXPECT_TRUE(ship->IsAnchored());
    EXPECT_TRUE(ship->GetDockWait().IsWaiting());
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}
