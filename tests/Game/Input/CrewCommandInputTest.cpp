// The player's orders to the crew from a ship's control panel: a click selects a friendly
// crew member, the next click gives it an order (operate the clicked placeable, or move to
// the aim point), the secondary click or leaving the station lets it go.

#include "../GameObject/Ship/ShipWorldFixture.h"
#include "ScriptedInput.h"

#include "Core/WideFormat.h"
#include "Game/GameObject/Character/CrewCharacter.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/Input/UserCharacterController.h"

#include <string>

class CrewCommandInputTest : public ShipWorldTest
{
protected:
    void SetUp() override
    {
        ShipWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        WriteText("Indicator.lua", "sprite = { width = 0.5, height = 0.5 }\n");
        const std::string keys = "informationIndicator = \"" + Path("Indicator.lua") + "\"\nshipOwnerName = \"Player\"\n";
        WriteText("Crew.lua", CharacterWorld::CharacterFile(keys, "CrewCharacter"));
        WriteText("Raider.lua", CharacterWorld::CharacterFile(keys + "faction = \"Cultist\"\n", "CrewCharacter"));
        ship = MakeFreeShip({"..........", "..........", "..........", "##########"}, Vector3(0.0f, 20.0f, 0.0f));
        ASSERT_NE(nullptr, ship);
        panel = gameWorld->CreateObjectOfType<ControlPanelShipComponent>(
            NarrowToWide("../Data/Objects/Placeable/Ships/ShipControlPanel.lua"), nullptr, 0.0f);
        ASSERT_NE(nullptr, panel) << ReadErrorLog();
        panel->PlaceOnGrid(IntVector2(2, 0), Vector2(0.0f, 1.0f), ship, -0.5f, false);
        pilot = SpawnPilot(CellTop(ship, 0, 0));
        deckhand = dynamic_cast<CrewCharacter*>(SpawnCharacter(CellTop(ship, 6, 0), "Crew.lua"));
        lookout = dynamic_cast<CrewCharacter*>(SpawnCharacter(CellTop(ship, 8, 0), "Crew.lua"));
        raider = dynamic_cast<CrewCharacter*>(SpawnCharacter(CellTop(ship, 9, 0), "Raider.lua"));
        ASSERT_TRUE(pilot && deckhand && lookout && raider);
        controller = ENGINE_NEW UserCharacterController();
        ASSERT_NE(nullptr, controller);
        controller->SetInput(&input);
        pilot->SetController(controller);
        panel->StartInteraction(pilot);
        ASSERT_EQ(CharacterState_AtControlPanel, pilot->GetMovementState());
        ClearErrorLog();
    }

    // One frame at the station with the action held and the object under the cursor.
    void Click(GameObject* picked, int32_t action = GameAction_PrimaryPressed)
    {
        input.ReleaseAll();
        input.Hold(action, true);
        if (controller->GetSelectedCrew())
            controller->UpdateCrewCommandInput(picked);
        else
            controller->UpdateStationInput(picked);
    }

    ScriptedInput input;
    Airship* ship = nullptr;
    ControlPanelShipComponent* panel = nullptr;
    TestPilot* pilot = nullptr;
    CrewCharacter* deckhand = nullptr;
    CrewCharacter* lookout = nullptr;
    CrewCharacter* raider = nullptr;
    UserCharacterController* controller = nullptr; // the pilot's
};

// Who a click at the station selects: a friendly member, or the friendly member serving a
// clicked placeable; never a member of a hostile side.
TEST_F(CrewCommandInputTest, AClickSelectsAFriendlyCrewMember)
{
    Click(raider);
    EXPECT_EQ(nullptr, controller->GetSelectedCrew());
    EXPECT_FALSE(raider->IsSelected());

    Click(deckhand);
    EXPECT_EQ(deckhand, controller->GetSelectedCrew());
    EXPECT_TRUE(deckhand->IsSelected());
    EXPECT_TRUE(deckhand->GetOrder().IsEmpty()) << "selecting gives no order";

    // A second click on another friendly member moves the selection.
    Click(lookout);
    EXPECT_EQ(lookout, controller->GetSelectedCrew());
    EXPECT_FALSE(deckhand->IsSelected());
    EXPECT_TRUE(lookout->IsSelected());
    EXPECT_TRUE(lookout->GetOrder().IsEmpty());

    // The secondary click lets it go.
    Click(nullptr, GameAction_SecondaryPressed);
    EXPECT_EQ(nullptr, controller->GetSelectedCrew());
    EXPECT_FALSE(lookout->IsSelected());

    // The panel's user is the pilot, no crew member: the click is spent and selects nobody.
    Click(panel);
    EXPECT_EQ(nullptr, controller->GetSelectedCrew());
    EXPECT_TRUE(controller->IsStationInputConsumed());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// With a member selected, a click on a placeable orders it to operate that placeable, one
// on nothing to move to the aim point; both are the player's orders, not started yet.
TEST_F(CrewCommandInputTest, TheNextClickGivesTheSelectedMemberItsOrder)
{
    Click(deckhand);
    ASSERT_EQ(deckhand, controller->GetSelectedCrew());
    deckhand->SetOrderStarted(true);
    Click(panel);
    EXPECT_EQ(CrewOrderKind_OperatePlaceable, deckhand->GetOrder().kind);
    EXPECT_TRUE(deckhand->GetOrder().playerIssued);
    EXPECT_EQ(panel, deckhand->GetOrder().placeable.placeable);
    EXPECT_EQ(ship->GetId(), deckhand->GetOrder().placeable.gridId);
    EXPECT_EQ(panel->GetBlockgridIndex(), deckhand->GetOrder().placeable.index);
    EXPECT_FALSE(deckhand->IsOrderStarted());
    EXPECT_EQ(deckhand, controller->GetSelectedCrew()) << "the member stays selected";

    deckhand->SetOrderStarted(true);
    Click(nullptr);
    EXPECT_EQ(CrewOrderKind_MoveTo, deckhand->GetOrder().kind);
    EXPECT_TRUE(deckhand->GetOrder().playerIssued);
    EXPECT_TRUE(deckhand->GetOrder().placeable.IsEmpty());
    EXPECT_EQ(InvalidGameObjectId, deckhand->GetOrder().targetId);
    const Vector3 aim = controller->GetAimTarget();
    EXPECT_EQ(aim.x, deckhand->GetOrder().position.x);
    EXPECT_EQ(aim.y, deckhand->GetOrder().position.y);
    EXPECT_FALSE(deckhand->IsOrderStarted());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// The ship's weapons fire while the primary action is held and the station's click is not
// spent. A click that selects a member, gives an order or lets the member go is spent: the
// guns, which aim at the cursor, do not fire on the player's own crew or where they are
// sent. The next click on nothing, with nobody selected, fires again.
TEST_F(CrewCommandInputTest, ClicksThatSelectOrCommandTheCrewFireNoWeapon)
{
    Click(nullptr);
    EXPECT_FALSE(controller->IsStationInputConsumed()) << "a click on nothing fires";
    const struct
    {
        GameObject* picked;
        int32_t action;
        const char* what;
    } clicks[] = {
        {deckhand, GameAction_PrimaryPressed, "selecting the deckhand"},
        {panel, GameAction_PrimaryPressed, "the order to operate the panel"},
        {nullptr, GameAction_PrimaryPressed, "the order to move to the aim point"},
        {nullptr, GameAction_SecondaryPressed, "letting the member go"},
    };
    for (const auto& click : clicks)
    {
        Click(click.picked, click.action);
        EXPECT_TRUE(controller->IsStationInputConsumed()) << click.what;
    }
    EXPECT_EQ(nullptr, controller->GetSelectedCrew());
    EXPECT_EQ(CrewOrderKind_MoveTo, deckhand->GetOrder().kind);

    Click(nullptr);
    EXPECT_FALSE(controller->IsStationInputConsumed()) << "with nobody selected a click on nothing fires again";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Leaving the station drops the selection (the interaction key is no way off while a
// member is selected); a selected member that leaves the world is dropped without being
// touched.
TEST_F(CrewCommandInputTest, TheSelectionEndsWithTheStationOrTheMember)
{
    Click(deckhand);
    ASSERT_EQ(deckhand, controller->GetSelectedCrew());
    // While a member is selected the station's keys are its orders: the interaction key
    // does not step off.
    input.ReleaseAll();
    input.Hold(GameAction_Interact, true);
    controller->Update(Dt);
    EXPECT_EQ(CharacterState_AtControlPanel, pilot->GetMovementState());
    EXPECT_EQ(deckhand, controller->GetSelectedCrew());
    // Off the station by any other way, the next update lets the member go.
    pilot->EnterFallingState();
    input.ReleaseAll();
    controller->Update(Dt);
    EXPECT_NE(CharacterState_AtControlPanel, pilot->GetMovementState());
    EXPECT_EQ(nullptr, controller->GetSelectedCrew());
    EXPECT_FALSE(deckhand->IsSelected());

    panel->StartInteraction(pilot);
    ASSERT_EQ(CharacterState_AtControlPanel, pilot->GetMovementState());
    Click(lookout);
    ASSERT_EQ(lookout, controller->GetSelectedCrew());
    gameWorld->DestroyObject(lookout);
    Frames(1);
    EXPECT_EQ(nullptr, controller->GetSelectedCrew());
    Click(nullptr);
    controller->DeselectCrew();
    EXPECT_EQ(nullptr, controller->GetSelectedCrew());
}

// A member ordered to a placeable that leaves the ship is let go of that order; a member
// ordered elsewhere keeps its order.
TEST_F(CrewCommandInputTest, AStationTakenOffTheShipReleasesItsCrew)
{
    deckhand->AssignToShip(ship);
    lookout->AssignToShip(ship);
    Click(deckhand);
    Click(panel);
    ASSERT_EQ(CrewOrderKind_OperatePlaceable, deckhand->GetOrder().kind);
    Click(nullptr, GameAction_SecondaryPressed);
    Click(lookout);
    Click(nullptr);
    ASSERT_EQ(CrewOrderKind_MoveTo, lookout->GetOrder().kind);

    pilot->EnterFallingState();
    panel->RemoveFromGrid();
    EXPECT_TRUE(deckhand->GetOrder().IsEmpty());
    EXPECT_EQ(CrewOrderKind_MoveTo, lookout->GetOrder().kind);
    EXPECT_EQ(ship, deckhand->GetShip()) << "still of the crew";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    // Off the grid, the panel is nobody's but the test's.
    GameWorld::DiscardObject(panel);
    panel = nullptr;
}
