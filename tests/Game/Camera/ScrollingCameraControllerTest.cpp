// The free camera: move keys, the cursor at the screen's edge and the zoom actions.

#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/InputButtonCondition.h"
#include "Engine/Input/InputButtonState.h"
#include "Engine/Input/InputEvent.h"
#include "Engine/Input/InputSystem.h"
#include "Game/Camera/ScrollingCameraController.h"
#include "Game/Input/GameInput.h"
#include "Render/OrthoCamera.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace
{
// Actions that hold while their state's magnitude is above 0.5; the cursor always holds.
class FakeActions
{
public:
    // The six keys' actions get a threshold of 0.5, between the magnitudes 0 and 1 that Hold sets.
    // The cursor gets -1, below any magnitude, so its event holds even at the centre of the
    // screen.
    FakeActions()
    {
        // The casts give the braced list a single element type, without which the loop could not
        // deduce it.
        for (int32_t id : {int32_t(GameAction_MoveUp), int32_t(GameAction_MoveDown), int32_t(GameAction_MoveLeft),
                           int32_t(GameAction_MoveRight), ScrollingCameraController::ZoomInAction,
                           ScrollingCameraController::ZoomOutAction})
            Add(id, 0.5f);
        Add(GameAction_CursorPosition, -1.0f);
    }
    ~FakeActions()
    {
        // Events go first, because their conditions were built on the states released next.
        system.ClearEvents();
        for (auto& entry : states)
            entry.second->RemoveReference();
    }
    // Exactly these actions hold (and the cursor).
    void Hold(const std::vector<int32_t>& ids)
    {
        // The cursor is skipped so that Hold and Cursor can be called in either order.
        for (auto& entry : states)
            if (entry.first != GameAction_CursorPosition)
                entry.second->SetMagnitude(0.0f);
        // Ids must be among those the constructor added: the map's operator[] would insert a null
        // pointer for another one, and the call would go through it.
        for (int32_t id : ids)
            states[id]->SetMagnitude(1.0f);
    }
    void Cursor(float x, float y) { states[GameAction_CursorPosition]->SetValue(x, y); }

    InputSystem system;

private:
    // Wires one action: a state feeds a condition, the condition an event, the event the system.
    // The map keeps the state's first reference until the destructor; those of the condition and
    // the event are dropped once handed on. A failed ASSERT leaves only this method, not the
    // constructor or the test.
    void Add(int32_t id, float threshold)
    {
        InputButtonState* state = ENGINE_NEW InputButtonState(0, id);
        ASSERT_NE(nullptr, state);
        states[id] = state;
        InputButtonCondition* condition =
            ENGINE_NEW InputButtonCondition(state, threshold, InputCondition_Current, InputComparison_Greater);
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

TEST(ScrollingCameraControllerTest, KeysAndTheScreenEdgeScrollByTheZoomAndTheLongerMoveWins)
{
    // One step: dt 0.5 x speed 100 x zoom 0.04 = 2 units.
    struct Case
    {
        const char* what;
        std::vector<int32_t> keys;
        float cursorX, cursorY;
        float dx, dy;
    };
    // A diagonal is not shortened: two keys give the full 2 units on each axis. A cursor at -0.9
    // gives half a step, while 0.5 on the other axis gives none. The longer move replaces the
    // shorter one instead of adding to it: against the left key's (-2, 0), length 2, the corner's
    // (2, 2), length about 2.8, wins whole, where a sum would give (0, 2).
    const Case cases[] = {
        {"nothing", {}, 0.0f, 0.0f, 0.0f, 0.0f},
        {"up and right", {GameAction_MoveUp, GameAction_MoveRight}, 0.0f, 0.0f, 2.0f, 2.0f},
        {"opposite keys cancel", {GameAction_MoveUp, GameAction_MoveDown, GameAction_MoveLeft}, 0.0f, 0.0f, -2.0f,
         0.0f},
        {"the cursor half way into the left edge", {}, -0.9f, 0.5f, -1.0f, 0.0f},
        {"the cursor at the top right corner", {}, 1.0f, 1.0f, 2.0f, 2.0f},
        {"the key's longer move wins over the edge", {GameAction_MoveDown}, 0.9f, 0.0f, 0.0f, -2.0f},
        {"the edge's longer move wins over the key", {GameAction_MoveLeft}, 1.0f, 1.0f, 2.0f, 2.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // New actions and a new camera for each row, so the camera's position after one update is
        // the step itself.
        FakeActions actions;
        actions.Hold(c.keys);
        actions.Cursor(c.cursorX, c.cursorY);
        OrthoCamera camera(1000.0f, 500.0f);
        ScrollingCameraController controller(&actions.system, &camera, 100.0f, 0.1f);
        controller.Update(0.5f);
        EXPECT_NEAR(c.dx, camera.GetPosition().x, 1e-4f);
        EXPECT_NEAR(c.dy, camera.GetPosition().y, 1e-4f);
        EXPECT_FLOAT_EQ(0.04f, camera.GetScale().x) << "no zoom action held";
    }
}

TEST(ScrollingCameraControllerTest, TheZoomActionsChangeTheZoomButNeverBelowItsFloor)
{
    FakeActions actions;
    OrthoCamera camera(1000.0f, 500.0f);
    ScrollingCameraController controller(&actions.system, &camera, 100.0f, 0.1f);
    actions.Hold({ScrollingCameraController::ZoomOutAction});
    // The last constructor argument is the zoom's change per second: 0.04 + 0.1 x 0.5 = 0.09.
    controller.Update(0.5f);
    EXPECT_NEAR(0.09f, camera.GetScale().x, 1e-6f);
    EXPECT_NEAR(0.09f, camera.GetScale().y, 1e-6f);
    actions.Hold({ScrollingCameraController::ZoomInAction, ScrollingCameraController::ZoomOutAction});
    // Both actions held cancel each other, so the zoom stays at 0.09.
    controller.Update(0.5f);
    EXPECT_NEAR(0.09f, camera.GetScale().x, 1e-6f);
    actions.Hold({ScrollingCameraController::ZoomInAction});
    // Two seconds would take off 0.2 and leave -0.11; the zoom stops at its floor of 0.0001
    // instead.
    controller.Update(2.0f);
    EXPECT_FLOAT_EQ(0.0001f, camera.GetScale().x);

    // Without input or camera nothing happens.
    ScrollingCameraController blind(nullptr, &camera, 100.0f, 0.1f);
    blind.Update(1.0f);
    EXPECT_FLOAT_EQ(0.0f, camera.GetPosition().x);
    // The zoom-in action is still held, so this controller has input to act on but no camera. The
    // check is only that Update returns.
    ScrollingCameraController headless(&actions.system, nullptr, 100.0f, 0.1f);
    headless.Update(1.0f);
}
} // namespace
