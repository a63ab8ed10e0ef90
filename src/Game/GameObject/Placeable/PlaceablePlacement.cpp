// Placing a placeable on a block grid: the placement map and its turning, the fit test,
// writing and clearing the object's cells, and where its centre lies.

#include "Game/GameObject/Placeable/PlaceableObject.h"

#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BuildingManager.h"
#include "Render/SpriteCollection.h"

#include <cmath>

namespace
{
// The block type a cell kind writes; 0 for none.
uint8_t BlockTypeOfKind(int32_t kind)
{
    switch (kind)
    {
    case PlaceableObject::CellSolid:
    case PlaceableObject::CellDoor:
        return SolidPlaceableType;
    case PlaceableObject::CellFurniture:
        return FurnitureLayerPlaceableType;
    case PlaceableObject::CellReserved:
        return ReservedPlaceableType;
    case PlaceableObject::CellNonConnectingSolid:
        return NonConnectingSolidPlaceableType;
    case PlaceableObject::CellConstruction:
        return ConstructionPlaceableType;
    case PlaceableObject::CellNonSolidConstruction:
        return NonSolidConstructionPlaceableType;
    case PlaceableObject::CellSeeThroughSolid:
        return SeeThroughSolidPlaceableType;
    case PlaceableObject::CellLadder:
        return LadderPlaceableType;
    default:
        return 0;
    }
}

bool IsOccupyingKind(int32_t kind)
{
    return kind == 1 || kind == 3 || kind == 4 || kind == 5 || (kind >= 7 && kind <= 11);
}

bool IsAttachableCell(BlockInstance cell)
{
    const uint8_t type = cell.GetForegroundType();
    return CanAttachPlaceableToBlockType(type) && !IsSupportBlockType(type);
}

bool IsCellOccupied(BlockInstance cell)
{
    if (cell.IsForegroundDestroyed())
        return false;
    const uint8_t type = cell.GetForegroundType();
    return IsSolidBlockType(type) || type == FurnitureLayerPlaceableType || type == LadderPlaceableType ||
           IsSupportBlockType(type);
}
} // namespace

int32_t PlaceableObject::CellKindOfCharacter(char character)
{
    switch (character)
    {
    case '0':
        return CellNone;
    case '1':
        return CellSolid;
    case '2':
        return CellSupport;
    case '3':
        return CellFurniture;
    case '4':
        return CellReserved;
    case '5':
        return CellNonConnectingSolid;
    case '<':
    case '>':
    case '^':
    case 'V':
    case 'v':
        return CellAttachment;
    case '6':
        return CellDoor;
    case '7':
        return CellConstruction;
    case '9':
        return CellNonSolidConstruction;
    case 'W':
    case 'w':
        return CellSeeThroughSolid;
    case '8':
        return CellLadder;
    default:
        return -1;
    }
}

bool PlaceableObject::IsSameDirection(const Vector2& a, const Vector2& b)
{
    return std::fabs(a.x * b.x + a.y * b.y - 1.0f) < 1e-6f;
}

StaticArray2D<int32_t> PlaceableObject::GetRotatedPlacementMap(const Vector2& normal) const
{
    if (!m_isRotatable || IsSameDirection(normal, Vector2(0.0f, 1.0f)))
        return m_placementMap;
    const int32_t w = m_placementMap.GetWidth();
    const int32_t h = m_placementMap.GetHeight();
    StaticArray2D<int32_t> out;
    if (IsSameDirection(normal, Vector2(-1.0f, 0.0f)))
    {
        out.Resize(h, w);
        for (int32_t x = 0; x < w; ++x)
            for (int32_t y = 0; y < h; ++y)
                out.Get(h - 1 - y, x) = m_placementMap.Get(x, y);
    }
    else if (IsSameDirection(normal, Vector2(1.0f, 0.0f)))
    {
        out.Resize(h, w);
        for (int32_t x = 0; x < w; ++x)
            for (int32_t y = 0; y < h; ++y)
                out.Get(y, w - 1 - x) = m_placementMap.Get(x, y);
    }
    else
    {
        out.Resize(w, h);
        for (int32_t x = 0; x < w; ++x)
            for (int32_t y = 0; y < h; ++y)
                out.Get(w - 1 - x, h - 1 - y) = m_placementMap.Get(x, y);
    }
    return out;
}

bool PlaceableObject::CanBePlaced(IntVector2& coords, const Vector3& position, const Vector2& normal,
                                  const PlaceableObject* object, const BlockGridObject* grid, bool ignoreSupport,
                                  bool skipReservedCells, bool& needsResize)
{
    needsResize = false;
    if (!object || !grid)
        return false;
    grid->GetCellCoords(position, coords);

    const StaticArray2D<int32_t> map = object->GetRotatedPlacementMap(normal);
    const int32_t width = map.GetWidth();
    const int32_t height = map.GetHeight();
    if (coords.x < 0 || coords.x + width >= grid->GetWidth() - 1 || coords.y < 0 ||
        coords.y + height >= grid->GetHeight() - 1)
    {
        if (!grid->IsResizable())
            return false;
        needsResize = true;
    }

    bool hasAttachmentPoints = false;
    int32_t attachedPoints = 0;
    for (int32_t x = 0; x < width; ++x)
    {
        for (int32_t y = 0; y < height; ++y)
        {
            const int32_t kind = map.Get(x, y);
            const BlockInstance cell = grid->GetBlockInstanceOrEmpty(coords + IntVector2(x, y));
            if (kind == CellReserved && skipReservedCells)
                continue;
            const uint8_t type = cell.GetForegroundType();
            if (kind > 0 && kind != CellReserved && type >= 12 && type <= 15)
                return false;
            if (IsOccupyingKind(kind) && IsCellOccupied(cell))
                return false;
            if (ignoreSupport)
                continue;
            if (kind == CellSupport && !IsAttachableCell(cell))
                return false;
            if (kind == CellAttachment)
            {
                hasAttachmentPoints = true;
                if (IsAttachableCell(cell))
                    ++attachedPoints;
            }
        }
    }
    return !hasAttachmentPoints || attachedPoints > 0;
}

bool PlaceableObject::FindPlacement(const Vector3& pointer, Vector3& outPosition, Vector2& outNormal,
                                    IntVector2& outCoords, BlockGridObject*& outGrid, bool& outNeedsResize)
{
    outNormal = m_normal;
    outPosition = pointer;
    outCoords = IntVector2(0, 0);
    outGrid = nullptr;
    outNeedsResize = false;
    return false;
}

void PlaceableObject::PlaceOnGrid(const IntVector2& coords, const Vector2& normal, BlockGridObject* grid, float depth,
                                  bool allowResize)
{
    if (!grid)
        return;
    m_grid = grid;
    m_isVisible = true;
    const StaticArray2D<int32_t> map = GetRotatedPlacementMap(normal);
    m_coordExtent = IntVector2(map.GetWidth(), map.GetHeight());
    m_normal = normal;

    Vector3 position = grid->GetCellCentre(coords);
    m_offsetFromGrid = position - grid->GetPosition();
    position.z = depth;
    SetPosition(position);

    IntVector2 bottomLeft;
    grid->GetCellCoords(m_offsetFromGrid + grid->GetPosition() + grid->GetCollisionOffset(), bottomLeft);
    m_bottomLeftCoords = bottomLeft;
    if (allowResize)
    {
        if (!grid->IsResizable())
            ASSERT(false, L"Resizing not allowed on this type of block grid");
        else
            m_bottomLeftCoords -= grid->ExpandToInclude(m_bottomLeftCoords, coords + m_coordExtent + IntVector2(1, 1));
    }

    const uint16_t slot = grid->AddPlaceable(this, -1);
    if (slot == BlockGridObject::NoPlaceableSlot)
    {
        m_grid = nullptr;
        return;
    }
    m_blockgridIndex = static_cast<int16_t>(slot);

    for (int32_t x = 0; x < map.GetWidth(); ++x)
    {
        for (int32_t y = 0; y < map.GetHeight(); ++y)
        {
            const int32_t kind = map.Get(x, y);
            if (kind >= NumCellKinds)
            {
                LogError(L"Invalid cell type: %d", kind);
                continue;
            }
            const uint8_t type = BlockTypeOfKind(kind);
            if (type == 0)
                continue;
            const IntVector2 cell = m_bottomLeftCoords + IntVector2(x, y);
            if (!grid->IsValidCellCoords(cell))
            {
                ASSERT(false, L"Invalid BlockGrid coords: (%d, %d)", cell.x, cell.y);
                continue;
            }
            const BlockInstance current = grid->GetBlockInstance(cell);
            if (current.IsPlaceableCell())
            {
                PlaceableObject* previous = grid->GetPlaceableAt(cell);
                if (previous && previous != this)
                    previous->Break(BreakDisplaced);
            }
            const bool solid = type == 5 || type == 6 || type == 10 || type == 11;
            const uint8_t background =
                current.GetBackgroundType() == BackgroundGirderType && solid ? BackgroundEmptyType : 0;
            grid->SetPlaceableIndex(cell, m_blockgridIndex);
            grid->SetBlockType(cell, type, background, false, true, m_ownedByPlayer);
        }
    }
    grid->UpdateBodyMass(false);
    SetMountingNormal(normal);
    SetupPicking();
}

void PlaceableObject::RemoveFromGrid()
{
    if (!m_grid)
    {
        ASSERT(false, L"Trying to remove placeable from a NULL grid.");
        return;
    }
    for (int32_t x = m_bottomLeftCoords.x; x <= m_bottomLeftCoords.x + m_coordExtent.x; ++x)
    {
        for (int32_t y = m_bottomLeftCoords.y; y <= m_bottomLeftCoords.y + m_coordExtent.y; ++y)
        {
            const IntVector2 cell(x, y);
            if (!m_grid->IsValidCellCoords(cell))
                continue;
            const BlockInstance current = m_grid->GetBlockInstance(cell);
            if (!current.IsPlaceableOrReservedCell() || m_grid->GetPlaceableIndex(cell) != m_blockgridIndex)
                continue;
            m_grid->SetPlaceableIndex(cell, -1);
            m_grid->SetBlockType(cell, ForegroundEmptyType, 0, false, false, false);
        }
    }
    m_grid->RemovePlaceable(this);
    m_grid->UpdateBodyMass(false);
    m_grid = nullptr;
    m_cluster = nullptr;
    m_blockgridIndex = -1;
}

void PlaceableObject::SetCellsDestroyed(bool destroyed)
{
    if (!m_grid)
        return;
    for (int32_t x = m_bottomLeftCoords.x; x <= m_bottomLeftCoords.x + m_coordExtent.x; ++x)
    {
        for (int32_t y = m_bottomLeftCoords.y; y <= m_bottomLeftCoords.y + m_coordExtent.y; ++y)
        {
            const IntVector2 cell(x, y);
            if (!m_grid->IsValidCellCoords(cell))
                continue;
            if (!m_grid->GetBlockInstance(cell).IsPlaceableOrReservedCell() ||
                m_grid->GetPlaceableIndex(cell) != m_blockgridIndex)
                continue;
            m_grid->SetPlaceableBlockDestroyed(cell, destroyed);
        }
    }
}

void PlaceableObject::SetDoorCellsSolid(bool solid)
{
    (void)solid;
}

bool PlaceableObject::IsBlockedByObject() const
{
    return false;
}

Vector3 PlaceableObject::GetWorldCenter() const
{
    if (!m_grid)
        return m_position;
    IntVector2 coords;
    m_grid->GetCellCoords(m_position, coords);
    if (!m_grid->IsValidCellCoords(coords))
        ASSERT(false, L"Placable coords aren't valid");
    Vector3 centre = m_grid->GetCellCentre(coords + IntVector2(m_coordExtent.x / 2, m_coordExtent.y / 2));
    centre.z = 0.0f;
    return centre;
}

void PlaceableObject::SetMountingNormal(const Vector2& normal)
{
    if (!m_isRotatable)
        return;
    if (IsSameDirection(normal, Vector2(0.0f, 1.0f)))
    {
        m_activeSprites = m_sprites;
        m_activeBrokenSprites = m_brokenSprites;
    }
    else if (IsSameDirection(normal, Vector2(-1.0f, 0.0f)) && m_rightWallSprites)
    {
        m_activeSprites = m_rightWallSprites;
        m_activeBrokenSprites = m_rightWallBrokenSprites;
    }
    else if (IsSameDirection(normal, Vector2(1.0f, 0.0f)) && m_leftWallSprites)
    {
        m_activeSprites = m_leftWallSprites;
        m_activeBrokenSprites = m_leftWallBrokenSprites;
    }
    else if (IsSameDirection(normal, Vector2(0.0f, -1.0f)) && m_ceilingSprites)
    {
        m_activeSprites = m_ceilingSprites;
        m_activeBrokenSprites = m_ceilingBrokenSprites;
    }
    SetHealthState(m_healthState);
}

void PlaceableObject::SetupPicking()
{
    if (!m_grid)
    {
        ASSERT(false, L"Can't set up picking on placeable until it is placed on a grid.");
        return;
    }
    m_pickingRecord.objectId = m_grid->GetId();
    m_pickingRecord.placeableIndex = m_blockgridIndex;
    SpriteCollection* intact[4] = {m_sprites, m_leftWallSprites, m_rightWallSprites, m_ceilingSprites};
    for (SpriteCollection* set : intact)
        if (set)
            set->SetRenderObjectData(&m_pickingRecord);
}
