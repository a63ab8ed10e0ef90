/*
 * Heals blocks and placeables in a square of cells around the cursor and marks that square on the
 * grids. Each Update clears the previous marks, finds the grids under the cursor and passes each
 * to RepairGridAt, which records new marks and, while the tool is in use, heals placeables itself
 * and sends other cells to RepairBlock. The list of marked rectangles links one update to the
 * next, so whatever ends the updates must clear it too. Use and StopUse heal nothing themselves;
 * they only change the state that the next Update acts on.
 */
#include "Game/Items/Building/RepairItem.h"

#include "Core/Assert.h"
#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Sprite.h"

#include <algorithm>

const Vector3 RepairItem::CursorOffset(-1.5f, 0.5f, 0.0f);

void RepairSetupInfo::Load(ScriptTableAccessor& table)
{
    healthPerSec = table.GetFloat("healthPerSec", healthPerSec, true);
    repairWidth = table.GetInt("repairWidth", repairWidth, true);
}

RepairItem::RepairItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : UsableItem(name, setupInfo, ItemType_Usable)
{
    SetInventoryFilter(4);
    m_cursorSprite = CreateCursorSprite(CursorMaterialFile);
}

RepairItem::~RepairItem()
{
    // No later Update will clear these marks, so they must go before the list does.
    UnmarkAll();
    delete m_cursorSprite;
    m_cursorSprite = nullptr;
}

// A new width does not disturb marks already set, as each is cleared by its own recorded cell
// range.
void RepairItem::ApplySetupInfo(const RepairSetupInfo& setup)
{
    m_healthPerSec = setup.healthPerSec;
    m_repairWidth = setup.repairWidth;
}

// A mouse at (10, 5, 0) gives the point (8.5, 5.5, 0). On failure the point is left unchanged.
bool RepairItem::GetCursorPoint(Vector3& point)
{
    Vector3 mouse;
    if (!GameView::GetMouseWorldPosition(mouse))
        return false;
    point = mouse + CursorOffset;
    return true;
}

// Without a world the list is still emptied, so old requests are not carried into a later one.
void RepairItem::UnmarkRects(Vector<CellMarkRequest>& marks)
{
    if (GameWorld* world = ActiveWorld::Get())
        for (const CellMarkRequest& mark : marks)
            BlockGridMarks::SetRequestMarked(world, mark, false);
    marks.clear();
}

Sprite* RepairItem::CreateCursorSprite(const wchar_t* materialFile)
{
    return ENGINE_NEW Sprite(materialFile, Vector3(0.0f, 0.0f, 0.0f), CursorWidth, CursorHeight, 1.0f, 1.0f);
}

void RepairItem::PlaceCursorSprite(Sprite* sprite, const Vector3& point)
{
    if (!sprite)
        return;
    // Starting from identity leaves only a translation, held in elements 12 to 14, and drops the
    // previous position.
    Matrix44 transform;
    transform.SetIdentity();
    transform.m[12] = point.x;
    transform.m[13] = point.y;
    transform.m[14] = point.z;
    sprite->SetTransform(transform);
}

// A built foreground is enough by itself. Otherwise the background decides, even under a natural
// foreground: type 14 is refused, type 16 accepted.
bool RepairItem::IsRepairableCell(BlockInstance cell)
{
    if (IsConstructedBlockType(cell.GetForegroundType()))
        return true;
    const uint8_t background = cell.GetBackgroundType();
    const bool natural = background == 1 || background == 2 || (background >= 13 && background <= 15) ||
                         (background >= 25 && background <= 27);
    return !natural;
}

void RepairItem::UnmarkAll()
{
    UnmarkRects(m_markedRects);
}

void RepairItem::Update(float dt)
{
    // Last update's marks go first, also when there is nothing to mark now.
    UnmarkAll();
    Vector3 point;
    if (!GetCursorPoint(point))
        return;
    PlaceCursorSprite(m_cursorSprite, point);
    GameWorld* world = ActiveWorld::Get();
    if (!world)
        return;
    // Width 3 gives 1.5 to each side, so a point at x = 8.5 searches from 7 to 10.
    const float half = static_cast<float>(m_repairWidth) * 0.5f;
    Vector<BlockGridObject*> grids;
    FindBlockGridsInRect(world, point - Vector3(half, half, 0.0f), point + Vector3(half, half, 0.0f),
                         &RepairItem::IsRepairableCell, grids);
    for (BlockGridObject* grid : grids)
        RepairGridAt(point, dt, grid);
}

void RepairItem::RepairGridAt(const Vector3& point, float dt, BlockGridObject* grid)
{
    GameWorld* world = ActiveWorld::Get();
    if (!grid || !world)
        return;
    IntVector2 centre;
    grid->GetCellCoords(point, centre);
    // The end is exclusive. Width 3 around cell 10 covers 9 to 11; an even width of 4 covers 8 to
    // 11, with the extra cell on the low side.
    const int32_t start = m_repairWidth / 2;
    IntVector2 first(centre.x - start, centre.y - start);
    IntVector2 end(first.x + m_repairWidth, first.y + m_repairWidth);
    if (!grid->ClampCellRange(first, end))
        return;

    CellMarkRequest mark;
    // The request keeps the clamped range, so the next update clears exactly the cells marked
    // here.
    mark.grid = ObjectReference(grid->GetId(), grid);
    mark.min = first;
    mark.max = end;
    mark.onlyConstructed = true;
    BlockGridMarks::SetRequestMarked(world, mark, true);
    m_markedRects.push_back(mark);

    // Marking happens whenever the tool is updated, healing only while it is in use.
    if (!IsInUse())
        return;
    const float amount = m_healthPerSec * dt;
    Vector<PlaceableObject*> placeables;
    for (int32_t x = first.x; x < end.x; ++x)
    {
        for (int32_t y = first.y; y < end.y; ++y)
        {
            const IntVector2 cell(x, y);
            if (grid->GetBlockInstance(cell).IsPlaceableCell())
            {
                PlaceableObject* placeable = grid->GetPlaceableSlots().GetAt(cell);
                // A placeable covering several cells is met once for each of them; listing it once
                // keeps it from being healed several times in one update.
                if (placeable && std::find(placeables.begin(), placeables.end(), placeable) == placeables.end())
                    placeables.push_back(placeable);
                continue;
            }
            RepairBlock(grid, cell, amount);
        }
    }
    for (PlaceableObject* placeable : placeables)
        placeable->Repair(amount);
}

void RepairItem::RepairBlock(BlockGridObject* grid, const IntVector2& cell, float amount)
{
    GameWorld* world = ActiveWorld::Get();
    if (!grid || !world)
        return;
    // This is a copy: the early returns below leave the grid's cell as it was, even after a
    // destroyed bit has been cleared here.
    BlockInstance value = grid->GetBlockInstance(cell);
    if (value.IsPlaceableCell())
    {
        ASSERT(false, L"RepairItem::RepairBlock:  This function shouldn't get called on placeables");
        return;
    }
    // The square may also hold natural cells, since a grid is chosen for having some cell to
    // repair.
    if (!IsRepairableCell(value))
        return;

    const SharedBlockInfo* info = nullptr;
    const uint8_t foreground = value.GetForegroundType();
    // Picks the layer whose type sets the maximum. Foreground types 12 to 15 are passed over, so a
    // cell with foreground 13 is measured by its background.
    if (value.HasForeground() && !(foreground >= 12 && foreground <= 15))
    {
        value.SetForegroundDestroyed(false);
        info = world->GetSharedBlockInfo(foreground, false);
        if (!info)
        {
            LogError(L"Couldn't get shared info for block type:  %d, background: %d", static_cast<int>(foreground), 0);
            return;
        }
        // A block is not rebuilt inside something standing in its cell. The grid itself
        // counts its own cell as occupied, so it is not asked.
        if (world->IsPositionInsideAnyObject(grid->GetCellCentre(cell) + grid->GetCollisionOffset(), grid))
            return;
    }
    else
    {
        const uint8_t background = value.GetBackgroundType();
        if (background == 1)
            return;
        value.SetBackgroundDestroyed(false);
        info = world->GetSharedBlockInfo(background, true);
        if (!info)
        {
            LogError(L"Couldn't get shared info for block type:  %d, background: %d", static_cast<int>(background), 1);
            return;
        }
    }

    const int hitPoints = value.GetHitPoints();
    const int maximum = info->GetHitPoints();
    // A full cell stops here, so holding the tool on it shows no healing.
    if (hitPoints >= maximum)
        return;
    // A large step is held to what a block can take before it becomes an integer.
    int add = static_cast<int>(std::min(amount, static_cast<float>(BlockInstance::MaxHitPoints)));
    // The conversion drops fractions: 6.4 adds 6, but 0.4 would add 0 and short updates would
    // never heal, so it counts as 1.
    if (amount > 0.0f && amount < 1.0f)
        add = 1;
    // With a maximum of 100, 95 + 8 ends at 100. Both destroyed bits are then cleared, so the
    // first step of healing already brings the block back.
    value.SetHitPoints(static_cast<int16_t>(std::min(std::max(hitPoints + add, 0), maximum)));
    value.SetForegroundDestroyed(false);
    value.SetBackgroundDestroyed(false);
    grid->SetBlockInstance(cell, value);

    // The effect gets the amount asked for, negated, not the points left after rounding and the
    // maximum.
    if (GameEffectManager* effects = GameEffectManager::Find())
        effects->ShowValue(grid->GetCellCentre(cell) + CursorOffset, -amount, DamageDesc(), grid->GetId(), true, cell);
}

// The sprite is drawn where the last successful Update put it.
void RepairItem::Render(const Frustum& frustum, RenderQueue* queue)
{
    if (m_cursorSprite && queue)
        m_cursorSprite->AddToRenderQueue(frustum, queue);
}

void RepairItem::Unequip(Character* character)
{
    // An item put away may get no further Update to clear its marks.
    UnmarkAll();
    m_user = nullptr;
    UsableItem::Unequip(character);
}

void RepairItem::Use(Character* user, GameWorld* world)
{
    UsableItem::Use(user, world);
    // Kept for GetUser; healing depends on IsInUse instead.
    m_user = user;
}

void RepairItem::StopUse(Character* user, GameWorld* world)
{
    m_user = nullptr;
    UsableItem::StopUse(user, world);
}
