#pragma once
// One screen or overlay of the UI: the top-level elements a Lua page file describes, drawn
// in one layer of the UI pass and fed with each frame's UI events. Owns its elements, the
// Lua state its file ran in, and builds further elements from the file's
// "dynamicElements" templates. Page keys: "objectType", "name", "blockEvents",
// "drawOrder", "elements", "dynamicElements".

#include "Core/Assert.h"
#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Render/SceneObject.h"
#include "UI/UIEvent.h"

#include <string>

class ScriptSpace;
class ScriptTableAccessor;
class UIElement;
class UIToolTip;

// Deletes an element through its virtual destructor (usable where UIElement is incomplete).
void DeleteElement(UIElement* element);

class UIPage : public SceneObject
{
public:
    explicit UIPage(ScriptTableAccessor& table);
    ~UIPage() override;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    // The page owns the script space from now on.
    virtual void SetScriptSpace(ScriptSpace* space);
    virtual void Update(float dt);
    virtual bool HandleAction(const std::string& action, const Vector<std::string>& params);
    virtual void SetVisible(bool visible);
    // When shown and on every window resize while visible.
    virtual void OnShow(int32_t width, int32_t height);
    // The last chance to take a drop no element accepted.
    virtual bool HandleDrop(UIElement* dragOwner, UIElement* dragged, Vector3* dragStart, const Vector3& point);

    UIElement* FindElement(const std::wstring& name, bool required);
    template <typename T>
    T* FindElementT(const std::wstring& name, bool required);

    // A new element of the file's "dynamicElements" template of that name, initialised on
    // this page. The first one is read from the template; later ones are copies of a
    // prepared element of the template when its kinds can be copied (a long list makes
    // hundreds of rows).
    UIElement* CreateDynamicElement(const std::string& templateName);
    // Whether further elements of the template are copied rather than read.
    bool CopiesDynamicElement(const std::string& templateName) const
    {
        Map<std::string, UIElement*>::const_iterator found = m_preparedElements.find(templateName);
        return found != m_preparedElements.end() && found->second;
    }
    template <typename T>
    T* CreateDynamicElementT(const std::string& templateName);

    void AddElement(UIElement* element);
    // Safe inside event handlers: appended after the current event pass.
    void AddElementLater(UIElement* element);
    void RemoveElement(UIElement* element);
    void DestroyElement(UIElement* element);
    // Safe inside event handlers: destroyed after the current event pass.
    void DestroyElementLater(UIElement* element);

    void ProcessEvents(const Vector<UIEvent>& events, const Vector3& mousePosition);

    void ShowToolTip(UIElement* source, const Vector3& position);
    void HideToolTip(UIElement* source);
    void HideAnyToolTip();

    const std::wstring& GetName() const { return m_name; }
    bool IsVisible() const { return m_visible; }
    bool GetBlockEvents() const { return m_blockEvents; }
    float GetDrawOrder() const { return m_drawOrder; }
    bool IsToolTipAllowed() const { return m_toolTipAllowed; }
    UIToolTip* GetToolTip() const { return m_toolTip; }
    ScriptSpace* GetScriptSpace() const { return m_scriptSpace; }
    const Vector<UIElement*>& GetElements() const { return m_elements; }
    void MarkNeedsSort() { m_needsSort = true; }

protected:
    // The page script's globals, for pages that read their layout from them; false, with
    // "Could not access environment" in the log, when there are none.
    static bool ReadPageGlobals(ScriptSpace* space, ScriptTableAccessor& globals);

private:
    UIPage(const UIPage&) = delete;
    UIPage& operator=(const UIPage&) = delete;

    void DispatchEvent(UIElement* element, const UIEvent& event, const Vector3& mousePosition);
    void RunDrop(const Vector3& mousePosition);
    void RemoveFromPending(UIElement* element);
    void DetachAndDelete(UIElement* element);

    bool m_toolTipAllowed = true;
    UIToolTip* m_toolTip = nullptr;
    bool m_blockEvents = false;
    Vector<UIElement*> m_pendingAdditions;
    Vector<UIElement*> m_pendingDestructions;
    Vector<UIElement*> m_elements;
    std::wstring m_name;
    bool m_visible = false;
    float m_drawOrder = 0.0f;
    ScriptSpace* m_scriptSpace = nullptr;
    bool m_needsSort = true;
    // Per template name, the detached element copies are made from (null: a template whose
    // kinds cannot be copied); dropped with the script space they were read from.
    Map<std::string, UIElement*> m_preparedElements;
    void DropPreparedElements();
};

template <typename T>
T* UIPage::FindElementT(const std::wstring& name, bool required)
{
    UIElement* found = FindElement(name, false);
    if (required)
        ASSERT(found != nullptr, L"Could not find element: %s", name);
    T* converted = dynamic_cast<T*>(found);
    if (required && found)
        ASSERT(converted != nullptr, L"Could not convert element: %s to specified type.", name);
    return converted;
}

template <typename T>
T* UIPage::CreateDynamicElementT(const std::string& templateName)
{
    UIElement* element = CreateDynamicElement(templateName);
    if (!element)
    {
        LogError(L"Could not create: %S", templateName);
        return nullptr;
    }
    T* converted = dynamic_cast<T*>(element);
    if (!converted)
    {
        LogError(L"%S is not a the proper type: ", templateName);
        // Not what the caller can use: the element is not kept anywhere, so free it.
        DeleteElement(element);
        return nullptr;
    }
    return converted;
}
