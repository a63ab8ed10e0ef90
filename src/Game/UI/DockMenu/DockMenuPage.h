#pragma once
// The dock master's ship screen: the player registers the ship lying in the dock under a
// name, renames stored ships, fetches a stored ship (or swaps it with the one in the dock)
// and deletes stored ships. The docks do the work; this page drives them. The main game
// state opens it on panel 0 (register) or 1 (manage), paused.
//
// Panels: 0 register and 2 rename show "SaveShipBox", 1 manage shows "ShipListBox", 3 the
// delete question shows "DeleteShipBox". A fetch, swap or delete of a ship in the world runs
// through a fade: the game runs while "BackgroundColor" darkens, at full black the docks
// act, then it clears and the game is paused again.
//
// Elements: "MenuContainer", "BackgroundColor", the three panels, "ItemScrollList", the
// buttons "DockButtonCurrentOK", "DockButtonLoad", "DockButtonRenameShip",
// "DockButtonDeleteFromList" (each with its caption label "<button>Caption"),
// "ShipNameInput", "ShipToDeleteLabel" and "IsBoatInDockLabel"; rows are "ShipListItem".

#include "Game/UI/PlayPage.h"
#include "UI/UIPage.h"

#include <string>

class ShipListItem;
class UIButton;
class UIImage;
class UILabel;
class UIScrollableList;
class UITextInput;

class DockMenuPage : public PlayPage
{
public:
    // What the dock master says once a ship is registered.
    static constexpr const wchar_t* RegisteredConversation = L"DockMasterRegisterShipSuccess";

    enum Panel : int32_t
    {
        Panel_Register = 0,
        Panel_Manage = 1,
        Panel_Rename = 2,
        Panel_DeleteConfirm = 3,
    };
    enum PendingAction : int32_t
    {
        Action_None = 0,
        Action_Destroy = 1,
        Action_Exchange = 2,
        Action_Fetch = 3,
    };

    explicit DockMenuPage(ScriptTableAccessor& table);
    ~DockMenuPage() override {}

    void SetScriptSpace(ScriptSpace* space) override;
    void Update(float dt) override;
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void SetVisible(bool visible) override;
    void OnShow(int32_t width, int32_t height) override;

    // Shows the panel and prepares it ("Invalid Dock menu page: %d" for another number).
    void SetMenuPanel(int32_t panel);
    // The dock screen opens on its register or its manage panel.
    void EnterPlayPage(const PlayPageEntry& entry) override;
    int32_t GetMenuPanel() const { return m_menuPanel; }
    // A row was clicked: only on the manage panel.
    void SelectRow(ShipListItem* row);
    ShipListItem* GetSelectedRow() const { return m_selectedRow; }
    void RebuildList();
    // The message of a dock result in "IsBoatInDockLabel".
    void ShowStatus(int32_t code);
    static const wchar_t* StatusText(int32_t code);

    float GetFadeLevel() const { return m_fadeLevel; }
    float GetFadeSpeed() const { return m_fadeSpeed; }
    int32_t GetPendingAction() const { return m_pendingAction; }
    bool IsOneObjectInDock() const { return m_oneObjectInDock; }
    UIScrollableList* GetShipList() const { return m_shipList; }

private:
    void PrepareRegister();
    void PrepareRename();
    void PrepareDelete();
    void Register();
    void Rename();
    // The name input's text, or "Airship" when it is missing or empty.
    std::wstring EnteredName() const;
    void StartPendingAction(int32_t action, int32_t slot);
    void PerformPendingAction();
    static void SetButton(UIButton* button, bool enabled, const wchar_t* caption);

    bool m_rebuildList = false;
    bool m_oneObjectInDock = false;
    ShipListItem* m_selectedRow = nullptr;
    float m_fadeLevel = 0.0f;
    float m_fadeSpeed = 0.0f;
    int32_t m_pendingAction = Action_None;
    int32_t m_pendingSlot = -1;
    int32_t m_menuPanel = Panel_Manage;

    UIElement* m_menuContainer = nullptr;
    UIImage* m_background = nullptr;
    UIElement* m_shipListBox = nullptr;
    UIElement* m_saveShipBox = nullptr;
    UIElement* m_deleteShipBox = nullptr;
    UIScrollableList* m_shipList = nullptr;
    UIButton* m_okButton = nullptr;
    UIButton* m_loadButton = nullptr;
    UIButton* m_renameButton = nullptr;
    UIButton* m_deleteButton = nullptr;
    UITextInput* m_nameInput = nullptr;
    UILabel* m_deleteLabel = nullptr;
    UILabel* m_statusLabel = nullptr;
};
