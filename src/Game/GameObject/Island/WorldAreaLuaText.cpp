/*
 * Writes an area's Lua text and reads it back, working on the fields of the WorldArea it refers
 * to. Writing puts the area's own values first and lets the grid base class add its section.
 * Reading goes through descriptor, dock, stamps and grid, because the dock is checked against the
 * area's size and descriptor. Restoring blocks is a separate path that relies on the dock being
 * set already: it clears the dock, lets the grid read its blocks and replaces the listed creatures
 * last.
 */
#include "Game/GameObject/Island/WorldAreaLuaText.h"

#include "Core/Assert.h"
#include "Core/IO/TextFile.h"
#include "Core/Math/MathUtils.h"
#include "Core/String/StringUtilities.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Island/BlockLuaWriter.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/World/AreaTableEntryLoaders.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldCreature.h"
#include "Game/World/WorldPlayer.h"

#include <algorithm>

namespace
{
// The text of one island stamp's line: { type = "...", file = "...", position = { x, y, z } },
std::wstring StampLine(const IslandStamp& stamp)
{
    std::wstring type, file;
    // Type and file must become complete Lua string literals here, because the format below puts
    // no quotes of its own around them.
    BlockLuaWriter::AppendLuaString(type, stamp.GetObjectType());
    BlockLuaWriter::AppendLuaString(file, stamp.GetObjectFile());
    const Vector3 position = stamp.GetPosition();
    return FormatWide(L"  { type = %s, file = %s, position = { %f, %f, %f } },\n", type, file,
                      static_cast<double>(position.x), static_cast<double>(position.y),
                      static_cast<double>(position.z));
}
} // namespace

void WorldAreaLuaText::WriteLua(TextFile& file)
{
    if (!file.IsOpen())
        return;
    std::wstring text = L"Area = ";
    BlockLuaWriter::AppendLuaString(text, m_area.GetObjectFile());
    text += L"\n\nDescriptor = ";
    BlockLuaWriter::AppendLuaString(text, m_area.m_descriptor.GetFilePath());
    text += L"\n\n";
    if (m_area.m_hasDockArea)
        text += FormatWide(L"DockAreaAABB = {minCorner = {%d, %d}, maxCorner = {%d, %d}}\n\n", m_area.m_dockMin.x,
                           m_area.m_dockMin.y, m_area.m_dockMax.x, m_area.m_dockMax.y);
    text += L"IslandStamps =\n{\n";
    for (IslandStamp* stamp : m_area.m_islandStamps)
        text += StampLine(*stamp);
    text += L"}\n\n";
    file.Write(text.c_str());
    // The qualified call runs the grid's own version. An unqualified one would reach the area's
    // operation, which forwards back here and would recurse without end.
    m_area.BlockGridObject::WriteLua(file);
}

void WorldAreaLuaText::ReadFromLua(ScriptTableAccessor& table)
{
    {
        const std::wstring path = table.GetWString("Descriptor", L"", true);
        const AreaDescriptor descriptor(path);
        m_area.InitFromDescriptor(descriptor);
    }

    m_area.m_hasDockArea = false;
    {
        ScriptTableAccessor dock;
        if (table.GetTable("DockAreaAABB", dock))
        {
            m_area.m_hasDockArea = true;
            m_area.m_dockMin = dock.GetIntVector2("minCorner", IntVector2(0, 0), true);
            m_area.m_dockMax = dock.GetIntVector2("maxCorner", IntVector2(0, 0), true);
            // An area of no cells keeps its dock at the corner.
            if (m_area.GetWidth() <= 0 || m_area.GetHeight() <= 0)
                LogError(L"Dock area given for an area of no cells: '%s'", m_area.m_descriptor.GetAreaName());
            // Corners are cell coordinates, so the largest allowed is the size minus one: with a
            // width of 10, a corner x of 12 becomes 9 and one of -3 becomes 0. For an area of no
            // cells the outer max keeps Clamp's upper bound at 0 instead of -1, which would lie
            // below its lower bound.
            const int32_t lastX = std::max(m_area.GetWidth() - 1, 0), lastY = std::max(m_area.GetHeight() - 1, 0);
            m_area.m_dockMin.x = Clamp(m_area.m_dockMin.x, 0, lastX);
            m_area.m_dockMax.x = Clamp(m_area.m_dockMax.x, 0, lastX);
            m_area.m_dockMin.y = Clamp(m_area.m_dockMin.y, 0, lastY);
            m_area.m_dockMax.y = Clamp(m_area.m_dockMax.y, 0, lastY);
        }
        else if (m_area.m_descriptor.IsTownArea())
            LogError(L"Dock area not specified for town: '%s'", m_area.m_descriptor.GetAreaName());
    }

    {
        ScriptTableAccessor stamps;
        GameWorld* world = m_area.GetWorld();
        if (table.GetTable("IslandStamps", stamps))
        {
            stamps.ForEachTableEntry(
                [&](ScriptTableAccessor& entry) {
                    const std::wstring file = entry.GetWString("file", L"", true);
                    const Vector3 position = entry.GetVector3("position", Vector3(0.0f, 0.0f, 0.0f), true);
                    // Without a world no stamp can be made; the null object then fails the cast
                    // and is reported like a file that makes something else.
                    GameObject* object = world ? world->CreateObject(file, &position, 0.0f) : nullptr;
                    IslandStamp* stamp = dynamic_cast<IslandStamp*>(object);
                    if (stamp)
                    {
                        m_area.AddIslandStamp(stamp);
                        return;
                    }
                    LogError(L"Could not create island stamp object from file '%s'", file);
                    // An object of another type was made but not handed to the area, so it is torn
                    // down here and not leaked.
                    if (object)
                    {
                        object->Uninitialize();
                        delete object;
                    }
                },
                []() {});
        }
    }

    m_area.BlockGridObject::ReadFromLua(table);
}

void WorldAreaLuaText::ReadBlocksFromLua(ScriptTableAccessor& table)
{
    if (m_area.m_hasDockArea)
    {
        // The maximum corner is exclusive here: a dock from (2, 3) to (5, 6) covers x 2 to 4 and y
        // 3 to 5, nine cells. Cutting to the grid keeps the cell indices below in range whatever
        // set the corners.
        const int32_t x0 = std::max(m_area.m_dockMin.x, 0), x1 = std::min(m_area.m_dockMax.x, m_area.GetWidth());
        const int32_t y0 = std::max(m_area.m_dockMin.y, 0), y1 = std::min(m_area.m_dockMax.y, m_area.GetHeight());
        // Placeables standing in the dock go first: emptying their cells under them would
        // leave them registered on cells that no longer know them.
        Vector<PlaceableObject*> inDock;
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x)
            {
                PlaceableObject* placeable = m_area.GetPlaceableSlots().GetAt(IntVector2(x, y));
                // A placeable covering several cells turns up once for each of them; the search
                // lists it once, so that Break is called on it a single time.
                if (placeable && std::find(inDock.begin(), inDock.end(), placeable) == inDock.end())
                    inDock.push_back(placeable);
            }
        for (PlaceableObject* placeable : inDock)
            placeable->Break(3);
        Vector<BlockInstance>& cells = m_area.GetCells();
        for (int32_t y = y0; y < y1; ++y)
            for (int32_t x = x0; x < x1; ++x)
                cells[m_area.CellIndex(IntVector2(x, y))] = BlockInstance(BlockInstance::EmptyValue);
    }
    // Runs after the emptying, so that any block it puts into the dock stays.
    m_area.BlockGridObject::ReadBlocksFromLua(table);
    ReplaceListedCreatures(table);
}

void WorldAreaLuaText::ReplaceListedCreatures(ScriptTableAccessor& table)
{
    GameWorld* world = m_area.GetWorld();
    ScriptTableAccessor creatures;
    if (!world || !table.GetTable("Creatures", creatures))
        return;

    // The names the file lists (an entry without a name replaces nothing).
    Vector<std::wstring> names;
    creatures.ForEachTableEntry(
        [&](ScriptTableAccessor& entry) {
            const std::wstring name = entry.GetWString("name", L"", false);
            if (!name.empty())
                names.push_back(name);
        },
        []() {});

    // The listed creatures of the last visit leave through the world's destroy path; the
    // player and unnamed creatures are never among them.
    Vector<WorldCreature*> stale;
    for (const auto& entry : world->GetObjects())
    {
        WorldCreature* creature = dynamic_cast<WorldCreature*>(entry.second);
        if (!creature || creature->IsDestroyed() || dynamic_cast<WorldPlayer*>(creature))
            continue;
        const std::wstring& name = creature->GetNameString();
        if (name.empty())
            continue;
        for (const std::wstring& listed : names)
        {
            // Letter case is ignored, so a listed "Guard" also replaces a creature named "GUARD".
            // Each creature with a matching name is taken, and the break keeps it from being
            // listed twice when the file repeats a name.
            if (CaseInsensitiveEqual(name, listed))
            {
                stale.push_back(creature);
                break;
            }
        }
    }
    // Destroying waits until the loop over the world's objects is done, so that it cannot disturb
    // that iteration.
    for (WorldCreature* creature : stale)
        world->DestroyObject(creature);

    // Every entry is made afresh, named entries and unnamed ones alike.
    ForEachTableEntry(table, world, "Creatures", &LoadAreaCreatureEntry);
}
