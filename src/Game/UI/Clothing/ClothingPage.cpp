/*
 * Adds worn clothing and a view of the character to the inventory page. SetScriptSpace reads the
 * equipment box's measures and looks up the slots; SetCharacter then stores the character,
 * rebuilds the contents and aims the game camera. Refresh redoes the item list and the clothing
 * icons and also runs when the page becomes visible. The worn icons and the total labels take
 * their data from FindPlayer, while the capacity, the money and the camera use the stored
 * character. Update only rewrites the two total labels, so a change of clothing shows after a
 * refresh.
 */
#include "Game/UI/Clothing/ClothingPage.h"

#include "Core/Assert.h"
#include "Core/String/StringUtilities.h"
#include "Game/Camera/FixedPositionCameraController.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/Inventory.h"
#include "Game/UI/GamePageHost.h"
#include "Game/UI/Inventory/ItemSlot.h"
#include "Game/UI/Inventory/ToolTip.h"
#include "Game/UI/Inventory/UIInventoryItem.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/OrthoCamera.h"
#include "UI/UILabel.h"
#include "UI/UIManager.h"

namespace
{
// Ties a slot element's name on the page to the equip location whose item it shows.
struct ClothingSlotName
{
    const wchar_t* name;
    int32_t location;
};
// The location serves as the index into m_clothingSlots, so the order of the rows does not matter.
// RefreshClothingSlots walks from EquipLocation_Helmet to EquipLocation_Feet, so a new row needs a
// location inside that range to get icons.
const ClothingSlotName ClothingSlotNames[] = {
    {L"HeadSlot", EquipLocation_Helmet}, {L"TorsoSlot", EquipLocation_Shirt}, {L"LegsSlot", EquipLocation_Pants},
    {L"HandsSlot", EquipLocation_Hands}, {L"FeetSlot", EquipLocation_Feet},
};
} // namespace

ClothingPage::ClothingPage(ScriptTableAccessor& table) : InventoryPage(table)
{
}

ClothingPage::~ClothingPage()
{
}

void ClothingPage::SetScriptSpace(ScriptSpace* space)
{
    InventoryPage::SetScriptSpace(space);
    ScriptTableAccessor globals;
    if (ReadPageGlobals(space, globals))
    {
        m_equipBoxBaseSize = globals.GetVector2("equipBoxBgBaseSize", Vector2(0.0f, 0.0f), true);
        m_equipBoxBasePos = globals.GetVector2("equipBoxBgBasePos", Vector2(0.0f, 0.0f), true);
    }
    FindClothingElements();
}

void ClothingPage::FindClothingElements()
{
    // These pointers are kept until the next lookup; the code that uses them tests for null, since
    // an element can be missing from the page.
    m_equipBox = FindElement(L"EquipBoxBG", true);
    m_characterPosition = FindElement(L"CharacterPosition", true);
    if (!m_characterPosition)
        LogError(L"No character position specified in ClothingPage");
    // Cleared first because the table fills just its own locations; the rest of the array stays
    // null and is skipped by the loops over it.
    for (ItemSlot*& slot : m_clothingSlots)
        slot = nullptr;
    for (const ClothingSlotName& entry : ClothingSlotNames)
        m_clothingSlots[entry.location] = FindElementT<ItemSlot>(entry.name, true);
    // The starting filter goes through the same path as a click on a filter button.
    HandleAction("Filter_ALL", Vector<std::string>());
}

bool ClothingPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    // Filter actions are told apart with case: "filter_ALL" is not one of them.
    if (action.compare(0, 7, "Filter_") == 0)
    {
        // The whole action is passed on, prefix included: "Filter_ALL", not "ALL".
        SetFilter(action);
        return true;
    }
    return InventoryPage::HandleAction(action, params);
}

void ClothingPage::SetVisible(bool visible)
{
    InventoryPage::SetVisible(visible);
    if (visible)
        Refresh();
}

// Each icon was given a pointer to a worn item, so the clothing icons have to go along with those
// of the inventory page.
void ClothingPage::ForgetShownItems()
{
    InventoryPage::ForgetShownItems();
    for (ItemSlot* slot : m_clothingSlots)
        if (slot)
            slot->DestroyIcon();
}

void ClothingPage::OnShow(int32_t width, int32_t height)
{
    CharacterScreensCommon& layout = GetLayout();
    layout.Layout(width, height);
    const Vector2 base = layout.GetScreenBaseSize();
    // A base size of 0 on an axis gives a scale of 1 instead of a division by zero. The tool tip
    // takes both factors as they are, so it can grow and stretch with the window.
    const float sx = base.x != 0.0f ? static_cast<float>(width) / base.x : 1.0f;
    const float sy = base.y != 0.0f ? static_cast<float>(height) / base.y : 1.0f;
    if (ToolTip* tip = dynamic_cast<ToolTip*>(GetToolTip()))
        tip->SetScalePair(Vector2(sx, sy));
    // The box uses the height alone and never grows: with a base height of 1000, a window 500 high
    // gives 0.5 and one 2000 high gives 1.
    const float s = sy > 1.0f ? 1.0f : sy;
    if (m_equipBox)
    {
        const Vector2 size(m_equipBoxBaseSize.x * s, m_equipBoxBaseSize.y * s);
        const float y = m_equipBoxBasePos.y * s;
        m_equipBox->SetWorldPosition(Vector3(static_cast<float>(width) / 2.0f - size.x / 2.0f, y, 0.0f));
        m_equipBox->SetLocalScale(Vector2(s, s));
    }
}

void ClothingPage::Update(float dt)
{
    InventoryPage::Update(dt);
    Character* player = FindPlayer();
    if (!player)
        return;
    const CharacterStats& stats = player->GetTraitHandler().GetTotalStats();
    // Both labels are optional and looked up on each update. "%g" drops trailing zeros, so 12.5
    // reads "12.5" and 12.0 reads "12".
    if (UILabel* weight = FindElementT<UILabel>(L"TotalWeightValueLabel", false))
        weight->SetText(FormatWString(L"%g", static_cast<double>(stats.weight)));
    if (UILabel* armour = FindElementT<UILabel>(L"TotalArmorValueLabel", false))
        armour->SetText(FormatWString(L"%g", static_cast<double>(stats.armour)));
}

void ClothingPage::Refresh()
{
    RebuildItemList();
    RefreshSlots();
    if (m_character)
        GetLayout().UpdateCapacityAndMoney(m_character);
    RefreshClothingSlots();
    // Done last, since the labels have to follow the icons that were just replaced.
    for (ItemSlot* slot : m_clothingSlots)
        if (slot)
            slot->RefreshLabels(false);
}

// Drops the old icons before looking for the player, so that without a player or an inventory the
// slots end up empty rather than showing stale items.
void ClothingPage::RefreshClothingSlots()
{
    for (ItemSlot* slot : m_clothingSlots)
        if (slot)
            slot->DestroyIcon();
    Character* player = FindPlayer();
    Inventory* inventory = player ? player->GetInventory() : nullptr;
    if (!inventory)
        return;
    for (int32_t location = EquipLocation_Helmet; location <= EquipLocation_Feet; ++location)
    {
        const Map<int32_t, InventoryItem*>& worn = inventory->GetEquipment();
        auto found = worn.find(location);
        if (found == worn.end())
        {
            LogError(L"No clothing slot present for location %i", location);
            continue;
        }
        ItemSlot* slot = m_clothingSlots[location];
        // A location can be listed with a null item, which means nothing is worn there; its slot
        // stays empty.
        if (!found->second || !slot)
            continue;
        UIInventoryItem* icon = CreateDynamicElementT<UIInventoryItem>("UIInventoryItem");
        if (!icon)
            continue;
        icon->SetItem(found->second);
        // A slot can refuse the icon. It is then deleted here, as no slot holds it.
        if (!slot->SetIcon(icon))
            DeleteElement(icon);
    }
}

void ClothingPage::SetCharacter(Character* character)
{
    m_character = character;
    // The character has to be stored before this call, because Refresh reads m_character for the
    // capacity and the money.
    Refresh();
    GetLayout().UpdateCapacityAndMoney(m_character);
    RefreshClothingSlots();
    if (m_character)
        FrameCharacter(m_character);
}

// Works in two steps: the camera is put on the character's centre, then shifted by the marker's
// distance from the middle of the view. If any of the objects involved is missing it returns
// before changing the controller.
void ClothingPage::FrameCharacter(Character* character)
{
    // Without the marker there is nowhere to put the character: the camera stays.
    if (!character || !m_characterPosition)
        return;
    GamePageHost* host = GamePageHost::Get();
    FixedPositionCameraController* controller = host ? host->GetFixedPositionController() : nullptr;
    OrthoCamera* camera = host ? host->GetCamera() : nullptr;
    UIManager* ui = UIManager::Find();
    if (!controller || !camera || !ui || !ui->GetCamera())
        return;

    // Half the collision height is added to aim at the middle of the body: a position y of 10 and
    // a height of 4 give 12. The camera keeps its own z.
    Vector3 centre = character->GetPosition();
    centre.y += character->GetCollisionHeight() / 2.0f;
    controller->SetPosition(Vector3(centre.x, centre.y, camera->GetPosition().z));

    // Where the marker is on the screen, as a world offset from the game camera's centre
    // (the camera taken to the origin).
    const Vector2 screen = ui->GetCamera()->ProjectPoint(m_characterPosition->GetWorldPosition());
    // The marker goes from UI world to screen through the UI camera, then from screen to game
    // world through the game camera. Subtracting the camera's position leaves a pure offset,
    // independent of where the camera stands now.
    const Vector3 through = camera->ScreenToWorld(screen.x, screen.y);
    const Vector3 from = camera->GetPosition();
    const Vector3 point(through.x - from.x, through.y - from.y, 0.0f);
    // The view moves opposite to the marker: with the camera at (100, 50) and the marker seen at
    // (104, 49), the point is (4, -1) and the offset (-4, 1), which makes the character appear 4
    // to the right and 1 below the centre.
    controller->SetOffset(Vector3(-point.x, -point.y, 0.0f));
}
