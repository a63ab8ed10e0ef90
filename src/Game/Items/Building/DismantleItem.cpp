/*
 * Takes apart the block or placeable under the cursor and hands its item to the first player. Each
 * Update drops the previous marks, finds the grids near the cursor and passes them to DismantleAt,
 * which sorts the cell into placeable or block and calls DismantlePlaceable or RemoveBlock. Those
 * two set m_targetFound when the cell qualifies, and take it only while the item is in use. The
 * first thing taken fixes m_mode, which shuts out the other kind until StopUse or Unequip resets
 * it.
 */
#include "Game/Items/Building/DismantleItem.h"

#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Items/Building/RepairItem.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Render/Sprite.h"

DismantleItem::DismantleItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : UsableItem(name, setupInfo, ItemType_Usable)
{
    SetInventoryFilter(4);
    m_cursorSprite = RepairItem::CreateCursorSprite(CursorMaterialFile);
}

DismantleItem::~DismantleItem()
{
    // Marks live on the grids and not in this item, so they have to be withdrawn before the list
    // that records them goes.
    UnmarkAll();
    delete m_cursorSprite;
    m_cursorSprite = nullptr;
}

void DismantleItem::ApplySetupInfo(const RepairSetupInfo& setup)
{
    m_width = setup.repairWidth;
}

void DismantleItem::UnmarkAll()
{
    RepairItem::UnmarkRects(m_markedRects);
}

void DismantleItem::Update(float)
{
    // Target and marks are rebuilt from nothing on every update, before the early returns, so a
    // lost cursor point or world leaves no old mark behind.
    m_targetFound = false;
    UnmarkAll();
    Vector3 point;
    if (!RepairItem::GetCursorPoint(point))
        return;
    m_spriteVisible = true;
    RepairItem::PlaceCursorSprite(m_cursorSprite, point);
    GameWorld* world = ActiveWorld::Get();
    if (!world)
        return;
    // The width only widens the search for grids: with 3, half is 1.5 and the box spans 3 units
    // each way. On each grid found, just the one cell under the point is considered.
    const float half = static_cast<float>(m_width) * 0.5f;
    Vector<BlockGridObject*> grids;
    FindBlockGridsInRect(world, point - Vector3(half, half, 0.0f), point + Vector3(half, half, 0.0f), nullptr, grids);
    for (BlockGridObject* grid : grids)
        DismantleAt(point, grid);
}

void DismantleItem::DismantleAt(const Vector3& point, BlockGridObject* grid)
{
    IntVector2 cell;
    if (!grid || !grid->GetCellCoords(point, cell))
        return;
    // Every grid with a cell at the point clears the name, so the last such grid decides it.
    m_targetName.clear();

    bool onShip = false;
    if (grid->IsAirship())
    {
        // Someone else's ship: crewed, and neither kept by the docks nor the player's.
        const Airship* ship = dynamic_cast<const Airship*>(grid);
        // All four conditions must hold to refuse the ship. A crewed ship with dock id 2 passes,
        // and so does an undocked one (-1) with no crew.
        if (ship && !ship->IsPlayerActiveShip() && ship->GetDockId() == -1 && !ship->GetCrew().IsEmpty())
            return;
        // Lifts the player-built requirement in DismantlePlaceable and RemoveBlock.
        onShip = true;
    }

    const BlockInstance value = grid->GetBlockInstance(cell);
    PlaceableObject* placeable = nullptr;
    bool block = false;
    if (value.IsPlaceableCell())
    {
        placeable = grid->GetPlaceableSlots().GetAt(cell);
        if (placeable)
            m_targetName = placeable->GetName();
    }
    else if (!value.IsEmptyEmpty())
    {
        block = true;
    }

    // A cell is either a placeable cell or a block, so at most one of these two calls runs for a
    // grid. After a block was taken, m_mode is ModeBlocks and placeables are passed over until the
    // press ends.
    if (placeable && m_mode != ModeBlocks)
        DismantlePlaceable(placeable, onShip);
    if (block && m_mode != ModePlaceables)
        RemoveBlock(cell, grid, onShip);

    if (m_targetFound)
    {
        CellMarkRequest mark;
        mark.grid = ObjectReference(grid->GetId(), grid);
        mark.min = cell;
        // The rectangle covers one cell, with max one past it: cell (4, 7) gives min (4, 7) and
        // max (5, 8).
        mark.max = cell + IntVector2(1, 1);
        mark.onlyConstructed = false;
        if (GameWorld* world = ActiveWorld::Get())
            BlockGridMarks::SetRequestMarked(world, mark, true);
        // The same request is kept so that UnmarkAll can clear exactly what was set here.
        m_markedRects.push_back(mark);
    }
}

Inventory* DismantleItem::GetReceivingInventory(GameWorld* world)
{
    if (!world || world->GetPlayers().empty())
        return nullptr;
    const PlayerCharacter* player = PlayerCharacter::From(world->GetPlayers().front());
    return player ? player->GetInventory() : nullptr;
}

void DismantleItem::GiveItem(GameWorld* world, Inventory* inventory, const std::wstring& name, const Vector3& position)
{
    ItemFactory* factory = world ? world->GetItemFactory() : nullptr;
    if (name.empty() || !factory || !inventory)
        return;
    InventoryItem* item = factory->CreateItem(name.c_str(), 1);
    if (!item)
        return;
    // The item's names are read before AddItem receives it; nothing here touches the item
    // afterwards.
    if (GameEffectManager* effects = GameEffectManager::Find())
        effects->ShowItemPickup(position, item->GetName(), item->GetShownName(), 1);
    inventory->AddItem(item);
}

void DismantleItem::DismantlePlaceable(PlaceableObject* placeable, bool onShip)
{
    if (!placeable || (!onShip && !placeable->IsOwnedByPlayer()))
        return;
    // Set before the in-use test, so the cell is marked while the player is merely pointing at it.
    m_targetFound = true;
    if (!IsInUse() || placeable->GetHealthState() == PlaceableObject::Destroyed)
        return;
    // What is taken goes to the player: without one nothing is taken, so nothing is lost.
    GameWorld* world = ActiveWorld::Get();
    Inventory* inventory = GetReceivingInventory(world);
    if (!inventory)
        return;
    m_mode = ModePlaceables;
    // Item name and position come from the placeable, so they are read before Break acts on it.
    GiveItem(world, inventory, placeable->GetItemName(), placeable->GetPosition());
    placeable->Break(PlaceableObject::BreakDismantle);
}

void DismantleItem::RemoveBlock(const IntVector2& cell, BlockGridObject* grid, bool onShip)
{
    if (!grid || !grid->IsValidCellCoords(cell))
        return;
    // A copy from before the removal: it selects the item to drop and is compared with the cell
    // afterwards.
    const BlockInstance value = grid->GetBlockInstance(cell);
    if (value.IsEmptyEmpty() || (!onShip && !value.IsPlayerBuilt()))
        return;
    m_targetFound = true;
    if (!IsInUse() || value.IsForegroundDestroyed())
        return;
    GameWorld* world = ActiveWorld::Get();
    Inventory* inventory = GetReceivingInventory(world);
    // This also covers a null world, for which GetReceivingInventory returns null, so world can be
    // used below without its own test.
    if (!inventory)
        return;
    m_mode = ModeBlocks;
    const SharedBlockInfo* info = world->GetSharedBlockInfoForBlock(value);
    grid->DestroyBlock(cell, false, false);
    // A background that the grid puts back as it was (a girder off the island) was not
    // taken: no item for it, or every update of the press would hand out another.
    const BlockInstance after = grid->GetBlockInstance(cell);
    if (after.GetForegroundType() == value.GetForegroundType() &&
        after.GetBackgroundType() == value.GetBackgroundType())
        return;
    if (info)
        GiveItem(world, inventory, info->GetItemToDrop(), grid->GetCellCentre(cell));
}

void DismantleItem::Render(const Frustum& frustum, RenderQueue* queue)
{
    if (m_spriteVisible && m_cursorSprite && queue)
        m_cursorSprite->AddToRenderQueue(frustum, queue);
}

void DismantleItem::Unequip(Character* character)
{
    UnmarkAll();
    m_mode = ModeNone;
    m_targetFound = false;
    m_spriteVisible = false;
    UsableItem::Unequip(character);
}

void DismantleItem::StopUse(Character* user, GameWorld* world)
{
    m_mode = ModeNone;
    UnmarkAll();
    UsableItem::StopUse(user, world);
}
