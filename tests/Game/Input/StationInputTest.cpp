// The player's keys at a ship's control panel: the interaction key or jump steps off and
// hands the controls back, and the key spent there uses nothing else.

#include "../GameObject/Ship/ShipWorldFixture.h"
#include "ScriptedInput.h"

#include "Core/WideFormat.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/Input/UserCharacterController.h"

#include <string>

class StationInputTest : public ShipWorldTest
{
protected:
    void SetUp() override
    {
        ShipWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "ShipControlPanel",
                          &CreateBlueprint<GameObject, ControlPanelShipComponent>);
        ship = MakeFreeShip({"......", "......", "......", "######"}, Vector3(0.0f, 20.0f, 0.0f));
        ASSERT_NE(nullptr, ship);
        panel = gameWorld->CreateObjectOfType<ControlPanelShipComponent>(
            NarrowToWide("../Data/Objects/Placeable/Ships/ShipControlPanel.lua"), nullptr, 0.0f);
        ASSERT_NE(nullptr, panel) << ReadErrorLog();
        panel->PlaceOnGrid(IntVector2(2, 0), Vector2(0.0f, 1.0f), ship, -0.5f, false);
        pilot = SpawnPilot(CellTop(ship, 0, 0));
        ASSERT_NE(nullptr, pilot);
        controller = ENGINE_NEW UserCharacterController();
        ASSERT_NE(nullptr, controller);
        controller->SetInput(&input);
        pilot->SetController(controller);
        ClearErrorLog();
    }

    // The pilot takes the panel and a frame of the keys held runs.
    void AtThePanelPress(int32_t action)
    {
        panel->StartInteraction(pilot);
        ASSERT_EQ(CharacterState_AtControlPanel, pilot->GetMovementState());
        ASSERT_EQ(pilot, ship->GetCluster()->GetPilot());
        input.ReleaseAll();
        input.Hold(action, true);
        controller->Update(Dt);
    }

    ScriptedInput input;
    Airship* ship = nullptr;
    ControlPanelShipComponent* panel = nullptr;
    TestPilot* pilot = nullptr;
    UserCharacterController* controller = nullptr; // the pilot's
};

TEST_F(StationInputTest, TheInteractionKeyOrJumpStepsOffAndHandsTheControlsBack)
{
    for (int32_t action : {GameAction_Interact, GameAction_JumpHeld})
    {
        SCOPED_TRACE(action);
        AtThePanelPress(action);
        EXPECT_NE(CharacterState_AtControlPanel, pilot->GetMovementState());
        EXPECT_EQ(nullptr, ship->GetCluster()->GetPilot());
        EXPECT_EQ(nullptr, pilot->GetControlledAirship());
        EXPECT_TRUE(panel->CanInteract());
        EXPECT_TRUE(controller->IsStationInputConsumed());
        // Leaving is no jump.
        EXPECT_FALSE(controller->GetJumpPressed());
        EXPECT_FALSE(controller->GetJumpHeld());
        // Back on foot the spent key counts for nothing any more.
        input.ReleaseAll();
        controller->Update(Dt);
        EXPECT_FALSE(controller->IsStationInputConsumed());
    }
    EXPECT_EQ(0, ErrorLogCount("")) << ReadErrorLog();
}

TEST_F(StationInputTest, AtThePanelTheMovementKeysSteerAndAClickOnNothingIsNotSpent)
{
    AtThePanelPress(GameAction_MoveRight);
    EXPECT_EQ(CharacterState_AtControlPanel, pilot->GetMovementState());
    EXPECT_EQ(1.0f, controller->GetMoveInput().x);

    // A click with nothing under the cursor stays the held item's.
    input.Hold(GameAction_PrimaryPressed, true);
    controller->Update(Dt);
    EXPECT_FALSE(controller->IsStationInputConsumed());
    EXPECT_TRUE(controller->WantsAction1());

    // Stepping off with the button still held: the click is spent on leaving.
    input.Hold(GameAction_Interact, true);
    controller->Update(Dt);
    EXPECT_NE(CharacterState_AtControlPanel, pilot->GetMovementState());
    EXPECT_FALSE(controller->WantsAction1());
}
