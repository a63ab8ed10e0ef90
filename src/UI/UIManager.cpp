/*
 * Keeps the loaded pages in two containers, a map by path that owns them and a list sorted by draw
 * order that drawing and event passes walk. Each update runs the visible pages, then turns the
 * input system's active events into a list of UI events, offers it to the drag listeners and to
 * the pages from the top down, and last starts a drag requested meanwhile. Dragging is a small
 * state shared by these steps: a request, the dragged element with its owner and start position,
 * and a pending begin. Init must come before pages are loaded, since it registers the classes that
 * page scripts name.
 */
#include "UI/UIManager.h"
#include "UI/UIPageFailureHandler.h"

#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/InputButtonCondition.h"
#include "Engine/Input/InputEvent.h"
#include "Engine/Input/InputSystem.h"
#include "Engine/Input/Keyboard/Key.h"
#include "Engine/Input/Keyboard/WindowsKeyboard.h"
#include "Engine/Input/Mouse/Mouse.h"
#include "Engine/Window/Window.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/BasicRenderQueue.h"
#include "Render/OrthoCamera.h"
#include "Render/RenderTarget/BackBufferRenderTarget.h"
#include "Render/Renderer/Renderer.h"
#include "Render/SceneRenderTask.h"
#include "UI/TextJustify.h"
#include "UI/UIButton.h"
#include "UI/UIContainer.h"
#include "UI/UIDragListener.h"
#include "UI/UIHorizontalSlider.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"
#include "UI/UIPage.h"
#include "UI/UIProgressBar.h"
#include "UI/UIScrollBar.h"
#include "UI/UIScrollableList.h"
#include "UI/UITextInput.h"

#include <algorithm>
#include <typeinfo>

namespace
{
// Looked up afresh on each call and null without a renderer, so callers must test the result.
Window* FindWindow()
{
    Renderer* renderer = Renderer::Find();
    return renderer ? renderer->GetWindow() : nullptr;
}

// Creates an event of the UI code with the condition as its primary condition and hands it
// to the input system; the manager keeps no reference.
void BindEvent(InputSystem* input, int32_t code, InputButtonCondition* condition)
{
    if (!condition)
        return;
    InputEvent* event = ENGINE_NEW InputEvent(code);
    if (event)
    {
        event->AddCondition(InputEvent::Primary, condition);
        input->RegisterEvent(event);
        event->RemoveReference();
    }
    // The local reference to the condition is dropped even when the event could not be allocated,
    // so neither path leaks it.
    condition->RemoveReference();
}
} // namespace

UIManager::UIManager() {}

UIManager::~UIManager()
{
    // Shutdown normally ran; a manager destroyed without it still lets go of what it owns
    // and of what it is registered with.
    Shutdown();
}


// Both sizes are 0 when there is no window, so callers always get defined values.
void UIManager::WindowSize(int32_t& width, int32_t& height) const
{
    width = 0;
    height = 0;
    if (Window* window = FindWindow())
    {
        width = window->GetWidth();
        height = window->GetHeight();
    }
}

void UIManager::Init()
{
    RegisterBlueprint(m_elementTypes, "UIElement", &CreateBlueprint<UIElement, UIElement>);
    RegisterBlueprint(m_elementTypes, "UIImage", &CreateBlueprint<UIElement, UIImage>);
    RegisterBlueprint(m_elementTypes, "UIButton", &CreateBlueprint<UIElement, UIButton>);
    RegisterBlueprint(m_elementTypes, "UIContainer", &CreateBlueprint<UIElement, UIContainer>);
    RegisterBlueprint(m_elementTypes, "UILabel", &CreateBlueprint<UIElement, UILabel>);
    // The name scripts use need not be the class name: "UIScroll" builds a UIScrollableList and
    // "UIProgress" a UIProgressBar. Changing a string here breaks the page files that use it.
    RegisterBlueprint(m_elementTypes, "UIScroll", &CreateBlueprint<UIElement, UIScrollableList>);
    RegisterBlueprint(m_elementTypes, "UIProgress", &CreateBlueprint<UIElement, UIProgressBar>);
    RegisterBlueprint(m_elementTypes, "UITextInput", &CreateBlueprint<UIElement, UITextInput>);
    RegisterBlueprint(m_elementTypes, "UIScrollBar", &CreateBlueprint<UIElement, UIScrollBar>);
    RegisterBlueprint(m_elementTypes, "UIHorizontalSlider", &CreateBlueprint<UIElement, UIHorizontalSlider>);
    RegisterBlueprint(m_pageClasses, "UIPage", &CreateBlueprint<UIPage, UIPage>);

    int32_t width = 0, height = 0;
    WindowSize(width, height);
    m_camera = ENGINE_NEW OrthoCamera(static_cast<float>(static_cast<uint32_t>(width)),
                                      static_cast<float>(static_cast<uint32_t>(height)));
    if (m_camera)
    {
        m_camera->SetScale(Vector2(1.0f, 1.0f));
        m_camera->UpdateProjection();
    }

    Renderer* renderer = Renderer::Find();
    // Without a renderer the element types, page class and camera still exist; only the render
    // pass and the resize listening are left out.
    if (!renderer)
        return;
    BackBufferRenderTarget* target = ENGINE_NEW BackBufferRenderTarget(width, height);
    BasicRenderQueue* queue = ENGINE_NEW BasicRenderQueue();
    if (target && queue)
    {
        // Once the task exists, the queue's reference is left with it, so the queue is released
        // here only when no task was made. The target's local reference is dropped in either case.
        m_renderTask = ENGINE_NEW SceneRenderTask(target, SceneRenderTask::Clear_Stencil, true, queue, m_camera, this);
        if (m_renderTask)
        {
            m_renderTask->SetDepthTest(false);
            renderer->AddRenderTask(m_renderTask, 10);
        }
        else
            queue->RemoveReference();
    }
    else if (queue)
        queue->RemoveReference();
    if (target)
        target->RemoveReference();
    if (Window* window = renderer->GetWindow())
    {
        // Leaving the earlier window first keeps a repeated Init from registering the manager
        // twice or losing the reference it holds.
        StopListeningToResizes();
        window->AddResizeListener(this);
        // The reference keeps m_resizeWindow valid until StopListeningToResizes has removed the
        // manager from it.
        window->AddReference();
        m_resizeWindow = window;
    }
}

void UIManager::StopListeningToResizes()
{
    // The window listened to, and the renderer's (where the game adds the camera).
    Window* const windows[] = {m_resizeWindow, FindWindow()};
    // The two entries are often the same window, in which case the removal is just asked for
    // twice. Either may be null and is then skipped.
    for (Window* window : windows)
    {
        if (!window)
            continue;
        window->RemoveResizeListener(this);
        if (m_camera)
            window->RemoveResizeListener(m_camera);
    }
    // Released only after the loop, because this may be the last reference to the window.
    if (m_resizeWindow)
    {
        m_resizeWindow->RemoveReference();
        m_resizeWindow = nullptr;
    }
}

// Runs from the destructor too, so each pointer is nulled and each container emptied, and a second
// run finds nothing left to free. Listeners and the render task go before the camera, because
// resizes and the task still refer to it.
void UIManager::Shutdown()
{
    StopListeningToResizes();
    if (m_renderTask)
    {
        // The renderer may already be gone at this point; the manager's own reference to the task
        // is dropped all the same.
        if (Renderer* renderer = Renderer::Find())
            renderer->RemoveRenderTask(m_renderTask);
        m_renderTask->RemoveReference();
        m_renderTask = nullptr;
    }
    // The list only borrows the pages; they are deleted through the map below.
    m_pageList.clear();
    delete m_camera;
    m_camera = nullptr;
    for (auto& entry : m_actions)
        delete entry.second;
    m_actions.clear();
    for (auto& entry : m_pages)
        delete entry.second;
    m_pages.clear();
}

void UIManager::RegisterInputEvents()
{
    if (!m_inputSystem)
        return;
    Mouse* mouse = nullptr;
    Keyboard* keyboard = nullptr;
    // The first mouse and the first keyboard found are the ones bound; further devices of the same
    // kind are ignored.
    for (InputDevice* device : m_inputSystem->GetDevices())
    {
        if (!mouse)
            mouse = dynamic_cast<Mouse*>(device);
        if (!keyboard)
            keyboard = dynamic_cast<Keyboard*>(device);
    }
    if (mouse)
    {
        BindEvent(m_inputSystem, UIEvent_MouseDown, mouse->CreateButtonDownCondition());
        BindEvent(m_inputSystem, UIEvent_MouseUp, mouse->CreateButtonUpCondition(MouseAction_LeftButton));
        BindEvent(m_inputSystem, UIEvent_CursorPosition, mouse->CreatePositionCondition());
        BindEvent(m_inputSystem, UIEvent_MouseReleased, mouse->CreateButtonReleasedCondition(MouseAction_LeftButton));
        BindEvent(m_inputSystem, UIEvent_MousePressed, mouse->CreateButtonPressedCondition(MouseAction_LeftButton));
        BindEvent(m_inputSystem, UIEvent_RightMouseReleased,
                  mouse->CreateButtonReleasedCondition(MouseAction_RightButton));
        BindEvent(m_inputSystem, UIEvent_WheelUp, mouse->CreateWheelUpCondition());
        BindEvent(m_inputSystem, UIEvent_WheelDown, mouse->CreateWheelDownCondition());
    }
    if (keyboard)
    {
        // Every key shares the same two event codes, so the code alone does not tell which key it
        // was. ProcessEvents reads that from the event's character.
        for (int32_t key = 0; key < Key_Count; ++key)
        {
            BindEvent(m_inputSystem, UIEvent_KeyReleased, keyboard->CreateKeyReleasedCondition(key));
            BindEvent(m_inputSystem, UIEvent_KeyPressed,
                      key == Key_Backspace ? keyboard->CreateKeyDownCondition(key)
                                           : keyboard->CreateKeyPressedCondition(key));
        }
    }
}

// The order matters: handlers run by ProcessEvents may call BeginDrag, and the request is carried
// out only after the event pass, so the dragged element does not change while pages are handling
// events.
void UIManager::Update(float dt)
{
    for (auto& entry : m_pages)
        if (entry.second->IsVisible())
            entry.second->Update(dt);
    ProcessEvents();
    if (m_requestedDrag)
    {
        UIElement* element = m_requestedDrag;
        UIElement* owner = m_requestedDragOwner;
        // The request is cleared before the drag starts, so a new request made from the element's
        // OnDragStart is kept for the next update instead of being wiped.
        m_requestedDrag = nullptr;
        m_requestedDragOwner = nullptr;
        SetObjectBeingDragged(element, owner);
    }
}

WindowsKeyboard* UIManager::FindKeyboard() const
{
    WindowsKeyboard* keyboard = nullptr;
    if (Window* window = FindWindow())
        keyboard = window->GetKeyboard();
    if (!keyboard && m_inputSystem)
        for (InputDevice* device : m_inputSystem->GetDevices())
            if ((keyboard = dynamic_cast<WindowsKeyboard*>(device)) != nullptr)
                break;
    return keyboard;
}

// Builds the frame's event list in a fixed order, shows it to the drag listeners, adds typed text
// and then walks the pages. The list is a member, so it can still be read after the pass; it is
// emptied even when there is no input system.
void UIManager::ProcessEvents()
{
    m_dropHandled = false;
    m_lastEvents.clear();
    if (!m_inputSystem)
        return;
    InputSystem* input = m_inputSystem;
    InputEvent* mouseDown = input->FindActiveEvent(UIEvent_MouseDown);
    InputEvent* mousePressed = input->FindActiveEvent(UIEvent_MousePressed);
    InputEvent* mouseUp = input->FindActiveEvent(UIEvent_MouseUp);
    InputEvent* mouseReleased = input->FindActiveEvent(UIEvent_MouseReleased);
    InputEvent* rightReleased = input->FindActiveEvent(UIEvent_RightMouseReleased);
    InputEvent* cursor = input->FindActiveEvent(UIEvent_CursorPosition);
    InputEvent* keyPressed = input->FindActiveEvent(UIEvent_KeyPressed);
    InputEvent* keyReleased = input->FindActiveEvent(UIEvent_KeyReleased);
    InputEvent* wheelUp = input->FindActiveEvent(UIEvent_WheelUp);
    InputEvent* wheelDown = input->FindActiveEvent(UIEvent_WheelDown);

    Vector<UIEvent>& events = m_lastEvents;
    bool dropQueued = false;
    // While an element is dragged, the down, pressed and released events are held back from the
    // pages, and a release is turned into a drop instead. The mouse-up event still goes through.
    if (mouseDown && !m_draggedElement)
        events.push_back(UIEvent(UIEvent_MouseDown, 0));
    if (mouseUp)
        events.push_back(UIEvent(UIEvent_MouseUp, 0));
    if (rightReleased)
        events.push_back(UIEvent(UIEvent_RightMouseReleased, 0));
    if (mouseReleased && !m_draggedElement)
        events.push_back(UIEvent(UIEvent_MouseReleased, 0));
    if (mousePressed && !m_draggedElement)
        events.push_back(UIEvent(UIEvent_MousePressed, 0));
    // The pending flag was set when the drag started, after the previous event pass, so the begin
    // event reaches listeners and pages one pass later. It is sent once.
    if (m_draggedElement && m_dragBeginPending)
    {
        events.push_back(UIEvent(UIEvent_DragBegin, 0));
        m_dragBeginPending = false;
    }
    else if (mouseReleased && m_draggedElement)
    {
        events.push_back(UIEvent(UIEvent_Drop, 0));
        dropQueued = true;
    }
    if (cursor)
    {
        Vector2 value;
        cursor->GetVectorValue(value);
        // Pages work in the camera's world coordinates, so the cursor is converted before anything
        // compares it with element boxes. Without a camera the raw position is used. The z is
        // zeroed because the UI is handled as a plane.
        Vector3 point = m_camera ? m_camera->ScreenToWorld(value.x, value.y) : Vector3(value.x, value.y, 0.0f);
        point.z = 0.0f;
        m_mousePosition = point;
        events.push_back(UIEvent(UIEvent_CursorPosition, 0));
        if (m_draggedElement)
        {
            // The element is moved before the listeners and pages see the move event, so they find
            // it at the new position.
            m_draggedElement->SetWorldPosition(m_mousePosition);
            events.push_back(UIEvent(UIEvent_DragMove, 0));
        }
    }
    // At most one press and one release are queued in a pass. Typed text does not depend on them,
    // as it comes from the keyboard's own character list further down.
    if (keyPressed)
        events.push_back(UIEvent(UIEvent_KeyPressed, static_cast<uint16_t>(keyPressed->GetCharacter())));
    if (keyReleased)
        events.push_back(UIEvent(UIEvent_KeyReleased, static_cast<uint16_t>(keyReleased->GetCharacter())));
    if (wheelUp)
        events.push_back(UIEvent(UIEvent_WheelUp, 0));
    if (wheelDown)
        events.push_back(UIEvent(UIEvent_WheelDown, 0));

    // Listeners hear of the drag before any page does, so OnDragEnd arrives before it is decided
    // who takes the drop. The index is tested against the current size each time, so a listener
    // may add another during its call.
    for (size_t l = 0; l < m_dragListeners.size(); ++l)
    {
        UIDragListener* listener = m_dragListeners[l];
        for (const UIEvent& event : events)
        {
            if (event.GetCode() == UIEvent_DragBegin)
                listener->OnDragBegin(m_draggedElement, m_mousePosition);
            else if (event.GetCode() == UIEvent_DragMove)
                listener->OnDragMove(m_draggedElement, m_mousePosition);
            else if (event.GetCode() == UIEvent_Drop)
                listener->OnDragEnd(m_draggedElement, m_mousePosition);
        }
    }

    if (WindowsKeyboard* keyboard = FindKeyboard())
    {
        for (uint16_t character : keyboard->GetTypedCharacters())
            events.push_back(UIEvent(UIEvent_Character, character));
        // Cleared once queued, or the same characters would be typed again in the next pass.
        keyboard->ClearTypedCharacters();
    }

    // From the top page down; a page with blockEvents keeps the events from the pages below.
    for (size_t i = m_pageList.size(); i-- > 0;)
    {
        UIPage* page = m_pageList[i];
        if (!page->IsVisible())
            continue;
        // The list is sorted by ascending draw order, so its end is the top page: with three pages
        // the indices run 2, 1, 0.
        page->ProcessEvents(events, m_mousePosition);
        if (page->GetBlockEvents())
        {
            m_eventsBlocked = true;
            return;
        }
    }
    m_eventsBlocked = false;
    // A drop no page settled goes back to the drag's owner at the start position; without an
    // owner, or if it refuses, the element is moved to where the drag began. The pointer is tested
    // again because the owner's call may have ended the drag.
    if (dropQueued && !m_dropHandled && m_draggedElement)
    {
        bool accepted = m_dragOwner && m_dragOwner->AcceptDragObject(m_draggedElement, m_dragStartPosition, true);
        if (!accepted && m_draggedElement)
            m_draggedElement->SetWorldPosition(m_dragStartPosition);
    }
}

bool UIManager::BeginDrag(UIElement* element, UIElement* owner)
{
    // The first request in a frame wins. The element pointer itself marks the request, so a null
    // element counts as none.
    if (m_requestedDrag)
        return false;
    m_requestedDrag = element;
    m_requestedDragOwner = owner;
    return true;
}

// Starts a drag, settling a running one first. The old element is offered to its own owner, or to
// the new drag's owner if it has none; if that fails it is moved back to its start and the new
// drag does not begin.
bool UIManager::SetObjectBeingDragged(UIElement* element, UIElement* owner)
{
    ASSERT(element != nullptr, L"UIManager::SetObjectBeingDragged Null has been passed in");
    if (m_draggedElement)
    {
        UIElement* taker = m_dragOwner ? m_dragOwner : owner;
        bool accepted = taker && taker->AcceptDragObject(m_draggedElement, m_mousePosition, true);
        if (accepted)
            m_draggedElement->OnDropped();
        else
        {
            m_draggedElement->SetWorldPosition(m_dragStartPosition);
            return false;
        }
        // The old drag is settled: its element goes back to its own draw order.
        EndDrag();
    }
    // A null element cannot be dragged: the report above is all that happens.
    if (!element)
        return false;
    m_draggedElement = element;
    m_dragStartPosition = element->GetWorldPosition();
    m_dragOwner = owner;
    // The element's own order is put aside and 1000 lifts it above its neighbours while it is
    // dragged. An element with order 5 then has 5 saved and 1000 local, which EndDrag swaps back.
    element->SetSavedDrawOrder(element->GetLocalDrawOrder());
    element->SetLocalDrawOrder(1000.0f);
    // Marked first and then updated, so the new order applies at once rather than at some later
    // update.
    element->MarkDrawOrderDirty();
    element->UpdateDrawOrder();
    element->OnDragStart();
    m_dragBeginPending = true;
    return true;
}

// Swaps the saved and local draw orders back and clears the drag. It does not move the element or
// tell it anything; callers do that beforehand, while the pointer and start position are still
// set.
void UIManager::EndDrag()
{
    if (m_draggedElement)
    {
        float local = m_draggedElement->GetLocalDrawOrder();
        m_draggedElement->SetLocalDrawOrder(m_draggedElement->GetSavedDrawOrder());
        m_draggedElement->SetSavedDrawOrder(local);
        m_draggedElement->MarkDrawOrderDirty();
        m_draggedElement->UpdateDrawOrder();
    }
    m_draggedElement = nullptr;
    m_dragStartPosition = Vector3(0.0f, 0.0f, 0.0f);
    m_dragOwner = nullptr;
}

void UIManager::ForgetElement(UIElement* element)
{
    if (!element)
        return;
    if (m_focusedElement == element)
        m_focusedElement = nullptr;
    // The element is being destroyed, so its draw order is not restored and no callback is run on
    // it, unlike in EndDrag.
    if (m_draggedElement == element)
    {
        m_draggedElement = nullptr;
        m_dragStartPosition = Vector3(0.0f, 0.0f, 0.0f);
        m_dragOwner = nullptr;
        m_dragBeginPending = false;
    }
    // When only the owner goes away, the drag carries on without one, and a drop nobody takes then
    // moves the element back to its start.
    if (m_dragOwner == element)
        m_dragOwner = nullptr;
    // A request needs both its parts, so losing either the element or the owner cancels it whole.
    if (m_requestedDrag == element || m_requestedDragOwner == element)
    {
        m_requestedDrag = nullptr;
        m_requestedDragOwner = nullptr;
    }
}

// A failed load leaves no entry behind, so the next call for the same path tries the file again.
UIPage* UIManager::GetPage(const std::string& path)
{
    Map<std::string, UIPage*>::iterator found = m_pages.find(path);
    if (found != m_pages.end())
        return found->second;
    return LoadPage(path);
}

UIPage* UIManager::LoadPage(const std::string& path)
{
    ScriptSpace* space = ENGINE_NEW ScriptSpace();
    if (!space)
        return nullptr;
    // The accessor lives in the inner block so that it is gone before the script space it reads
    // may be deleted below.
    UIPage* page = nullptr;
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*space);
        if (!globals.IsInitialized())
        {
            LogError(L"Could not access environment");
        }
        else
        {
            // Exported before the file runs, so the page script can already use these names while
            // it builds its tables.
            space->ExportEnum("TextJustify", &GetTextJustifyName, 1, 7);
            space->ExportEnum("Keyboard", &GetKeyName, 1, 90);
            // A file that fails to run is logged by the space; its globals then name no
            // page class and the registry reports that.
            space->RunFile(path);
            page = CreateFromBlueprint(m_pageClasses, globals);
        }
    }
    if (!page)
    {
        delete space;
        return nullptr;
    }
    // From here on the page owns the space and deletes it in its own destructor.
    page->SetScriptSpace(space);
    m_pages[path] = page;
    m_pageList.push_back(page);
    // Ascending order serves both walks: drawing goes forwards, so higher pages are queued later,
    // and events go backwards, so they are asked first. Pages with equal orders have no guaranteed
    // order between them.
    std::sort(m_pageList.begin(), m_pageList.end(),
              [](UIPage* a, UIPage* b) { return a->GetDrawOrder() < b->GetDrawOrder(); });
    return page;
}

void UIManager::ShowPage(const std::string& path)
{
    UIPage* page = GetPage(path);
    if (!page)
    {
        LogError(L"Can't display page: %S", path);
        // The handler may show a page of its own; a failure of that one is only logged.
        if (m_pageFailureHandler && !m_reportingPageFailure)
        {
            m_reportingPageFailure = true;
            m_pageFailureHandler->OnPageUnavailable(path);
            m_reportingPageFailure = false;
        }
        return;
    }
    page->SetVisible(true);
    int32_t width = 0, height = 0;
    WindowSize(width, height);
    // Called on each show, even if the page was already visible, with 0 by 0 when there is no
    // window.
    page->OnShow(width, height);
}

void UIManager::HidePage(const std::string& path)
{
    // GetPage loads a page that is not loaded yet, so hiding may run a page file.
    UIPage* page = GetPage(path);
    if (!page)
    {
        LogError(L"Can't hide page: %S", path);
        return;
    }
    page->SetVisible(false);
}

void UIManager::HideAllPages()
{
    for (auto& entry : m_pages)
        entry.second->SetVisible(false);
}

void UIManager::UnloadPage(const std::string& path)
{
    Map<std::string, UIPage*>::iterator found = m_pages.find(path);
    if (found == m_pages.end())
        return;
    UIPage* page = found->second;
    // The page leaves both containers before it is deleted, so code run by its destructor cannot
    // find it through the manager.
    m_pages.erase(found);
    m_pageList.erase(std::remove(m_pageList.begin(), m_pageList.end(), page), m_pageList.end());
    delete page;
}

UIAction* UIManager::FindAction(const std::string& name) const
{
    Map<std::string, UIAction*>::const_iterator found = m_actions.find(name);
    return found != m_actions.end() ? found->second : nullptr;
}

void UIManager::AddAction(const std::string& name, UIAction* action)
{
    if (!action)
        return;
    // A new name gets a null slot here. Adding the very same action again must not delete it,
    // hence the comparison before the delete.
    UIAction*& slot = m_actions[name];
    if (slot && slot != action)
        delete slot;
    slot = action;
}

void UIManager::RemoveAction(const std::string& name)
{
    Map<std::string, UIAction*>::iterator found = m_actions.find(name);
    if (found == m_actions.end())
        return;
    delete found->second;
    m_actions.erase(found);
}

void UIManager::AddDragListener(UIDragListener* listener)
{
    // A listener is kept once, however often it is added, so it hears each drag event once.
    if (listener && std::find(m_dragListeners.begin(), m_dragListeners.end(), listener) == m_dragListeners.end())
        m_dragListeners.push_back(listener);
}

void UIManager::RemoveDragListener(UIDragListener* listener)
{
    m_dragListeners.erase(std::remove(m_dragListeners.begin(), m_dragListeners.end(), listener),
                          m_dragListeners.end());
}

void UIManager::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    for (UIPage* page : m_pageList)
        if (page->IsVisible())
            page->AddToRenderQueue(frustum, queue);
}

void UIManager::OnResize(int32_t width, int32_t height)
{
    if (m_camera)
        m_camera->OnResize(width, height);
    if (m_renderTask)
        m_renderTask->OnResize(width, height);
    // Visible pages are shown again with the new size so they can adapt. Hidden ones are skipped,
    // as ShowPage gives them the current size when they appear.
    for (UIPage* page : m_pageList)
        if (page->IsVisible())
            page->OnShow(width, height);
}
