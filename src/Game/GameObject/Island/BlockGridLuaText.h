#pragma once
// A block grid as Lua text: the grid's section of a block file (the size of a resizable
// grid, the "Blocks2" entries written by BlockLuaWriter, "Placeables", the occluder
// material and "RoomOccluders"), and the reading of such a file, whole (ReadFromLua) or
// only its constructed cells (ReadBlocksFromLua, which restores a protected grid). The
// grid's virtual text operations forward here, and are called back through the grid so
// that a subclass's section is read as well; callers reach the rest through
// BlockGridObject::GetLuaText.

#include "Game/GameObject/Island/BlockInstance.h"

#include <string>

class BlockGridObject;
class GameWorld;
class ScriptTableAccessor;
class TextFile;

class BlockGridLuaText
{
public:
    explicit BlockGridLuaText(BlockGridObject& grid) : m_grid(grid) {}
    BlockGridLuaText(const BlockGridLuaText&) = delete;
    BlockGridLuaText& operator=(const BlockGridLuaText&) = delete;

    void WriteLua(TextFile& file);
    // Runs the file in a fresh script space and reads it with the grid's ReadFromLua; the
    // path is remembered as the grid's blocks file. False when the file could not be run.
    bool LoadFromLuaFile(const std::wstring& path);
    // The same without remembering the path, reading with the grid's ReadBlocksFromLua.
    bool LoadBlocksFromLuaFile(const std::wstring& path);
    void ReadFromLua(ScriptTableAccessor& table);
    void ReadBlocksFromLua(ScriptTableAccessor& table);
    // The cell of one "Blocks2" entry.
    static BlockInstance ReadBlockDescription(ScriptTableAccessor& entry);
    void ReadPlaceables(GameWorld* world, ScriptTableAccessor& table);

private:
    BlockGridObject& m_grid;
};
