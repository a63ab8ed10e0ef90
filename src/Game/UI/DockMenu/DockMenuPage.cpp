/*
 * Runs the dock screen, where the player registers, renames, fetches, swaps and deletes ships.
 * SetMenuPanel shows one of three boxes and prepares it, and HandleAction receives the player's
 * commands. Registering and renaming go to DockManager at once, whereas work on ships in the dock
 * is parked by StartPendingAction until Update has faded the screen to black, then done by
 * PerformPendingAction before the screen fades back. List rows last only until the next
 * RebuildList, so parked work remembers a ship by its slot id and not by its row.
 */
#include "Game/UI/DockMenu/DockMenuPage.h"

#include "Core/Assert.h"
#include "Core/String/StringUtilities.h"
#include "Game/Conversation/ConversationManager.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/UI/DockMenu/ShipListItem.h"
#include "Game/UI/GamePageHost.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "UI/UIButton.h"
#include "UI/UIContainer.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"
#include "UI/UIManager.h"
#include "UI/UIScrollableList.h"
#include "UI/UITextInput.h"

namespace
{
constexpr const wchar_t* DefaultShipName = L"Airship";
constexpr const wchar_t* DockedSuffix = L"    (Currently Docked)";

// The objects lying in the current area's dock rectangle.
void ObjectsInDock(Vector<GameObject*>& out)
{
    // Without a world or a current area nothing is added, so callers that pass an empty list see
    // an empty dock.
    GameWorld* world = ActiveWorld::Get();
    if (WorldArea* area = world ? world->GetCurrentArea() : nullptr)
        area->GetObjectsInDockArea(out);
}

bool InMainGameState()
{
    GamePageHost* host = GamePageHost::Get();
    return host && host->IsInPlay();
}

void SetPaused(bool paused)
{
    if (GamePageHost* host = GamePageHost::Get())
        host->SetPaused(paused);
}
} // namespace

DockMenuPage::DockMenuPage(ScriptTableAccessor& table) : PlayPage(table) {}

void DockMenuPage::SetScriptSpace(ScriptSpace* space)
{
    UIPage::SetScriptSpace(space);
    m_menuContainer = FindElementT<UIElement>(L"MenuContainer", true);
    m_background = FindElementT<UIImage>(L"BackgroundColor", true);
    m_shipListBox = FindElementT<UIElement>(L"ShipListBox", true);
    m_saveShipBox = FindElementT<UIElement>(L"SaveShipBox", true);
    m_deleteShipBox = FindElementT<UIElement>(L"DeleteShipBox", true);
    m_shipList = FindElementT<UIScrollableList>(L"ItemScrollList", true);
    m_okButton = FindElementT<UIButton>(L"DockButtonCurrentOK", true);
    m_loadButton = FindElementT<UIButton>(L"DockButtonLoad", true);
    m_renameButton = FindElementT<UIButton>(L"DockButtonRenameShip", true);
    m_deleteButton = FindElementT<UIButton>(L"DockButtonDeleteFromList", true);
    m_nameInput = FindElementT<UITextInput>(L"ShipNameInput", true);
    m_deleteLabel = FindElementT<UILabel>(L"ShipToDeleteLabel", true);
    m_statusLabel = FindElementT<UILabel>(L"IsBoatInDockLabel", true);
}

const wchar_t* DockMenuPage::StatusText(int32_t code)
{
    switch (code)
    {
    case DockStatus_Unexpected: return L"Something is in the dock that should not be.";
    case DockStatus_SavesFull: return L"Can't save ship: saves are full.";
    case DockStatus_PlayerInDock: return L"The player is in the dock.";
    case DockStatus_ShipInDock: return L"There is already a ship in the dock.";
    case DockStatus_TooManyShips: return L"There is more than one ship in the dock.";
    case DockStatus_NoShip: return L"There is no ship in the dock.";
    case DockStatus_LastShip: return L"You cannot delete your last ship.";
    // DockStatus_Ok has no case of its own and ends here with the unlisted codes, so a success
    // replaces any earlier message.
    default: return L"";
    }
}

void DockMenuPage::ShowStatus(int32_t code)
{
    if (m_statusLabel)
        m_statusLabel->SetText(StatusText(code));
    // Cancels a queued rebuild, so the next Update leaves the list as it is. PerformPendingAction
    // calls RebuildList itself, before this, where it wants fresh rows.
    m_rebuildList = false;
}

void DockMenuPage::SetButton(UIButton* button, bool enabled, const wchar_t* caption)
{
    if (!button)
        return;
    // A null caption keeps the present text. The caption is a separate label inside the button,
    // found by name: "DockButtonLoad" has "DockButtonLoadCaption".
    button->SetEnabled(enabled);
    if (caption)
        if (UILabel* label = button->FindElementT<UILabel>(button->GetName() + L"Caption", false))
            label->SetText(caption);
}

void DockMenuPage::EnterPlayPage(const PlayPageEntry& entry)
{
    // Any sub-state other than DockRegister opens the ship list.
    SetMenuPanel(entry.subState == MainGameSubState::DockRegister ? Panel_Register : Panel_Manage);
}

void DockMenuPage::SetMenuPanel(int32_t panel)
{
    // The panels only make sense together, so if one box is missing nothing is switched and
    // m_menuPanel keeps its value.
    if (!m_shipListBox || !m_saveShipBox || !m_deleteShipBox)
        return;
    switch (panel)
    {
    // Registering and renaming share one box and one confirm action; Dock_Register_Or_Rename later
    // tells them apart by m_menuPanel.
    case Panel_Register:
    case Panel_Rename:
        m_saveShipBox->SetVisible(true);
        m_shipListBox->SetVisible(false);
        m_deleteShipBox->SetVisible(false);
        if (panel == Panel_Register)
            PrepareRegister();
        else
            PrepareRename();
        break;
    case Panel_Manage:
        m_shipListBox->SetVisible(true);
        m_saveShipBox->SetVisible(false);
        m_deleteShipBox->SetVisible(false);
        RebuildList();
        break;
    case Panel_DeleteConfirm:
        m_deleteShipBox->SetVisible(true);
        m_shipListBox->SetVisible(false);
        m_saveShipBox->SetVisible(false);
        PrepareDelete();
        break;
    default: LogError(L"Invalid Dock menu page: %d", panel); break;
    }
    m_menuPanel = panel;
}

void DockMenuPage::PrepareRegister()
{
    // The confirm button and the name field start disabled, so the early return below leaves a
    // form that cannot be confirmed. They are enabled again only once an object has been found.
    SetButton(m_okButton, false, nullptr);
    if (m_nameInput)
        m_nameInput->SetEnabled(false);
    Vector<GameObject*> objects;
    ObjectsInDock(objects);
    if (objects.empty())
    {
        LogError(L"Ship registration started without any ships in the dock.");
        return;
    }
    // Several objects are logged but do not stop the form, which takes its suggested name from the
    // first one.
    if (objects.size() >= 2)
        LogError(L"Ship registration started with too many ships in the dock.");
    SetButton(m_okButton, true, L"Register");
    if (m_nameInput)
    {
        m_nameInput->SetText(objects.front()->GetName());
        m_nameInput->SetEnabled(true);
    }
}

void DockMenuPage::PrepareRename()
{
    // Everything is switched off before the selection is checked, so a missing selection leaves no
    // usable button. The three list buttons stay off until a row is selected again.
    SetButton(m_okButton, false, nullptr);
    SetButton(m_loadButton, false, nullptr);
    SetButton(m_renameButton, false, nullptr);
    SetButton(m_deleteButton, false, nullptr);
    if (m_nameInput)
        m_nameInput->SetEnabled(false);
    if (!m_selectedRow)
    {
        LogError(L"Ship renaming starting without any ships selected");
        return;
    }
    SetButton(m_okButton, true, L"Rename");
    if (m_nameInput)
    {
        // The row's ship name is used and not its label, which may carry the docked suffix.
        m_nameInput->SetText(m_selectedRow->GetShipName());
        m_nameInput->SetEnabled(true);
    }
}

// Only fills in the confirmation text; the deletion itself waits for Dock_Delete_Ship_Confirm. The
// name comes from the manager's record for the slot, and if there is no record the label keeps its
// former text.
void DockMenuPage::PrepareDelete()
{
    if (!m_selectedRow)
    {
        LogError(L"Ship delete started without a ship selected.");
        return;
    }
    DockManager* docks = DockManager::Find();
    const DockShipRecord* record = docks ? docks->FindRecordBySlot(m_selectedRow->GetSlotId()) : nullptr;
    if (!record)
    {
        LogError(L"No dock entry found for ship to delete: %d", m_selectedRow->GetSlotId());
        return;
    }
    if (m_deleteLabel)
        m_deleteLabel->SetText(record->name);
}

std::wstring DockMenuPage::EnteredName() const
{
    // A missing input field counts as an empty name, so a ship is still stored or renamed, as
    // "Airship".
    if (!m_nameInput || m_nameInput->GetText().empty())
        return DefaultShipName;
    return m_nameInput->GetText();
}

void DockMenuPage::Register()
{
    DockManager* docks = DockManager::Find();
    // A missing DockManager is treated like a failed store: the error is logged, and neither the
    // list nor the conversation below is touched.
    const int32_t result = docks ? docks->StoreShip(EnteredName()) : DockStatus_Unexpected;
    if (result != DockStatus_Ok)
    {
        LogError(L"Error registering ship:  %d", result);
        return;
    }
    RebuildList();
    if (!InMainGameState())
        return;
    // InMainGameState has just found a host, which is why the pointer is used below without a
    // check of its own.
    GamePageHost* host = GamePageHost::Get();
    GameWorld* world = ActiveWorld::Get();
    GameObject* master = world ? world->FindAnyObjectByName(L"DockMaster") : nullptr;
    PlayerCharacter* player = host->GetPlayerCharacter();
    ConversationManager* conversations = ConversationManager::Find();
    Conversation* success =
        conversations ? conversations->FindConversation(RegisteredConversation) : nullptr;
    // The conversation needs the dock master, the player and the conversation data. If one is
    // missing, the ship stays registered and no page is opened.
    if (master && player && success)
    {
        PageRequest conversation(MainGameSubState::Conversation);
        conversation.playerId = player->GetId();
        conversation.speakerId = master->GetId();
        conversation.conversation = success;
        host->OpenPage(conversation);
    }
}

void DockMenuPage::Rename()
{
    if (!m_selectedRow)
    {
        LogError(L"Ship rename requested with out a ship being selected");
        return;
    }
    // The rows still show the old name after this; the caller switches to the list panel, which
    // builds them anew from the records.
    if (DockManager* docks = DockManager::Find())
        docks->RenameShip(EnteredName(), m_selectedRow->GetSlotId());
}

void DockMenuPage::RebuildList()
{
    // Cleared first because the row it points to is removed below. The buttons that act on a
    // selection go off with it, and they stay off if the list turns out empty or an early return
    // is taken.
    m_selectedRow = nullptr;
    m_oneObjectInDock = false;
    SetButton(m_loadButton, false, nullptr);
    SetButton(m_renameButton, false, nullptr);
    SetButton(m_deleteButton, false, nullptr);
    Vector<GameObject*> objects;
    ObjectsInDock(objects);
    // Counts any object in the dock, not just ships. Dock_Load reads this later to choose between
    // an exchange and a plain fetch.
    m_oneObjectInDock = objects.size() == 1;
    if (!m_shipList)
        return;
    UIContainer* container = m_shipList->GetContainer();
    // The rows are about to go: the manager must not keep one as the element under the mouse.
    if (UIManager* ui = UIManager::Find())
        if (container)
            for (UIElement* row : container->GetChildren())
                ui->ForgetElement(row);
    m_shipList->ClearElements();
    DockManager* docks = DockManager::Find();
    if (!docks || !container)
        return;
    ShipListItem* docked = nullptr;
    ShipListItem* first = nullptr;
    for (const DockShipRecord& record : docks->GetShipRecords())
    {
        ShipListItem* row = CreateDynamicElementT<ShipListItem>("ShipListItem");
        if (!row)
            continue;
        row->SetSlotId(record.slot);
        row->SetShipName(record.name);
        bool isDocked = false;
        // A record counts as docked when a ship in the dock area carries its dock id; the cast
        // passes over objects that are not block grids.
        for (GameObject* object : objects)
            if (const BlockGridObject* ship = dynamic_cast<const BlockGridObject*>(object))
                if (ship->GetDockId() == record.dockId)
                    isDocked = true;
        // The suffix goes on the label only. The plain name is kept in the row, since renaming
        // offers it as the starting text.
        row->SetLabelText(isDocked ? record.name + DockedSuffix : record.name);
        container->AddChild(row);
        if (!first)
            first = row;
        if (isDocked)
            docked = row;
    }
    // A docked ship is preferred to the first row. With records A, B and C and B in the dock, B is
    // handed to SelectRow; with an empty dock, A is. Without rows nothing is selected.
    if (ShipListItem* chosen = docked ? docked : first)
        SelectRow(chosen);
}

void DockMenuPage::SelectRow(ShipListItem* row)
{
    // Selection is only accepted on the list panel, so the ship being renamed or deleted cannot
    // change while its box is open.
    if (m_menuPanel != Panel_Manage || !row)
        return;
    m_selectedRow = row;
    DockManager* docks = DockManager::Find();
    const int32_t status = docks ? docks->GetDockStatus(0, false) : DockStatus_Unexpected;
    // With one ship in the dock the button offers a swap. Otherwise it reads "Get Ship" and is
    // enabled only for DockStatus_Ok, so a blocked or overfull dock turns it off.
    if (status == DockStatus_ShipInDock)
        SetButton(m_loadButton, true, L"Swap Ship");
    else
        SetButton(m_loadButton, status == DockStatus_Ok, L"Get Ship");
    // Deleting needs at least two records, so that the last ship cannot be removed.
    SetButton(m_deleteButton, docks && docks->GetShipRecords().size() >= 2, nullptr);
    SetButton(m_renameButton, true, nullptr);
    // Has to follow the status check above, because it overrides the state set there: a ship that
    // the manager already finds for this slot cannot be loaded a second time.
    if (docks && docks->FindShipBySlot(row->GetSlotId()))
        SetButton(m_loadButton, false, nullptr);
    // Goes over all the rows, not just the new one, so the row selected before loses its
    // highlight.
    if (m_shipList && m_shipList->GetContainer())
        for (UIElement* child : m_shipList->GetContainer()->GetChildren())
            if (ShipListItem* other = dynamic_cast<ShipListItem*>(child))
                other->SetHighlight(other == row ? ShipListItem::Highlight_Selected : ShipListItem::Highlight_Normal);
}

// Action names are compared without regard to case. Each dock action returns true even if it had
// nothing to work on, for example without a selected row; other actions go to the base page.
bool DockMenuPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    if (CaseInsensitiveEqual(action, "Dock_Register_Or_Rename"))
    {
        if (m_menuPanel == Panel_Register)
            Register();
        else if (m_menuPanel == Panel_Rename)
        {
            // The rename must come before the panel switch, which rebuilds the list and clears
            // m_selectedRow.
            Rename();
            SetMenuPanel(Panel_Manage);
        }
        else
            LogError(L"Invalid state for Dock_Register_Or_Rename action: %d", m_menuPanel);
        return true;
    }
    if (CaseInsensitiveEqual(action, "Dock_Start_Rename_Dialog"))
    {
        SetMenuPanel(Panel_Rename);
        return true;
    }
    if (CaseInsensitiveEqual(action, "Dock_Saved_Destroy"))
    {
        if (m_selectedRow)
            SetMenuPanel(Panel_DeleteConfirm);
        return true;
    }
    if (CaseInsensitiveEqual(action, "Dock_Delete_Ship_Confirm"))
    {
        if (m_selectedRow)
        {
            const int32_t slot = m_selectedRow->GetSlotId();
            DockManager* docks = DockManager::Find();
            // A ship the manager finds for the slot has to be destroyed, and that waits for the
            // black screen. Otherwise only the stored file is deleted, at once.
            if (docks && docks->FindShipBySlot(slot))
                StartPendingAction(Action_Destroy, slot);
            else if (docks)
                docks->DeleteShipFile(slot);
            // The selection is dropped now, but the rows stay until the next Update rebuilds them.
            // The slot was copied above and remains valid for the parked action.
            m_selectedRow = nullptr;
            m_rebuildList = true;
        }
        return true;
    }
    if (CaseInsensitiveEqual(action, "Dock_Load"))
    {
        // The choice rests on the dock as it was at the last RebuildList. With exactly one object
        // there the selected ship is exchanged for it, otherwise it is fetched.
        if (m_selectedRow)
            StartPendingAction(m_oneObjectInDock ? Action_Exchange : Action_Fetch, m_selectedRow->GetSlotId());
        return true;
    }
    if (CaseInsensitiveEqual(action, "Dock_Cancel"))
    {
        // Cancelling a rename goes back to the list; on the other panels it leaves the menu for
        // play.
        if (m_menuPanel == Panel_Rename)
            SetMenuPanel(Panel_Manage);
        else if (GamePageHost* host = GamePageHost::Get())
            host->ReturnToPlay();
        return true;
    }
    return UIPage::HandleAction(action, params);
}

void DockMenuPage::StartPendingAction(int32_t action, int32_t slot)
{
    // The game runs during the fade and is paused again by Update once the screen is clear. There
    // is room for one parked action, so a new request made before the screen is black replaces the
    // earlier one.
    SetPaused(false);
    m_fadeSpeed = 1.0f;
    m_pendingAction = action;
    m_pendingSlot = slot;
}

void DockMenuPage::PerformPendingAction()
{
    // Starts the fade back whatever the outcome, so a failed action does not leave the screen
    // black.
    m_fadeSpeed = -1.0f;
    DockManager* docks = DockManager::Find();
    const int32_t action = m_pendingAction;
    // Cleared before the work is done, with the switch using the copy, so that an action is
    // carried out once and a later fade does not repeat it.
    m_pendingAction = Action_None;
    switch (action)
    {
    case Action_None: break;
    case Action_Destroy:
    {
        const int32_t result = docks ? docks->DestroyShip(m_pendingSlot) : DockStatus_Unexpected;
        // The list is rebuilt even if the destruction failed, unlike in the load case below, where
        // a failure keeps the rows and the selection as they were.
        RebuildList();
        ShowStatus(result);
        break;
    }
    case Action_Exchange:
    case Action_Fetch:
    {
        int32_t result = DockStatus_Unexpected;
        if (docks)
            result = action == Action_Exchange ? docks->ExchangeShip(m_pendingSlot) : docks->LoadShipBySlot(m_pendingSlot);
        if (result == DockStatus_Ok)
            RebuildList();
        ShowStatus(result);
        break;
    }
    default: LogError(L"Invalid ship management action: %d", action); break;
    }
}

void DockMenuPage::Update(float dt)
{
    if (m_rebuildList)
    {
        // Reset before the call, so one request leads to one rebuild.
        m_rebuildList = false;
        RebuildList();
    }
    // The level runs from 0 (clear) to 1 (black), and the speed is 1, -1 or 0. In steps of 0.25
    // from 0 it stands at exactly 1 after four frames, which is not yet past the limit; the fifth
    // gives 1.25, is cut back to 1 and triggers the action.
    m_fadeLevel += dt * m_fadeSpeed;
    // Entered once at the end of a fade back: with level and speed both at 0, later frames meet
    // neither condition and the pause is not requested again.
    if (m_fadeLevel < 0.0f)
    {
        SetPaused(true);
        m_fadeLevel = 0.0f;
        m_fadeSpeed = 0.0f;
    }
    else if (m_fadeLevel > 1.0f)
    {
        m_fadeLevel = 1.0f;
        // Must come before PerformPendingAction, which sets the speed to -1. In the opposite order
        // the fade back would be cancelled and the screen would stay black.
        m_fadeSpeed = 0.0f;
        PerformPendingAction();
    }
    if (m_background)
        m_background->SetColor(Vector4(0.0f, 0.0f, 0.0f, m_fadeLevel));
    UIPage::Update(dt);
}

void DockMenuPage::SetVisible(bool visible)
{
    UIPage::SetVisible(visible);
    if (visible)
    {
        // Each showing starts clear and with no fade running, even if the page was hidden halfway
        // through one.
        m_fadeLevel = 0.0f;
        m_fadeSpeed = 0.0f;
    }
}

void DockMenuPage::OnShow(int32_t width, int32_t height)
{
    UIPage::OnShow(width, height);
    // A window without area has no proportions, and the division by the height below needs a
    // nonzero value.
    if (width <= 0 || height <= 0)
        return;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Fits a 1920 x 1080 layout into the window by its tighter side. 1280 x 1024 is narrower than
    // 16:9, so the width decides: 1280 / 1920 = 0.67. 2560 x 1080 is wider, so the height decides
    // and the scale is 1.
    const float scale = w / h < 16.0f / 9.0f ? w / 1920.0f : h / 1080.0f;
    if (m_menuContainer)
        m_menuContainer->SetLocalScale(Vector2(scale, scale));
    // The scale here is the window size itself and not a ratio, so the fade covers the window
    // exactly if the image is 1 x 1 in size.
    if (m_background)
        m_background->SetLocalScale(Vector2(w, h));
}
