/*
 * Looks an ingredient up in the item catalogue, counts it in the inventory of the page's character
 * and writes icon, name and count to a row. The work sits in static methods that take the widgets
 * as arguments, so the drop-down's options and the rows with a choice share the same counting and
 * text rules. SetIngredient is the thin member version that passes this row's own widgets and
 * colours.
 */
#include "Game/UI/Crafting/NormalIngredientEntry.h"

#include "Core/WideFormat.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/Items/ItemFactory.h"
#include "Game/UI/Crafting/CraftingPage.h"
#include "Game/UI/Inventory/SetColouredIconImage.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/TextRenderTextureObject.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

#include <algorithm>

namespace
{
void ShowText(UILabel* label, const std::wstring& text, const Vector4& colour)
{
    // A missing label is skipped, and a label without a text object gets its text but no colour.
    if (!label)
        return;
    label->SetText(text);
    if (label->GetTextObject())
        label->GetTextObject()->SetColor(colour);
}
} // namespace

NormalIngredientEntry::NormalIngredientEntry(ScriptTableAccessor& table) : UIElement(table)
{
    m_icon = FindElementT<UIImage>(L"IngredientIcon", true);
    m_nameLabel = FindElementT<UILabel>(L"IngredientNameLabel", true);
    m_countLabel = FindElementT<UILabel>(L"IngredientCountLabel", true);
    m_craftableColour = table.GetVector4("craftableColor", m_craftableColour, false);
    m_notCraftableColour = table.GetVector4("notCraftableColor", m_notCraftableColour, false);
}

NormalIngredientEntry::~NormalIngredientEntry() {}

std::wstring NormalIngredientEntry::CountText(int32_t have, int32_t required)
{
    // Raised to 0 first, then cut at the maximum: -4 becomes 0 and 1200 becomes 999.
    const int32_t shownHave = std::min(std::max(have, 0), MaxShownCount);
    const int32_t shownNeed = std::min(std::max(required, 0), MaxShownCount);
    return FormatWide(L"%d / %d", shownHave, shownNeed);
}

int32_t NormalIngredientEntry::CountHeld(CraftingPage* page, const std::wstring& itemName)
{
    // Each missing link, be it page, inventory or item, ends in a count of 0, so callers need no
    // checks of their own.
    Inventory* inventory = page ? page->GetInventory() : nullptr;
    InventoryItem* held = inventory ? inventory->FindIngredient(itemName.c_str()) : nullptr;
    return held ? held->GetCount() : 0;
}

bool NormalIngredientEntry::ShowIngredient(CraftingPage* page, const std::wstring& itemName, int32_t required,
                                           UIImage* icon, UILabel* nameLabel, UILabel* countLabel,
                                           const Vector4& craftableColour, const Vector4& notCraftableColour,
                                           bool* craftable)
{
    // An empty name is a drop-down without options: nothing to show.
    if (!page || itemName.empty())
        return false;
    ItemFactory* factory = ItemFactory::GetMain();
    const InventorySetupInfo* setup = factory ? factory->GetInventorySetupInfo(itemName.c_str()) : nullptr;
    if (!setup)
        return false;
    if (icon)
        SetColouredIconImage(itemName, icon);
    const int32_t have = CountHeld(page, itemName);
    // Decided on the unclamped counts: 1000 held of 1200 needed reads "999 / 999" but takes the
    // not-craftable colour. A requirement of 0 is met with nothing held.
    const bool enough = have >= required;
    const Vector4& colour = enough ? craftableColour : notCraftableColour;
    ShowText(nameLabel, setup->itemDisplayName.empty() ? itemName : setup->itemDisplayName, colour);
    ShowText(countLabel, CountText(have, required), colour);
    // Written on success alone; after a false return the caller's flag still has its earlier
    // value.
    if (craftable)
        *craftable = enough;
    return true;
}

void NormalIngredientEntry::SetIngredient(const std::wstring& itemName, int32_t required)
{
    // The result is ignored, so an item that can't be shown leaves the row's previous icon and
    // texts in place.
    ShowIngredient(m_craftingPage, itemName, required, m_icon, m_nameLabel, m_countLabel, m_craftableColour,
                   m_notCraftableColour, nullptr);
}
