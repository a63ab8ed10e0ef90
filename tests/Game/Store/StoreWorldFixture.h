#pragma once
// A main world whose catalogue, recipe file and narrative timeline are the store tests'
// own (tests/Game/Store/Data), with a quest manager at the section "Default" and the
// store tables of TestStores.lua ready to build stores from. Characters made here are
// built in code: the starting kit (which this catalogue lacks) and the two "PunchItem"s
// for the hands.

#include "GameObjectTestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Quest/QuestManager.h"
#include "Game/Store/Store.h"
#include "Game/World/ActiveWorld.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

class StoreWorldTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        // Found from the build folder, before the set-up leaves it.
        const std::string from = TestSupport::RepoRoot() + "/tests/Game/Store/Data/";
        GameWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        Copy(from + "StoreCatalogue.lua", "Data/Objects/Crafting/CraftingItems.lua");
        Copy(from + "HandWeapon.lua", "Data/Objects/Items/HandWeapon.lua");
        Copy(from + "StoreRecipes.lua", "Data/Objects/Crafting/Recipes.lua");
        Copy(from + "StoreTimeline.lua", "Data/Quests/StoreTimeline.lua");
        Copy(from + "TestStores.lua", "Data/TestStores.lua");
        GameEffectManager::Create();
        QuestManager::Create();
        quests = QuestManager::GetInstance();
        quests->LoadNarrativeTimeline(L"../Data/Quests/StoreTimeline.lua");
        quests->StartNarrativeSection(L"Default");
        MakeWorld();
        ActiveWorld::SetMain(world);
        factory = world->GetItemFactory();
        ASSERT_NE(nullptr, factory);
        stores.reset(ENGINE_NEW ScriptSpace());
        ASSERT_NE(nullptr, stores);
        ASSERT_TRUE(stores->RunFile(L"../Data/TestStores.lua")) << ReadErrorLog();
        ASSERT_EQ(std::string(), ReadErrorLog());
    }

    void TearDown() override
    {
        characters.clear();
        stores.reset();
        if (world)
            ActiveWorld::ClearMain(world);
        delete world;
        world = nullptr;
        if (QuestManager::Find())
            QuestManager::Destroy();
        if (GameEffectManager::Find())
            GameEffectManager::Destroy();
        GameWorldTest::TearDown();
    }

    void Copy(const std::string& from, const std::string& to)
    {
        std::error_code error;
        const std::filesystem::path target(Root() + "/" + to);
        std::filesystem::create_directories(target.parent_path(), error);
        std::filesystem::copy_file(from, target, std::filesystem::copy_options::overwrite_existing, error);
        ASSERT_FALSE(error) << from << ": " << error.message();
    }

    // A store built from the global table of that name in TestStores.lua; null when the
    // table is missing.
    Store* MakeStore(const char* name)
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*stores);
        ScriptTableAccessor table;
        if (!globals.GetTable(name, table))
        {
            ADD_FAILURE() << "no store table " << name;
            return nullptr;
        }
        return ENGINE_NEW Store(table);
    }

    // A character made in code, kept until the test ends; its log (the starting kit that
    // this catalogue lacks) is cleared.
    Character* MakeCharacter(int32_t money = 0)
    {
        characters.emplace_back(ENGINE_NEW Character(L"Trader"));
        Character* character = characters.back().get();
        EXPECT_NE(nullptr, character);
        if (character)
            character->GetInventory()->SetMoney(money);
        ClearErrorLog();
        return character;
    }

    InventoryItem* Item(const wchar_t* name, int32_t count)
    {
        InventoryItem* item = factory->CreateItem(name, count);
        EXPECT_NE(nullptr, item) << ReadErrorLog();
        return item;
    }

    // Adds a new stack to the character's inventory; the stack that holds it.
    InventoryItem* Carry(Character* character, const wchar_t* name, int32_t count)
    {
        InventoryItem* item = Item(name, count);
        return character->GetInventory()->AddItem(item);
    }

    // "name:count" of each item, in order.
    static std::vector<std::string> Stacks(const Vector<InventoryItem*>& items)
    {
        std::vector<std::string> out;
        for (const InventoryItem* item : items)
            out.push_back(WideToUtf8(item->GetName()) + ":" + std::to_string(item->GetCount()));
        return out;
    }

    // Store deleter for unique_ptr: the reference a test holds.
    struct Release
    {
        void operator()(Store* store) const
        {
            if (store)
                store->RemoveReference();
        }
    };
    using StorePtr = std::unique_ptr<Store, Release>;

    ItemFactory* factory = nullptr;
    QuestManager* quests = nullptr;
    std::unique_ptr<ScriptSpace> stores;
    std::vector<std::unique_ptr<Character>> characters;
};
