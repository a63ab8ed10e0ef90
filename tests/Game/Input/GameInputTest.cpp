// The game's action bindings driven by key and mouse events through a real window, and
// action sequences timed in frame time.

#include "TestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/InputEvent.h"
#include "Engine/Window/Window.h"
#include "Engine/Window/WindowMessenger.h"
#include "Game/Input/EventCombo.h"
#include "Game/Input/GameInput.h"
#include "Game/Input/GameInputDeviceManager.h"
#include "Platform/PlatformTestHooks.h"

#include <set>
#include <string>
#include <vector>

namespace
{
using ActionSet = std::set<int32_t>;

// Active with nothing pressed: the cursor and the "not held" actions.
const ActionSet Idle = {GameAction_CursorPosition,  GameAction_MoveUpReleased,  GameAction_MoveDownReleased,
                        GameAction_MoveLeftReleased, GameAction_MoveRightReleased, GameAction_JumpReleased,
                        GameAction_PrimaryReleased,  GameAction_SecondaryReleased};

ActionSet With(ActionSet set, const ActionSet& added, const ActionSet& removed = {})
{
    for (int32_t id : removed)
        set.erase(id);
    set.insert(added.begin(), added.end());
    return set;
}

class GameInputTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        WindowMessenger::Create();
        window = ENGINE_NEW Window(L"Torvellan", 800, 600, false);
        ASSERT_NE(0u, window->GetHandle()) << window->GetCreationError();
        devices = ENGINE_NEW GameInputDeviceManager(window);
        devices->Initialise();
        input = ENGINE_NEW GameInput(devices);
        Frame(); // the desktop's own start-up events
    }
    void TearDown() override
    {
        input->Shutdown();
        delete input;
        devices->Shutdown();
        delete devices;
        window->RemoveReference();
        WindowMessenger::Destroy();
        SingletonTest::TearDown();
    }
    // One frame: pump the window's events, then refresh the devices, as the game does.
    void Frame()
    {
        WindowMessenger::GetInstance()->Update(0.0f);
        devices->Update();
    }
    void Keys(const std::vector<std::string>& names, bool down)
    {
        for (const std::string& name : names)
            ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), name.c_str(), down)) << name;
    }
    void MouseButton(int32_t button, bool down)
    {
        ASSERT_TRUE(Platform::Test::PushMouseButton(window->GetHandle(), button, down, 400, 300));
    }
    ActionSet Active() const
    {
        ActionSet active;
        for (int32_t id = 0; id < 60; ++id)
            if (input->FindActiveEvent(id))
                active.insert(id);
        return active;
    }

    Window* window = nullptr;
    GameInputDeviceManager* devices = nullptr;
    GameInput* input = nullptr;
};
} // namespace

TEST_F(GameInputTest, KeysGiveTheirActionsInThePressFrameAndWhileHeld)
{
    struct Case
    {
        std::vector<std::string> keys;
        ActionSet pressFrame; // the frame the keys went down
        ActionSet heldFrame;  // the next frame, still held
    };
    const ActionSet walkLeft = With(Idle, {GameAction_MoveLeft});
    const Case cases[] = {
        {{}, Idle, Idle},
        // W and S also climb; the letters take their released actions away.
        {{"W"},
         With(Idle, {GameAction_MoveUp, GameAction_ClimbHeld, GameAction_ClimbUp}, {GameAction_MoveUpReleased}),
         With(Idle, {GameAction_MoveUp, GameAction_ClimbHeld, GameAction_ClimbUp}, {GameAction_MoveUpReleased})},
        {{"S"},
         With(Idle, {GameAction_MoveDown, GameAction_ClimbHeld, GameAction_ClimbDown}, {GameAction_MoveDownReleased}),
         With(Idle, {GameAction_MoveDown, GameAction_ClimbHeld, GameAction_ClimbDown}, {GameAction_MoveDownReleased})},
        {{"A"},
         With(Idle, {GameAction_MoveLeft, GameAction_LeftPressed}, {GameAction_MoveLeftReleased}),
         With(Idle, {GameAction_MoveLeft}, {GameAction_MoveLeftReleased})},
        {{"D"},
         With(Idle, {GameAction_MoveRight, GameAction_RightPressed}, {GameAction_MoveRightReleased}),
         With(Idle, {GameAction_MoveRight}, {GameAction_MoveRightReleased})},
        // The arrows move but neither climb nor touch the released actions.
        {{"Up"}, With(Idle, {GameAction_MoveUp}), With(Idle, {GameAction_MoveUp})},
        {{"Down"}, With(Idle, {GameAction_MoveDown}), With(Idle, {GameAction_MoveDown})},
        {{"Left"}, walkLeft, walkLeft},
        {{"Right"}, With(Idle, {GameAction_MoveRight}), With(Idle, {GameAction_MoveRight})},
        // Left Ctrl switches every move action off; Right Ctrl does nothing to them.
        {{"Left Ctrl", "W", "Left"},
         With(Idle, {GameAction_ClimbHeld, GameAction_ClimbUp},
              {GameAction_MoveUpReleased, GameAction_MoveDownReleased, GameAction_MoveLeftReleased,
               GameAction_MoveRightReleased}),
         With(Idle, {GameAction_ClimbHeld, GameAction_ClimbUp},
              {GameAction_MoveUpReleased, GameAction_MoveDownReleased, GameAction_MoveLeftReleased,
               GameAction_MoveRightReleased})},
        {{"Right Ctrl", "Left"}, walkLeft, walkLeft},
        // A space press is also an accept.
        {{"Space"},
         With(Idle, {GameAction_JumpHeld, GameAction_Accept}, {GameAction_JumpReleased}),
         With(Idle, {GameAction_JumpHeld}, {GameAction_JumpReleased})},
        {{"1", "0"}, With(Idle, {GameAction_QuickSlot1, GameAction_QuickSlot10}), Idle},
        {{"5"}, With(Idle, {GameAction_QuickSlot1 + 4}), Idle},
        {{"E"}, With(Idle, {GameAction_Interact, GameAction_Accept}), Idle},
        {{"Return"}, With(Idle, {GameAction_Accept}), Idle},
        {{"X"}, With(Idle, {GameAction_Examine}), Idle},
        {{"Tab"}, With(Idle, {GameAction_ToggleCharacterPages}), Idle},
        {{"Q"}, With(Idle, {GameAction_OpenQuestLog}), Idle},
        {{"M"}, With(Idle, {GameAction_OpenWorldMap}), Idle},
        {{"Escape"}, With(Idle, {GameAction_Escape}), Idle},
        {{"F5"}, With(Idle, {GameAction_QuickSave}), Idle},
        // Letters without a binding.
        {{"Z", "P"}, Idle, Idle},
    };
    for (const Case& c : cases)
    {
        std::string label;
        for (const std::string& key : c.keys)
            label += key + " ";
        Keys(c.keys, true);
        Frame();
        EXPECT_EQ(c.pressFrame, Active()) << label;
        Frame();
        EXPECT_EQ(c.heldFrame, Active()) << label;
        Keys(c.keys, false);
        Frame();
        EXPECT_EQ(Idle, Active()) << label;
    }
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(GameInputTest, MouseButtonsAndTheCursor)
{
    MouseButton(1, true);
    Frame();
    EXPECT_EQ(With(Idle, {GameAction_PrimaryPressed, GameAction_Accept}, {GameAction_PrimaryReleased}), Active());
    Frame();
    EXPECT_EQ(With(Idle, {}, {GameAction_PrimaryReleased}), Active());
    MouseButton(1, false);
    MouseButton(3, true);
    Frame();
    EXPECT_EQ(With(Idle, {GameAction_SecondaryPressed}, {GameAction_SecondaryReleased}), Active());
    MouseButton(3, false);
    Frame();
    EXPECT_EQ(Idle, Active());

    // The cursor action carries the position: the window's centre is (0, 0).
    ASSERT_TRUE(Platform::Test::PushMouseMotion(window->GetHandle(), 600, 150));
    Frame();
    InputEvent* cursor = input->FindActiveEvent(GameAction_CursorPosition);
    ASSERT_NE(nullptr, cursor);
    Vector2 position;
    cursor->GetVectorValue(position);
    EXPECT_NEAR(0.5f, position.x, 0.01f);
    EXPECT_NEAR(0.5f, position.y, 0.01f);
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(GameInputTest, TheTableRegistersFortySixBindingsAndShutdownReleasesThem)
{
    EXPECT_EQ(46u, input->GetEvents().size());
    EXPECT_EQ(2u, input->GetDevices().size());
    // Each move row holds its key and Ctrl-up.
    int32_t moveRows = 0;
    for (InputEvent* event : input->GetEvents())
        if (event->GetId() >= GameAction_MoveUp && event->GetId() <= GameAction_MoveRightReleased)
        {
            ++moveRows;
            EXPECT_NE(nullptr, event->GetCondition(0));
            EXPECT_NE(nullptr, event->GetCondition(1));
        }
    EXPECT_EQ(12, moveRows);
}

TEST_F(SingletonTest, WithoutAWindowNothingIsBoundAndEveryFailureIsReported)
{
    GameInputDeviceManager devices(nullptr);
    devices.Initialise();
    EXPECT_EQ(nullptr, devices.GetKeyboard());
    EXPECT_EQ(nullptr, devices.GetMouse());
    GameInput* input = ENGINE_NEW GameInput(&devices);
    ASSERT_NE(nullptr, input);
    // Every row is still registered but carries no condition, so none ever fires.
    EXPECT_EQ(46u, input->GetEvents().size());
    EXPECT_TRUE(input->GetDevices().empty());
    for (int32_t id = 0; id < 60; ++id)
        EXPECT_EQ(nullptr, input->FindActiveEvent(id)) << id;
    EXPECT_EQ(1, ErrorLogCount("GameInput class needs a Window object"));
    EXPECT_EQ(1, ErrorLogCount("Could not get keyboard from device input manager"));
    EXPECT_EQ(1, ErrorLogCount("Could not get mouse from device input manager"));
    EXPECT_EQ(46, ErrorLogCount("InputButtonCondition cannot be NULL"));
    input->Shutdown();
    delete input;
    devices.Shutdown();
}

// A double tap to the left: [MoveLeft, MoveLeftReleased, MoveLeft], a step at most
// 0.11 s after the previous one.
class EventComboTest : public GameInputTest
{
protected:
    void SetUp() override
    {
        GameInputTest::SetUp();
        combo.AddEvent(GameAction_MoveLeft);
        combo.AddEvent(GameAction_MoveLeftReleased);
        combo.AddEvent(GameAction_MoveLeft);
    }
    // One frame of dt seconds with these key changes.
    void Step(const std::vector<std::string>& down, const std::vector<std::string>& up, float dt)
    {
        Keys(down, true);
        Keys(up, false);
        Frame();
        combo.Update(input, dt);
    }
    EventCombo combo;
};

TEST_F(EventComboTest, TapReleaseTapWithinTheWindowCompletesOnce)
{
    // The first step may wait any time.
    for (int i = 0; i < 10; ++i)
        Step({}, {}, 0.05f);
    EXPECT_EQ(0u, combo.GetStep());
    Step({"A"}, {}, 0.05f);
    EXPECT_EQ(1u, combo.GetStep());
    EXPECT_FALSE(combo.IsComplete());
    Step({}, {"A"}, 0.05f);
    EXPECT_EQ(2u, combo.GetStep());
    Step({"A"}, {}, 0.05f);
    EXPECT_TRUE(combo.IsComplete());
    // Completion starts the combo again.
    EXPECT_EQ(0u, combo.GetStep());
    EXPECT_FLOAT_EQ(EventCombo::StepWindow, combo.GetStepTimer());
    EXPECT_FALSE(combo.IsComplete());
}

TEST_F(EventComboTest, AWaitLongerThanTheWindowStartsAgain)
{
    Step({"A"}, {}, 0.05f);
    Step({}, {"A"}, 0.05f);
    ASSERT_EQ(2u, combo.GetStep());
    // 0.11 s runs down over three frames of 0.05 s; the fourth starts over, and with A
    // up the first step does not match.
    for (int i = 0; i < 3; ++i)
    {
        Step({}, {}, 0.05f);
        EXPECT_EQ(2u, combo.GetStep()) << i;
    }
    Step({}, {}, 0.05f);
    EXPECT_EQ(0u, combo.GetStep());
    Step({"A"}, {}, 0.05f);
    EXPECT_EQ(1u, combo.GetStep());
    EXPECT_FALSE(combo.IsComplete());
}

TEST_F(EventComboTest, HoldingTheLeftArrowCompletesInThreeFrames)
{
    // The released step tests only A, which stays up while the arrow is held.
    Step({"Left"}, {}, 0.016f);
    Step({}, {}, 0.016f);
    EXPECT_FALSE(combo.IsComplete());
    Step({}, {}, 0.016f);
    EXPECT_TRUE(combo.IsComplete());
    Step({}, {"Left"}, 0.016f);
}
