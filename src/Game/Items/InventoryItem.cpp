#include "Game/Items/InventoryItem.h"
#include "Game/World/ActiveWorld.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/GameObject.h"
#include "Game/Items/ItemFactory.h"
#include "Game/World/GameWorld.h"

namespace
{
ItemFactory* MainItemFactory()
{
    GameWorld* world = ActiveWorld::GetMain();
    return world ? world->GetItemFactory() : nullptr;
}
} // namespace

InventoryItem::InventoryItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : m_name(name), m_setupInfo(setupInfo)
{
}

InventoryItem::InventoryItem(const InventoryItem& other)
    : m_name(other.m_name), m_setupInfo(other.m_setupInfo), m_count(other.m_count)
{
}

InventoryItem* InventoryItem::Clone() const
{
    ItemFactory* factory = MainItemFactory();
    if (!factory)
        return ENGINE_NEW InventoryItem(*this);
    return factory->CreateItem(m_name.c_str(), m_count);
}

std::wstring InventoryItem::GetDisplayName() const
{
    return FormatWide(L"%s (%d)", m_setupInfo.itemDisplayName, m_count);
}

const std::wstring& InventoryItem::GetShownName() const
{
    return m_setupInfo.itemDisplayName.empty() ? m_name : m_setupInfo.itemDisplayName;
}

void InventoryItem::SaveToArchive(OutputArchive& archive, const InventoryItem& item)
{
    archive.WriteWString(item.m_name);
    archive.WriteInt32(item.m_count);
}

InventoryItem* InventoryItem::LoadFromArchive(InputArchive& archive, ItemFactory* factory)
{
    std::wstring name;
    archive.ReadWString(name);
    const int32_t count = archive.ReadInt32();
    if (archive.GetStatus() != ArchiveOk)
        return nullptr;
    if (!CHECK(count >= 0, L"Invalid saved count %d of item %s", count, name))
        return nullptr;
    if (!factory)
        factory = MainItemFactory();
    if (!factory)
    {
        LogError(L"Create info for item doesn't exist:  %s", name);
        return nullptr;
    }
    return factory->CreateItem(name.c_str(), count);
}
