/*
 * Implements the behaviour shared by item kinds: owning the EquipInfo, showing it on a character,
 * describing the item in text, and creating items from saved or existing ones. Clones and loaded
 * items are built by the ItemFactory from a name and a count, so a save record needs only those
 * two values. Equip and Unequip change the item's flag and the character together, and a caller
 * replacing one item with another must unequip the old one first.
 */
#include "Game/Items/InventoryItem.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/String/StringUtilities.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/ItemFactory.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

InventoryItem::InventoryItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : m_name(name), m_setupInfo(setupInfo)
{
}

InventoryItem::InventoryItem(const std::wstring& name, const InventorySetupInfo& setupInfo, ItemType type)
    : m_name(name), m_setupInfo(setupInfo), m_itemType(type)
{
    if (type == ItemType_Invalid)
        LogError(L"Invalid type %S specified for inventory item", ItemTypeToName(type));
}

InventoryItem::InventoryItem(const InventoryItem& other)
    : m_name(other.m_name), m_equipped(other.m_equipped), m_setupInfo(other.m_setupInfo),
      m_itemType(other.m_itemType), m_count(other.m_count)
{
    // The destructor deletes m_equipInfo, so a shared pointer would be deleted twice; each item
    // needs its own copy.
    if (other.m_equipInfo)
        m_equipInfo = ENGINE_NEW EquipInfo(*other.m_equipInfo);
}

InventoryItem::~InventoryItem()
{
    delete m_equipInfo;
}

void InventoryItem::SetEquipInfo(EquipInfo* equipInfo)
{
    // Setting the pointer already held must do nothing, or the delete below would leave the item
    // with a dangling pointer. Null is accepted and just drops the old EquipInfo.
    if (equipInfo == m_equipInfo)
        return;
    delete m_equipInfo;
    m_equipInfo = equipInfo;
}

InventoryItem* InventoryItem::Clone() const
{
    // A copy of this base would lose the item's class: only the catalogue makes items.
    ItemFactory* factory = ItemFactory::GetMain();
    if (!factory)
        return nullptr;
    return factory->CreateItem(m_name.c_str(), m_count);
}

InventoryItem* InventoryItem::SplitOff(int32_t amount)
{
    // The clone is made before this stack is touched, so a failure costs no units. It starts with
    // the full count: splitting 3 from 10 makes a clone of 10, sets it to 3 and leaves 7 here. The
    // amount is not checked, so the caller must keep it between 0 and the count.
    InventoryItem* part = Clone();
    if (!part)
        return nullptr;
    part->SetCount(amount);
    m_count -= amount;
    return part;
}

void InventoryItem::Equip(Character* character)
{
    // The flag is set even without a character or EquipInfo, so IsEquipped does not tell whether a
    // model was changed.
    m_equipped = true;
    if (!character || !m_equipInfo)
        return;
    if (CharacterModel* model = character->GetModel())
        model->AddEquipment(m_equipInfo);
    character->RefreshClothing();
    if (m_equipInfo->GetWeaponType() != WeaponType_Invalid)
        character->SetWeaponType(m_equipInfo->GetWeaponType());
}

void InventoryItem::Unequip(Character* character)
{
    m_equipped = false;
    if (!character || !m_equipInfo || (m_itemType != ItemType_Clothing && m_itemType != ItemType_Weapon))
        return;
    if (CharacterModel* model = character->GetModel())
        model->RemoveEquipment(m_equipInfo);
    // The weapon type goes to None whatever the character holds by now, so calling this after
    // another item's Equip would wipe out that item's type.
    if (m_equipInfo->GetWeaponType() != WeaponType_Invalid)
        character->SetWeaponType(WeaponType_None);
    character->RefreshClothing();
}

std::wstring InventoryItem::GetDisplayName() const
{
    return FormatWide(L"%s (%d)", m_setupInfo.itemDisplayName, m_count);
}

void InventoryItem::AppendTooltip(std::wstring& text) const
{
    // The figures come straight from the setup record and are not multiplied by the count.
    text += FormatWide(L"\nBuy Price: %d", m_setupInfo.buyPrice);
    text += FormatWide(L"\nSell Price: %d", m_setupInfo.sellPrice);
    wchar_t weight[64];
    FloatToString(m_setupInfo.weight, 64, weight);
    text += L"\nWeight: ";
    text += weight;
}

const std::wstring& InventoryItem::GetShownName() const
{
    return m_setupInfo.itemDisplayName.empty() ? m_name : m_setupInfo.itemDisplayName;
}

void InventoryItem::LoadSetup(ScriptTableAccessor& table)
{
    const std::string typeName = table.GetString("itemType", "Invalid", true);
    // The result replaces any type given to the constructor, even when it is ItemType_Invalid.
    m_itemType = ItemTypeFromName(typeName);
    if (m_itemType == ItemType_Invalid)
        LogError(L"Invalid type %S specified for inventory item", typeName.c_str());
}

void InventoryItem::LoadConfigFile(const std::wstring& path, InventoryItem* item)
{
    if (!item)
        return;
    // The script space is local, so LoadSetup must copy what it needs before this function
    // returns. LoadSetup is virtual, which lets an item kind read further keys from the same
    // globals.
    ScriptSpace space;
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    // A file that fails to run is reported by the script space; the item then reads no
    // keys and keeps its defaults.
    space.RunFile(path);
    item->LoadSetup(globals);
}

void InventoryItem::SaveToArchive(OutputArchive& archive, const InventoryItem& item)
{
    // LoadFromArchive reads the name and then the count, so the order and types here must stay
    // matched to it.
    archive.WriteWString(item.m_name);
    archive.WriteInt32(item.m_count);
}

InventoryItem* InventoryItem::LoadFromArchive(InputArchive& archive, ItemFactory* factory)
{
    std::wstring name;
    archive.ReadWString(name);
    // The count is read whatever the name, so that the records after it stay aligned.
    const int32_t count = archive.ReadInt32();
    // After a short read the name and count cannot be relied on, so the status is tested before
    // either is used.
    if (archive.GetStatus() != ArchiveOk)
        return nullptr;
    // No writer makes a negative count: the record is damaged, not the item missing.
    if (!CHECK(count >= 0, L"Invalid saved count %d of item %s", count, name))
    {
        // Null is also returned for an item that cannot be created; marking the archive lets the
        // caller tell a damaged record from that case. A count of 0 passes.
        archive.MarkDamaged();
        return nullptr;
    }
    if (!factory)
        factory = ItemFactory::GetMain();
    if (!factory)
    {
        LogError(L"Create info for item doesn't exist:  %s", name);
        return nullptr;
    }
    // A name the catalogue lacks is left out of the load; the loader of the save tells the
    // player.
    if (factory->GetCreateInfos().count(name) == 0)
        factory->NoteItemLeftOut(name);
    return factory->CreateItem(name.c_str(), count);
}
