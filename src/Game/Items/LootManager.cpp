/*
 * Looks up a source's name in a list filled by code and creates the object file of the first match
 * in the world. A failure for that entry ends the call with null; later entries are not tried.
 */
#include "Game/Items/LootManager.h"

#include "Game/GameObject/GameObject.h"
#include "Game/World/GameWorld.h"

void LootManager::AddLootEntry(const std::wstring& sourceName, const std::wstring& objectFile)
{
    m_entries.push_back(Entry{sourceName, objectFile});
}

GameObject* LootManager::SpawnLoot(const wchar_t* sourceName, const Vector3& position)
{
    if (!m_world || !sourceName)
        return nullptr;
    for (const Entry& entry : m_entries)
    {
        if (entry.sourceName != sourceName)
            continue;
        GameObject* loot = m_world->CreateObject(entry.objectFile.c_str(), &position, 0.0f);
        if (!loot)
            return nullptr;
        // A refused object still belongs to this method, so it is uninitialized and deleted here;
        // after success the world has it and the caller must not assume sole ownership.
        if (!m_world->AddObject(loot))
        {
            loot->Uninitialize();
            delete loot;
            return nullptr;
        }
        return loot;
    }
    return nullptr;
}
