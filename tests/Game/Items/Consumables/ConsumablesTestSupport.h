#pragma once
// Food, potions and recipe books used by a player of a small world: a catalogue and recipe
// file of the test's own, the player as the world's first player (no model, no body), and
// recorders of what the player is told and what the statistics receive. Floating numbers
// are read back through DisplaysInWorld.
//
//   PlayerCharacter* player = NewPlayer();
//   std::unique_ptr<InventoryItem> bread(Make(L"Bread", 2));
//   bread->QuickUse(player);
//   EXPECT_EQ(L"Your hit points are already full.", messages.Texts());

#include "DisplaysInWorld.h"
#include "GameFilesFixture.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Creatures/CreatureEffect.h"
#include "Game/GameObject/Creatures/CreatureEffectManager.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayStatistics.h"
#include "Game/World/PlayerMessages.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace ConsumablesTestSupport
{
// Records what the information page is asked to show.
class RecordedMessages : public PlayerMessages
{
public:
    std::vector<std::pair<std::wstring, float>> shown;

    // Every text shown, joined by " | ".
    std::wstring Texts() const
    {
        std::wstring all;
        for (const auto& message : shown)
            all += (all.empty() ? L"" : L" | ") + message.first;
        return all;
    }

protected:
    void DoShowInformation(const std::wstring& text, float seconds) override { shown.emplace_back(text, seconds); }
    void DoHideInformation() override {}
    void DoShowFriendlyError(const std::wstring&) override {}
};

// Keeps the heals; every other report is taken and dropped.
class RecordedHeals : public PlayStatistics
{
public:
    std::vector<float> heals;

    bool RecordBlockMined(const wchar_t*) override { return true; }
    bool RecordItemPickup(const wchar_t*, int32_t) override { return true; }
    bool RecordCraft(const wchar_t*, int32_t) override { return true; }
    bool RecordPlayerHeal(float amount) override
    {
        heals.push_back(amount);
        return true;
    }
    bool RecordQuestTime(const wchar_t*, const wchar_t*, float) override { return true; }
    bool RecordQuestComplete(const wchar_t*, const wchar_t*) override { return true; }
    bool RecordPlayerDeath(const wchar_t*, const wchar_t*, float, int32_t) override { return true; }
    bool RecordEnemyKill(const wchar_t*, const wchar_t*, const wchar_t*, float, float, int32_t) override
    {
        return true;
    }
};

// A poison that never ends by itself.
class LastingEffect : public CreatureEffect
{
public:
    explicit LastingEffect(CreatureEffectType type) : CreatureEffect(type) {}
    CreatureEffect* Clone() const override { return ENGINE_NEW LastingEffect(GetType()); }
    void Refresh() override {}
    void Render(const Frustum&, RenderQueue*) override {}
    void Update(float) override {}
    bool IsFinished() const override { return false; }
    bool IsStackable() const override { return false; }
};

inline std::string SetupInfo(const std::string& displayName)
{
    return "inventorySetupInfo = { pickupIconFile = 'Icon.tga', pickupType = 'TwoColorPickupType', "
           "iconPrimaryColor = 'White', iconSecondaryColor = 'White', weight = 0.5, buyPrice = 10, sellPrice = 4, "
           "maxStackAmount = 99, itemDisplayName = '" +
           displayName + "', pickupSound = '', pickupScript = '' }";
}

// A consumable entry; the keys not given are 0 or false.
inline std::string Consumable(const std::string& name, const std::string& keys)
{
    return "{ objectType = 'ConsumableItem', name = '" + name + "', " + SetupInfo(name) +
           ", consumableItemSetupInfo = { healthRestoreAmount = 0, airRestoreAmount = 0, isFood = false, "
           "permanentHealthIncrease = 0, permanentStrengthIncrease = 0, permanentAgilityIncrease = 0, "
           "permanentIntelligenceIncrease = 0, " +
           keys + " } },\n";
}

inline std::string Book(const std::string& name, const std::string& recipeName)
{
    return "{ objectType = 'RecipeItem', name = '" + name + "', " + SetupInfo(name) +
           ", recipeItemSetupInfo = { recipeName = '" + recipeName + "' } },\n";
}

// Two sets: "Cooking" locked, "Basics" open from the start.
const char* const RecipesFile =
    "RecipeSets = {\n"
    "  { baseName = 'Basics', displayName = 'Basic Crafting', iconTextureName = '', craftTools = {},\n"
    "    Recipes = { { normalProduct = 'Bread', qualityProduct = 'Bread', masterCraftProduct = 'Bread',\n"
    "                  craftQuantity = 1, Ingredients = { { ingredient = 'Bread', quantity = 1 } } } },\n"
    "    startLocked = false },\n"
    "  { baseName = 'Cooking', displayName = 'Fine Cooking', iconTextureName = '', craftTools = {},\n"
    "    Recipes = { { normalProduct = 'Bread', qualityProduct = 'Bread', masterCraftProduct = 'Bread',\n"
    "                  craftQuantity = 1, Ingredients = { { ingredient = 'Bread', quantity = 1 } } } },\n"
    "    startLocked = true },\n"
    "}\n";
} // namespace ConsumablesTestSupport

class ConsumablesTest : public GameFilesTest
{
protected:
    void SetUp() override
    {
        GameFilesTest::SetUp();
        if (HasFatalFailure())
            return;
        GameEffectManager::Create();
        CreatureEffectManager::Create();
        CreatureEffectManager::GetInstance()->SetPrototype(
            LightPoisonEffect, ENGINE_NEW ConsumablesTestSupport::LastingEffect(LightPoisonEffect));
        PlayerMessages::Register(&messages);
        PlayStatistics::Register(&statistics);
    }

    void TearDown() override
    {
        displays.reset();
        PlayStatistics::Register(nullptr);
        PlayerMessages::Register(nullptr);
        DropPlayers();
        if (world)
        {
            ActiveWorld::ClearMain(world);
            delete world;
            world = nullptr;
        }
        CreatureEffectManager::Destroy();
        GameEffectManager::Destroy();
        GameFilesTest::TearDown();
    }

    // The main world with a catalogue of the entries (and the bare hand) and the recipe
    // file; its numbers are shown.
    void MakeWorld(const std::string& entries)
    {
        WriteRootFile("Data/Objects/Crafting/CraftingItems.lua", "ItemList = {\n" + entries + "}\n");
        WriteRootFile("Data/Objects/Crafting/Recipes.lua", ConsumablesTestSupport::RecipesFile);
        world = ENGINE_NEW GameWorld();
        ASSERT_NE(nullptr, world);
        world->SetItems(ENGINE_NEW ItemPickupFactory());
        ActiveWorld::SetMain(world);
        displays.reset(new DisplaysInWorld(world));
    }

    // A new player in the world, in place of the ones before it (the world's first player),
    // or beside them.
    PlayerCharacter* NewPlayer(bool keepOthers = false)
    {
        if (!keepOthers)
            DropPlayers();
        PlayerCharacter* player = ENGINE_NEW PlayerCharacter(L"Hero");
        EXPECT_NE(nullptr, player);
        if (!player)
            return nullptr;
        const Vector3 position(0.0f, 0.0f, 0.0f);
        const GameObjectId id = world->GetNextId();
        world->SetNextId(id + 1);
        player->Initialize(id, world, &position, 0.0f);
        EXPECT_TRUE(world->AddObject(player)) << ReadErrorLog();
        players.push_back(player);
        messages.shown.clear();
        statistics.heals.clear();
        ClearErrorLog();
        return player;
    }
    void DropPlayers()
    {
        for (PlayerCharacter* player : players)
        {
            if (world)
                world->UnregisterObject(player);
            player->Uninitialize();
            delete player;
        }
        players.clear();
    }

    InventoryItem* Make(const wchar_t* name, int32_t count = 1)
    {
        InventoryItem* item = world->GetItemFactory()->CreateItem(name, count);
        EXPECT_NE(nullptr, item) << ReadErrorLog();
        return item;
    }

    // The newest floating number of the object; null when it shows none.
    static const GameEffectManager::ValueDisplayRecord* ShownFor(const GameObject* object)
    {
        const auto& records = GameEffectManager::GetInstance()->GetValueRecords();
        for (auto record = records.rbegin(); record != records.rend(); ++record)
            if (record->key == object->GetId() && !record->isMoney)
                return &*record;
        return nullptr;
    }

    GameWorld* world = nullptr;
    std::vector<PlayerCharacter*> players;
    std::unique_ptr<DisplaysInWorld> displays;
    ConsumablesTestSupport::RecordedMessages messages;
    ConsumablesTestSupport::RecordedHeals statistics;
};
