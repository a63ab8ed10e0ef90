#include "Game/Items/ClothingItem.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Items/EquipInfo.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

ClothingItem::ClothingItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : InventoryItem(name, setupInfo)
{
}

ClothingItem::ClothingItem(const ClothingItem& other) : InventoryItem(other)
{
    if (other.m_equipInfo)
        m_equipInfo = ENGINE_NEW EquipInfo(*other.m_equipInfo);
}

ClothingItem::~ClothingItem()
{
    delete m_equipInfo;
}

InventoryItem* ClothingItem::Clone() const
{
    return ENGINE_NEW ClothingItem(*this);
}

void ClothingItem::LoadSetup(ScriptTableAccessor& table)
{
    ScriptTableAccessor equip;
    if (!table.GetTable("equipInfo", equip))
    {
        LogError(L"Could not find equipInfo table for clothing item: %s", GetName());
        return;
    }
    EquipInfo* info = ENGINE_NEW EquipInfo();
    if (!info)
        return;
    info->Load(equip);
    delete m_equipInfo;
    m_equipInfo = info;
}

void ClothingItem::LoadConfigFile(const std::wstring& path)
{
    ScriptSpace space;
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    // A file that fails to run is reported by the script space; the item keeps what it has.
    space.RunFile(path);
    LoadSetup(globals);
}
