#pragma once
// A physics world with the game's item catalogue, a narrative timeline of five sections
// ("Begin", "Start", "Default", "Chapter1", "End") started at "Default", a loot manager
// loaded from the Lua text the test writes, and the pickups its drops made, read back.
//
//   LoadLoot("{ criteria = { sourceObject = 'Crate' }, spawner = { objectType = 'NullLootSpawner' } }");
//   loot.SpawnLoot(L"Crate", Vector3(0, 0, 0));
//   std::vector<Drop> drops = TakeDrops();

#include "CharacterWorldFixture.h"

#include "Core/Math/Random.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"
#include "Game/GameObject/Pickups/Kinds/MoneyPickupObject.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/Loot/LootManager.h"
#include "Game/Quest/QuestManager.h"
#include "Game/World/ActiveWorld.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/GlobalScriptSpace.h"

#include <string>
#include <vector>

// One pickup a drop made: the item's name ("Money" for money) and count, where and how
// fast it started.
struct Drop
{
    std::wstring name;
    int32_t count = 0;
    Vector3 position;
    Vector3 velocity;

    bool operator==(const Drop& other) const
    {
        return name == other.name && count == other.count && position.x == other.position.x &&
               position.y == other.position.y && velocity.x == other.velocity.x && velocity.y == other.velocity.y;
    }
};

class LootWorldTest : public CharacterWorldTest
{
protected:
    void SetUp() override
    {
        CharacterWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        if (!GlobalScriptSpace::Find())
        {
            GlobalScriptSpace::Create();
            ownsScriptSpace = true;
        }
        if (!GlobalScriptConfig::Find())
        {
            GlobalScriptConfig::Create();
            ownsScriptConfig = true;
        }
        QuestManager::Create();
        WriteText("Timeline.lua", "NarrativeTimeline = { { name = 'Begin' }, { name = 'Start' }, { name = 'Default' },"
                                  " { name = 'Chapter1' }, { name = 'End' } }\n");
        QuestManager::GetInstance()->LoadNarrativeTimeline(WidePath("Timeline.lua").c_str());
        QuestManager::GetInstance()->StartNarrativeSection(L"Default");
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "PlayerCharacter",
                          &CreateBlueprint<GameObject, PlayerCharacter>);
        WriteText("Player.lua", CharacterWorld::CharacterFile("", "PlayerCharacter"));
        ActiveWorld::SetOverride(gameWorld);
        ClearErrorLog();
    }

    void TearDown() override
    {
        ActiveWorld::SetOverride(nullptr);
        loot.Clear();
        if (gameWorld)
            gameWorld->Clear();
        if (QuestManager::Find())
            QuestManager::Destroy();
        if (ownsScriptConfig)
            GlobalScriptConfig::Destroy();
        if (ownsScriptSpace)
            GlobalScriptSpace::Destroy();
        CharacterWorldTest::TearDown();
    }

    // The loot file of the pairs (Lua table constructors, comma separated), loaded with the
    // world's catalogue.
    void LoadLoot(const std::string& pairs)
    {
        WriteText("Loot.lua", "LootSpawnTable = { " + pairs + " }\n");
        loot.Clear();
        loot.Load(gameWorld->GetItemFactory(), WidePath("Loot.lua").c_str());
    }

    // The pickups in the world, in the order they were made, taken out of the world.
    std::vector<Drop> TakeDrops()
    {
        std::vector<Drop> drops;
        std::vector<GameObject*> taken;
        for (const auto& entry : gameWorld->GetObjects())
        {
            GameObject* object = entry.second;
            Drop drop;
            if (const MoneyPickupObject* money = dynamic_cast<const MoneyPickupObject*>(object))
            {
                drop.name = L"Money";
                drop.count = money->GetAmount();
            }
            else if (const ItemPickupObject* pickup = dynamic_cast<const ItemPickupObject*>(object))
            {
                if (!pickup->GetItem())
                    continue;
                drop.name = pickup->GetItem()->GetName();
                drop.count = pickup->GetItem()->GetCount();
            }
            else
            {
                continue;
            }
            drop.position = object->GetPosition();
            if (const PhysicalObject* physical = dynamic_cast<const PhysicalObject*>(object))
                drop.velocity = physical->GetVelocity();
            drops.push_back(drop);
            taken.push_back(object);
        }
        for (GameObject* object : taken)
        {
            gameWorld->UnregisterObject(object);
            GameWorld::DiscardObject(object);
        }
        return drops;
    }

    // Spawns the source's loot once and takes what it dropped.
    std::vector<Drop> SpawnOnce(const wchar_t* source, const Vector3& position = Vector3(0.0f, 5.0f, 0.0f))
    {
        loot.SpawnLoot(source, position);
        return TakeDrops();
    }

    PlayerCharacter* SpawnPlayer()
    {
        return dynamic_cast<PlayerCharacter*>(SpawnCharacter(Vector3(-20.0f, 20.0f, 0.0f), "Player.lua"));
    }

    LootManager loot;
    bool ownsScriptSpace = false;
    bool ownsScriptConfig = false;
};
