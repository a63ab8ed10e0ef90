/*
 * Holds the top-level elements of one page, built from its script table, and passes events,
 * updates and drawing on to them. Events go to elements under the cursor or in focus; handlers
 * that want to add or destroy elements put them on pending lists, which are applied once the walk
 * over the elements is done. A drop is settled after that walk by looking for an element that
 * takes the dragged one. The page owns its elements, the prepared copies of its dynamic ones and
 * the script space they are read from.
 */
#include "UI/UIPage.h"

#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/UIDragListener.h"
#include "UI/UIElement.h"
#include "UI/UIManager.h"
#include "UI/UIScriptUtils.h"
#include "UI/UIToolTip.h"

#include <algorithm>

UIPage::UIPage(ScriptTableAccessor& table)
{
    m_name = table.GetWString("name", std::wstring(), true);
    m_blockEvents = table.GetBool("blockEvents", false, false);
    m_drawOrder = table.GetFloat("drawOrder", 0.0f, false);
    // Both ends are allowed, so -1000 and 1000 pass and 1000.5 is reported.
    ASSERT(m_drawOrder >= -1000.0f && m_drawOrder <= 1000.0f, L"Invalid draw order specified for page %s", m_name);
    // The page's elements are one build: their number is limited together.
    const UIElementBuild build;
    UIForEachTable(table, "elements", [this](ScriptTableAccessor& item) {
        UIElement* element = UICreateElement(item);
        // An entry whose type cannot be built is skipped; the rest of the page stands.
        if (!element)
            return;
        element->Initialise(nullptr, this);
        AddElement(element);
    });
    // Looked up once all elements are in place. A page may lack one, so the tooltip methods test
    // the pointer.
    m_toolTip = FindElementT<UIToolTip>(L"PageToolTip", false);
}

UIPage::~UIPage()
{
    // Elements waiting for deletion may already be out of the tree (a replaced icon): they
    // go first, while every pointer to them is still good.
    while (!m_pendingDestructions.empty())
        DetachAndDelete(m_pendingDestructions.front());
    while (!m_elements.empty())
    {
        // Each element leaves the list before it is deleted, so the list never holds a pointer to
        // a deleted element.
        UIElement* element = m_elements.front();
        m_elements.erase(m_elements.begin());
        delete element;
    }
    m_pendingDestructions.clear();
    // Elements waiting to be added belong to the page as well.
    for (UIElement* element : m_pendingAdditions)
        delete element;
    m_pendingAdditions.clear();
    // Prepared copies are freed while the script space they were read from still exists.
    DropPreparedElements();
    delete m_scriptSpace;
    m_scriptSpace = nullptr;
}

void UIPage::SetScriptSpace(ScriptSpace* space)
{
    // The prepared copies came from the old space's templates and would be out of date with
    // another one.
    if (space != m_scriptSpace)
        DropPreparedElements();
    m_scriptSpace = space;
}

void UIPage::DropPreparedElements()
{
    for (auto& entry : m_preparedElements)
        delete entry.second;
    m_preparedElements.clear();
}

void UIPage::Update(float dt)
{
    for (size_t i = 0; i < m_elements.size(); ++i)
        if (m_elements[i]->IsVisible())
            m_elements[i]->Update(dt);
}

// Falls back on the manager's global actions by name. False means that nothing ran, either because
// the name is unknown or because there is no manager.
bool UIPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    UIManager* manager = UIManager::Find();
    if (UIAction* found = manager ? manager->FindAction(action) : nullptr)
    {
        found->Execute(params);
        return true;
    }
    LogError(L"Action not found for: %S", action);
    return false;
}

void UIPage::SetVisible(bool visible)
{
    m_visible = visible;
}

void UIPage::OnShow(int32_t, int32_t) {}

bool UIPage::HandleDrop(UIElement*, UIElement*, Vector3*, const Vector3&)
{
    return false;
}

void UIPage::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    // Sorting waits until the next draw, so adding many elements costs one sort. Lower draw orders
    // are queued first.
    if (m_needsSort)
    {
        m_needsSort = false;
        std::sort(m_elements.begin(), m_elements.end(),
                  [](UIElement* a, UIElement* b) { return a->GetWorldDrawOrder() < b->GetWorldDrawOrder(); });
    }
    for (UIElement* element : m_elements)
        if (element->IsVisible())
            element->AddToRenderQueue(frustum, queue);
}

// Each top-level element searches its own tree in turn and the first match wins, so with duplicate
// names the result can change when the list is sorted again.
UIElement* UIPage::FindElement(const std::wstring& name, bool required)
{
    for (UIElement* element : m_elements)
        if (UIElement* found = element->FindElement(name))
            return found;
    if (required)
        ASSERT(false, L"Error finding element: %s", name);
    return nullptr;
}

// Builds an element from the page's "dynamicElements" table. The first call reads the script and
// keeps a clone; later calls copy that clone without reading the table. The element is initialised
// but not yet added to the page, which is left to the caller; null means it could not be built.
UIElement* UIPage::CreateDynamicElement(const std::string& templateName)
{
    Map<std::string, UIElement*>::iterator prepared = m_preparedElements.find(templateName);
    // A null entry marks a template whose tree could not be cloned; it is built from the script
    // each time and cloning is not tried again.
    if (prepared != m_preparedElements.end() && prepared->second)
    {
        if (UIElement* copy = UIElement::CloneTree(*prepared->second))
        {
            copy->Initialise(nullptr, this);
            return copy;
        }
    }
    ScriptTableAccessor globals;
    if (!ReadPageGlobals(m_scriptSpace, globals))
        return nullptr;
    ScriptTableAccessor templates;
    if (!globals.GetTable("dynamicElements", templates))
    {
        LogError(L"Dynamic elements list not found for page: %s ", m_name);
        return nullptr;
    }
    ScriptTableAccessor table;
    if (!templates.GetTable(templateName.c_str(), table))
    {
        LogError(L"Element Accesor not found for: %S", templateName);
        return nullptr;
    }
    UIElement* element = UICreateElement(table);
    if (!element)
        return nullptr;
    // Kept as the constructor left it, before the page initialises the element.
    if (prepared == m_preparedElements.end())
        m_preparedElements[templateName] = UIElement::CloneTree(*element);
    element->Initialise(nullptr, this);
    return element;
}

void UIPage::AddElement(UIElement* element)
{
    if (!element)
        return;
    m_elements.push_back(element);
    m_needsSort = true;
}

// For handlers running inside ProcessEvents, where a direct insert could move the list being
// walked. The page already owns the element and deletes it if it is never added.
void UIPage::AddElementLater(UIElement* element)
{
    if (element)
        m_pendingAdditions.push_back(element);
}

void UIPage::RemoveElement(UIElement* element)
{
    Vector<UIElement*>::iterator it = std::find(m_elements.begin(), m_elements.end(), element);
    if (it != m_elements.end())
        m_elements.erase(it);
}

void UIPage::RemoveFromPending(UIElement* element)
{
    m_pendingAdditions.erase(std::remove(m_pendingAdditions.begin(), m_pendingAdditions.end(), element),
                             m_pendingAdditions.end());
    m_pendingDestructions.erase(std::remove(m_pendingDestructions.begin(), m_pendingDestructions.end(), element),
                                m_pendingDestructions.end());
}

void UIPage::DetachAndDelete(UIElement* element)
{
    if (element->GetParent())
        element->GetParent()->RemoveChild(element);
    else
        RemoveElement(element);
    // Taking the element off the pending lists is also what lets the loops that delete the front
    // entry come to an end.
    RemoveFromPending(element);
    // Otherwise the tooltip methods would go on using a deleted element.
    if (m_toolTip == element)
        m_toolTip = nullptr;
    delete element;
}

void UIPage::DestroyElement(UIElement* element)
{
    if (element)
        DetachAndDelete(element);
}

void UIPage::DestroyElementLater(UIElement* element)
{
    // An element asked for twice is queued once.
    if (element && std::find(m_pendingDestructions.begin(), m_pendingDestructions.end(), element) ==
                       m_pendingDestructions.end())
        m_pendingDestructions.push_back(element);
}

namespace
{
bool IsKeyboardEvent(const UIEvent& event)
{
    return event.GetCode() == UIEvent_KeyPressed || event.GetCode() == UIEvent_KeyReleased ||
           event.GetCode() == UIEvent_Character;
}
} // namespace

void UIPage::DispatchEvent(UIElement* element, const UIEvent& event, const Vector3& mouse)
{
    UIManager* manager = UIManager::Find();
    UIElement* dragged = manager ? manager->GetDraggedElement() : nullptr;
    switch (event.GetCode())
    {
    case UIEvent_MouseDown:
        // Tooltips stay off from a button press or drag until the button comes up or a drop
        // arrives.
        m_toolTipAllowed = false;
        HideAnyToolTip();
        element->OnMouseDown(mouse);
        break;
    case UIEvent_CursorPosition:
        // Entering is told before hovering, so an element can prepare itself before the first
        // OnMouseOver.
        if (!element->IsMouseOver())
            element->OnMouseEnter(mouse);
        element->OnMouseOver(mouse);
        break;
    case UIEvent_MouseUp:
        m_toolTipAllowed = true;
        element->OnMouseUp(mouse);
        break;
    case UIEvent_MouseReleased: element->OnMouseReleased(mouse); break;
    case UIEvent_MousePressed: element->OnMousePressed(mouse); break;
    case UIEvent_RightMouseReleased: element->OnRightMouseReleased(mouse); break;
    case UIEvent_DragBegin:
        m_toolTipAllowed = false;
        HideAnyToolTip();
        element->OnDragBegin(dragged, mouse);
        break;
    case UIEvent_DragMove:
        m_toolTipAllowed = false;
        HideAnyToolTip();
        element->OnDragMove(dragged, mouse);
        break;
    // Elements are not told of the drop here; RunDrop handles it once for the whole page after the
    // walk.
    case UIEvent_Drop: m_toolTipAllowed = true; break;
    case UIEvent_KeyPressed: element->OnKeyPressed(event.GetValue()); break;
    case UIEvent_KeyReleased: element->OnKeyReleased(event.GetValue()); break;
    case UIEvent_WheelUp: element->OnMouseWheel(mouse, 1); break;
    case UIEvent_WheelDown: element->OnMouseWheel(mouse, -1); break;
    case UIEvent_Character: element->OnCharacter(event.GetValue()); break;
    default: ASSERT(false, L"Unknown event: %d \n", event.GetCode()); break;
    }
}

void UIPage::ProcessEvents(const Vector<UIEvent>& events, const Vector3& mouse)
{
    // Handlers may destroy elements only through DestroyElementLater and add them only
    // through AddElementLater, so the list is stable while it is walked.
    UIManager* manager = UIManager::Find();
    // Read once before the walk, so a handler that moves the focus does not redirect this pass's
    // keys to another holder.
    const UIElement* focused = manager ? manager->GetFocusedElement() : nullptr;
    for (size_t i = 0; i < m_elements.size(); ++i)
    {
        UIElement* element = m_elements[i];
        if (!element->IsVisible() || !element->IsEnabled())
            continue;
        // The box includes the children, so a child reaching beyond its parent still receives
        // events through it.
        bool inside = UIBoxContains(element->GetBoundingBox(true), mouse);
        if (inside || element->IsFocused())
        {
            for (const UIEvent& event : events)
                DispatchEvent(element, event, mouse);
            continue;
        }
        if (element->IsMouseOver())
            element->OnMouseLeave(mouse);
        // The keyboard follows the focus wherever the cursor is: an element holding the
        // focused one (a dialog's text field) passes the keys and typed text on to it.
        if (focused && element->IsAncestorOf(focused))
        {
            for (const UIEvent& event : events)
                if (IsKeyboardEvent(event))
                    DispatchEvent(element, event, mouse);
        }
    }
    // Drops wait until all elements have seen the events, and come before the pending lists are
    // applied, so elements queued for deletion still exist.
    for (const UIEvent& event : events)
    {
        if (event.GetCode() == UIEvent_Drop)
            RunDrop(mouse);
    }
    // Additions go first, so an element added and destroyed in the same pass is in the list when
    // it is detached below.
    if (!m_pendingAdditions.empty())
    {
        m_elements.insert(m_elements.end(), m_pendingAdditions.begin(), m_pendingAdditions.end());
        m_pendingAdditions.clear();
        m_needsSort = true;
    }
    while (!m_pendingDestructions.empty())
        DetachAndDelete(m_pendingDestructions.front());
}

// Offers the dragged element to the page's elements in list order until one accepts, then to the
// page's HandleDrop. If both refuse, the drag is left as it is, so a lower page or the manager can
// still settle it.
void UIPage::RunDrop(const Vector3& mouse)
{
    UIManager* manager = UIManager::Find();
    if (!manager || !manager->GetDraggedElement())
        return;
    UIElement* dragged = manager->GetDraggedElement();
    UIElement* taker = nullptr;
    for (size_t i = 0; i < m_elements.size() && !taker; ++i)
    {
        m_elements[i]->OnDragOver(dragged, mouse);
        if (m_elements[i]->AcceptDragObject(dragged, mouse, false))
            taker = m_elements[i];
    }
    bool accepted = taker != nullptr;
    if (!accepted)
    {
        // The handler gets a pointer to a local copy, so changing it does not alter the manager's
        // start position.
        Vector3 start = manager->GetDragStartPosition();
        accepted = HandleDrop(manager->GetDragOwner(), dragged, &start, mouse);
    }
    if (!accepted)
        return;
    dragged->OnDropped();
    // The taker is null when HandleDrop accepted, so listeners must allow for that.
    for (UIDragListener* listener : manager->GetDragListeners())
        listener->OnDrop(taker, dragged, mouse);
    // Ended last, because it clears the dragged element and the owner. Pages below then find no
    // drag, and the flag tells the manager that the drop is settled.
    manager->EndDrag();
    manager->SetDropHandled(true);
}

void UIPage::ShowToolTip(UIElement* source, const Vector3& position)
{
    if (m_toolTip && m_toolTipAllowed)
        m_toolTip->ShowItem(source, position);
}

void UIPage::HideToolTip(UIElement* source)
{
    // A source can hide only its own tooltip, so an element the cursor has left does not close one
    // that another has opened since. Null hides whichever is shown.
    if (!m_toolTip || (source && m_toolTip->GetSource() != source))
        return;
    HideAnyToolTip();
}

void UIPage::HideAnyToolTip()
{
    if (!m_toolTip)
        return;
    int32_t state = m_toolTip->GetState();
    // States 2, 3 and 4 go to 3 and the rest to 0: a tooltip in state 4 moves to 3, one in state 1
    // drops straight to 0.
    m_toolTip->SetState(state == 2 || state == 3 || state == 4 ? 3 : 0);
    m_toolTip->SetSource(nullptr);
}

void DeleteElement(UIElement* element)
{
    delete element;
}

bool UIPage::ReadPageGlobals(ScriptSpace* space, ScriptTableAccessor& globals)
{
    if (space)
        globals.InitFromGlobals(*space);
    // With a null space the accessor is left as the caller passed it, so a fresh one ends in the
    // logged failure.
    if (globals.IsInitialized())
        return true;
    LogError(L"Could not access environment");
    return false;
}
