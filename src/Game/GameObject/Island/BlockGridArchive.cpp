#include "Game/GameObject/Island/BlockGridArchive.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/GasGrid.h"
#include "Game/GameObject/Island/RoomOccluder.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/SavedFilePath.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"

#include <algorithm>

namespace
{
// What the player is told of a file name a saved island or ship may not name: of a file
// the data set lacks, or of one outside the folders of its kind.
std::wstring RefusedFileWords(const wchar_t* field, const wchar_t* folders, const std::wstring& path, bool missing)
{
    const std::wstring named =
        std::wstring(L"an island or ship in it names the ") + field + L" '" + path + L"', which ";
    if (missing)
        return named + L"the game's data does not hold.";
    return named + L"lies outside the data folder's " + folders + L".";
}
} // namespace

void BlockGridArchive::RegisterProperties()
{
    m_grid.AddProperty(SerialProperty::AreaInfo);
    m_grid.AddProperty(SerialProperty::Blocks);
    m_grid.AddProperty(SerialProperty::GasGrid);
    m_grid.AddProperty(SerialProperty::Placeables);
    m_grid.AddProperty(SerialProperty::RoomOccluders);
}

bool BlockGridArchive::SerializeProperty(SaveKind saveKind, OutputArchive& archive, SerialProperty property)
{
    switch (property)
    {
    case SerialProperty::Blocks:
    {
        archive.WriteInt32(m_grid.m_width);
        archive.WriteInt32(m_grid.m_height);
        archive.WriteVector3(m_grid.m_localGridCenter);
        const int32_t count = static_cast<int32_t>(m_grid.m_cells.size());
        archive.WriteInt32(count);
        static_assert(sizeof(BlockInstance) == sizeof(uint32_t), "cells are saved as raw words");
        archive.Write(m_grid.m_cells.data(), count * static_cast<int32_t>(sizeof(uint32_t)));
        archive.Write(m_grid.GetPlaceableSlots().GetCellSlots().data(), count * static_cast<int32_t>(sizeof(int32_t)));
        return true;
    }
    case SerialProperty::Placeables:
    {
        const Vector<PlaceableObject*>& placeables = m_grid.GetPlaceableSlots().GetSlots();
        archive.WriteInt32(static_cast<int32_t>(placeables.size()));
        for (size_t slot = 0; slot < placeables.size(); ++slot)
        {
            PlaceableObject* placeable = placeables[slot];
            // Without its object file a placeable cannot be made again: its slot is saved
            // as free.
            const bool present = placeable && !placeable->GetObjectFile().empty();
            archive.WriteInt8(present ? 1 : 0);
            if (!present)
                continue;
            const IntVector2& bottomLeft = placeable->GetBottomLeftCoords();
            if (!m_grid.IsValidCellCoords(bottomLeft))
                ASSERT(false, L"Placable bottom left coords are invalid: (%d, %d)", bottomLeft.x, bottomLeft.y);
            const IntVector2 topRight = bottomLeft + placeable->GetCoordExtent();
            if (!m_grid.IsValidCellCoords(topRight))
                ASSERT(false, L"Placable top right coords are invalid: (%d, %d)", topRight.x, topRight.y);
            placeable->SetSerializeId(FormatWide(L"%s_Placeable_%d", m_grid.GetSerializeId(), static_cast<int>(slot)));
            placeable->Serialize(archive, saveKind);
        }
        return true;
    }
    case SerialProperty::RoomOccluders:
    {
        const Vector<RoomOccluder*>& occluders = m_grid.GetOccluders().GetAll();
        archive.WriteInt32(static_cast<int32_t>(occluders.size()));
        if (!occluders.empty())
            archive.WriteWString(occluders.front()->GetMaterialFile());
        for (RoomOccluder* occluder : occluders)
        {
            archive.WriteInt8(occluder->IsSavedAsRevealed() ? 1 : 0);
            archive.WriteVector3(occluder->GetBounds().min);
            archive.WriteVector3(occluder->GetBounds().max);
        }
        return true;
    }
    case SerialProperty::GasGrid:
        archive.WriteInt8(m_grid.m_gas.GetGrid() ? 1 : 0);
        if (m_grid.m_gas.GetGrid())
        {
            archive.WriteBool(m_grid.m_gas.IsEnabled());
            m_grid.m_gas.GetGrid()->Save(archive);
        }
        return true;
    case SerialProperty::AreaInfo:
        archive.WriteWString(m_grid.m_blocksFilePath);
        archive.WriteInt8(m_grid.m_protected ? 1 : 0);
        return true;
    default:
        return false;
    }
}

void BlockGridArchive::FailLoad(InputArchive& archive)
{
    m_loadFailed = true;
    // A record read in step but refused (a count, a value or a file name it may not hold)
    // is refused whole at once, keeping the words its reader gave: the object reader must
    // not go on to read a tag past the end and call the record cut short. A cut record
    // shows in the archive's status.
    if (archive.GetStatus() == ArchiveOk && !m_grid.IsRecordRefused())
        m_grid.RefuseRecord();
    archive.Seek(archive.Size());
}

bool BlockGridArchive::UnserializeProperty(InputArchive& archive, SerialProperty property)
{
    bool ok = true;
    switch (property)
    {
    case SerialProperty::Blocks:
        ok = ReadBlocksProperty(archive);
        break;
    case SerialProperty::Placeables:
        ok = ReadPlaceablesProperty(archive);
        // Nothing of a refused list is kept.
        if (!ok)
            m_grid.GetPlaceableSlots().DeleteAll();
        break;
    case SerialProperty::RoomOccluders:
        ok = ReadRoomOccludersProperty(archive);
        break;
    case SerialProperty::GasGrid:
        ok = ReadGasGridProperty(archive);
        break;
    case SerialProperty::AreaInfo:
    {
        std::wstring path;
        archive.ReadWString(path);
        const int8_t isProtected = archive.ReadInt8();
        if (archive.GetStatus() != ArchiveOk)
        {
            LogError(L"Block grid area information is truncated");
            ok = false;
            break;
        }
        // A protected grid runs this file when it restores its blocks.
        std::wstring reason;
        bool missing = false;
        if (!path.empty() && !SavedFilePath::Accepts(path, SavedFileKind::GridFile, reason, &missing))
        {
            LogError(L"Refused the blocks file '%s' of a saved block grid: %s.", path, reason);
            m_grid.RefuseRecord(RefusedFileWords(L"blocks file", L"areas and object files", path, missing));
            ok = false;
            break;
        }
        m_grid.m_blocksFilePath = path;
        m_grid.m_protected = isProtected != 0;
        break;
    }
    default:
        return false;
    }
    if (!ok)
        FailLoad(archive);
    return true;
}

bool BlockGridArchive::ReadBlocksProperty(InputArchive& archive)
{
    const int32_t width = archive.ReadInt32();
    const int32_t height = archive.ReadInt32();
    Vector3 centre;
    archive.ReadVector3(centre);
    const int32_t count = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Block grid record is truncated");
        return false;
    }
    // A record whose size the grid cannot take, or whose cells do not fill its size, is
    // damaged: the grid is refused whole, in words that say so.
    if (!m_grid.m_resizable && (width != m_grid.m_width || height != m_grid.m_height))
    {
        LogError(L"Block grid record of %d x %d cells does not match the grid's fixed %d x %d", width, height,
                 m_grid.m_width, m_grid.m_height);
        m_grid.RefuseRecord(FormatWide(L"an island or ship in it has a block grid of %d x %d cells where one of %d x %d "
                                       L"cells belongs.",
                                       width, height, m_grid.m_width, m_grid.m_height));
        return false;
    }
    if (!BlockGridObject::IsAcceptableGridSize(width, height) || !centre.IsFinite())
    {
        LogError(L"Block grid record has invalid dimensions: %d x %d", width, height);
        m_grid.RefuseRecord(centre.IsFinite()
                                ? FormatWide(L"an island or ship in it has a block grid of %d x %d cells, a size no "
                                             L"grid may have.",
                                             width, height)
                                : std::wstring(L"an island or ship in it has a block grid whose centre is not a number."));
        return false;
    }
    if (static_cast<int64_t>(count) != static_cast<int64_t>(width) * height)
    {
        LogError(L"Serialized block count does not match the dimensions: %d vs %d x %d", count, width, height);
        m_grid.RefuseRecord(FormatWide(L"an island or ship in it has a block grid of %d x %d cells whose record holds "
                                       L"%d.",
                                       width, height, count));
        return false;
    }
    const int64_t bytes = static_cast<int64_t>(count) * 8;
    if (bytes > static_cast<int64_t>(archive.Size()) - archive.Tell())
    {
        LogError(L"Block grid record is truncated");
        m_grid.RefuseRecord(FormatWide(L"an island or ship in it has a block grid of %d x %d cells whose cells are "
                                       L"cut short.",
                                       width, height));
        return false;
    }

    // Every cell and index is read below: a grid of the right size need not be emptied
    // first.
    if (m_grid.m_resizable && (width != m_grid.m_width || height != m_grid.m_height))
        m_grid.Resize(width, height);
    m_grid.m_localGridCenter = centre;
    m_grid.UpdateGridExtents();
    Vector<BlockInstance>& cells = m_grid.m_cells;
    Vector<int32_t>& indices = m_grid.GetPlaceableSlots().GetCellSlots();
    archive.Read(cells.data(), count * static_cast<int32_t>(sizeof(uint32_t)));
    ++m_grid.m_cellRevision;
    m_grid.MarkShadingOutOfDate();
    archive.Read(indices.data(), count * static_cast<int32_t>(sizeof(int32_t)));
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Block grid record is truncated");
        std::fill(cells.begin(), cells.end(), BlockInstance());
        ++m_grid.m_cellRevision;
        std::fill(indices.begin(), indices.end(), -1);
        return false;
    }

    // Cells of types without shared information become empty; an index outside the slot
    // range means the record is not the grid's.
    int unknownTypes = 0;
    for (BlockInstance& cell : cells)
    {
        // A building tool's mark lives for one update: one saved with the cells is left
        // over from the frame the save was taken in, and nothing would take it back.
        cell.SetMarked(false);
        if (IsStorableBlockType(cell.GetForegroundType()) && IsStorableBackgroundBlockType(cell.GetBackgroundType()))
            continue;
        ++unknownTypes;
        const uint32_t typeBits = BlockInstance::ForegroundMask | BlockInstance::BackgroundMask;
        const uint32_t foreground = IsStorableBlockType(cell.GetForegroundType()) ? cell.GetForegroundType() : 1u;
        const uint32_t background =
            IsStorableBackgroundBlockType(cell.GetBackgroundType()) ? cell.GetBackgroundType() : 1u;
        cell = BlockInstance((cell.GetValue() & ~typeBits) | foreground |
                             (background << BlockInstance::BackgroundShift));
    }
    if (unknownTypes > 0)
        LogError(L"%d saved cells held unknown block types and were emptied", unknownTypes);
    for (int32_t& index : indices)
    {
        if (index < -1 || index >= BlockGridObject::MaxPlaceables)
        {
            LogError(L"Invalid placeable index: %d", index);
            std::fill(indices.begin(), indices.end(), -1);
            return false;
        }
    }
    m_grid.RecountBlocks();
    return true;
}

bool BlockGridArchive::ReadPlaceablesProperty(InputArchive& archive)
{
    m_grid.GetPlaceableSlots().DeleteAll();
    const int32_t slotCount = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Block grid placeables are truncated");
        return false;
    }
    if (slotCount < 0 || slotCount > BlockGridObject::MaxPlaceables || slotCount > archive.Size() - archive.Tell())
    {
        LogError(L"Invalid placeable slot count: %d", slotCount);
        return false;
    }
    Vector<PlaceableObject*>& placeables = m_grid.GetPlaceableSlots().GetSlots();
    placeables.assign(static_cast<size_t>(slotCount), nullptr);
    GameWorld* world = m_grid.GetWorld() ? m_grid.GetWorld() : ActiveWorld::GetMain();
    for (int32_t slot = 0; slot < slotCount; ++slot)
    {
        const int8_t present = archive.ReadInt8();
        if (archive.GetStatus() != ArchiveOk)
        {
            LogError(L"Block grid placeables are truncated");
            return false;
        }
        if (!present)
            continue;
        // A slot that holds no object record is a damaged record (a cut one shows in the
        // archive's status): it is logged, and the grid refused, not asserted on.
        const int32_t tag = archive.ReadInt32();
        if (archive.GetStatus() != ArchiveOk || tag != static_cast<int32_t>(SerialProperty::GameObject))
        {
            LogError(L"Block grid placeable slot %d holds no object record (tag %d)", slot, tag);
            return false;
        }
        // A placeable that cannot be made, does not fit the grid or takes a slot twice is
        // a damaged record: the grid is not taken with a part of its furniture missing.
        PlaceableObject* placeable = UnSerializeGameObjectT<PlaceableObject>(archive, world);
        if (!placeable)
        {
            LogError(L"A placeable of the block grid cannot be read");
            return false;
        }
        const int32_t index = placeable->GetBlockgridIndex();
        if (index < 0 || index >= slotCount || placeables[static_cast<size_t>(index)] != nullptr)
        {
            LogError(L"Invalid placeable index: %d", index);
            placeable->Uninitialize();
            delete placeable;
            return false;
        }
        if (!placeable->FitsGrid(m_grid))
        {
            placeable->Uninitialize();
            delete placeable;
            return false;
        }
        placeables[static_cast<size_t>(index)] = placeable;
    }
    return true;
}

bool BlockGridArchive::ReadRoomOccludersProperty(InputArchive& archive)
{
    m_grid.GetOccluders().Clear();
    const int32_t count = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Room occluder record is truncated");
        return false;
    }
    // Each occluder takes 25 bytes.
    if (count < 0 || static_cast<int64_t>(count) * 25 > static_cast<int64_t>(archive.Size()) - archive.Tell())
    {
        LogError(L"Invalid room occluder count: %d", count);
        return false;
    }
    std::wstring material;
    if (count >= 1)
        archive.ReadWString(material);
    std::wstring reason;
    bool missing = false;
    if (!material.empty() && archive.GetStatus() == ArchiveOk &&
        !SavedFilePath::Accepts(material, SavedFileKind::Material, reason, &missing))
    {
        LogError(L"Refused the material '%s' of saved room occluders: %s.", material, reason);
        m_grid.RefuseRecord(RefusedFileWords(L"room material", L"materials", material, missing));
        return false;
    }
    for (int32_t i = 0; i < count; ++i)
    {
        const int8_t revealed = archive.ReadInt8();
        Vector3 lower, upper;
        archive.ReadVector3(lower);
        archive.ReadVector3(upper);
        if (archive.GetStatus() != ArchiveOk)
        {
            LogError(L"Room occluder record is truncated");
            return false;
        }
        if (!lower.IsFinite() || !upper.IsFinite())
        {
            LogError(L"Invalid room occluder bounds");
            return false;
        }
        RoomOccluder* occluder = ENGINE_NEW RoomOccluder(&m_grid, AABB(lower, upper), material);
        if (!occluder)
            continue;
        if (revealed)
            occluder->RevealFromSave();
        m_grid.GetOccluders().Add(occluder);
    }
    return true;
}

bool BlockGridArchive::ReadGasGridProperty(InputArchive& archive)
{
    const int8_t hasGasGrid = archive.ReadInt8();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Gas grid record is truncated");
        return false;
    }
    if (!hasGasGrid)
        return true;
    const bool hasGas = archive.ReadBool();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Gas grid record is truncated");
        return false;
    }
    // Through the virtual creation, so that what a subclass builds with its gas grid is
    // built on load as well.
    if (!m_grid.m_gas.GetGrid())
    {
        m_readingGasGrid = true;
        m_grid.CreateGasGrid(1.0f, 2, 0.0f, 1.0f, 0.0f);
        m_readingGasGrid = false;
    }
    m_grid.m_gas.SetEnabled(hasGas);
    if (!m_grid.m_gas.GetGrid())
        return false;
    // A lattice that does not fit the cells is a damaged record.
    if (!m_grid.m_gas.GetGrid()->Load(archive))
    {
        LogError(L"Gas grid record does not fit its block grid");
        // (A record cut short shows in the archive's status.)
        if (archive.GetStatus() == ArchiveOk)
            m_grid.RefuseRecord(L"an island or ship in it has a gas grid that does not fit its block grid.");
        return false;
    }
    return true;
}

void BlockGridArchive::PostLoad()
{
    m_grid.RebuildDerivedState();
    m_grid.m_placeableSlots.RestoreAllOnGrid();
}
