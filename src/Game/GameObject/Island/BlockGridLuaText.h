#pragma once
// A block grid as Lua text: the grid's section of a block file (the size of a resizable
// grid, the "Blocks2" entries written by BlockLuaWriter, "Placeables", the occluder
// material and "RoomOccluders"), and the reading of such a file, whole (ReadFromLua) or
// only its constructed cells (ReadBlocksFromLua, which restores a protected grid). The
// grid's operations of the same names forward here (see BlockGridObject); the virtual
// ones are called back through the grid, so that a subclass's section is read as well.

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
    bool LoadFromLuaFile(const std::wstring& path);
    bool LoadBlocksFromLuaFile(const std::wstring& path);
    void ReadFromLua(ScriptTableAccessor& table);
    void ReadBlocksFromLua(ScriptTableAccessor& table);
    static BlockInstance ReadBlockDescription(ScriptTableAccessor& entry);
    void ReadPlaceables(GameWorld* world, ScriptTableAccessor& table);

private:
    BlockGridObject& m_grid;
};
