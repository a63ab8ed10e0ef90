// Buttons, sliders, containers, text inputs, progress bars and the element tree, driven
// through the test page with pushed mouse and keyboard events.

#include "UITestFixture.h"

#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/RenderTestHooks.h"
#include "UI/TextJustify.h"
#include "UI/UIButton.h"
#include "UI/UIContainer.h"
#include "UI/UIHorizontalSlider.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"
#include "Render/TextRenderTextureObject.h"
#include "UI/UIProgressBar.h"
#include "UI/UITextInput.h"

namespace
{
// Builds the element of the Lua table "t" defined by code (not on any page).
UIElement* BuildElement(ScriptSpace& space, const std::string& code)
{
    if (space.RunString(code.c_str()) != 0)
        return nullptr;
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor table;
    if (!globals.GetTable("t", table))
        return nullptr;
    UIElement* element = CreateFromBlueprint(UIManager::GetInstance()->GetElementTypes(), table);
    if (element)
        element->Initialise(nullptr, nullptr);
    return element;
}

// An action that disables the button it belongs to, as a page does when a click used up
// the last of what the button buys.
class DisablingWidgetAction : public UIAction
{
public:
    DisablingWidgetAction(UIButton* button, int* runs) : m_button(button), m_runs(runs) {}
    void Execute(const Vector<std::string>&) override
    {
        ++*m_runs;
        m_button->SetEnabled(false);
    }

private:
    UIButton* m_button;
    int* m_runs;
};

std::string Box(float w, float h)
{
    return "{ objectType = 'UIImage', imageType = { sprite = { width = " + std::to_string(w) +
           ", height = " + std::to_string(h) + " } } }";
}
} // namespace

class UIWidgetTest : public UITest
{
protected:
    void SetUp() override
    {
        UITest::SetUp();
        ui->ShowPage(TestPage);
        page = ui->GetPage(TestPage);
        ASSERT_NE(nullptr, page);
    }
    UIPage* page = nullptr;
};

TEST_F(UIWidgetTest, ButtonClicksOnReleaseOverItAndHighlightsUnderTheCursor)
{
    auto& clicks = Record("Clicked");
    UIButton* button = Find<UIButton>(page, L"OkButton");
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(UIButton::State_Idle, button->GetState());
    EXPECT_EQ(button->GetStateElement(UIButton::State_Idle), button->GetShownElement());

    sounds.played.clear();
    MoveTo(-120.0f, 100.0f);
    Frame();
    EXPECT_EQ(UIButton::State_Highlighted, button->GetState());
    // Entering plays the mouse-over sound; only toggles play the press sound.
    ASSERT_EQ(1u, sounds.played.size());
    EXPECT_TRUE(TestGuidOf("ui_over") == sounds.played[0]);
    Left(true);
    Frame();
    EXPECT_EQ(UIButton::State_Pressed, button->GetState());
    EXPECT_TRUE(clicks.empty());
    Left(false);
    Frame();
    ASSERT_EQ(1u, clicks.size());
    EXPECT_EQ((std::vector<std::string>{"ok", "1"}), clicks[0]);
    EXPECT_EQ(UIButton::State_Highlighted, button->GetState());
    EXPECT_EQ(1u, sounds.played.size());

    // Pressed on the button, released elsewhere: no click, and idle once the cursor is off.
    Left(true);
    Frame();
    MoveTo(0.0f, -140.0f);
    Frame();
    Left(false);
    Frame();
    Frame();
    EXPECT_EQ(1u, clicks.size());
    EXPECT_EQ(UIButton::State_Idle, button->GetState());
}

TEST_F(UIWidgetTest, AClickWhoseCursorArrivesInTheFrameOfThePressIsNotLost)
{
    auto& clicks = Record("Clicked");
    UIButton* button = Find<UIButton>(page, L"OkButton");
    ASSERT_NE(nullptr, button);
    MoveTo(0.0f, -140.0f);
    Frame();
    ASSERT_EQ(UIButton::State_Idle, button->GetState());
    // Moved onto the button and pressed in one frame, released in the next.
    MoveTo(-120.0f, 100.0f);
    Left(true);
    Frame();
    EXPECT_EQ(UIButton::State_Pressed, button->GetState());
    Left(false);
    Frame();
    ASSERT_EQ(1u, clicks.size());
    EXPECT_EQ((std::vector<std::string>{"ok", "1"}), clicks[0]);
}

TEST_F(UIWidgetTest, HeldButtonSendsTheHoldActionInsteadOfTheClick)
{
    auto& clicks = Record("Clicked");
    auto& held = Record("Held");
    MoveTo(-120.0f, 100.0f);
    Frame();
    Left(true);
    Frame();
    Frames(3, 0.05f); // hold timer 0.1 runs out, then the hold starts
    UIButton* button = Find<UIButton>(page, L"OkButton");
    EXPECT_EQ(UIButton::State_Holding, button->GetState());
    ASSERT_EQ(1u, held.size());
    EXPECT_EQ((std::vector<std::string>{"true"}), held[0]);
    Frame();
    EXPECT_EQ(1u, held.size());
    Left(false);
    Frame();
    ASSERT_EQ(2u, held.size());
    EXPECT_EQ((std::vector<std::string>{"false"}), held[1]);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UIWidgetTest, ToggleSendsOnEveryPressAndStaysDownWhenTheCursorLeaves)
{
    auto& toggled = Record("Toggled");
    UIButton* toggle = Find<UIButton>(page, L"ToggleButton");
    ASSERT_NE(nullptr, toggle);
    sounds.played.clear();
    MoveTo(0.0f, 100.0f);
    Frame();
    Left(true);
    Frame();
    Left(false);
    Frame();
    EXPECT_EQ(UIButton::State_Pressed, toggle->GetState());
    // Sent once on the press, not again on the release.
    EXPECT_EQ(1u, toggled.size());
    MoveTo(0.0f, -140.0f);
    Frames(2);
    EXPECT_EQ(UIButton::State_Pressed, toggle->GetState());
    ClickAt(0.0f, 100.0f);
    EXPECT_EQ(2u, toggled.size());
    EXPECT_NE(UIButton::State_Pressed, toggle->GetState());
    // The press sound on each press (entering plays the toggle's empty mouse-over sound).
    int presses = 0;
    for (const AudioGUID& guid : sounds.played)
        presses += guid == TestGuidOf("ui_press") ? 1 : 0;
    EXPECT_EQ(2, presses);
    // Toggle from code.
    toggle->Toggle();
    EXPECT_EQ(UIButton::State_Pressed, toggle->GetState());
}

TEST_F(UIWidgetTest, DisabledButtonShowsItsDisabledElementAndIgnoresClicks)
{
    auto& clicks = Record("Clicked");
    UIButton* button = Find<UIButton>(page, L"OkButton");
    MoveTo(-120.0f, 100.0f);
    Frame();
    Left(true);
    Frame();
    button->SetEnabled(false);
    EXPECT_EQ(UIButton::State_Disabled, button->GetState());
    EXPECT_EQ(button->GetStateElement(UIButton::State_Disabled), button->GetShownElement());
    EXPECT_FALSE(button->GetStateElement(UIButton::State_Idle)->IsEnabled());
    Left(false);
    Frame();
    EXPECT_TRUE(clicks.empty());
    button->SetEnabled(true);
    EXPECT_EQ(UIButton::State_Idle, button->GetState());
}

TEST_F(UIWidgetTest, AButtonItsOwnClickDisablesStaysDisabledAfterTheRelease)
{
    UIButton* button = Find<UIButton>(page, L"OkButton");
    ASSERT_NE(nullptr, button);
    int runs = 0;
    ui->AddAction("Clicked", ENGINE_NEW DisablingWidgetAction(button, &runs));
    ClickAt(-120.0f, 100.0f);
    EXPECT_EQ(1, runs);
    EXPECT_EQ(UIButton::State_Disabled, button->GetState());
    EXPECT_EQ(button->GetStateElement(UIButton::State_Disabled), button->GetShownElement());
    // Neither the cursor resting on it, leaving and coming back, nor another click lights it.
    Frames(2);
    MoveTo(0.0f, -140.0f);
    Frame();
    MoveTo(-120.0f, 100.0f);
    Frame();
    ClickAt(-120.0f, 100.0f);
    EXPECT_EQ(1, runs);
    EXPECT_EQ(UIButton::State_Disabled, button->GetState());
    EXPECT_EQ(button->GetStateElement(UIButton::State_Disabled), button->GetShownElement());
}

TEST_F(UIWidgetTest, ButtonWithoutIdleElementOrAudioNamesReports)
{
    AudioManager::GetInstance()->SetGuidConversionFunction(nullptr);
    ScriptSpace space;
    UIElement* element = BuildElement(space, "t = { objectType = 'UIButton', pressSound = 'click' }");
    UIButton* button = dynamic_cast<UIButton*>(element);
    ASSERT_NE(nullptr, button);
    EXPECT_TRUE(ErrorLogHas("Could not create the button idle element."));
    EXPECT_TRUE(ErrorLogHas("guid string conversion function not set"));
    EXPECT_EQ(nullptr, button->GetShownElement());
    EXPECT_FALSE(UIBoxContains(button->GetBoundingBox(true), Vector3(0.0f, 0.0f, 0.0f)));
    delete element;
}

TEST_F(UIWidgetTest, SliderFollowsTheCursorBetweenItsMargins)
{
    auto& moved = Record("SliderMoved");
    UIHorizontalSlider* slider = Find<UIHorizontalSlider>(page, L"VolumeSlider");
    ASSERT_NE(nullptr, slider);
    Frame();
    // Bar 200 wide, left control 20 wide: the knob travels 180 units about the origin.
    EXPECT_FLOAT_EQ(180.0f, slider->GetTrackLength());
    EXPECT_FLOAT_EQ(-90.0f, slider->GetTrackStart());
    slider->SetValue(0.5f);
    UIElement* knob = slider->FindElement(L"SliderIndicator");
    EXPECT_NEAR(0.0f, knob->GetLocalPosition().x, 1e-4f);
    slider->SetValue(2.0f);
    EXPECT_EQ(1.0f, slider->GetValue());

    // The slider's origin is at (-100, 40): the bar runs from -200 to 0.
    struct Case
    {
        float x;
        float value;
    };
    const Case cases[] = {{-190.0f, 0.0f}, {-100.0f, 0.5f}, {-10.0f, 1.0f}, {-199.0f, 0.0f}, {-1.0f, 1.0f}};
    MoveTo(-100.0f, 40.0f);
    Frame();
    Left(true);
    Frame();
    for (const Case& c : cases)
    {
        MoveTo(c.x, 40.0f);
        Frame();
        EXPECT_NEAR(c.value, slider->GetValue(), 0.01f) << c.x;
        EXPECT_TRUE(slider->IsDragging());
    }
    EXPECT_GE(moved.size(), 5u);
    EXPECT_TRUE(moved.back().empty());
    // Off the bar the drag stops; back over the slider with the button held it resumes.
    // (Above the bar but on the knob, which is still part of the slider.)
    MoveTo(-10.0f, 48.0f);
    Frame();
    EXPECT_FALSE(slider->IsDragging());
    EXPECT_NEAR(1.0f, slider->GetValue(), 0.01f);
    MoveTo(-150.0f, 40.0f);
    Frame();
    EXPECT_TRUE(slider->IsDragging());
    EXPECT_NEAR(40.0f / 180.0f, slider->GetValue(), 0.01f);
    Left(false);
    Frame();
    EXPECT_FALSE(slider->IsDragging());
}

TEST_F(UIWidgetTest, ContainerStacksVisibleChildrenFromTheTop)
{
    UIContainer* stack = Find<UIContainer>(page, L"Stack");
    ASSERT_NE(nullptr, stack);
    // Heights 10, 20, 30 with gaps of 5.
    EXPECT_FLOAT_EQ(70.0f, stack->GetDimensions().y);
    EXPECT_FLOAT_EQ(30.0f, stack->FindElement(L"First")->GetLocalPosition().y);
    EXPECT_FLOAT_EQ(10.0f, stack->FindElement(L"Second")->GetLocalPosition().y);
    EXPECT_FLOAT_EQ(-20.0f, stack->FindElement(L"Third")->GetLocalPosition().y);
    EXPECT_FLOAT_EQ(0.0f, stack->FindElement(L"Third")->GetLocalPosition().x);

    // An invisible child takes no room but keeps its gap.
    stack->FindElement(L"Second")->SetVisible(false);
    stack->Layout();
    EXPECT_FLOAT_EQ(50.0f, stack->GetDimensions().y);
    EXPECT_FLOAT_EQ(20.0f, stack->FindElement(L"First")->GetLocalPosition().y);
    EXPECT_FLOAT_EQ(-5.0f, stack->FindElement(L"Third")->GetLocalPosition().y);

    // A child added later is laid out at once.
    ScriptSpace space;
    UIElement* extra = BuildElement(space, "t = " + Box(50, 40));
    ASSERT_NE(nullptr, extra);
    stack->AddChild(extra);
    EXPECT_FLOAT_EQ(95.0f, stack->GetDimensions().y);
    AABB box = stack->GetBoundingBox(false);
    EXPECT_FLOAT_EQ(95.0f, box.max.y - box.min.y);
    EXPECT_FLOAT_EQ(50.0f, box.max.x - box.min.x);

    // Drawn at half size, the stack keeps its own units: the children still lie apart.
    const float extraY = extra->GetLocalPosition().y;
    const float firstY = stack->FindElement(L"First")->GetLocalPosition().y;
    stack->SetLocalScale(Vector2(0.5f, 0.5f));
    stack->Layout();
    EXPECT_FLOAT_EQ(95.0f, stack->GetDimensions().y);
    EXPECT_FLOAT_EQ(firstY, stack->FindElement(L"First")->GetLocalPosition().y);
    EXPECT_FLOAT_EQ(extraY, extra->GetLocalPosition().y);
}

TEST_F(UIWidgetTest, AContainerDrawnScaledStacksItsChildrenInItsOwnUnits)
{
    // A panel shrunk with the window holds the stack: the children keep the places they
    // have at full size, and the stack its height, whatever the panel's scale.
    for (float scale : {1.0f, 0.5f, 0.711f})
    {
        SCOPED_TRACE(scale);
        ScriptSpace space;
        UIElement* panel = BuildElement(
            space, "t = { objectType = 'UIElement', localScale = { " + std::to_string(scale) + ", " +
                       std::to_string(scale) + " }, elements = { { objectType = 'UIContainer', name = 'Stack',"
                       " dimensions = { 50, 0 }, elementOffset = 4 } } }");
        ASSERT_NE(nullptr, panel);
        UIContainer* stack = panel->FindElementT<UIContainer>(L"Stack", true);
        ASSERT_NE(nullptr, stack);
        for (int i = 0; i < 3; ++i)
        {
            UIElement* box = BuildElement(space, "t = " + Box(50, 20));
            ASSERT_NE(nullptr, box);
            stack->AddChild(box);
        }
        EXPECT_NEAR(68.0f, stack->GetDimensions().y, 1e-3f);
        const float expected[] = {24.0f, 0.0f, -24.0f};
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(expected[i], stack->GetChildren()[static_cast<size_t>(i)]->GetLocalPosition().y, 1e-3f) << i;
        delete panel;
    }
}

TEST_F(UIWidgetTest, TextInputTakesFocusAndEditsTypedText)
{
    UITextInput* name = Find<UITextInput>(page, L"NameInput");
    UITextInput* password = Find<UITextInput>(page, L"PasswordInput");
    ASSERT_NE(nullptr, name);
    ASSERT_NE(nullptr, password);
    EXPECT_EQ(L"Name", name->GetText());
    ASSERT_NE(nullptr, name->GetImageElement());
    EXPECT_EQ(-1.0f, name->GetImageElement()->GetWorldDrawOrder());
    Type("x"); // nothing is focused: ignored
    Frame();
    EXPECT_EQ(L"Name", name->GetText());

    ClickAt(100.0f, 40.0f);
    EXPECT_EQ(name, ui->GetFocusedElement());
    EXPECT_TRUE(name->IsFocused());
    Frame();
    EXPECT_EQ(UITextInput::Input_Editing, name->GetInputState());
    EXPECT_EQ(L"", name->GetText()); // the first focus empties the field
    EXPECT_TRUE(name->GetCaretElement()->IsVisible());

    // The cursor may leave: the focused element still gets the keys.
    MoveTo(-190.0f, -140.0f);
    Type("abc");
    Frame();
    EXPECT_EQ(L"abc", name->GetText());
    EXPECT_EQ(3, name->GetCaretIndex());
    Type("\x01"); // a control character does nothing
    Frame();
    EXPECT_EQ(L"abc", name->GetText());
    // Typing past the maximum length (5) keeps the first five.
    Type("defg");
    Frame();
    EXPECT_EQ(L"abcde", name->GetText());

    struct KeyCase
    {
        const char* key;
        int32_t caret;
        const wchar_t* text;
    };
    const KeyCase keys[] = {
        {"Home", 0, L"abcde"}, {"Left", 0, L"abcde"},  {"Right", 1, L"abcde"}, {"Delete", 1, L"acde"},
        {"End", 4, L"acde"},   {"Right", 4, L"acde"},  {"Backspace", 3, L"acd"}, {"Return", 3, L"acd"},
        {"Tab", 3, L"acd"},
    };
    for (const KeyCase& k : keys)
    {
        Key(k.key, true);
        Frame();
        Key(k.key, false);
        Frame();
        EXPECT_EQ(k.caret, name->GetCaretIndex()) << k.key;
        EXPECT_EQ(std::wstring(k.text), name->GetText()) << k.key;
    }

    // Clicking a button leaves the focus where it is; another input takes it.
    ClickAt(-120.0f, 100.0f);
    EXPECT_EQ(name, ui->GetFocusedElement());
    ClickAt(100.0f, 0.0f);
    EXPECT_EQ(password, ui->GetFocusedElement());
    EXPECT_FALSE(name->IsFocused());
    Frame();
    EXPECT_EQ(UITextInput::Input_NotFocused, name->GetInputState());
    EXPECT_FALSE(name->GetCaretElement()->IsVisible());
    Type("pwd");
    Frame();
    EXPECT_EQ(L"pwd", password->GetText());
    EXPECT_EQ(L"###", password->GetDisplayText());
    EXPECT_EQ(L"acd", name->GetText()); // kept after losing the focus
}

TEST_F(UIWidgetTest, AFieldInsideAContainerTakesTheKeysWhereverTheCursorIs)
{
    // A dialog gives its field the focus when it opens, whatever lies under the cursor.
    UIElement* dialog = page->FindElement(L"Dialog", true);
    UITextInput* field = Find<UITextInput>(page, L"DialogInput");
    ASSERT_NE(nullptr, dialog);
    ASSERT_NE(nullptr, field);
    EXPECT_TRUE(dialog->IsAncestorOf(field));
    EXPECT_FALSE(field->IsAncestorOf(dialog));
    EXPECT_FALSE(dialog->IsAncestorOf(dialog));
    MoveTo(190.0f, -140.0f);
    Frame();
    ui->SetFocusedElement(field);
    field->SetFocused(true);
    Frame();
    Type("ab");
    Frame();
    EXPECT_EQ(L"ab", field->GetText());
    EXPECT_FALSE(dialog->IsMouseOver()) << "the keys do not make the dialog hovered";
    Key("Backspace", true);
    Frame();
    Key("Backspace", false);
    Frame();
    EXPECT_EQ(L"a", field->GetText());

    // Without the focus the keys go nowhere.
    ui->SetFocusedElement(nullptr);
    field->SetFocused(false);
    Frame();
    Type("z");
    Frame();
    EXPECT_EQ(L"a", field->GetText());
}

TEST_F(UIWidgetTest, HeldBackspaceRepeatsAndSetTextNeverLeavesTheCaretOutside)
{
    UITextInput* name = Find<UITextInput>(page, L"NameInput");
    ClickAt(100.0f, 40.0f);
    Frame();
    Type("abcde");
    Frame();
    ASSERT_EQ(5, name->GetCaretIndex());
    // A shorter text from code with the caret past its end: Backspace deletes the last one.
    name->SetText(L"xy");
    Key("Backspace", true);
    Frame(0.01f);
    EXPECT_EQ(L"x", name->GetText());
    EXPECT_EQ(1, name->GetCaretIndex());

    name->SetText(L"abcdefgh");
    name->SetCaret(8);
    Frame(0.01f); // the repeat timer set by the press above is running
    EXPECT_EQ(L"abcdefgh", name->GetText());
    Frames(19, 0.01f); // 0.15 s after the press the held key is applied again
    EXPECT_EQ(L"abcdefg", name->GetText());
    Frames(15, 0.01f);
    EXPECT_EQ(L"abcdef", name->GetText());
    Key("Backspace", false);
    Frame(0.01f);
    Frames(40, 0.01f);
    EXPECT_EQ(L"abcdef", name->GetText());
}

// At five frames a second (a slow software renderer) a tap falls inside one frame and a
// hold of 80-150 ms spans at most one frame boundary: each types its letter once. A key
// held past the repeat time repeats every 0.15 s of its hold and stops at its release.
TEST_F(UIWidgetTest, TypingAtFiveFramesASecondRepeatsOnlyKeysHeldPastTheRepeatTime)
{
    const float Slow = 0.2f;
    UITextInput* name = Find<UITextInput>(page, L"NameInput");
    ClickAt(100.0f, 40.0f);
    Frame(Slow);
    ASSERT_EQ(UITextInput::Input_Editing, name->GetInputState());

    struct Stroke
    {
        const char* key;
        const char* text;
        int framesHeld; // frames that end while the key is down
    };
    const Stroke strokes[] = {
        {"A", "a", 0}, // pressed and released within one frame
        {"B", "b", 1}, // released in the frame after its press
        {"C", "c", 0},
    };
    for (const Stroke& stroke : strokes)
    {
        Key(stroke.key, true);
        Type(stroke.text);
        for (int i = 0; i < stroke.framesHeld; ++i)
            Frame(Slow);
        Key(stroke.key, false);
        Frame(Slow);
    }
    Frames(4, Slow); // the last tap stays a single letter
    EXPECT_EQ(L"abc", name->GetText());

    // Frames of uneven length under load: a 60 ms frame applies the tap, the next one
    // takes 140 ms and the release comes in the one after.
    Key("D", true);
    Type("d");
    Frame(0.06f);
    Frame(0.14f);
    Key("D", false);
    Frame(0.3f);
    Frames(3, Slow);
    EXPECT_EQ(L"abcd", name->GetText());

    // A letter tapped twice within one frame is typed twice; the system's auto-repeat of
    // a held key (a press with no release between) types nothing more.
    name->SetText(L"abc");
    name->SetCaret(3);
    Key("O", true);
    Type("o");
    Key("O", false);
    Key("O", true);
    Type("o");
    Key("O", true, true);
    Type("o");
    Key("O", false);
    Frame(Slow);
    Frames(3, Slow);
    EXPECT_EQ(L"abcoo", name->GetText());

    // Held over frames of 0.2 s: the press applies at once, then one repeat per 0.15 s held.
    name->SetText(L"");
    name->SetCaret(0);
    Key("E", true);
    Type("e");
    Frame(Slow);
    EXPECT_EQ(L"e", name->GetText());
    Frame(Slow);
    EXPECT_EQ(L"ee", name->GetText()); // 0.2 s held
    Frame(Slow);
    EXPECT_EQ(L"eee", name->GetText()); // 0.4 s held
    Key("E", false);
    Frames(4, Slow);
    EXPECT_EQ(L"eee", name->GetText());

    // The same for an editing key.
    name->SetText(L"");
    Type("12345");
    Frame(Slow);
    ASSERT_EQ(L"12345", name->GetText());
    Key("Backspace", true);
    Frame(Slow);
    EXPECT_EQ(L"1234", name->GetText());
    Frame(Slow);
    Frame(Slow);
    EXPECT_EQ(L"12", name->GetText());
    Key("Backspace", false);
    Frames(4, Slow);
    EXPECT_EQ(L"12", name->GetText());
}

TEST_F(UIWidgetTest, ProgressBarMovesOneBoundWithinItsRange)
{
    struct Case
    {
        float value;
        int32_t direction;
        Vector2 start, end;
    };
    const Case cases[] = {
        {0.5f, 1, Vector2(0.0f, 0.0f), Vector2(0.5f, 1.0f)},
        {0.0f, 1, Vector2(-0.1f, 0.0f), Vector2(1.1f, 1.0f)}, // empty range: pushed outside
        {1.5f, 1, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f)},  // ignored
        {0.25f, 0, Vector2(0.75f, 0.0f), Vector2(1.0f, 1.0f)},
        {0.5f, 2, Vector2(0.0f, 0.5f), Vector2(1.0f, 1.0f)},
        {0.5f, 3, Vector2(0.0f, 0.0f), Vector2(1.0f, 0.5f)},
        {0.5f, 7, Vector2(0.0f, 0.0f), Vector2(1.0f, 1.0f)},
    };
    for (const Case& c : cases)
    {
        ScriptSpace space;
        UIElement* element = BuildElement(space, "t = { objectType = 'UIProgress', spriteSize = { 100, 10 } }");
        UIProgressBar* bar = dynamic_cast<UIProgressBar*>(element);
        ASSERT_NE(nullptr, bar);
        bar->SetProgress(c.value, c.direction);
        bar->Update(0.0f);
        EXPECT_NEAR(c.start.x, bar->GetShaderStartUV().x, 1e-5f) << c.value << " " << c.direction;
        EXPECT_NEAR(c.start.y, bar->GetShaderStartUV().y, 1e-5f) << c.value << " " << c.direction;
        EXPECT_NEAR(c.end.x, bar->GetShaderEndUV().x, 1e-5f) << c.value << " " << c.direction;
        EXPECT_NEAR(c.end.y, bar->GetShaderEndUV().y, 1e-5f) << c.value << " " << c.direction;
        delete element;
    }
    EXPECT_TRUE(ErrorLogHas("Invalid change direction 7 specified for progress bar."));
}

TEST_F(UIWidgetTest, ElementTreeTransformsDrawOrderVisibilityAndTimers)
{
    ScriptSpace space;
    UIElement* root = BuildElement(
        space, "t = { objectType = 'UIElement', name = 'Root', localPosition = { 10, 10 }, elements = {"
               " { objectType = 'UIImage', name = 'child', worldPosition = { 100, 50 }, drawOrder = -1,"
               "   imageType = { sprite = { width = 10, height = 10 } } },"
               " { objectType = 'UIImage', name = 'Scaled', localScale = { 2, 3 }, drawOrder = 0,"
               "   imageType = { sprite = { width = 10, height = 10 } } } } }");
    ASSERT_NE(nullptr, root);
    UIImage* child = root->FindElementT<UIImage>(L"CHILD", true);
    ASSERT_NE(nullptr, child);
    // The world position of a detached element is read as local once it is attached.
    EXPECT_FLOAT_EQ(110.0f, child->GetWorldPosition().x);
    EXPECT_FLOAT_EQ(60.0f, child->GetWorldPosition().y);
    EXPECT_EQ(-1.0f, child->GetWorldDrawOrder());
    // A scaled image's hit box: 10 x 10 quad scaled (2, 3).
    UIImage* scaled = root->FindElementT<UIImage>(L"Scaled", true);
    AABB box = scaled->GetBoundingBox(false);
    EXPECT_FLOAT_EQ(20.0f, box.max.x - box.min.x);
    EXPECT_FLOAT_EQ(30.0f, box.max.y - box.min.y);
    scaled->SetLocalScale(Vector2(-1.0f, 2.0f));
    box = scaled->GetBoundingBox(false);
    EXPECT_FLOAT_EQ(10.0f, box.max.x - box.min.x);
    EXPECT_FLOAT_EQ(20.0f, box.max.y - box.min.y);
    // Inclusive on every side.
    EXPECT_TRUE(UIBoxContains(box, box.min));
    EXPECT_TRUE(UIBoxContains(box, box.max));

    // A scaled parent scales its children's offsets: local (5, 0) under a parent at (10, 10)
    // scaled by 2 lands at (20, 10), and SetWorldPosition inverts that.
    root->SetLocalScale(Vector2(2.0f, 2.0f));
    child->SetLocalPosition(Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(20.0f, child->GetWorldPosition().x);
    EXPECT_FLOAT_EQ(10.0f, child->GetWorldPosition().y);
    child->SetWorldPosition(Vector3(30.0f, 14.0f, 0.0f));
    EXPECT_FLOAT_EQ(10.0f, child->GetLocalPosition().x);
    EXPECT_FLOAT_EQ(2.0f, child->GetLocalPosition().y);
    root->SetLocalScale(Vector2(1.0f, 1.0f));

    root->SetEnabled(false);
    EXPECT_FALSE(child->IsEnabled());
    root->SetEnabled(true);
    child->SetHideTimer(2.0f);
    for (int i = 0; i < 4; ++i)
        root->Update(0.5f);
    EXPECT_FALSE(child->IsVisible());
    EXPECT_EQ(0.0f, child->GetHideTimer());
    EXPECT_EQ(nullptr, root->FindElementT<UIImage>(L"nothing", false));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    EXPECT_EQ(nullptr, root->FindElementT<UIContainer>(L"child", true));
    EXPECT_TRUE(ErrorLogHas("UIElement::FindElementT Could not convert child element: child of parent element Root "
                            "to specified type."));
    delete root;
}

TEST_F(UIWidgetTest, BadElementTablesReportAndKeepTheirDefaults)
{
    struct Case
    {
        const char* code;
        const char* message;
    };
    const Case cases[] = {
        {"t = { objectType = 'UIElement', name = 'Far', drawOrder = 1001 }", "Invalid draw order specified for element Far"},
        {"t = { objectType = 'UIElement', localPosition = { 1, 1 }, worldPosition = { 5, 5 } }",
         "Both local and world position set at the same time."},
        {"t = { objectType = 'UILabel', name = 'NoFont' }", "UILabel NoFont does not have a font table specified."},
        {"t = { objectType = 'UITextInput', name = 'NoFont', elements = { { objectType = 'UIImage', name = 'CaretElement' } } }",
         "UITextInput NoFont does not have a font table specified."},
        {"t = { objectType = 'UIElement', elements = { { objectType = 'Nope' } } }", "UIElement::AddChild: Element is NULL."},
    };
    for (const Case& c : cases)
    {
        ClearErrorLog();
        ScriptSpace space;
        UIElement* element = BuildElement(space, c.code);
        EXPECT_NE(nullptr, element) << c.code;
        EXPECT_TRUE(ErrorLogHas(c.message)) << c.code << "\n" << ReadErrorLog();
        delete element;
    }
    ClearErrorLog();
    EXPECT_STREQ("Bottom", GetTextJustifyName(TextJustify_Bottom));
    EXPECT_STREQ("", GetTextJustifyName(7));
    EXPECT_TRUE(ErrorLogHas("Invalid mode: 7"));
}

TEST_F(UIWidgetTest, ClickInTheTextPlacesTheCaretAndTheCaretFollowsTheText)
{
    UITextInput* name = Find<UITextInput>(page, L"NameInput");
    ASSERT_NE(nullptr, name->GetTextObject());
    ClickAt(100.0f, 40.0f);
    Frame();
    Type("abcd");
    Frame();
    UIImage* caret = name->GetCaretElement();
    ASSERT_NE(nullptr, caret);
    const float afterFour = caret->GetWorldPosition().x;
    // The field is left-justified in a box from x 20 to 180.
    EXPECT_GT(afterFour, 21.0f);
    EXPECT_LT(afterFour, 180.0f);
    Key("Home", true);
    Frame();
    Key("Home", false);
    Frame();
    EXPECT_NEAR(20.0f, caret->GetWorldPosition().x, 0.5f);
    EXPECT_LT(caret->GetWorldPosition().x, afterFour);
    // A click right of the text puts the caret at its end; one just inside the first
    // character puts it after that character.
    ClickAt(170.0f, 40.0f);
    EXPECT_EQ(4, name->GetCaretIndex());
    ClickAt(21.0f, 40.0f);
    EXPECT_EQ(1, name->GetCaretIndex());
    EXPECT_EQ(L"abcd", name->GetTextObject()->GetText());
}

TEST_F(UIWidgetTest, LabelDrawsItsTextOnScreen)
{
    ScriptSpace space;
    UIElement* element = BuildElement(
        space, "t = { objectType = 'UILabel', name = 'Caption', localPosition = { 0, -120 }, text = 'WWWW',"
               " font = { name = 'DejaVuSans16', description = '../Data/Text/Font/DejaVuSans16.fnt',"
               " atlas = '../Data/Text/Font/DejaVuSans16.tga' }, color = { 1, 1, 0, 1 } }");
    UILabel* label = dynamic_cast<UILabel*>(element);
    ASSERT_NE(nullptr, label);
    ASSERT_TRUE(label->HasFont());
    EXPECT_GT(label->GetFontLineHeight(), 0);
    // Auto-sized: the box is the laid-out text.
    Vector2 extent = label->GetTextExtent();
    EXPECT_GT(extent.x, 20.0f);
    AABB box = label->GetBoundingBox(false);
    EXPECT_FLOAT_EQ(extent.x, box.max.x - box.min.x);
    label->Initialise(nullptr, page);
    page->AddElement(label);
    Frame();
    RenderGL::Test::Clear(0.0f, 0.0f, 0.0f, 0.0f);
    Draw();
    int yellow = 0;
    for (float x = box.min.x; x <= box.max.x; x += 1.0f)
        for (float y = box.min.y; y <= box.max.y; y += 1.0f)
        {
            std::vector<int> pixel = ReadPixel(x, y);
            yellow += pixel[0] > 128 && pixel[1] > 128 && pixel[2] < 64 ? 1 : 0;
        }
    EXPECT_GT(yellow, 10);
    std::vector<int> outside = ReadPixel(box.max.x + 20.0f, -120.0f);
    EXPECT_EQ(0, outside[0]);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    UIElement::SetAllLabelsText(label, L"Other");
    EXPECT_EQ(L"Other", label->GetText());
}
