#pragma once
// An inventory read from a Lua inventory file (see Inventory for its tables): the contents
// are replaced by the file's items, clothes, quick slots and hands.

class Inventory;

class InventoryLuaFile
{
public:
    explicit InventoryLuaFile(Inventory& inventory) : m_inventory(inventory) {}
    InventoryLuaFile(const InventoryLuaFile&) = delete;
    InventoryLuaFile& operator=(const InventoryLuaFile&) = delete;

    void LoadFromLuaFile(const wchar_t* path);

private:
    Inventory& m_inventory;
};
