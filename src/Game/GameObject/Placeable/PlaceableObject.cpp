#include "Game/GameObject/Placeable/PlaceableObject.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BuildingManager.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"

PlaceableObject::PlaceableObject(ScriptTableAccessor& table) : SerializeObject(table)
{
    const float mass = table.GetFloat("mass", 0.0f, false);
    const float buoyancy = table.GetFloat("buoyancy", 0.0f, false);
    SetMassAndBuoyancy(mass, buoyancy);
    m_hitPoints = table.GetFloat("hitPoints", 0.0f, false);
    const int32_t width = table.GetInt("numCellsX", 1, false);
    const int32_t height = table.GetInt("numCellsY", 1, false);
    SetPlacementMap(table.GetString("placementMap", "1", false), width, height);
}

GameObject* PlaceableObject::Clone() const
{
    return ENGINE_NEW PlaceableObject(*this);
}

void PlaceableObject::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    SerializeObject::Initialize(id, world, position, rotation);
    if (position)
        m_position = *position;
    m_rotation = rotation;
}

AABB PlaceableObject::GetAABB() const
{
    if (!m_grid)
        return AABB();
    const Vector3 low = m_grid->GetCellCentre(m_bottomLeftCoords) - Vector3(0.5f, 0.5f, 0.0f) + m_grid->GetCollisionOffset();
    return AABB(low, low + Vector3(static_cast<float>(m_coordExtent.x), static_cast<float>(m_coordExtent.y), 0.0f));
}

void PlaceableObject::SetPlacementMap(const std::string& map, int32_t width, int32_t height)
{
    // A map that does not hold width x height characters is not trusted: the placeable
    // then covers one solid cell.
    if (width < 1 || height < 1 || width > 64 || height > 64 ||
        map.size() != static_cast<size_t>(width) * static_cast<size_t>(height))
    {
        LogError(L"Invalid placement map on placeable %s", GetNameString());
        m_placementMap = "1";
        m_numCellsX = 1;
        m_numCellsY = 1;
        return;
    }
    m_placementMap = map;
    m_numCellsX = width;
    m_numCellsY = height;
}

uint8_t PlaceableObject::BlockTypeOfCell(char kind)
{
    switch (kind)
    {
    case '1':
    case '6':
        return SolidPlaceableType;
    case '3':
        return FurnitureLayerPlaceableType;
    case '4':
        return ReservedPlaceableType;
    case '5':
        return NonConnectingSolidPlaceableType;
    case '7':
        return ConstructionPlaceableType;
    case '9':
        return NonSolidConstructionPlaceableType;
    case 'W':
    case 'w':
        return SeeThroughSolidPlaceableType;
    case '8':
        return LadderPlaceableType;
    default:
        return 0;
    }
}

namespace
{
// The kind of a placement map character: 0 not part of the object, 1 solid, 2 support,
// 3 furniture, 4 reserved, 5 non-connecting solid, 6 attachment point, 7 door, 8
// construction, 9 non-solid construction, 10 see-through solid, 11 ladder; -1 for a
// character that names none (not part of the object).
int CellKindOfCharacter(char kind)
{
    switch (kind)
    {
    case '0':
        return 0;
    case '1':
        return 1;
    case '2':
        return 2;
    case '3':
        return 3;
    case '4':
        return 4;
    case '5':
        return 5;
    case '<':
    case '>':
    case '^':
    case 'V':
    case 'v':
        return 6;
    case '6':
        return 7;
    case '7':
        return 8;
    case '9':
        return 9;
    case 'W':
    case 'w':
        return 10;
    case '8':
        return 11;
    default:
        return -1;
    }
}

bool IsOccupyingKind(int kind)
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

bool PlaceableObject::CanBePlaced(IntVector2& coords, const Vector3& position, const Vector2& normal,
                                  const PlaceableObject* object, const BlockGridObject* grid, bool ignoreSupport,
                                  bool skipReservedCells, bool& needsResize)
{
    (void)normal;
    needsResize = false;
    if (!object || !grid)
        return false;
    grid->GetCellCoords(position, coords);

    // Maps are not turned yet: every mounting uses the stored map.
    const int32_t width = object->m_numCellsX;
    const int32_t height = object->m_numCellsY;
    if (coords.x < 0 || coords.x + width >= grid->GetWidth() - 1 || coords.y < 0 ||
        coords.y + height >= grid->GetHeight() - 1)
    {
        if (!grid->IsResizable())
            return false;
        needsResize = true;
    }

    bool hasAttachmentPoints = false;
    int attachedPoints = 0;
    for (int32_t x = 0; x < width; ++x)
    {
        for (int32_t y = 0; y < height; ++y)
        {
            const int kind = CellKindOfCharacter(object->m_placementMap[static_cast<size_t>(y * width + x)]);
            const BlockInstance cell = grid->GetBlockInstanceOrEmpty(coords + IntVector2(x, y));
            if (kind == 4 && skipReservedCells)
                continue;
            const uint8_t type = cell.GetForegroundType();
            if (kind > 0 && kind != 4 && type >= 12 && type <= 15)
                return false;
            if (IsOccupyingKind(kind) && IsCellOccupied(cell))
                return false;
            if (ignoreSupport)
                continue;
            if (kind == 2 && !IsAttachableCell(cell))
                return false;
            if (kind == 6)
            {
                hasAttachmentPoints = true;
                if (IsAttachableCell(cell))
                    ++attachedPoints;
            }
        }
    }
    return !hasAttachmentPoints || attachedPoints > 0;
}

void PlaceableObject::PlaceOnGrid(const IntVector2& coords, const Vector2& normal, BlockGridObject* grid, float depth,
                                  bool allowResize)
{
    if (!grid)
        return;
    m_grid = grid;
    m_normal = normal;
    m_coordExtent = IntVector2(m_numCellsX, m_numCellsY);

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

    for (int32_t x = 0; x < m_numCellsX; ++x)
    {
        for (int32_t y = 0; y < m_numCellsY; ++y)
        {
            const uint8_t type = BlockTypeOfCell(m_placementMap[static_cast<size_t>(y * m_numCellsX + x)]);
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
                    previous->Break(2);
            }
            const bool solid = type == 5 || type == 6 || type == 10 || type == 11;
            const uint8_t background =
                current.GetBackgroundType() == BackgroundGirderType && solid ? BackgroundEmptyType : 0;
            grid->SetPlaceableIndex(cell, m_blockgridIndex);
            grid->SetBlockType(cell, type, background, false, true, m_ownedByPlayer);
        }
    }
    grid->UpdateBodyMass(false);
}

void PlaceableObject::RestoreOnGrid(BlockGridObject* grid)
{
    if (!grid)
        return;
    const Vector3 position = grid->GetPosition() + m_offsetFromGrid;
    grid->AddPlaceable(this, m_blockgridIndex);
    grid->UpdateBodyMass(false);
    m_grid = grid;
    SetPosition(position);
    if (!grid->IsValidCellCoords(m_bottomLeftCoords))
        ASSERT(false, L"Placable bottom left coords are invalid: (%d, %d)", m_bottomLeftCoords.x, m_bottomLeftCoords.y);
    const IntVector2 topRight = m_bottomLeftCoords + m_coordExtent;
    if (!grid->IsValidCellCoords(topRight))
        ASSERT(false, L"Placable top right coords are invalid: (%d, %d)", topRight.x, topRight.y);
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
    m_blockgridIndex = -1;
}

void PlaceableObject::Break(int)
{
    if (m_grid)
        RemoveFromGrid();
    SetHealthState(Destroyed);
    if (GameWorld* world = GetWorld())
    {
        world->DestroyObject(this);
        return;
    }
    Uninitialize();
    delete this;
}

bool PlaceableObject::ShouldSerialize(bool)
{
    return m_grid != nullptr;
}

void PlaceableObject::RegisterProperties()
{
    AddProperty(SerialProperty::UpDir);
    AddProperty(SerialProperty::Hitpoints);
    AddProperty(SerialProperty::OffsetFromGrid);
    AddProperty(SerialProperty::CoordExtent);
    AddProperty(SerialProperty::BlockgridIndex);
    AddProperty(SerialProperty::PlaceableMisc);
    AddProperty(SerialProperty::OwnedByPlayer);
    AddProperty(SerialProperty::HealthState);
    AddProperty(SerialProperty::BottomLeftCoordsInGrid);
    AddProperty(SerialProperty::Basic);
}

void PlaceableObject::SerializeProperty(bool fullSave, OutputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::UpDir:
        archive.WriteVector2(m_normal);
        return;
    case SerialProperty::Hitpoints:
        archive.WriteFloat(m_hitPoints);
        return;
    case SerialProperty::OffsetFromGrid:
        archive.WriteVector3(m_offsetFromGrid);
        return;
    case SerialProperty::CoordExtent:
        archive.WriteIntVector2(m_coordExtent);
        return;
    case SerialProperty::BlockgridIndex:
        archive.WriteInt16(m_blockgridIndex);
        return;
    case SerialProperty::PlaceableMisc:
        archive.WriteInt8(m_isPartOfRuin ? 1 : 0);
        return;
    case SerialProperty::OwnedByPlayer:
        archive.WriteInt8(m_ownedByPlayer ? 1 : 0);
        return;
    case SerialProperty::HealthState:
        archive.WriteInt32(m_healthState);
        return;
    case SerialProperty::BottomLeftCoordsInGrid:
        archive.WriteIntVector2(m_bottomLeftCoords);
        return;
    case SerialProperty::Basic:
        archive.WriteBool(m_lootSpawned);
        return;
    default:
        SerializeObject::SerializeProperty(fullSave, archive, property);
        return;
    }
}

void PlaceableObject::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::UpDir:
        archive.ReadVector2(m_normal);
        return;
    case SerialProperty::Hitpoints:
        m_hitPoints = archive.ReadFloat();
        return;
    case SerialProperty::OffsetFromGrid:
        archive.ReadVector3(m_offsetFromGrid);
        return;
    case SerialProperty::CoordExtent:
        archive.ReadIntVector2(m_coordExtent);
        return;
    case SerialProperty::BlockgridIndex:
        m_blockgridIndex = archive.ReadInt16();
        return;
    case SerialProperty::PlaceableMisc:
        m_isPartOfRuin = archive.ReadInt8() != 0;
        return;
    case SerialProperty::OwnedByPlayer:
        m_ownedByPlayer = archive.ReadInt8() != 0;
        return;
    case SerialProperty::HealthState:
        m_healthState = archive.ReadInt32();
        return;
    case SerialProperty::BottomLeftCoordsInGrid:
        archive.ReadIntVector2(m_bottomLeftCoords);
        return;
    case SerialProperty::Basic:
        m_lootSpawned = archive.ReadBool();
        return;
    default:
        SerializeObject::UnserializeProperty(archive, property);
        return;
    }
}
