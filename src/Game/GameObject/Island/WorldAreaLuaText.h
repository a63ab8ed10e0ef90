#pragma once
// An area's Lua text: its own lines (the island stamps among them) around the grid's
// section, and the blocks a protected area restores on re-entry with the creatures its
// file lists. The area's operations of the same names forward here (see WorldArea).

class ScriptTableAccessor;
class TextFile;
class WorldArea;

class WorldAreaLuaText
{
public:
    explicit WorldAreaLuaText(WorldArea& area) : m_area(area) {}
    WorldAreaLuaText(const WorldAreaLuaText&) = delete;
    WorldAreaLuaText& operator=(const WorldAreaLuaText&) = delete;

    void WriteLua(TextFile& file);
    void ReadFromLua(ScriptTableAccessor& table);
    void ReadBlocksFromLua(ScriptTableAccessor& table);

private:
    // The creature restore of ReadBlocksFromLua.
    void ReplaceListedCreatures(ScriptTableAccessor& table);

    WorldArea& m_area;
};
