// Pages loaded from Lua files, the event pass from the input system down through the
// pages, event blocking, dragging and dropping, and element-tree basics.

#include "UITestFixture.h"
#include "RefusingAllocator.h"

#include "Engine/Input/InputEvent.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/PlatformKeys.h"
#include "Render/OrthoCamera.h"
#include "UI/UIButton.h"
#include "UI/UIDragListener.h"
#include "Render/Material/EffectParameters/TextureParameter.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Quad.h"
#include "Render/Sprite.h"
#include "Render/TextRenderTextureObject.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"
#include "UI/UIScriptUtils.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <typeinfo>

namespace
{
// Logs the listener calls as words in the order they arrive, so a test can compare a whole drag
// with one expected list.
struct DragLog : UIDragListener
{
    void OnDragBegin(UIElement*, const Vector3&) override { calls.push_back("begin"); }
    void OnDragMove(UIElement*, const Vector3&) override
    {
        // Moves in a row count as one entry, so the expected list does not depend on how many
        // frames the cursor moved. A move after any other call is logged again: begin, move, move,
        // end, move gives begin, move, end, move.
        if (calls.empty() || calls.back() != "move")
            calls.push_back("move");
    }
    void OnDragEnd(UIElement*, const Vector3&) override { calls.push_back("end"); }
    void OnDrop(UIElement*, UIElement*, const Vector3&) override { calls.push_back("drop"); }
    std::vector<std::string> calls;
};

// A group that takes any drop inside its box and records what it was asked.
class DropTarget : public UIImage
{
public:
    explicit DropTarget(ScriptTableAccessor& table) : UIImage(table) {}
    bool AcceptDragObject(UIElement* dragged, const Vector3& point, bool returning) override
    {
        // Noted before the decision, so an offer that is refused shows up too, and the length of
        // the list is the number of offers made.
        asked.push_back(returning);
        // The pointer at the end counts as a condition: a null dragged element is refused even
        // when the point lies inside the box.
        return accept && UIBoxContains(GetBoundingBox(false), point) && dragged;
    }
    bool accept = true;
    std::vector<bool> asked;
};
// No blueprint in these tests makes this class, so a page that loads well can still fail the typed
// lookup. That separates the wrong-class message from the missing-page one.
class OtherPage : public UIPage
{
public:
    explicit OtherPage(ScriptTableAccessor& table) : UIPage(table) {}
};
} // namespace

TEST_F(UITest, PagesLoadLazilyOnceAndSortByDrawOrder)
{
    EXPECT_TRUE(ui->GetPageList().empty());
    // Asked for in another order than the one expected below: loading goes overlay, test, shared,
    // while the list must read test, shared, overlay. A list kept in load order would fail.
    UIPage* overlay = ui->GetPage(OverlayPage);
    UIPage* page = ui->GetPage(TestPage);
    UIPage* shared = ui->GetPage(SharedPage);
    ASSERT_NE(nullptr, page);
    ASSERT_NE(nullptr, overlay);
    ASSERT_NE(nullptr, shared);
    EXPECT_EQ(page, ui->GetPage(TestPage)); // never reloaded
    ASSERT_EQ(3u, ui->GetPageList().size());
    EXPECT_EQ(page, ui->GetPageList()[0]);
    EXPECT_EQ(shared, ui->GetPageList()[1]);
    EXPECT_EQ(overlay, ui->GetPageList()[2]);
    EXPECT_EQ(L"UITestPage", page->GetName());
    // Getting a page loads it but does not show it.
    EXPECT_FALSE(page->IsVisible());
    EXPECT_TRUE(overlay->GetBlockEvents());
    // Lookups are case-insensitive and depth first.
    EXPECT_NE(nullptr, page->FindElement(L"OKBUTTON", false));
    EXPECT_NE(nullptr, page->FindElement(L"sliderbar", false));
    EXPECT_EQ(nullptr, page->FindElement(L"Missing", false));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    // The page's Lua state knows the key and justification names.
    ASSERT_NE(nullptr, page->GetScriptSpace());
    ScriptSpace* pageSpace = page->GetScriptSpace();
    // One Lua assignment copies the three names into globals of the page's own state, where the
    // accessor below can read them as numbers. The 0 given as default there differs from each
    // expected value, so a name that is missing cannot pass.
    ASSERT_EQ(0, pageSpace->RunString("backspace, unknown, none = Keyboard.Key_Backspace, Keyboard.Key_Unknown, "
                                      "TextJustify.None"));
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*pageSpace);
        EXPECT_EQ(14, globals.GetInt("backspace", 0, true));
        EXPECT_EQ(89, globals.GetInt("unknown", 0, true));
        EXPECT_EQ(6, globals.GetInt("none", 0, true));
    }

    // Hiding a page that was never loaded loads it, hidden.
    ui->HidePage(ListPage);
    ASSERT_EQ(4u, ui->GetPageList().size());
    EXPECT_FALSE(ui->GetPage(ListPage)->IsVisible());

    // The list goes from four pages to three: the shared page leaves it, and the path that was
    // never loaded changes nothing and is not an error that stops the test.
    ui->UnloadPage(SharedPage);
    ui->UnloadPage("../Data/UI/Pages/NeverLoaded.lua");
    EXPECT_EQ(3u, ui->GetPageList().size());
}

TEST_F(UITest, BrokenOrMissingPageFilesGiveNoPageAndAreRetried)
{
    struct Case
    {
        const char* path;
        const char* firstMessage;
    };
    // The second message has two spaces in a row because a file that is not there sets no
    // objectType, which leaves the type name between them empty.
    const Case cases[] = {
        {BrokenPage, "Blueprint for type: NoSuchPage not found"},
        {"../Data/UI/Pages/DoesNotExist.lua", "Blueprint for type:  not found"},
    };
    for (const Case& c : cases)
    {
        ClearErrorLog();
        // The first of three requests for the same path, followed by the show and the hide. Each
        // has to try the load again, which is why the first message is counted three times below;
        // a remembered failure would give one.
        EXPECT_EQ(nullptr, ui->GetPage(c.path)) << c.path;
        ui->ShowPage(c.path);
        ui->HidePage(c.path);
        EXPECT_TRUE(ErrorLogHas(c.firstMessage)) << c.path;
        EXPECT_TRUE(ErrorLogHas(std::string("Can't display page: ") + c.path));
        EXPECT_TRUE(ErrorLogHas(std::string("Can't hide page: ") + c.path));
        // Tried again on every request.
        EXPECT_EQ(3, ErrorLogCount(c.firstMessage)) << c.path;
    }
    EXPECT_TRUE(ui->GetPageList().empty());
    // The typed lookup reports a missing page and a page of another class.
    ClearErrorLog();
    EXPECT_EQ(nullptr, ui->FindPageT<UIPage>(BrokenPage));
    EXPECT_TRUE(ErrorLogHas(std::string("Could not find page: ") + BrokenPage));
    // The page itself loads here, so the failure comes from the cast to the other class. The log
    // was cleared before these lookups, which makes the count of one exact.
    EXPECT_EQ(nullptr, ui->FindPageT<OtherPage>(TestPage));
    EXPECT_EQ(1, ErrorLogCount(std::string("Could not convert page: ") + TestPage + " to specified type."));
}

TEST_F(UITest, KeyEventsCarryVirtualKeysAndBackspaceRepeats)
{
    ui->ShowPage(TestPage);
    Key("Backspace", true);
    Frame();
    // Fatal on purpose: with no such event the loop below would check nothing and still pass.
    ASSERT_EQ(1, CountEvents(UIEvent_KeyPressed));
    for (const UIEvent& event : ui->GetLastEvents())
        if (event.GetCode() == UIEvent_KeyPressed)
        {
            EXPECT_EQ(VirtualKey::Back, event.GetValue());
        }
    // Nothing is pressed or released between the two frames, so the second event can come from
    // nothing but the key being held.
    Frame();
    EXPECT_EQ(1, CountEvents(UIEvent_KeyPressed)); // held Backspace: every frame
    Key("Backspace", false);
    Frame();
    EXPECT_EQ(0, CountEvents(UIEvent_KeyPressed));
    EXPECT_EQ(1, CountEvents(UIEvent_KeyReleased));

    // Any other key: one event on the frame it goes down. Two keys at once: the lower key
    // index wins (Key_Left before Key_A).
    Key("A", true);
    // Pressed after A but in the same frame. The event must name Left, which shows that the order
    // of pressing does not decide.
    Key("Left", true);
    Frame();
    ASSERT_EQ(1, CountEvents(UIEvent_KeyPressed));
    for (const UIEvent& event : ui->GetLastEvents())
        if (event.GetCode() == UIEvent_KeyPressed)
        {
            EXPECT_EQ(VirtualKey::Left, event.GetValue());
        }
    // Both keys are still down. Neither repeats, and the A that lost to Left in the frame before
    // is not made up for now.
    Frame();
    EXPECT_EQ(0, CountEvents(UIEvent_KeyPressed));

    // Typed text: one character event per UTF-16 unit, in order; the list is emptied.
    Type("h\xC3\xA9");
    // The typed text is three bytes of UTF-8: one for the h and two for the accented e. It must
    // come out as two events, 0x68 and 0xE9, not as three.
    Frame();
    std::vector<uint16_t> typed;
    for (const UIEvent& event : ui->GetLastEvents())
        if (event.GetCode() == UIEvent_Character)
            typed.push_back(event.GetValue());
    EXPECT_EQ((std::vector<uint16_t>{u'h', 0xE9}), typed);
    EXPECT_TRUE(keyboard->GetTypedCharacters().empty());
}

TEST_F(UITest, MouseEventsFollowTheButtonAndTheCursorInUICoordinates)
{
    MoveTo(-50.0f, 75.0f);
    Frame();
    EXPECT_NEAR(-50.0f, ui->GetMousePosition().x, 1.5f);
    EXPECT_NEAR(75.0f, ui->GetMousePosition().y, 1.5f);
    // Compared exactly, unlike x and y, which may be up to 1.5 units off.
    EXPECT_EQ(0.0f, ui->GetMousePosition().z);
    EXPECT_TRUE(HasEvent(UIEvent_CursorPosition));
    EXPECT_TRUE(HasEvent(UIEvent_MouseUp));
    EXPECT_FALSE(HasEvent(UIEvent_MouseDown));

    // The next two frames tell the events apart: pressed comes just in the frame where the button
    // goes down, while down comes in every frame in which it is held. Released and up relate in
    // the same way.
    Left(true);
    Frame();
    EXPECT_TRUE(HasEvent(UIEvent_MousePressed));
    EXPECT_TRUE(HasEvent(UIEvent_MouseDown));
    Frame();
    EXPECT_FALSE(HasEvent(UIEvent_MousePressed));
    EXPECT_TRUE(HasEvent(UIEvent_MouseDown));
    Left(false);
    Frame();
    EXPECT_TRUE(HasEvent(UIEvent_MouseReleased));
    EXPECT_TRUE(HasEvent(UIEvent_MouseUp));
    Right(true);
    // The press needs a frame of its own. Press and release within one frame would leave no change
    // between frames to report.
    Frame();
    Right(false);
    Frame();
    EXPECT_TRUE(HasEvent(UIEvent_RightMouseReleased));
    Wheel(1);
    Frame();
    EXPECT_TRUE(HasEvent(UIEvent_WheelUp));
    // Turning the wheel the other way also checks that the upward event of the frame before does
    // not linger.
    Wheel(-1);
    Frame();
    EXPECT_TRUE(HasEvent(UIEvent_WheelDown));
    EXPECT_FALSE(HasEvent(UIEvent_WheelUp));
}

TEST_F(UITest, ABlockingPageKeepsEventsFromThePagesBelow)
{
    // Kept as references because the lists are filled by later clicks; copies taken here would
    // keep the size they have now. The counts add up over the whole test and are never reset.
    auto& clicked = Record("Clicked");
    auto& overlay = Record("OverlayClicked");
    auto& shared = Record("SharedClicked");
    ui->ShowPage(TestPage);
    ui->ShowPage(SharedPage);
    ClickAt(-120.0f, 100.0f);
    Frame();
    // Without blocking both pages get the click, the upper one first.
    EXPECT_EQ(1u, clicked.size());
    EXPECT_EQ(1u, shared.size());
    EXPECT_FALSE(ui->AreEventsBlocked());

    ui->ShowPage(OverlayPage);
    ClickAt(-120.0f, 100.0f);
    EXPECT_EQ(1u, overlay.size());
    // Still the one click from before the overlay was shown: the overlay took the second click and
    // neither page below it saw it.
    EXPECT_EQ(1u, clicked.size());
    EXPECT_EQ(1u, shared.size());
    EXPECT_TRUE(ui->AreEventsBlocked());

    // A hidden blocking page blocks nothing.
    ui->HidePage(OverlayPage);
    // The blocking flag is looked at after a frame has run with the overlay hidden, since the
    // event pass is what walks the pages.
    Frame();
    EXPECT_FALSE(ui->AreEventsBlocked());
    ClickAt(-120.0f, 100.0f);
    // Two clicks out of three reached this page: the first and this one, with the one under the
    // overlay missing.
    EXPECT_EQ(2u, clicked.size());
}

TEST_F(UITest, PageWithoutInputSystemIsUpdatedButGetsNoEvents)
{
    ui->ShowPage(TestPage);
    ui->SetInputSystem(nullptr);
    // The cursor goes to the place where the other tests click the button. If mouse events still
    // reached the page, the button would not stay idle.
    MoveTo(-120.0f, 100.0f);
    Frame();
    EXPECT_TRUE(ui->GetLastEvents().empty());
    UIButton* button = Find<UIButton>(ui->GetPage(TestPage), L"OkButton");
    ASSERT_NE(nullptr, button);
    EXPECT_EQ(UIButton::State_Idle, button->GetState());
    // Gives the manager its input system back before the fixture is taken down.
    ui->SetInputSystem(input);
}

TEST_F(UITest, DraggedElementFollowsTheCursorAndReturnsWhenNobodyTakesIt)
{
    DragLog listener;
    ui->AddDragListener(&listener);
    ui->ShowPage(TestPage);
    UIPage* page = ui->GetPage(TestPage);
    UIElement* box = page->FindElement(L"DragBox", true);
    ASSERT_NE(nullptr, box);
    // A copy, not a reference: the box moves during the drag and this must keep the place it
    // started from.
    const Vector3 start = box->GetWorldPosition();

    MoveTo(-150.0f, -100.0f);
    Frame();
    Left(true);
    Frame(); // pressed: the drag starts at the end of this update
    EXPECT_EQ(box, ui->GetDraggedElement());
    EXPECT_EQ(box, ui->GetDragOwner());
    // The dragged element's own draw order is raised to 1000 for the length of the drag. The test
    // of an accepted drop expects it to be 0 again.
    EXPECT_EQ(1000.0f, box->GetLocalDrawOrder());
    MoveTo(-60.0f, -40.0f);
    Frame();
    // The drag was set up at the end of the frame before, so its begin event appears in this one,
    // together with the first move.
    EXPECT_TRUE(HasEvent(UIEvent_DragBegin));
    EXPECT_TRUE(HasEvent(UIEvent_DragMove));
    // The button is still held, yet the plain mouse events are gone: during a drag the drag events
    // stand in their place. The same holds below, where the release arrives as a drop and not as a
    // released button.
    EXPECT_FALSE(HasEvent(UIEvent_MouseDown));
    EXPECT_FALSE(HasEvent(UIEvent_MousePressed));
    EXPECT_NEAR(-60.0f, box->GetWorldPosition().x, 1.5f);
    EXPECT_NEAR(-40.0f, box->GetWorldPosition().y, 1.5f);

    Left(false);
    Frame();
    EXPECT_TRUE(HasEvent(UIEvent_Drop));
    EXPECT_FALSE(HasEvent(UIEvent_MouseReleased));
    // Its owner is itself and takes nothing: back to where the drag started.
    EXPECT_NEAR(start.x, box->GetWorldPosition().x, 1e-3f);
    EXPECT_NEAR(start.y, box->GetWorldPosition().y, 1e-3f);
    EXPECT_EQ(box, ui->GetDraggedElement());
    // The element stays the dragged one and keeps following the cursor.
    EXPECT_EQ((std::vector<std::string>{"begin", "move", "end", "move"}), listener.calls);
    // The listener is a local of the test and the manager lives on after it, so it has to be taken
    // off the list before it goes out of scope.
    ui->RemoveDragListener(&listener);
}

TEST_F(UITest, AnAcceptedDropEndsTheDragAndRestoresTheDrawOrder)
{
    // Has to come before the table is built below, because the type name in the table is looked up
    // among these registered types.
    RegisterBlueprint(ui->GetElementTypes(), "DropTarget", &CreateBlueprint<UIElement, DropTarget>);
    DragLog listener;
    ui->AddDragListener(&listener);
    ui->ShowPage(TestPage);
    UIPage* page = ui->GetPage(TestPage);
    ScriptSpace space;
    // The target stands at the very point where the cursor later lets go, (150, -120), so the drop
    // point lies inside its box.
    ASSERT_EQ(0, space.RunString("t = { objectType = 'DropTarget', name = 'Target', localPosition = { 150, -120 },"
                                 " imageType = { sprite = { width = 40, height = 40 } } }"));
    UIElement* element = nullptr;
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor table;
        ASSERT_TRUE(globals.GetTable("t", table));
        element = CreateFromBlueprint(ui->GetElementTypes(), table);
    }
    DropTarget* target = dynamic_cast<DropTarget*>(element);
    ASSERT_NE(nullptr, target);
    target->Initialise(nullptr, page);
    // From here on the page holds the target, which is why the test does not delete it.
    page->AddElement(target);

    UIElement* box = page->FindElement(L"DragBox", true);
    MoveTo(-150.0f, -100.0f);
    Frame();
    Left(true);
    Frame();
    MoveTo(150.0f, -120.0f);
    Frame();
    Left(false);
    Frame();
    EXPECT_EQ(nullptr, ui->GetDraggedElement());
    EXPECT_TRUE(ui->IsDropHandled());
    // One entry, and it is false: the target was asked exactly once, for a drop and not for an
    // element coming back.
    EXPECT_EQ((std::vector<bool>{false}), target->asked);
    EXPECT_EQ(0.0f, box->GetLocalDrawOrder());
    // The box stays where it was dropped instead of going back to its start near (-150, -100).
    EXPECT_NEAR(150.0f, box->GetWorldPosition().x, 1.5f);
    // The drop is queued before this frame's move; the page's drop comes after both.
    EXPECT_EQ((std::vector<std::string>{"begin", "move", "end", "move", "drop"}), listener.calls);
    ui->RemoveDragListener(&listener);
}

TEST_F(UITest, DragRequestsAndTheNullDrag)
{
    ui->ShowPage(TestPage);
    UIPage* page = ui->GetPage(TestPage);
    UIElement* a = page->FindElement(L"DragBox", true);
    UIElement* b = page->FindElement(L"Stack", true);
    EXPECT_TRUE(ui->BeginDrag(a, a));
    EXPECT_FALSE(ui->BeginDrag(b, b)); // the first request of the frame wins
    // A request made by BeginDrag is kept and carried out during the frame, so the dragged element
    // is read after it.
    Frame();
    EXPECT_EQ(a, ui->GetDraggedElement());

    EXPECT_FALSE(ui->SetObjectBeingDragged(nullptr, nullptr));
    EXPECT_TRUE(ErrorLogHas("UIManager::SetObjectBeingDragged Null has been passed in"));
    // The old drag was not taken by its owner: it is put back and the new one refused.
    EXPECT_EQ(a, ui->GetDraggedElement());
}

TEST_F(UITest, DestroyingTheFocusedOrDraggedElementLeavesNoDanglingPointer)
{
    ui->ShowPage(TestPage);
    UIPage* page = ui->GetPage(TestPage);
    // Focus the name input, then destroy it.
    ClickAt(100.0f, 40.0f);
    UIElement* input = page->FindElement(L"NameInput", true);
    ASSERT_EQ(input, ui->GetFocusedElement());
    page->DestroyElement(input);
    // Checked with no frame in between: destroying the element has to clear the focus at once. The
    // typed letter that follows would otherwise be sent to a deleted element.
    EXPECT_EQ(nullptr, ui->GetFocusedElement());
    Type("x");
    Frame();

    // Start dragging the box, then destroy it (later, as an event handler would).
    MoveTo(-150.0f, -100.0f);
    Frame();
    Left(true);
    Frame();
    UIElement* box = page->FindElement(L"DragBox", true);
    ASSERT_EQ(box, ui->GetDraggedElement());
    // The deletion waits for the event pass of the next frame, the same frame in which the cursor
    // moves the box. The manager has to let go of the box within that pass.
    page->DestroyElementLater(box);
    MoveTo(0.0f, 0.0f);
    Frame();
    EXPECT_EQ(nullptr, ui->GetDraggedElement());
    EXPECT_EQ(nullptr, page->FindElement(L"DragBox", false));
    // The button is let go with no dragged element left, and one more frame runs after it, so an
    // old pointer used by the drop handling would show here.
    Left(false);
    Frame();
    Frame();
    // A drag asked for this frame whose element goes away is dropped with it.
    UIElement* stack = page->FindElement(L"Stack", true);
    EXPECT_TRUE(ui->BeginDrag(stack, stack));
    // The request has been granted but no frame has run, so the element is not being dragged yet.
    // The waiting request must be cleared too, not just a running drag.
    page->DestroyElement(stack);
    Frame();
    EXPECT_EQ(nullptr, ui->GetDraggedElement());
}

TEST_F(UITest, ResizeTellsVisiblePagesAndMovesTheCoordinates)
{
    // Notes each size the page is told of. The same call serves for showing the page and for a
    // resize while it is visible.
    class SizePage : public UIPage
    {
    public:
        explicit SizePage(ScriptTableAccessor& table) : UIPage(table) {}
        void OnShow(int32_t width, int32_t height) override { sizes.push_back({width, height}); }
        std::vector<std::pair<int32_t, int32_t>> sizes;
    };
    // Takes the place of the plain page class under the same name and has to come before the first
    // load. A page loaded earlier would be a plain one, and the typed lookups below would return
    // null.
    RegisterBlueprint(ui->GetPageClasses(), "UIPage", &CreateBlueprint<UIPage, SizePage>);
    ui->ShowPage(TestPage);
    ui->GetPage(SharedPage); // loaded, hidden
    SizePage* shown = ui->FindPageT<SizePage>(TestPage);
    SizePage* hidden = ui->FindPageT<SizePage>(SharedPage);
    ASSERT_NE(nullptr, shown);
    ASSERT_NE(nullptr, hidden);
    ui->OnResize(640, 480);
    // The first pair comes from showing the page at the window's starting size of 400 by 300, the
    // second from the resize.
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{400, 300}, {640, 480}}), shown->sizes);
    EXPECT_TRUE(hidden->sizes.empty());
}

TEST_F(UITest, TheUIPassRunsAfterTheGamePassesAndClearsOnlyStencil)
{
    ASSERT_NE(nullptr, ui->GetRenderTask());
    bool found = false;
    // Goes through the renderer's list to find the entry that holds the UI's task, since the
    // priority belongs to the entry and not to the task.
    for (const Renderer::RenderTaskEntry& entry : renderer->GetRenderTasks())
        if (entry.task == reinterpret_cast<RenderTask*>(ui->GetRenderTask()))
        {
            found = true;
            EXPECT_EQ(10, entry.priority);
        }
    EXPECT_TRUE(found);
    // Fetched before the shutdown, while the manager still has it. Afterwards the pointer is just
    // compared with the addresses in the window's list.
    ResizeListener* camera = ui->GetCamera();
    window->AddResizeListener(camera); // as the game does
    ui->Shutdown();
    for (ResizeListener* listener : window->GetResizeListeners())
    {
        EXPECT_NE(static_cast<ResizeListener*>(ui), listener);
        EXPECT_NE(camera, listener);
    }
    EXPECT_TRUE(renderer->GetRenderTasks().empty());
    EXPECT_TRUE(ui->GetPageList().empty());
}

// A manager destroyed without its shutdown still leaves the window's list, with the camera
// the game added, and the renderer's passes: a resize afterwards reaches nothing that is
// gone.
TEST_F(UITest, AManagerDestroyedWithoutShutdownIsToldOfNoMoreResizes)
{
    window->AddResizeListener(ui->GetCamera()); // as the game does
    // The manager and the camera. The count makes sure that the empty list checked after the
    // destruction means two listeners left, not that none were there.
    ASSERT_EQ(2u, window->GetResizeListeners().size());
    bringUp.Destroy(GameBringUp::Set().With(GameBringUp::Entry::UIManager));
    // The manager is gone, so the fixture's pointer to it is cleared as well.
    ui = nullptr;
    EXPECT_TRUE(window->GetResizeListeners().empty());
    EXPECT_TRUE(renderer->GetRenderTasks().empty());
    ASSERT_TRUE(Platform::Test::PushResize(Handle(), 480, 320));
    // The pushed resize is handed out here. The new window size checked below proves that it
    // really went through, and so would have reached any listener left behind.
    WindowMessenger::GetInstance()->Update(0.0f);
    EXPECT_EQ(480, window->GetWidth());
    EXPECT_EQ(320, window->GetHeight());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(UITest, DynamicElementsAreBuiltFromTheirTemplatesAndAddedAfterTheEventPass)
{
    ui->ShowPage(TestPage);
    UIPage* page = ui->GetPage(TestPage);
    // Two elements from one template must be two objects. Neither is in the page yet, so each
    // belongs to the caller until it is added or given up for deletion.
    UIElement* first = page->CreateDynamicElement("Row");
    UIElement* second = page->CreateDynamicElement("Row");
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_EQ(page, first->GetPage());
    EXPECT_EQ(nullptr, page->FindElement(L"Row", false)); // not in any list yet

    struct Case
    {
        const char* name;
        const char* message;
    };
    const Case cases[] = {
        {"Nope", "Element Accesor not found for: Nope"},
        {"Broken", "Blueprint for type: NoSuchElement not found"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(nullptr, page->CreateDynamicElement(c.name));
        EXPECT_TRUE(ErrorLogHas(c.message)) << c.name;
    }
    // The template is fine but makes no button, so the typed call reports the mismatch and returns
    // null. The same template then passes as an image.
    EXPECT_EQ(nullptr, page->CreateDynamicElementT<UIButton>("Row"));
    EXPECT_TRUE(ErrorLogHas("Row is not a the proper type: "));
    UIImage* typed = page->CreateDynamicElementT<UIImage>("Row");
    EXPECT_NE(nullptr, typed);
    // Never added to the page, so the test has to delete it.
    delete typed;

    // Added and destroyed "later": both happen at the end of the next event pass.
    first->SetLocalPosition(Vector3(0.0f, -120.0f, 0.0f));
    page->AddElementLater(first);
    EXPECT_EQ(nullptr, page->FindElement(L"Row", false));
    Frame();
    EXPECT_EQ(first, page->FindElement(L"Row", false));
    page->DestroyElementLater(first);
    page->DestroyElementLater(second); // not in the page: detached and deleted all the same
    Frame();
    EXPECT_EQ(nullptr, page->FindElement(L"Row", false));
}

namespace
{
// The drawn state of two element trees, kind by kind: what a copy must share with an
// element made from the template.
void ExpectSameTree(UIElement* made, UIElement* copied, const std::string& path)
{
    // A fatal failure leaves just this call, not the test that made it: the checks after it here
    // are skipped, while the caller carries on with its next child.
    ASSERT_NE(nullptr, made) << path;
    ASSERT_NE(nullptr, copied) << path;
    EXPECT_NE(made, copied) << path;
    // Dereferenced so that the real classes are compared; the pointers themselves both have the
    // static type UIElement.
    EXPECT_EQ(typeid(*made), typeid(*copied)) << path;
    EXPECT_EQ(made->GetName(), copied->GetName()) << path;
    EXPECT_EQ(made->IsVisible(), copied->IsVisible()) << path;
    EXPECT_EQ(made->IsEnabled(), copied->IsEnabled()) << path;
    EXPECT_EQ(made->IsFocusable(), copied->IsFocusable()) << path;
    EXPECT_EQ(made->GetPage(), copied->GetPage()) << path;
    EXPECT_FLOAT_EQ(made->GetLocalPosition().x, copied->GetLocalPosition().x) << path;
    EXPECT_FLOAT_EQ(made->GetLocalPosition().y, copied->GetLocalPosition().y) << path;
    EXPECT_FLOAT_EQ(made->GetLocalScale().x, copied->GetLocalScale().x) << path;
    EXPECT_FLOAT_EQ(made->GetRotation(), copied->GetRotation()) << path;
    EXPECT_FLOAT_EQ(made->GetWorldDrawOrder(), copied->GetWorldDrawOrder()) << path;
    for (int i = 0; i < 16; ++i)
        EXPECT_FLOAT_EQ(made->GetWorldMatrix().m[i], copied->GetWorldMatrix().m[i]) << path << " " << i;
    if (UIImage* image = dynamic_cast<UIImage*>(made))
    {
        UIImage* other = static_cast<UIImage*>(copied);
        EXPECT_FLOAT_EQ(image->GetQuadWidth(), other->GetQuadWidth()) << path;
        EXPECT_FLOAT_EQ(image->GetQuadHeight(), other->GetQuadHeight()) << path;
        ASSERT_TRUE(image->HasSprite() && other->HasSprite()) << path;
        // The materials must be two objects, because the colour is stored there: with a shared
        // one, colouring the copy would colour the original. The colours are compared by value for
        // the same reason.
        EXPECT_NE(image->GetSprite()->GetMaterial(), other->GetSprite()->GetMaterial()) << path;
        EXPECT_FLOAT_EQ(image->GetSprite()->GetQuad()->GetUMax(), other->GetSprite()->GetQuad()->GetUMax()) << path;
        const Vector4 colour = image->GetSprite()->GetParameter<Vec4Parameter>("uColor")->GetValue();
        const Vector4 copiedColour = other->GetSprite()->GetParameter<Vec4Parameter>("uColor")->GetValue();
        EXPECT_FLOAT_EQ(colour.x, copiedColour.x) << path;
        EXPECT_FLOAT_EQ(colour.w, copiedColour.w) << path;
        // An image may have no colour map, so null is allowed as long as both sides agree.
        TextureParameter* map = image->GetSprite()->GetParameter<TextureParameter>("uColorMap", true);
        TextureParameter* copiedMap = other->GetSprite()->GetParameter<TextureParameter>("uColorMap", true);
        EXPECT_EQ(map != nullptr, copiedMap != nullptr) << path;
        if (map && copiedMap)
        {
            // The texture, unlike the material, is expected to be the same object on both sides.
            EXPECT_EQ(map->GetTexture(), copiedMap->GetTexture()) << path;
        }
    }
    if (UILabel* label = dynamic_cast<UILabel*>(made))
    {
        UILabel* other = static_cast<UILabel*>(copied);
        ASSERT_TRUE(label->HasFont() && other->HasFont()) << path;
        EXPECT_EQ(label->GetText(), other->GetText()) << path;
        EXPECT_FLOAT_EQ(label->GetTextExtent().x, other->GetTextExtent().x) << path;
        EXPECT_FLOAT_EQ(label->GetTextObject()->GetBoxWidth(), other->GetTextObject()->GetBoxWidth()) << path;
        EXPECT_NE(label->GetTextObject()->GetMaterial(), other->GetTextObject()->GetMaterial()) << path;
        const Vector4 colour =
            label->GetTextObject()->GetMaterial()->GetEffects()[0]->GetParameter<Vec4Parameter>("uColor")->GetValue();
        const Vector4 copiedColour =
            other->GetTextObject()->GetMaterial()->GetEffects()[0]->GetParameter<Vec4Parameter>("uColor")->GetValue();
        EXPECT_FLOAT_EQ(colour.x, copiedColour.x) << path;
        EXPECT_FLOAT_EQ(colour.y, copiedColour.y) << path;
    }
    // Fatal because the loop below uses one index for both lists.
    ASSERT_EQ(made->GetChildren().size(), copied->GetChildren().size()) << path;
    for (size_t i = 0; i < made->GetChildren().size(); ++i)
    {
        EXPECT_EQ(made, made->GetChildren()[i]->GetParent());
        EXPECT_EQ(copied, copied->GetChildren()[i]->GetParent());
        // The path grows by one name for each level, so a failure deep in the tree tells which
        // element differs.
        ExpectSameTree(made->GetChildren()[i], copied->GetChildren()[i],
                       path + "/" + WideToUtf8(made->GetChildren()[i]->GetName()));
    }
}
} // namespace

// Later elements of a template are copies of a prepared one: each the same as the one read
// from the template, each its own (a change to one reaches no other); a template holding a
// kind that cannot be copied is read every time.
TEST_F(UITest, DynamicElementsAfterTheFirstAreFaithfulCopies)
{
    ui->ShowPage(TestPage);
    UIPage* page = ui->GetPage(TestPage);
    ASSERT_NE(nullptr, page);
    // Nothing is prepared before the first element is asked for. The first is read from the
    // template and leaves the prepared one behind, so the flag turns true between the two calls.
    EXPECT_FALSE(page->CopiesDynamicElement("Entry"));
    UIElement* made = page->CreateDynamicElement("Entry");
    EXPECT_TRUE(page->CopiesDynamicElement("Entry"));
    UIElement* copied = page->CreateDynamicElement("Entry");
    ExpectSameTree(made, copied, "Entry");

    UILabel* text = copied->FindElementT<UILabel>(L"EntryText", true);
    text->SetText(L"Changed");
    copied->FindElementT<UIImage>(L"EntryBack", true)->SetColor(Vector4(1.0f, 1.0f, 1.0f, 1.0f));
    copied->SetLocalPosition(Vector3(50.0f, 50.0f, 0.0f));
    // Made after the text, colour and place of the second one were changed. If the copies shared
    // any of these with the prepared element, this one would no longer match the first.
    UIElement* third = page->CreateDynamicElement("Entry");
    ExpectSameTree(made, third, "Entry");
    EXPECT_EQ(L"Entry text", made->FindElementT<UILabel>(L"EntryText", true)->GetText());

    // Both drawn in place: the copy's pixels are the template-made element's.
    made->SetLocalPosition(Vector3(-100.0f, 0.0f, 0.0f));
    third->SetLocalPosition(Vector3(100.0f, 0.0f, 0.0f));
    page->AddElement(made);
    page->AddElement(third);
    Draw();
    const Vector3 inside = Matrix44::TransformPoint(made->GetWorldMatrix(), Vector3(-20.0f, 3.0f, 0.0f));
    // Guards the comparison below: if the row were not drawn, both sides would show the same
    // background and the pixels would match for nothing. The point (0, -140) serves as that
    // background.
    EXPECT_NE(ReadPixel(inside.x, inside.y), ReadPixel(0.0f, -140.0f)); // the row is drawn
    for (const Vector3& offset : {Vector3(-20.0f, 3.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f), Vector3(35.0f, -4.0f, 0.0f)})
    {
        // The same offset goes through each element's own world matrix, so the two pixels show the
        // same spot of the row although the rows stand 200 units apart.
        const Vector3 left = Matrix44::TransformPoint(made->GetWorldMatrix(), offset);
        const Vector3 right = Matrix44::TransformPoint(third->GetWorldMatrix(), offset);
        EXPECT_EQ(ReadPixel(left.x, left.y), ReadPixel(right.x, right.y))
            << offset.x << " " << offset.y;
    }
    page->DestroyElement(made);
    page->DestroyElement(third);
    // This copy was never added to the page, unlike the other two, so it is deleted directly.
    delete copied;

    UIElement* withButton = page->CreateDynamicElement("ButtonEntry");
    // Still false after the first element was made, where the other template had turned true: the
    // button inside keeps this one from being copied.
    EXPECT_FALSE(page->CopiesDynamicElement("ButtonEntry"));
    UIElement* again = page->CreateDynamicElement("ButtonEntry");
    ASSERT_NE(nullptr, again);
    UIButton* button = again->FindElementT<UIButton>(L"EntryButton", true);
    EXPECT_NE(nullptr, button);
    EXPECT_EQ(page, button ? button->GetPage() : nullptr);
    delete withButton;
    delete again;
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// A copy missing any part (an element, a sprite, a text) is not handed out half made: the
// page reads the template instead.
TEST_F(UITest, ACopyMissingAPartIsDropped)
{
    ui->ShowPage(TestPage);
    UIPage* page = ui->GetPage(TestPage);
    ASSERT_NE(nullptr, page);
    UIElement* made = page->CreateDynamicElement("Entry");
    ASSERT_NE(nullptr, made);
    // The size picks the part that goes missing: each round refuses the memory of one class that
    // the template uses.
    const size_t parts[] = {sizeof(UIImage), sizeof(Sprite), sizeof(UILabel), sizeof(TextRenderTextureObject)};
    for (size_t size : parts)
    {
        RefusingAllocator refusing = RefusingAllocator::OfSize(size);
        MemoryAllocator* previous = GetMemoryManager().GetCurrentAllocator();
        GetMemoryManager().SetCurrentAllocator(&refusing);
        UIElement* copy = UIElement::CloneTree(*made);
        // The refusing allocator is in place for the clone alone. The usual one is back before the
        // checks, which keeps the refusal from touching anything else.
        GetMemoryManager().SetCurrentAllocator(previous);
        // Proves that the clone asked for memory of this size. Without a refusal the round would
        // not have tested a missing part at all.
        EXPECT_GT(refusing.refused, 0) << size;
        EXPECT_EQ(nullptr, copy) << size;
    }
    UIElement* whole = page->CreateDynamicElement("Entry");
    ExpectSameTree(made, whole, "Entry");
    delete made;
    delete whole;
}

namespace
{
// Counts its deletions.
class CountedElement : public UIElement
{
public:
    // The counter belongs to the test and must outlive the element, as the destructor writes to
    // it.
    explicit CountedElement(int* deletions) : m_deletions(deletions) {}
    ~CountedElement() override { ++*m_deletions; }

private:
    int* m_deletions;
};
} // namespace

TEST_F(UITest, APageDeletedBeforeItsNextEventPassDeletesWhatWaitsForDeletion)
{
    ScriptSpace space;
    ASSERT_EQ(0, space.RunString("objectType = 'UIPage' name = 'Short' elements = {}"));
    UIPage* page = nullptr;
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        // Built directly from the page classes and not loaded by the manager, so the test owns the
        // page and deletes it itself.
        page = CreateFromBlueprint(ui->GetPageClasses(), globals);
    }
    ASSERT_NE(nullptr, page);
    int deletions = 0;
    UIElement* holder = ENGINE_NEW UIElement();
    UIElement* inTree = ENGINE_NEW CountedElement(&deletions);
    UIElement* detached = ENGINE_NEW CountedElement(&deletions);
    ASSERT_TRUE(holder && inTree && detached);
    page->AddElement(holder);
    holder->AddChild(inTree);
    // One waits in the tree, one already taken out of it (a replaced icon).
    page->DestroyElementLater(inTree);
    page->DestroyElementLater(detached);
    // No frame has run since the two requests, so both elements are still waiting when the page
    // goes.
    delete page;
    // Exactly two. The first element is reachable both through its parent and through the waiting
    // list: three would mean it was deleted twice, one that the detached element leaked.
    EXPECT_EQ(2, deletions);
}

namespace
{
// The elements of a tree and its deepest nesting (the element itself is at depth 1).
void CountTree(const UIElement* element, int depth, int& count, int& deepest)
{
    // The count and the greatest depth are passed by reference, so they add up over brothers and
    // over several calls, while the depth belongs to each call.
    ++count;
    deepest = std::max(deepest, depth);
    for (const UIElement* child : element->GetChildren())
        CountTree(child, depth + 1, count, deepest);
}
} // namespace

// A page file is outside data: element tables that hold themselves, nest without end or
// share one table over and over would build for ever. The build stops at the limits with
// one message, the page stands with what was built, and the next page builds whole.
TEST_F(UITest, ElementTablesThatHoldThemselvesOrNestWithoutEndStopAtTheLimits)
{
    struct Case
    {
        const char* name;
        const char* text;
        bool dynamic; // the tree is the page's dynamic element "Loop"
    };
    // Few tables, huge trees. Deep wraps one table 500 times, giving a chain of 501. SharedWide
    // has 21 tables, but each level holds the one below four times, so its last level alone would
    // have 4 to the power of 20 elements, about 1.1 million million, under each of the three at
    // the top. The self-holding tables have no end at all.
    const Case cases[] = {
        {"SelfHolding", "e = { objectType = 'UIElement', name = 'Loop' } e.elements = { e, e } elements = { e }", false},
        {"Deep",
         "local t = { objectType = 'UIElement' } for i = 1, 500 do t = { objectType = 'UIElement', elements = { t } } end "
         "elements = { t }",
         false},
        {"SharedWide",
         "local t = { objectType = 'UIElement' } for i = 1, 20 do t = { objectType = 'UIElement', elements = { t, t, t, t } } end "
         "elements = { t, t, t }",
         false},
        {"DynamicSelfHolding",
         "e = { objectType = 'UIElement', name = 'Loop' } e.elements = { e, e, e } elements = {} dynamicElements = { Loop = e }",
         true},
    };
    // Put together from the limits themselves, so the expected text follows when they are changed.
    const std::string message = "UI elements nest more than " + std::to_string(UIMaxElementDepth) +
                                " deep or number more than " + std::to_string(UIMaxElementsPerBuild) +
                                ": the rest are left out";
    for (const Case& c : cases)
    {
        const std::string path = TempRoot() + "/" + c.name + ".lua";
        FILE* file = std::fopen(path.c_str(), "w");
        ASSERT_NE(nullptr, file);
        std::fprintf(file, "objectType = 'UIPage' name = '%s' %s\n", c.name, c.text);
        std::fclose(file);
        ClearErrorLog();
        UIPage* page = ui->LoadPage(path);
        ASSERT_NE(nullptr, page) << c.name;
        int count = 0, deepest = 0;
        UIElement* made = nullptr;
        // For this case the page's own list is empty and the tree appears when the dynamic element
        // is made. The test owns that tree and deletes it below; in the other cases the pointer
        // stays null and deleting it does nothing.
        if (c.dynamic)
        {
            made = page->CreateDynamicElement("Loop");
            ASSERT_NE(nullptr, made) << c.name;
            CountTree(made, 1, count, deepest);
        }
        for (const UIElement* element : page->GetElements())
            CountTree(element, 1, count, deepest);
        EXPECT_LE(count, UIMaxElementsPerBuild) << c.name;
        EXPECT_LE(deepest, UIMaxElementDepth) << c.name;
        // The lower bound shows that the build went on up to a limit and did not give up at the
        // first sign of trouble. A single chain cut at the greatest depth has just this many
        // elements.
        EXPECT_GE(count, UIMaxElementDepth) << c.name;
        // One message for the whole build, however many branches were cut off.
        EXPECT_EQ(1, ErrorLogCount(message)) << c.name;
        // Elements that are left out must be skipped, not handed to their parent as null.
        EXPECT_FALSE(ErrorLogHas("UIElement::AddChild: Element is NULL.")) << c.name;
        delete made;
        ui->UnloadPage(path);
    }
    // The limits hold for one build only: the test page is whole afterwards.
    ClearErrorLog();
    ui->ShowPage(TestPage);
    ASSERT_NE(nullptr, ui->GetPage(TestPage));
    EXPECT_NE(nullptr, ui->GetPage(TestPage)->FindElement(L"OkButton", false));
    EXPECT_EQ(0, ErrorLogCount(message));
}
