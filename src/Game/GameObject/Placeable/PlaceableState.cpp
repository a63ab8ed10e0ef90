// The saved state of a placeable: its ten properties, and putting it back on its grid
// after a load. The grid saves its own cells and per-cell slots, so a loaded placeable
// re-registers in its saved slot without writing cells.

#include "Game/GameObject/Placeable/PlaceableObject.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Game/GameObject/Island/BlockGridObject.h"

// Only a placeable standing on a grid is saved, because its slot, offset and cell coordinates mean
// nothing without one. The argument plays no part in the answer.
bool PlaceableObject::ShouldSerialize(bool)
{
    return m_grid != nullptr;
}

// A property listed here needs a case in both SerializeProperty and UnserializeProperty; one
// without a case is passed on to SerializeObject.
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

// Each case must write the type and width that UnserializeProperty reads for the same property:
// the slot is 16 bits, the two ownership and ruin flags are 8 bits, and Basic is a bool. Change
// both switches together.
void PlaceableObject::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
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
        SerializeObject::SerializeProperty(saveKind, archive, property);
        return;
    }
}

// Only fills fields. The checks that need the grid wait for FitsGrid, and the effects of the
// health state wait for PostLoad.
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
    {
        const int32_t state = archive.ReadInt32();
        // A state outside the three is refused once here: the object loads intact.
        if (state < Intact || state > Destroyed)
        {
            LogError(L"Invalid health state: %d", state);
            m_healthState = Intact;
        }
        else
            m_healthState = state;
        return;
    }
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

// Needs the normal, the extent and the bottom-left cell to be loaded already. It changes nothing,
// so RestoreOnGrid can refuse the object before the grid knows of it.
bool PlaceableObject::FitsGrid(const BlockGridObject& grid) const
{
    // The saved footprint drives every cell loop of the object: accept only the extent
    // of the map as mounted, and a footprint (plus the row and column the loops visit
    // past it) inside the grid.
    const StaticArray2D<int32_t> map = GetRotatedPlacementMap(m_normal);
    // This corner lies one column and one row past the footprint. With bottom-left (4, 2) and
    // extent (3, 2) the object covers columns 4 to 6 and rows 2 to 3, and (7, 4) must still be a
    // cell of the grid.
    const IntVector2 topRight = m_bottomLeftCoords + m_coordExtent;
    // The extent is compared with the turned map: an object that turns and has a 3 x 1 map must
    // have been saved as 1 x 3 when it hangs on a wall.
    if (m_coordExtent.x != map.GetWidth() || m_coordExtent.y != map.GetHeight())
    {
        LogError(L"Placeable %s has an invalid extent: (%d, %d)", GetNameString().c_str(), m_coordExtent.x,
                 m_coordExtent.y);
        return false;
    }
    if (!grid.IsValidCellCoords(m_bottomLeftCoords))
    {
        ASSERT(false, L"Placable bottom left coords are invalid: (%d, %d)", m_bottomLeftCoords.x,
               m_bottomLeftCoords.y);
        return false;
    }
    // With both opposite corners inside, every cell of the rectangle between them is inside too,
    // so no cell needs its own test.
    if (!grid.IsValidCellCoords(topRight))
    {
        ASSERT(false, L"Placable top right coords are invalid: (%d, %d)", topRight.x, topRight.y);
        return false;
    }
    return true;
}

// Every refusal returns before m_grid, the position or the normal is set here. The caller learns
// of it only through the false result.
bool PlaceableObject::RestoreOnGrid(BlockGridObject* grid)
{
    if (!grid || !FitsGrid(*grid))
        return false;
    // The offset is relative to the grid, so the object follows wherever the grid stands now: a
    // grid at (10, 5, 0) and an offset of (2, 1, 0) give (12, 6, 0).
    const Vector3 position = grid->GetPosition() + m_offsetFromGrid;
    // Asks for the saved slot, since the grid's saved cells refer to the object by it. The mass
    // update comes after this test, so a refused object does not trigger one.
    if (grid->AddPlaceable(this, m_blockgridIndex) == BlockGridObject::NoPlaceableSlot)
        return false;
    grid->UpdateBodyMass(false);
    m_grid = grid;
    SetupPicking();
    SetPosition(position);
    // Loading wrote m_normal straight into the field; passing it through the setter applies it to
    // the object now that it has a grid and a position.
    SetMountingNormal(m_normal);
    return true;
}

// The loaded state went into the field without passing through SetHealthState. Starting again from
// Intact gives the setter a real change to act on for a damaged or destroyed object, instead of a
// state the object already holds.
void PlaceableObject::PostLoad()
{
    const int32_t state = m_healthState;
    m_healthState = Intact;
    SetHealthState(state);
}
