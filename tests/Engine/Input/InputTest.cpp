// Button conditions, input events and the input system.

#include "TestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/InputButtonCondition.h"
#include "Engine/Input/InputButtonState.h"
#include "Engine/Input/InputEvent.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/Keyboard/WindowsKeyboard.h"
#include "Engine/Input/Mouse/WindowsMouse.h"
#include "Platform/PlatformKeys.h"

namespace
{
// Sets a state's previous and current magnitudes directly.
void SetFrames(InputButtonState& state, float previous, float current)
{
    // The order matters: StorePrevious keeps the magnitude set just before it as the earlier
    // frame's value, and the second SetMagnitude then replaces only the current one. With 0 and 1
    // the state looks like a button pressed in this frame.
    state.SetMagnitude(previous);
    state.StorePrevious();
    state.SetMagnitude(current);
}

// One table row: type, comparison and threshold build the condition, the two magnitudes go through
// SetFrames, and expected is what IsSatisfied must then return.
struct ConditionCase
{
    InputConditionType type;
    InputComparisonType comparison;
    float threshold, previous, current;
    bool expected;
};
} // namespace

TEST_F(AppDataTest, ConditionTypesAndComparisons)
{
    // The types differ in what they hold against the threshold. Going from 0.5 to 0.9 is no
    // crossing of >= 0.5, because the earlier value already passed. Going from 2.0 to 2.7 would be
    // no crossing of > 0.5 either, but as a change it counts, since the difference is about 0.7.
    const ConditionCase cases[] = {
        // crossing: previous fails, current passes
        {InputCondition_Crossing, InputComparison_Greater, 0.5f, 0.0f, 1.0f, true},
        {InputCondition_Crossing, InputComparison_Greater, 0.5f, 1.0f, 1.0f, false}, // held
        {InputCondition_Crossing, InputComparison_Less, 0.5f, 1.0f, 0.0f, true},
        {InputCondition_Crossing, InputComparison_Less, 0.5f, 0.0f, 0.0f, false},
        {InputCondition_Crossing, InputComparison_GreaterOrEqual, 0.5f, 0.4f, 0.5f, true},
        {InputCondition_Crossing, InputComparison_GreaterOrEqual, 0.5f, 0.5f, 0.9f, false},
        {InputCondition_Crossing, InputComparison_LessOrEqual, 0.5f, 0.6f, 0.5f, true},
        {InputCondition_Crossing, InputComparison_NotEqual, 0.0f, 0.0f, 2.0f, true},
        {InputCondition_Crossing, InputComparison_NotEqual, 0.0f, 1.0f, 2.0f, false},
        // current
        {InputCondition_Current, InputComparison_Greater, 0.5f, 1.0f, 1.0f, true},
        {InputCondition_Current, InputComparison_Less, 0.5f, 1.0f, 1.0f, false},
        {InputCondition_Current, InputComparison_NotEqual, 0.0f, 0.0f, -1.0f, true},
        {InputCondition_Current, InputComparison_NotEqual, 0.0f, 1.0f, 0.0f, false},
        {InputCondition_Current, InputComparison_GreaterOrEqual, 0.0f, 0.0f, 0.0f, true},
        // change: current - previous
        {InputCondition_Change, InputComparison_Greater, 0.5f, 0.0f, 1.0f, true},
        {InputCondition_Change, InputComparison_Greater, 0.5f, 1.0f, 1.0f, false},
        {InputCondition_Change, InputComparison_Greater, 0.5f, 2.0f, 2.7f, true}, // any jump above 0.5
        {InputCondition_Change, InputComparison_Less, -0.5f, 1.0f, 0.0f, true},
    };
    // One state serves all the rows, which works because SetFrames overwrites both of its
    // magnitudes before a condition is asked.
    InputButtonState* state = ENGINE_NEW InputButtonState(0, 0);
    ASSERT_NE(nullptr, state);
    int index = 0;
    for (const ConditionCase& c : cases)
    {
        InputButtonCondition* condition = ENGINE_NEW InputButtonCondition(state, c.threshold, c.type, c.comparison);
        SetFrames(*state, c.previous, c.current);
        EXPECT_EQ(c.expected, condition->IsSatisfied()) << "case " << index;
        condition->RemoveReference();
        ++index;
    }
    // With the conditions gone only the test's own reference may be left. A higher count would
    // mean that a condition kept its hold on the state.
    EXPECT_EQ(1, state->GetReferenceCount());
    state->RemoveReference();
    EXPECT_TRUE(ErrorLogMessages().empty());
}

TEST_F(AppDataTest, ConditionOnAnAxisProjectsTheTwoDimensionalValue)
{
    InputButtonState* state = ENGINE_NEW InputButtonState(0, 0);
    InputButtonCondition* condition =
        ENGINE_NEW InputButtonCondition(state, 0.5f, InputCondition_Current, InputComparison_Greater);
    // With an axis set, the value's component along it is compared instead of its length. (0, 0.9)
    // has length 0.9 but gives 0 along x, so it fails against 0.5, while (0.8, 0.9) gives 0.8 and
    // passes.
    condition->SetAxis(Vector2(1.0f, 0.0f));
    state->SetValue(0.0f, 0.9f); // straight up: nothing along x
    EXPECT_FALSE(condition->IsSatisfied());
    state->SetValue(0.8f, 0.9f);
    EXPECT_TRUE(condition->IsSatisfied());
    condition->RemoveReference();
    state->RemoveReference();
}

TEST_F(AppDataTest, BadConditionsReportAndNeverHold)
{
    // A condition without a state is still a complete object: it can be asked, answers false and
    // is released as usual.
    InputButtonCondition* noState =
        ENGINE_NEW InputButtonCondition(nullptr, 0.5f, InputCondition_Current, InputComparison_Greater);
    EXPECT_FALSE(noState->IsSatisfied());
    noState->RemoveReference();
    EXPECT_TRUE(ErrorLogHas("InputButtonCondition must have a valid Button State"));

    InputButtonState* state = ENGINE_NEW InputButtonState(0, 0);
    // A magnitude of 1 would pass "greater than 0.5", so the false answers below come from the
    // unknown enum values alone.
    state->SetMagnitude(1.0f);
    InputButtonCondition* badType =
        ENGINE_NEW InputButtonCondition(state, 0.5f, static_cast<InputConditionType>(7), InputComparison_Greater);
    InputButtonCondition* badComparison =
        ENGINE_NEW InputButtonCondition(state, 0.5f, InputCondition_Current, static_cast<InputComparisonType>(9));
    EXPECT_FALSE(badType->IsSatisfied());
    EXPECT_FALSE(badComparison->IsSatisfied());
    // The log is read after both IsSatisfied calls, so the test leaves open whether building or
    // asking a condition reports the bad value.
    EXPECT_TRUE(ErrorLogHas("Unknown InputButtonCondition type 7"));
    EXPECT_TRUE(ErrorLogHas("Unknown comparison type 9"));
    badType->RemoveReference();
    badComparison->RemoveReference();
    state->RemoveReference();
}

TEST_F(AppDataTest, EventConditionSlotsAndKinds)
{
    InputButtonState* state = ENGINE_NEW InputButtonState(0, 0);
    InputEvent* event = ENGINE_NEW InputEvent(42);

    // A null condition takes no slot. That shows further down, where conditions[3] is found at
    // index 3.
    event->AddCondition(InputEvent::Primary, nullptr);
    EXPECT_TRUE(ErrorLogHas("InputButtonCondition cannot be NULL"));

    // Nine is one more than an event can hold.
    InputButtonCondition* conditions[9];
    for (InputButtonCondition*& condition : conditions)
        condition = ENGINE_NEW InputButtonCondition(state, 0.5f, InputCondition_Current, InputComparison_Less);

    event->AddCondition(InputEvent::Primary, conditions[0]);
    EXPECT_EQ(3, conditions[0]->GetReferenceCount()); // ours, its slot, the primary
    event->AddCondition(InputEvent::Secondary, conditions[1]);
    // A second primary is reported but still takes over. The first one loses only the reference
    // held for the primary, so its count drops from 3 to 2.
    event->AddCondition(InputEvent::Primary, conditions[2]);
    EXPECT_TRUE(ErrorLogHas("Primary condition has already been set"));
    EXPECT_EQ(conditions[2], event->GetPrimaryCondition());
    EXPECT_EQ(2, conditions[0]->GetReferenceCount()); // still in its slot
    // An unknown kind is reported after the condition has got its slot, so it still belongs to the
    // event.
    event->AddCondition(5, conditions[3]);
    EXPECT_TRUE(ErrorLogHas("Unknown condition type 5"));
    EXPECT_EQ(conditions[3], event->GetCondition(3)); // stays in its slot
    // These four fill slots 4 to 7 and bring the event to its limit of eight.
    for (int i = 4; i < 8; ++i)
        event->AddCondition(InputEvent::Additional, conditions[i]);

    // A ninth condition is not stored at all, not even as the primary.
    ClearErrorLog();
    event->AddCondition(InputEvent::Primary, conditions[8]);
    EXPECT_TRUE(ErrorLogHas("Too many InputButtonConditions added to an InputEvent (max is 8)"));
    // A primary is already set, so a second message here would mean that the kind was still
    // handled for a condition that found no slot.
    EXPECT_EQ(1, ErrorLogMessages().size());
    EXPECT_EQ(1, conditions[8]->GetReferenceCount());
    EXPECT_EQ(conditions[2], event->GetPrimaryCondition());

    event->RemoveReference();
    for (InputButtonCondition* condition : conditions)
    {
        // Destroying the event has to return the slot references and the primary's one, leaving
        // just the reference from creation.
        EXPECT_EQ(1, condition->GetReferenceCount());
        condition->RemoveReference();
    }
    EXPECT_EQ(1, state->GetReferenceCount());
    state->RemoveReference();
}

TEST_F(AppDataTest, EventValuesComeFromThePrimaryCondition)
{
    InputEvent* empty = ENGINE_NEW InputEvent(7);
    // Starts at 5 so that the zeros below prove GetVectorValue writes the result even without a
    // primary condition.
    Vector2 value(5.0f, 5.0f);
    empty->GetVectorValue(value);
    EXPECT_EQ(0.0f, value.x);
    EXPECT_EQ(0.0f, value.y);
    EXPECT_EQ(0, empty->GetCharacter());
    // One message comes from GetVectorValue and one from GetCharacter.
    EXPECT_EQ(2, ErrorLogCount("Input event 7 does not have a primary condition"));
    empty->RemoveReference();

    WindowsMouse* mouse = ENGINE_NEW WindowsMouse();
    InputEvent* position = ENGINE_NEW InputEvent(1001);
    InputButtonCondition* condition = mouse->CreatePositionCondition();
    position->AddCondition(InputEvent::Primary, condition);
    // The event holds its own reference by now, so the one from the factory can go while the
    // condition stays alive.
    condition->RemoveReference();
    mouse->OnMouseMove(0.5f, -0.25f);
    // Update brings the frame's mouse input into the button states, so the event is read only
    // after it.
    mouse->Update();
    position->GetVectorValue(value);
    EXPECT_FLOAT_EQ(0.5f, value.x);
    EXPECT_FLOAT_EQ(-0.25f, value.y);
    position->RemoveReference();
    mouse->RemoveReference();
}

TEST_F(AppDataTest, FindActiveEventTakesTheFirstRegisteredEventWhoseConditionsAllHold)
{
    WindowsKeyboard* keyboard = ENGINE_NEW WindowsKeyboard();
    InputSystem* input = new InputSystem();
    input->RegisterDevice(keyboard);

    // Registered first and under the same number as byA and byB. If an event without conditions
    // counted as active, it would hide both of them.
    InputEvent* none = ENGINE_NEW InputEvent(1); // no conditions: never active
    InputEvent* byA = ENGINE_NEW InputEvent(1);
    InputEvent* byB = ENGINE_NEW InputEvent(1);
    InputEvent* chord = ENGINE_NEW InputEvent(2); // Ctrl + S
    // A Create call hands its caller a reference and AddCondition takes another. Dropping the
    // first leaves the event as the only owner.
    auto bind = [](InputEvent* event, int32_t kind, InputButtonCondition* condition) {
        event->AddCondition(kind, condition);
        condition->RemoveReference();
    };
    bind(byA, InputEvent::Primary, keyboard->CreateKeyPressedCondition(Key_A));
    bind(byB, InputEvent::Primary, keyboard->CreateKeyPressedCondition(Key_B));
    bind(chord, InputEvent::Primary, keyboard->CreateKeyPressedCondition(Key_S));
    bind(chord, InputEvent::Additional, keyboard->CreateKeyDownCondition(Key_LeftControl));
    for (InputEvent* event : {none, byA, byB, chord})
    {
        // The system takes its own reference, so these pointers stay usable after the release
        // below, until ClearEvents.
        input->RegisterEvent(event);
        event->RemoveReference();
    }

    EXPECT_EQ(nullptr, input->FindActiveEvent(1));
    // The message only waits in the keyboard until Update applies it. The virtual key is the
    // second argument; the first carries the scan code and the extended flag.
    keyboard->OnKeyMessage(0, 'B', true);
    keyboard->Update();
    EXPECT_EQ(byB, input->FindActiveEvent(1));
    EXPECT_EQ(byB, input->FindActiveEvent(1)); // no side effects
    // B is still down, but its press counted for one frame only, so the new press of A makes byA
    // the active event.
    keyboard->OnKeyMessage(0, 'A', true);
    keyboard->Update();
    EXPECT_EQ(byA, input->FindActiveEvent(1));
    keyboard->OnKeyMessage(0, 'B', false);
    keyboard->Update();
    EXPECT_EQ(nullptr, input->FindActiveEvent(1)); // A is only held now

    // S alone has its press edge, but the chord also needs Ctrl to be down.
    keyboard->OnKeyMessage(0, 'S', true);
    keyboard->Update();
    EXPECT_EQ(nullptr, input->FindActiveEvent(2));
    // S has to come up first, since another down message for a held key makes no new press. Ctrl
    // then goes down one frame ahead, so the next press of S finds it held. Without the extended
    // flag, the Control message means the left key.
    keyboard->OnKeyMessage(0, 'S', false);
    keyboard->OnKeyMessage(0, VirtualKey::Control, true);
    keyboard->Update();
    keyboard->OnKeyMessage(0, 'S', true);
    keyboard->Update();
    EXPECT_EQ(chord, input->FindActiveEvent(2));

    // Devices and events have to be removed before the delete. The system's destructor reports any
    // that are left, and the log must be empty below.
    input->UnregisterDevice(keyboard);
    input->ClearEvents();
    delete input;
    EXPECT_TRUE(ErrorLogMessages().empty());
    EXPECT_EQ(1, keyboard->GetReferenceCount());
    keyboard->RemoveReference();
}

TEST_F(AppDataTest, InputSystemChecksItsRegistrations)
{
    WindowsMouse* mouse = ENGINE_NEW WindowsMouse();
    WindowsMouse* stranger = ENGINE_NEW WindowsMouse();
    EXPECT_NE(mouse->GetDeviceId(), stranger->GetDeviceId());
    InputEvent* event = ENGINE_NEW InputEvent(3);
    {
        // The inner scope makes the destructor run at its closing brace, while the log and the
        // reference counts can still be checked.
        InputSystem input;
        input.RegisterDevice(mouse);
        input.RegisterEvent(event);
        input.UnregisterDevice(stranger);
        input.UnregisterDevice(nullptr);
        // Neither call removes anything, yet this message is expected only once for the two of
        // them. The registered mouse stays in the list.
        EXPECT_EQ(1, ErrorLogCount("Could not unregister InputDevice"));
        EXPECT_EQ(1u, input.GetDevices().size());
    }
    EXPECT_TRUE(ErrorLogHas("Devices have not all been unregistered from the InputSystem"));
    EXPECT_TRUE(ErrorLogHas("Events have not all been unregistered from the InputSystem"));
    // The system released what it held.
    EXPECT_EQ(1, mouse->GetReferenceCount());
    // The destructor complains about leftovers but still gives back their references, so the
    // test's own are the last ones.
    EXPECT_EQ(1, event->GetReferenceCount());
    mouse->RemoveReference();
    stranger->RemoveReference();
    event->RemoveReference();
}
