/*
 * Turns a block grid into Lua text and back. Writing goes through the cells, the placeable slots
 * and the occluders in turn and sends them to a text file. Reading runs a script file in its own
 * script space and passes the globals to the grid's readers, which lead back to ReadFromLua or
 * ReadBlocksFromLua here. Both readers write cells directly, past the grid's virtual writers, so
 * they raise the cell revision and mark the shading themselves, and afterwards rebuild the derived
 * state and recount the blocks.
 */
#include "Game/GameObject/Island/BlockGridLuaText.h"

#include "Core/Assert.h"
#include "Core/IO/TextFile.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockLuaWriter.h"
#include "Game/GameObject/Island/RoomOccluder.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldItems.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
const wchar_t* BoolText(bool value)
{
    return value ? L"true" : L"false";
}

// An object made for the grid that did not get onto it.
void DiscardUnplaced(GameObject* object)
{
    // Uninitialize needs the object still whole, so it runs before the delete. The caller's
    // pointer is dead afterwards.
    object->Uninitialize();
    delete object;
}

int16_t ClampHitPoints(int value)
{
    // Values from 1024 up are logged and cut to MaxHitPoints, while negative ones become 0
    // silently: 1500 gives MaxHitPoints, 1023 stays, -3 gives 0.
    if (value >= 1024)
    {
        LogError(L"Hit points value is too large for a block: %d", value);
        return BlockInstance::MaxHitPoints;
    }
    return static_cast<int16_t>(value < 0 ? 0 : value);
}

// Runs a grid file in space and opens its globals; false (logged) when either fails.
bool OpenGridFile(const std::wstring& path, ScriptSpace& space, ScriptTableAccessor& globals)
{
    if (!space.RunFile(path))
        return false;
    globals.InitFromGlobals(space);
    if (!globals.IsInitialized())
    {
        LogError(L"Could not access environment");
        return false;
    }
    return true;
}
} // namespace

void BlockGridLuaText::WriteLua(TextFile& file)
{
    std::wstring text;
    // ReadFromLua looks for these keys under the same condition, so a grid of fixed size neither
    // writes its size nor takes one from a file.
    if (m_grid.m_resizable)
    {
        text = FormatWide(L"gridWidth = %d\ngridHeight = %d\nlocalGridCenter = {%f, %f, %f}\n", m_grid.m_width,
                          m_grid.m_height, static_cast<double>(m_grid.m_localGridCenter.x),
                          static_cast<double>(m_grid.m_localGridCenter.y),
                          static_cast<double>(m_grid.m_localGridCenter.z));
        text += L"\n";
    }

    BlockLuaWriter writer;
    for (int32_t y = 0; y < m_grid.m_height; ++y)
    {
        for (int32_t x = 0; x < m_grid.m_width; ++x)
        {
            const BlockInstance cell = m_grid.CellAt(IntVector2(x, y));
            BlockDescription description;
            description.foreground = cell.GetForegroundType();
            // Foreground types 5 to 15 are written as empty. Such a cell still gets an entry if it
            // has a background or one of the two flags; otherwise the test below drops it.
            if (description.foreground >= 5 && description.foreground <= 15)
                description.foreground = ForegroundEmptyType;
            description.background = cell.GetBackgroundType();
            description.isIsland = cell.IsIsland();
            description.isRevealed = cell.IsRevealed();
            // The destroyed bits are not copied into the description. ReadBlockDescription derives
            // them again from hit points of 0.
            description.hitPoints = static_cast<int16_t>(cell.GetHitPoints());
            if (description.foreground == ForegroundEmptyType && description.background == BackgroundEmptyType &&
                !description.isIsland && !description.isRevealed)
                continue;
            writer.AddBlock(description, x, y);
        }
    }
    text += L"Blocks2 =\n{\n";
    // The table's opening has to reach the file before the writer adds its entries, so the text is
    // flushed here and started afresh after them.
    file.Write(text.c_str());
    writer.Write(file);

    text = L"}\n\nPlaceables =\n{\n";
    for (PlaceableObject* placeable : m_grid.GetPlaceableSlots().GetSlots())
    {
        if (!placeable)
            continue;
        // A placeable with an item name is written by that name, and only one without it by its
        // object file. ReadPlaceables tries the keys in the same order.
        const bool fromItem = !placeable->GetItemName().empty();
        std::wstring literal;
        BlockLuaWriter::AppendLuaString(literal, fromItem ? placeable->GetItemName() : placeable->GetObjectFile());
        const IntVector2& coord = placeable->GetBottomLeftCoords();
        const Vector2& normal = placeable->GetNormal();
        text += FormatWide(L"  { %s = %s, rightFacing = %s, isPartOfRuin = %s, coord = { %d, %d }, normal = { %f, %f }, "
                           L"depth = %f },\n",
                           fromItem ? L"name" : L"file", literal, BoolText(placeable->IsRightFacing()),
                           BoolText(placeable->IsPartOfRuin()), coord.x, coord.y, static_cast<double>(normal.x),
                           static_cast<double>(normal.y), static_cast<double>(placeable->GetPosition().z));
    }
    text += L"}\n\n";

    const Vector<RoomOccluder*>& occluders = m_grid.GetOccluders().GetAll();
    // One material is written for the whole grid, taken from the first occluder; on reading, every
    // occluder gets it. Without occluders there is no first one to ask, so the line is left out.
    if (!occluders.empty())
    {
        text += L"occluderMaterial = ";
        BlockLuaWriter::AppendLuaString(text, occluders.front()->GetMaterialFile());
        text += L"\n\n";
    }
    text += L"RoomOccluders =\n{\n";
    for (RoomOccluder* occluder : occluders)
    {
        const AABB& bounds = occluder->GetBounds();
        text += FormatWide(L"  {lowerBound = {%f, %f, %f}, upperBound = {%f, %f, %f}},\n",
                           static_cast<double>(bounds.min.x), static_cast<double>(bounds.min.y),
                           static_cast<double>(bounds.min.z), static_cast<double>(bounds.max.x),
                           static_cast<double>(bounds.max.y), static_cast<double>(bounds.max.z));
    }
    text += L"}\n\n";
    file.Write(text.c_str());
}

bool BlockGridLuaText::LoadFromLuaFile(const std::wstring& path)
{
    m_grid.m_blocksFilePath = path;
    // The accessor reads from the script space, so the space is declared first: locals are
    // destroyed in reverse order and the accessor goes before it.
    ScriptSpace space;
    ScriptTableAccessor globals;
    if (!OpenGridFile(path, space, globals))
        return false;
    m_grid.ReadFromLua(globals);
    // True says only that the file ran and its globals could be opened. ReadFromLua returns
    // nothing and reports bad content, such as a refused grid size, in the log.
    return true;
}

bool BlockGridLuaText::LoadBlocksFromLuaFile(const std::wstring& path)
{
    ScriptSpace space;
    ScriptTableAccessor globals;
    if (!OpenGridFile(path, space, globals))
        return false;
    m_grid.ReadBlocksFromLua(globals);
    return true;
}

// Builds the cell from the type names first, then applies the flags and hit points, because the
// constructor supplies the hit points used as the default. The cell carries no position; the
// caller copies it to each coordinate of the entry.
BlockInstance BlockGridLuaText::ReadBlockDescription(ScriptTableAccessor& entry)
{
    const std::string foregroundName = entry.GetString("foreground", "", false);
    const std::string backgroundName = entry.GetString("background", "", false);
    bool isIsland = entry.GetBool("isIsland", false, false);
    bool isRevealed = entry.GetBool("isRevealed", false, false);

    uint8_t foreground = ForegroundEmptyType;
    // The two hole names are not block types: they leave the foreground empty and override both
    // flags of the entry. "HiddenHoleType" with isRevealed = true still gives an unrevealed cell.
    if (foregroundName == "RevealedHoleType")
    {
        isIsland = true;
        isRevealed = true;
    }
    else if (foregroundName == "HiddenHoleType")
    {
        isIsland = true;
        isRevealed = false;
    }
    else
        foreground = StringToBlockType(foregroundName.c_str());
    const uint8_t background = StringToBackgroundBlockType(backgroundName.c_str());
    // Foreground types from 64 up belong to the island even when the entry says isIsland = false.
    if (foreground >= 64)
        isIsland = true;

    BlockInstance cell(background, foreground);
    cell.SetIsland(isIsland);
    cell.SetRevealed(isRevealed);
    // Taken before SetHitPoints overwrites it: it is the default for an entry without hitPoints,
    // and it tells below whether the cell had any to lose.
    const int fullHitPoints = cell.GetHitPoints();
    const int16_t hitPoints = ClampHitPoints(entry.GetInt("hitPoints", fullHitPoints, false));
    cell.SetHitPoints(hitPoints);
    // A cell that starts with hit points but is given none is a destroyed one. With 300 at the
    // start, an entry of 0 or -5 marks it destroyed, the foreground if there is one, else the
    // background. A cell that starts at 0 is not marked, since 0 is its normal value.
    if (fullHitPoints >= 1 && hitPoints < 1)
    {
        if (cell.HasForeground())
            cell.SetForegroundDestroyed(true);
        else if (cell.GetBackgroundType() != BackgroundEmptyType)
            cell.SetBackgroundDestroyed(true);
    }
    return cell;
}

// The order matters: the size comes first because coordinates are checked against it, then the
// Blocks2 entries, which replace whole cells, then the separate hit point list, which would
// otherwise be overwritten by them. Placeables and occluders follow once the cells are final.
void BlockGridLuaText::ReadFromLua(ScriptTableAccessor& table)
{
    if (m_grid.m_resizable)
    {
        const int width = table.GetInt("gridWidth", 128, false);
        const int height = table.GetInt("gridHeight", 128, false);
        // A refused size ends the whole read before the grid has been changed: no cells,
        // placeables or occluders are taken from the file.
        if (!BlockGridObject::IsAcceptableGridSize(width, height))
        {
            LogError(L"Block file gives an invalid grid size: %d x %d", width, height);
            return;
        }
        m_grid.Resize(width, height);
        m_grid.m_localGridCenter = table.GetVector3("localGridCenter", Vector3(0.0f, 0.0f, 0.0f), false);
    }

    {
        ScriptTableAccessor blocks;
        if (table.GetTable("Blocks2", blocks))
        {
            int entryNumber = 0;
            Vector<int32_t> coords;
            blocks.ForEachTableEntry(
                [&](ScriptTableAccessor& entry) {
                    ++entryNumber;
                    const BlockInstance cell = ReadBlockDescription(entry);
                    int32_t firstBad = 0;
                    // On failure, a positive firstBad is the position of the first value that is
                    // not a number, and 0 means there is no list at all. Either way the whole
                    // entry is dropped.
                    if (!entry.GetIntList("coords", coords, firstBad))
                    {
                        if (firstBad > 0)
                            LogError(L"Blocks2 entry %d: coordinate %d is not a number", entryNumber, firstBad);
                        else
                            LogError(L"Blocks2 entry %d has no coords list", entryNumber);
                        return;
                    }
                    // An odd value at the end is reported, but the complete pairs before it still
                    // count: {3, 4, 7} sets cell (3, 4) and ignores the 7.
                    if (coords.size() % 2 != 0)
                        LogError(L"Blocks2 entry %d has an unpaired coordinate", entryNumber);
                    int outside = 0;
                    // Written as i + 1 < size because size() is unsigned: size() - 1 would wrap
                    // round for an empty list.
                    for (size_t i = 0; i + 1 < coords.size(); i += 2)
                    {
                        const IntVector2 at(coords[i], coords[i + 1]);
                        if (!m_grid.IsValidCellCoords(at))
                        {
                            // Counted here and reported once after the loop, so an entry made for
                            // a larger grid does not log a line for each cell.
                            ++outside;
                            continue;
                        }
                        // Replaces the whole cell, so where two entries name the same coordinates
                        // the later one wins.
                        m_grid.CellAt(at) = cell;
                        ++m_grid.m_cellRevision;
                        m_grid.MarkShadingOutOfDate();
                    }
                    if (outside > 0)
                        LogError(L"Blocks2 entry %d: %d cells lie outside the %d x %d grid", entryNumber, outside,
                                 m_grid.m_width, m_grid.m_height);
                },
                [&]() {
                    // Entries that are not tables are counted too, so the numbers in later
                    // messages still match the position in the walk.
                    ++entryNumber;
                    LogError(L"Blocks2 entry %d is not a table", entryNumber);
                });
        }
    }

    {
        Vector<int32_t> hitPoints;
        int32_t firstBad = 0;
        if (table.GetIntList("BlockHitPoints", hitPoints, firstBad))
        {
            // One value a cell, row by row: a list of another length does not belong to a
            // grid of this size, and none of it is taken.
            const size_t cellCount = m_grid.m_cells.size();
            if (hitPoints.size() != cellCount)
                LogError(L"The number of hitpoints loaded did not match the number of blocks.  (%d vs %d)",
                         static_cast<int>(hitPoints.size()), static_cast<int>(cellCount));
            else if (cellCount > 0)
            {
                // The index is y * width + x: in a grid 128 cells wide, value 130 (counted from 0)
                // belongs to cell (2, 1).
                for (size_t i = 0; i < cellCount; ++i)
                    m_grid.m_cells[i].SetHitPoints(ClampHitPoints(hitPoints[i]));
                ++m_grid.m_cellRevision;
            }
        }
        else if (firstBad > 0)
            LogError(L"BlockHitPoints value %d is not a number", firstBad);
    }

    // The cells were written directly, so the state derived from them is rebuilt before placeables
    // are put on the grid.
    m_grid.RebuildDerivedState();
    ReadPlaceables(m_grid.GetWorld(), table);

    const std::wstring material = table.GetWString("occluderMaterial", L"", false);
    {
        ScriptTableAccessor occluders;
        if (table.GetTable("RoomOccluders", occluders))
        {
            occluders.ForEachTableEntry(
                [&](ScriptTableAccessor& entry) {
                    const Vector3 lower = entry.GetVector3("lowerBound", Vector3(0.0f, 0.0f, 0.0f), true);
                    const Vector3 upper = entry.GetVector3("upperBound", Vector3(0.0f, 0.0f, 0.0f), true);
                    // The grid's occluder collection holds the pointer from Add on; nothing here
                    // deletes it.
                    RoomOccluder* occluder = ENGINE_NEW RoomOccluder(&m_grid, AABB(lower, upper), material);
                    if (occluder)
                        m_grid.GetOccluders().Add(occluder);
                },
                []() {});
        }
    }
    // Comes last so that the count sees the cells as the placeables left them.
    m_grid.RecountBlocks();
}

// Makes each entry's placeable either from its item name or from its object file, then lets attach
// put it on the grid. Without a world neither way can make one, and the entry is passed over.
void BlockGridLuaText::ReadPlaceables(GameWorld* world, ScriptTableAccessor& table)
{
    ScriptTableAccessor placeables;
    if (!table.GetTable("Placeables", placeables))
        return;
    placeables.ForEachTableEntry(
        [&](ScriptTableAccessor& entry) {
            const IntVector2 coord = entry.GetIntVector2("coord", IntVector2(0, 0), true);
            const Vector2 normal = entry.GetVector2("normal", Vector2(0.0f, 1.0f), true);
            const float depth = entry.GetFloat("depth", 0.0f, true);
            const bool isPartOfRuin = entry.GetBool("isPartOfRuin", false, false);
            const std::wstring name = entry.GetWString("name", L"", false);

            // Puts a placeable made for the entry (from source, its item or file) onto the
            // grid; one that cannot stand there is discarded.
            const auto attach = [&](PlaceableObject* placeable, const std::wstring& source) {
                if (!m_grid.IsValidCellCoords(coord))
                {
                    LogError(L"Placeable '%s' at (%d, %d) lies outside the grid", source, coord.x, coord.y);
                    DiscardUnplaced(placeable);
                    return;
                }
                placeable->SetPartOfRuin(isPartOfRuin);
                placeable->PlaceOnGrid(coord, normal, &m_grid, depth, false);
                // A placeable that still has no grid after PlaceOnGrid was not accepted. Nothing
                // else holds it for the grid, so it is discarded here.
                if (!placeable->GetGrid())
                    DiscardUnplaced(placeable);
            };

            PlaceableObject* placeable = nullptr;
            if (!name.empty())
            {
                const bool rightFacing = entry.GetBool("rightFacing", true, false);
                WorldItems* items = world ? world->GetItems() : nullptr;
                placeable = items ? items->CreatePlaceableOfItem(world, name, rightFacing) : nullptr;
                if (placeable)
                    attach(placeable, name);
                // A named entry ends here even if no placeable could be made; its file key is not
                // tried instead.
                return;
            }
            const std::wstring file = entry.GetWString("file", L"", true);
            if (!world)
            {
                LogError(L"Could not create placeable object from file '%s'", file);
                return;
            }
            const Vector3 origin(0.0f, 0.0f, 0.0f);
            GameObject* object = world->CreateObject(file, &origin, 0.0f);
            // The cast gives null both when nothing was created and when the file describes
            // another kind of object. Only the second case leaves an object to discard.
            placeable = dynamic_cast<PlaceableObject*>(object);
            if (!placeable)
            {
                LogError(L"Could not create placeable object from file '%s'", file);
                if (object)
                    DiscardUnplaced(object);
                return;
            }
            attach(placeable, file);
        },
        []() {});
}

// Lays the file's constructed cells over the present grid; cells the file does not name keep their
// contents. Malformed entries and coordinates outside the grid are skipped without a message,
// unlike in ReadFromLua.
void BlockGridLuaText::ReadBlocksFromLua(ScriptTableAccessor& table)
{
    if (table.IsTable("Blocks"))
        LogError(L"This type of block saving is obsolete.  Block restoring will be ignored");

    ScriptTableAccessor blocks;
    if (table.GetTable("Blocks2", blocks))
    {
        Vector<int32_t> coords;
        blocks.ForEachTableEntry(
            [&](ScriptTableAccessor& entry) {
                const BlockInstance cell = ReadBlockDescription(entry);
                // All coordinates of an entry share this one cell, so a single test settles the
                // whole entry.
                if (!cell.IsConstructedCell())
                    return;
                int32_t firstBad = 0;
                if (!entry.GetIntList("coords", coords, firstBad))
                    return;
                for (size_t i = 0; i + 1 < coords.size(); i += 2)
                {
                    const IntVector2 at(coords[i], coords[i + 1]);
                    if (!m_grid.IsValidCellCoords(at))
                        continue;
                    const BlockInstance current = m_grid.CellAt(at);
                    // Only a player-built placeable is broken to make room. One that is not
                    // player-built stays, and its cell is left alone below.
                    if (current.IsPlayerBuilt() && current.IsPlaceableOrReservedCell())
                        if (PlaceableObject* placeable = m_grid.GetPlaceableSlots().GetAt(at))
                            placeable->Break(3);
                    // Read again from the grid, because current is a copy made before Break, which
                    // may have freed the cell.
                    if (!m_grid.CellAt(at).IsPlaceableOrReservedCell())
                    {
                        m_grid.CellAt(at) = cell;
                        ++m_grid.m_cellRevision;
                        m_grid.MarkShadingOutOfDate();
                    }
                }
            },
            []() {});
    }
    m_grid.RebuildDerivedState();
    // Gives every cell full hit points and clears its destroyed bits, so the hitPoints values of
    // the entries do not last: a block saved at 0 comes back whole. The recount follows because it
    // must see this final state.
    m_grid.GetBlockDamage().RestoreBlockHitPoints();
    m_grid.RecountBlocks();
}
