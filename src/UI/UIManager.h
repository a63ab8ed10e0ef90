#pragma once
// The engine component that owns every UI page: loads page files on first use, turns the
// game's mouse and keyboard input into UI events once per frame, hands them to the visible
// pages from the highest draw order down, runs dragging and dropping, and draws the
// visible pages in a render pass of its own (priority 10, stencil clear only, no depth
// test) through an orthographic camera of one unit per pixel centred on the window.
//
// Start-up (after the renderer has its window and GL context):
//   UIManager::Create(); UIManager::GetInstance()->Init();
//   (the game registers its page and element classes and its sound player here)
//   ui->SetInputSystem(gameInput); ui->RegisterInputEvents();
//   engine.AddComponent(ui);          // after the game manager, before the renderer
//   ui->ShowPage("../Data/UI/Pages/SomePage.lua");

#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Core/Singleton/Singleton.h"
#include "Engine/Component.h"
#include "Engine/Window/ResizeListener.h"
#include "Lua/BlueprintMap.h"
#include "Render/SceneObject.h"
#include "UI/UIEvent.h"

#include <string>

class InputSystem;
class WindowsKeyboard;
class UIPageFailureHandler;
class OrthoCamera;
class SceneRenderTask;
class UIDragListener;
class UIElement;
class UIPage;
class UISoundPlayer;
class Window;

// A named global action the pages may fall back to.
class UIAction
{
public:
    virtual ~UIAction() {}
    virtual void Execute(const Vector<std::string>& params) = 0;
};

class UIManager : public Component, public Singleton<UIManager>, public SceneObject, public ResizeListener
{
public:
    UIManager();
    ~UIManager() override;

    void Init() override;
    void Shutdown() override;
    void Update(float dt) override;
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    void OnResize(int32_t width, int32_t height) override;

    // The game's input system (not owned); null means no UI events.
    void SetInputSystem(InputSystem* input) { m_inputSystem = input; }
    InputSystem* GetInputSystem() const { return m_inputSystem; }
    // The keyboard typed text comes from: the window's, else the input system's; or null.
    WindowsKeyboard* FindKeyboard() const;
    // Told when ShowPage cannot load a page; not owned, null for none.
    void SetPageFailureHandler(UIPageFailureHandler* handler) { m_pageFailureHandler = handler; }
    UIPageFailureHandler* GetPageFailureHandler() const { return m_pageFailureHandler; }
    // Binds the UI event codes to the mouse's and keyboard's conditions.
    void RegisterInputEvents();

    UIPage* GetPage(const std::string& path);
    UIPage* LoadPage(const std::string& path);
    void ShowPage(const std::string& path);
    void HidePage(const std::string& path);
    void HideAllPages();
    void UnloadPage(const std::string& path);
    template <typename T>
    T* FindPageT(const std::string& path);

    // Asks for a drag that starts at the end of this frame's update; false when one was
    // already asked for this frame.
    bool BeginDrag(UIElement* element, UIElement* owner);
    bool SetObjectBeingDragged(UIElement* element, UIElement* owner);
    void EndDrag();

    UIAction* FindAction(const std::string& name) const;
    // Takes ownership; a second action of the same name replaces (and deletes) the first.
    void AddAction(const std::string& name, UIAction* action);
    void RemoveAction(const std::string& name);

    void AddDragListener(UIDragListener* listener);
    void RemoveDragListener(UIDragListener* listener);
    const Vector<UIDragListener*>& GetDragListeners() const { return m_dragListeners; }

    // The game's sounds (not owned, registered at start-up); without them the UI is silent.
    void SetSoundPlayer(UISoundPlayer* player) { m_soundPlayer = player; }
    UISoundPlayer* GetSoundPlayer() const { return m_soundPlayer; }

    // An element is going away: every pointer the manager keeps to it is cleared.
    void ForgetElement(UIElement* element);

    BlueprintMap<UIPage>& GetPageClasses() { return m_pageClasses; }
    BlueprintMap<UIElement>& GetElementTypes() { return m_elementTypes; }
    const Vector<UIPage*>& GetPageList() const { return m_pageList; }
    // The loaded pages by path (looking here never loads one).
    const Map<std::string, UIPage*>& GetPageMap() const { return m_pages; }
    const Vector3& GetMousePosition() const { return m_mousePosition; }
    UIElement* GetDraggedElement() const { return m_draggedElement; }
    UIElement* GetDragOwner() const { return m_dragOwner; }
    const Vector3& GetDragStartPosition() const { return m_dragStartPosition; }
    UIElement* GetFocusedElement() const { return m_focusedElement; }
    void SetFocusedElement(UIElement* element) { m_focusedElement = element; }
    bool AreEventsBlocked() const { return m_eventsBlocked; }
    bool IsDropHandled() const { return m_dropHandled; }
    void SetDropHandled(bool handled) { m_dropHandled = handled; }
    OrthoCamera* GetCamera() const { return m_camera; }
    SceneRenderTask* GetRenderTask() const { return m_renderTask; }
    // The events queued by the last event pass (for inspection).
    const Vector<UIEvent>& GetLastEvents() const { return m_lastEvents; }

private:
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    void ProcessEvents();
    void WindowSize(int32_t& width, int32_t& height) const;
    // The manager and its camera (which the game may have added too) leave the window they
    // listen to, so that no resize reaches them once they are gone.
    void StopListeningToResizes();

    BlueprintMap<UIPage> m_pageClasses;
    BlueprintMap<UIElement> m_elementTypes;
    Map<std::string, UIPage*> m_pages;
    Vector<UIDragListener*> m_dragListeners;
    UISoundPlayer* m_soundPlayer = nullptr;
    SceneRenderTask* m_renderTask = nullptr;
    OrthoCamera* m_camera = nullptr;
    Vector<UIPage*> m_pageList;
    InputSystem* m_inputSystem = nullptr;
    UIPageFailureHandler* m_pageFailureHandler = nullptr;
    bool m_reportingPageFailure = false;
    Vector3 m_mousePosition;
    Map<std::string, UIAction*> m_actions;
    bool m_dragBeginPending = false;
    UIElement* m_draggedElement = nullptr;
    Vector3 m_dragStartPosition;
    UIElement* m_dragOwner = nullptr;
    UIElement* m_requestedDrag = nullptr;
    UIElement* m_requestedDragOwner = nullptr;
    UIElement* m_focusedElement = nullptr;
    bool m_eventsBlocked = false;
    bool m_dropHandled = false;
    // The window told of this manager's size changes, held until it is told no more.
    Window* m_resizeWindow = nullptr;
    Vector<UIEvent> m_lastEvents;
};

template <typename T>
T* UIManager::FindPageT(const std::string& path)
{
    UIPage* page = GetPage(path);
    ASSERT(page != nullptr, L"Could not find page: %S", path);
    T* converted = dynamic_cast<T*>(page);
    if (page)
        ASSERT(converted != nullptr, L"Could not convert page: %S to specified type.", path);
    return converted;
}
