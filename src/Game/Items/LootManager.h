#pragma once
// Spawns loot where the world asks for it: island stamps at their loot spots, destroyed
// placeables and trees. A table of entries says which object file a source's name drops.
//
// So far the table is filled in code (AddLootEntry) rather than from the loot data, and an
// entry matches on the source's name alone.
//
//   LootManager::Create();
//   LootManager::GetInstance()->SetWorld(world);
//   LootManager::GetInstance()->AddLootEntry(L"SmallStamp", L"../Data/Objects/Chest.lua");

#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Core/Singleton/Singleton.h"
#include "Game/World/LootSpawner.h"

#include <string>

class GameObject;
class GameWorld;

class LootManager : public Singleton<LootManager>, public LootSpawner
{
public:
    struct Entry
    {
        std::wstring sourceName;
        std::wstring objectFile;
    };

    // The world's loot spawner while it lives.
    LootManager() { LootSpawner::Register(this); }
    ~LootManager() override
    {
        if (LootSpawner::Get() == this)
            LootSpawner::Register(nullptr);
    }

    // The world loot is created in; null stops spawning.
    void SetWorld(GameWorld* world) { m_world = world; }
    void AddLootEntry(const std::wstring& sourceName, const std::wstring& objectFile);
    // The first entry for the name creates its object at the position and adds it to the
    // world; nothing when no entry matches or there is no world. The object, or null.
    GameObject* SpawnLoot(const wchar_t* sourceName, const Vector3& position) override;

private:
    LootManager(const LootManager&) = delete;
    LootManager& operator=(const LootManager&) = delete;

    GameWorld* m_world = nullptr;
    Vector<Entry> m_entries;
};
