/*
 * Paints an item's icon and keeps its count badge current by polling: Update rereads the count, so
 * a change shows without any notification. The item is a borrowed pointer, so whoever deletes it
 * has to clear it here before the next update. Label and background work as a pair: ShowBadge does
 * not check them, and its callers test HasBadge first.
 */
#include "Game/UI/Inventory/UIInventoryItem.h"

#include "Game/GameObject/Character/Character.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/UI/GamePageHost.h"
#include "Game/UI/Inventory/SetColouredIconImage.h"
#include "UI/UILabel.h"

#include <algorithm>

namespace
{
// The longest count text the badge takes.
constexpr size_t MaxCountLength = 64;
} // namespace

UIInventoryItem::UIInventoryItem(ScriptTableAccessor& table) : UIImage(table)
{
    m_countLabel = FindElementT<UILabel>(L"UIInventoryItemCountLabel", true);
    m_countBackground = FindElementT<UIImage>(L"UIInventoryItemCountBackground", true);
}

UIInventoryItem::~UIInventoryItem() {}

void UIInventoryItem::SetItem(InventoryItem* item)
{
    if (!HasSprite() || !item)
        return;
    m_item = item;
    ApplyItemIcon(item, GetSprite());
    // An icon shown again for another item starts with the badge that item wants.
    if (HasBadge())
        ShowBadge(item->GetSetupInfo().maxStackAmount > 1);
}

void UIInventoryItem::Update(float dt)
{
    RefreshCountLabel();
    UIImage::Update(dt);
}

// Hides the badge for an empty or unstackable icon but never shows it. This runs on each update,
// so showing it here would undo the hiding done by OnDragStart.
void UIInventoryItem::RefreshCountLabel()
{
    if (m_item && m_item->GetSetupInfo().maxStackAmount >= 2)
    {
        if (m_countLabel)
        {
            std::wstring text = std::to_wstring(m_item->GetCount());
            if (text.size() > MaxCountLength)
                text.resize(MaxCountLength);
            // The text is set only when it differs, which spares the label a change on each
            // update.
            if (m_countLabel->GetText() != text)
                m_countLabel->SetText(text);
        }
        return;
    }
    if (HasBadge())
        ShowBadge(false);
}

// Offsets are from the icon's centre, with y pointing up. For a 64 x 64 cell and a 20 x 16
// background, the corner is (32 - 10, -(32 - 8)) = (22, -24) and the label sits at (23, -25). Only
// the box's size counts, not its position.
void UIInventoryItem::LayoutCountBadge(const Vector2& cellSize)
{
    if (!HasBadge())
        return;
    const AABB box = m_countBackground->GetBoundingBox(false);
    const float h = cellSize.y;
    const float bw = box.max.x - box.min.x;
    const float bh = box.max.y - box.min.y;
    const Vector3 corner(h / 2.0f - bw / 2.0f, -(h / 2.0f - bh / 2.0f), 0.0f);
    m_countBackground->SetLocalPosition(corner);
    m_countLabel->SetLocalPosition(corner + Vector3(1.0f, -1.0f, 0.0f));
}

void UIInventoryItem::OnRightMouseReleased(const Vector3& point)
{
    UIImage::OnRightMouseReleased(point);
    if (!m_item)
        return;
    GamePageHost* host = GamePageHost::Get();
    Character* player = host ? host->GetPlayer() : nullptr;
    Inventory* inventory = player ? player->GetInventory() : nullptr;
    // Only what the player carries is used: the icons of stores and stashes stand for items
    // those hold, and deleting one through the player's inventory would leave them a
    // dangling item.
    if (!inventory)
        return;
    const Vector<InventoryItem*>& items = inventory->GetItems();
    if (std::find(items.begin(), items.end(), m_item) == items.end())
        return;
    if (!m_item->QuickUse(player))
        return;
    // The icon lets go of the item before RemoveItem deletes it, so no later update or click reads
    // a deleted item.
    InventoryItem* usedUp = m_item;
    m_item = nullptr;
    inventory->RemoveItem(usedUp, true);
}

void UIInventoryItem::OnDragStart()
{
    UIImage::OnDragStart();
    if (HasBadge())
        ShowBadge(false);
}

void UIInventoryItem::OnDropped()
{
    UIImage::OnDropped();
    if (HasBadge() && m_item && m_item->GetSetupInfo().maxStackAmount > 1)
        ShowBadge(true);
}

void UIInventoryItem::ShowBadge(bool show)
{
    m_countLabel->SetVisible(show);
    m_countBackground->SetVisible(show);
}
