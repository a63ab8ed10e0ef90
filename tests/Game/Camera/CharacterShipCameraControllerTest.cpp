// The camera of play over a world of characters: the dead zone, the lag after a teleport,
// the eased move onto a ship's controls, the look-ahead zoom and the held items' zoom.

#include "CharacterWorldFixture.h"

#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/InputButtonCondition.h"
#include "Engine/Input/InputButtonState.h"
#include "Engine/Input/InputEvent.h"
#include "Engine/Input/InputSystem.h"
#include "Game/Camera/CharacterShipCameraController.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/Input/GameInput.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/UsableItem.h"
#include "Game/World/ActiveWorld.h"
#include "Render/OrthoCamera.h"

#include <cmath>
#include <memory>

namespace
{
// An input system whose cursor action always holds and reports the position given.
class CursorInput
{
public:
    // The condition asks for a value greater than -1, so it holds for the cursor positions from 0
    // up that the tests use. The null checks allow for an allocation that fails.
    CursorInput()
    {
        state = ENGINE_NEW InputButtonState(0, 0);
        InputButtonCondition* condition =
            state ? ENGINE_NEW InputButtonCondition(state, -1.0f, InputCondition_Current, InputComparison_Greater)
                  : nullptr;
        InputEvent* event = ENGINE_NEW InputEvent(GameAction_CursorPosition);
        if (event && condition)
            event->AddCondition(InputEvent::Primary, condition);
        // Once handed over, the condition and the event are held by the objects that took them,
        // and the constructor gives up its own reference. Keeping it would leak them.
        if (condition)
            condition->RemoveReference();
        system.RegisterEvent(event);
        if (event)
            event->RemoveReference();
    }
    ~CursorInput()
    {
        // The events go first, because their condition reads from the state released next.
        system.ClearEvents();
        if (state)
            state->RemoveReference();
    }
    // Changes the shared state in place; the condition registered with the system sees the new
    // position without being built again.
    void Set(float x, float y)
    {
        if (state)
            state->SetValue(x, y);
    }

    // The one reference this class keeps, so that Set can still reach the state; the destructor
    // gives it back.
    InputButtonState* state = nullptr;
    InputSystem system;
};

class CharacterShipCameraTest : public CharacterWorldTest
{
protected:
    void SetUp() override
    {
        CharacterWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        // The controller is given an id and not a character, so it needs a current world in which
        // to look the id up.
        ActiveWorld::SetOverride(gameWorld);
        camera = std::make_unique<OrthoCamera>(1000.0f, 500.0f);
        // Ties the object type named in Station.lua to the control panel component, so that
        // creating an object from that script yields something a pilot can use.
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "ShipControlPanel",
                          &CreateBlueprint<GameObject, ControlPanelShipComponent>);
        WriteText("Station.lua", "objectType = \"ShipControlPanel\"\nname = \"Station\"\nnumCellsX = 1\nnumCellsY = 1\n"
                                 "placementMap = \"1\"\nisRotatable = false\nisBuildingObject = true\nsprites = {}\n"
                                 "anchorPosition = {0, 0, 0}\nbaseAnimationPath = \"\"\nsegmentAnimationPath = \"\"\n");
    }
    void TearDown() override
    {
        // Withdrawn before the base class takes the world down, so that the override never points
        // to a world that is gone.
        ActiveWorld::SetOverride(nullptr);
        CharacterWorldTest::TearDown();
    }

    // A character standing on a long flat island.
    Character* StandingCharacter()
    {
        // One row of air over one row of ground. The character starts at column 60 of 120, which
        // leaves half the floor to its right for the teleports, 53 units in all in the dead zone
        // test.
        island = MakeIsland({std::string(120, '.'), std::string(120, '#')}, Vector3(-60.0f, -2.0f, 0.0f));
        if (!island)
            return nullptr;
        Character* character = SpawnCharacter(CellTop(island, 60, 0));
        // The frames let the character come to rest, as the tests compare its position with small
        // tolerances.
        if (character)
            Frames(30);
        return character;
    }
    // Moves the character along the floor by dx and lets it land.
    void Teleport(Character* character, float dx)
    {
        character->SetPosition(character->GetPosition() + Vector3(dx, 0.0f, 0.0f));
        // Only the world moves on here. The controller belongs to the test, which updates it
        // itself, so the first view after a jump can be examined.
        Frames(1);
    }

    std::unique_ptr<OrthoCamera> camera;
    BlockGridObject* island = nullptr;
};

TEST_F(CharacterShipCameraTest, ANewControllerFollowsNoCharacterNotTheOneOfIdZero)
{
    // Makes the next character take the id 0. A controller whose target started as 0 and not as
    // the invalid id would pick it up by mistake.
    gameWorld->SetNextId(0);
    Character* character = SpawnCharacter(Vector3(30.0f, 20.0f, 0.0f));
    ASSERT_NE(nullptr, character);
    ASSERT_EQ(0, character->GetId());

    CharacterShipCameraController controller(nullptr, camera.get());
    EXPECT_EQ(InvalidGameObjectId, controller.GetTargetId());
    controller.Update(Dt);
    EXPECT_EQ(0.0f, camera->GetPosition().x) << "the camera moved to the character of id 0";
    EXPECT_EQ(0.0f, camera->GetPosition().y);

    // Named, the character is followed; forgotten again, the camera stays put.
    controller.SetTarget(character->GetId(), character->GetCenterSegmentPosition());
    // Setting a target moves the camera at once; no Update has run in between.
    EXPECT_NEAR(character->GetCenterSegmentPosition().x, camera->GetPosition().x, 1e-4f);
    controller.SetTarget(InvalidGameObjectId, Vector3());
    const Vector3 before = camera->GetPosition();
    // The character jumps 60 units to the left, so any target still remembered would show in the
    // camera's x.
    character->SetPosition(Vector3(-30.0f, 20.0f, 0.0f));
    controller.Update(Dt);
    EXPECT_EQ(before.x, camera->GetPosition().x);
}

// The dead zone reaches 1.5 units to each side. Within it the target stands still, beyond it the
// target follows 1.5 behind, and the view eases after the target but may never be more than MaxLag
// away.
TEST_F(CharacterShipCameraTest, TheTargetTrailsTheCharacterOutsideTheDeadZoneAndATeleportLagsTenUnits)
{
    Character* character = StandingCharacter();
    ASSERT_NE(nullptr, character);
    CharacterShipCameraController controller(nullptr, camera.get());
    const Vector3 start = character->GetCenterSegmentPosition();
    controller.SetTarget(character->GetId(), start);
    controller.Update(Dt);
    EXPECT_NEAR(start.x, camera->GetPosition().x, 1e-3f);
    EXPECT_NEAR(CharacterShipCameraController::DefaultZoom, camera->GetScale().x, 1e-6f);

    // One unit: inside the dead zone, nothing moves.
    Teleport(character, 1.0f);
    // Landing may shift the character a little, so the jump is checked with a tolerance and the
    // later numbers use its real position.
    ASSERT_NEAR(start.x + 1.0f, character->GetCenterSegmentPosition().x, 0.05f);
    controller.Update(Dt);
    EXPECT_NEAR(start.x, controller.GetTargetPoint().x, 1e-4f);
    EXPECT_NEAR(start.x, camera->GetPosition().x, 1e-3f);

    // Three units: the target trails the character by 1.5.
    Teleport(character, 2.0f);
    const float x = character->GetCenterSegmentPosition().x;
    ASSERT_NEAR(start.x + 3.0f, x, 0.05f);
    controller.Update(Dt);
    // The character is 3 units from the start, so the target has moved 3 - 1.5 = 1.5 units. The
    // camera needs the updates that follow to get there.
    EXPECT_NEAR(x - 1.5f, controller.GetTargetPoint().x, 1e-4f);
    for (int i = 0; i < 300; ++i)
        controller.Update(Dt);
    EXPECT_NEAR(x - 1.5f, camera->GetPosition().x, 1e-3f);

    // Fifty units at once: the view is left exactly ten units behind the new target.
    Teleport(character, 50.0f);
    controller.Update(Dt);
    const float target = controller.GetTargetPoint().x;
    EXPECT_NEAR(character->GetCenterSegmentPosition().x - 1.5f, target, 1e-4f);
    // The view was at rest on the old target, so the gap opens to 50 and is cut to 10. That it is
    // exactly 10 after this update means the limit holds after the frame's easing, not before it.
    EXPECT_NEAR(target - CharacterShipCameraController::MaxLag, controller.GetSmoothedPosition().x, 1e-3f);
    EXPECT_NEAR(controller.GetSmoothedPosition().x, camera->GetPosition().x, 1e-4f);
    // ... and catches up within a few seconds.
    for (int i = 0; i < 300; ++i)
        controller.Update(Dt);
    EXPECT_NEAR(target, camera->GetPosition().x, 1e-3f);
}

// Follows one move onto the controls from its first frame to its end, then the start of the move
// back. The pilot stands on the ship's deck, and the panel has to be placed there before it can be
// used.
TEST_F(CharacterShipCameraTest, TakingAShipsControlsEasesToTheShipAndItsZoomInHalfASecond)
{
    Airship* ship = MakeShip({"......", "######"}, Vector3(20.0f, 0.0f, 0.0f));
    ASSERT_NE(nullptr, ship);
    const Vector3 origin;
    // The factory returns a general object; the cast reaches the component that the registered
    // blueprint built into it, and null would mean that the script or the registration failed.
    ControlPanelShipComponent* panel =
        dynamic_cast<ControlPanelShipComponent*>(gameWorld->CreateObject(WidePath("Station.lua"), &origin, 0.0f));
    ASSERT_NE(nullptr, panel) << ReadErrorLog();
    SharedPlaceableInfo info;
    info.hitPoints = 100.0f;
    panel->SetSharedInfo(L"Station", info);
    panel->PlaceOnGrid(IntVector2(2, 1), Vector2(0.0f, 1.0f), ship, 0.0f, false);
    Character* pilot = SpawnCharacter(CellTop(ship, 4, 0));
    ASSERT_NE(nullptr, pilot);
    Frames(2);

    CharacterShipCameraController controller(nullptr, camera.get());
    controller.SetTarget(pilot->GetId(), pilot->GetCenterSegmentPosition());
    controller.Update(Dt);
    const Vector3 before = controller.GetTargetPoint();
    EXPECT_FALSE(controller.IsFollowingShip());

    pilot->UseControlPanel(panel);
    ASSERT_EQ(ship, pilot->GetControlledAirship());
    // The first frame starts from the old target and zoom.
    controller.Update(Dt);
    EXPECT_TRUE(controller.IsFollowingShip());
    // The time left has gone down by one frame while the zoom is still the old one, so the blend
    // is worked out before the time is taken off.
    EXPECT_NEAR(CharacterShipCameraController::TransitionSeconds - Dt, controller.GetTransitionTime(), 1e-6f);
    EXPECT_NEAR(CharacterShipCameraController::DefaultZoom, camera->GetScale().x, 1e-6f);
    EXPECT_NEAR(before.x, camera->GetPosition().x, 1e-3f);
    // Half way through (t = 0.5) three quarters of the zoom change are done.
    for (int i = 0; i < 15; ++i)
        controller.Update(Dt);
    const float zoomChange = CharacterShipCameraController::ShipStationZoom - CharacterShipCameraController::DefaultZoom;
    EXPECT_NEAR(CharacterShipCameraController::DefaultZoom + 0.75f * zoomChange, camera->GetScale().x, 1e-4f);
    // After half a second: the ship and its zoom.
    for (int i = 0; i < 15; ++i)
        controller.Update(Dt);
    // The last of these updates is the thirty-first and blends at t = 1. The time left may end
    // slightly below zero, so only an upper limit is checked.
    EXPECT_GE(0.0f, controller.GetTransitionTime());
    EXPECT_NEAR(CharacterShipCameraController::ShipStationZoom, camera->GetScale().x, 1e-6f);
    for (int i = 0; i < 300; ++i)
        controller.Update(Dt);
    EXPECT_NEAR(controller.GetTargetPoint().x, camera->GetPosition().x, 1e-3f);
    // The dead zone applies to a ship as well: the target may rest up to 1.5 units from its
    // position, plus a little for rounding.
    EXPECT_GE(1.5f + 1e-4f, std::fabs(ship->GetPosition().x - controller.GetTargetPoint().x));

    // Leaving the controls eases back to the character.
    pilot->ReleaseControlPanel();
    controller.Update(Dt);
    EXPECT_FALSE(controller.IsFollowingShip());
    // A time above zero shows that a new transition has begun instead of a jump back to the
    // character.
    EXPECT_LT(0.0f, controller.GetTransitionTime());
}

// The factors fit an S-curve, 1 + 0.5 / (1 + exp(18 - 20 d)), where d is the cursor's distance
// from the middle divided by 0.9 and at most 1. For 0.45, d is 0.5 and the zoom hardly changes;
// 0.9 and the corner both give d = 1 and thus the same factor.
TEST_F(CharacterShipCameraTest, TheCursorLooksAheadAndZoomsOutTowardsTheCorners)
{
    Character* character = StandingCharacter();
    ASSERT_NE(nullptr, character);
    struct Case
    {
        float x, y;
        float factor;
    };
    const Case cases[] = {
        {0.0f, 0.0f, 1.0f},
        {1.0f, 1.0f, 1.0f + 0.5f / (1.0f + std::exp(-2.0f))}, // about 1.44
        {0.9f, 0.0f, 1.0f + 0.5f / (1.0f + std::exp(-2.0f))},
        {0.45f, 0.0f, 1.0f + 0.5f / (1.0f + std::exp(8.0f))},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "cursor " << c.x << ", " << c.y);
        // Each case has its own input and controller, so no smoothing is carried over. The input
        // is declared first and so outlives the controller that points to it.
        CursorInput input;
        input.Set(c.x, c.y);
        CharacterShipCameraController controller(&input.system, camera.get());
        controller.SetTarget(character->GetId(), character->GetCenterSegmentPosition());
        // Six seconds in steps of 0.1 s let the eased zoom and offset settle before they are
        // compared.
        for (int i = 0; i < 60; ++i)
            controller.Update(0.1f);
        EXPECT_NEAR(c.factor, controller.GetLookZoomFactor(), 1e-3f);
        EXPECT_NEAR(CharacterShipCameraController::DefaultZoom * c.factor, camera->GetScale().x, 1e-4f);
        // The view leans towards the cursor's side.
        const float lean = camera->GetPosition().x - controller.GetTargetPoint().x;
        if (c.x > 0.0f)
            EXPECT_LT(1.0f, lean);
        else
            EXPECT_NEAR(0.0f, lean, 1e-3f);
    }
}

TEST_F(CharacterShipCameraTest, AHeldItemThatReachesFarWidensTheView)
{
    Character* character = StandingCharacter();
    ASSERT_NE(nullptr, character);
    ASSERT_NE(nullptr, character->GetInventory());
    // With nothing equipped the range is the default of 0.065, the lower limit that the knife
    // meets at the end.
    EXPECT_FLOAT_EQ(0.065f, character->GetHeldItemMaxRange());

    InventorySetupInfo far;
    far.zoomLevel = 0.1f;
    UsableItem* rifle = ENGINE_NEW UsableItem(L"Rifle", far);
    ASSERT_NE(nullptr, rifle);
    InventoryItem* added = rifle;
    character->GetInventory()->AddItem(added);
    character->GetInventory()->EquipToLocation(rifle, EquipLocation_PrimaryItem, true);
    // Equipping could be refused, and the range would then stay at the default for a reason that
    // has nothing to do with zoom.
    ASSERT_EQ(rifle, character->GetInventory()->GetPrimaryItem());
    EXPECT_FLOAT_EQ(0.1f, character->GetHeldItemMaxRange());

    CharacterShipCameraController controller(nullptr, camera.get());
    controller.SetTarget(character->GetId(), character->GetCenterSegmentPosition());
    controller.Update(Dt);
    // The held item's zoom is there after a single update; unlike taking a ship's controls, it is
    // not eased in by a transition.
    EXPECT_NEAR(0.1f, camera->GetScale().x, 1e-6f);

    // A smaller zoom than the default never narrows the view.
    InventorySetupInfo near;
    near.zoomLevel = 0.01f;
    UsableItem* knife = ENGINE_NEW UsableItem(L"Knife", near);
    ASSERT_NE(nullptr, knife);
    added = knife;
    character->GetInventory()->AddItem(added);
    character->GetInventory()->EquipToLocation(knife, EquipLocation_PrimaryItem, true);
    // The knife has taken the rifle's place, so the rifle's 0.1 no longer counts. The larger of
    // 0.01 and the default 0.065 remains.
    ASSERT_EQ(knife, character->GetInventory()->GetPrimaryItem());
    EXPECT_FLOAT_EQ(0.065f, character->GetHeldItemMaxRange());
}
} // namespace
