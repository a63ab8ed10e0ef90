// Items made by name from the catalogue, and inventories.

#include "GameFilesFixture.h"

#include "Core/IO/GameFileSystem.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Items/EquipColours.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/GameObject/Pickups/PickupType.h"
#include "Lua/GlobalScriptConfig.h"
#include "Platform/FileSystem.h"

#include <memory>
#include <string>

namespace
{
// Each test writes its own small catalogue, so the expected values can be worked out from the
// entries in the test itself.
class ItemsTest : public GameFilesTest
{
protected:
    // A fatal failure in the base SetUp only leaves that function, so it has to be checked here
    // before the setup goes on.
    void SetUp() override
    {
        GameFilesTest::SetUp();
        if (HasFatalFailure())
            return;
        ParseAudioGUIDs();
    }

    // Takes the inside of the ItemList table, so several entries need commas between them. The
    // file must be written before the factory is built, because the constructor already reads it.
    // The caller owns the factory.
    std::unique_ptr<ItemFactory> Catalogue(const std::string& entries)
    {
        WriteRootFile("Data/Objects/Crafting/CraftingItems.lua", "ItemList = {\n" + entries + "\n}\n");
        return std::unique_ptr<ItemFactory>(ENGINE_NEW ItemFactory());
    }
};

const char* const Ore =
    "{ objectType = 'CraftItem', name = 'Ore', inventorySetupInfo = { pickupIconFile = 'Ore.tga', "
    "pickupType = 'GibPickupType', iconPrimaryColor = 'Iron', iconSecondaryColor = 'Skin', weight = 1.5, "
    "itemDisplayName = 'Iron ore', pickupSound = 'AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_STONE_PICKUP', "
    "pickupScript = 'OreFound.lua' } }";
} // namespace

TEST_F(ItemsTest, TheFactoryMakesItemsOfTheCatalogueWithTheirCountAndSetup)
{
    // Bare has no inventorySetupInfo, which logs one error while the catalogue loads, before any
    // item is created.
    std::unique_ptr<ItemFactory> factory = Catalogue(std::string(Ore) + ",\n{ objectType = 'CraftItem', name = 'Bare' }");
    EXPECT_EQ(1, ErrorLogCount("Could not get inventorySetupInfo for: Bare"));
    std::unique_ptr<InventoryItem> ore(factory->CreateItem(L"Ore", 7));
    ASSERT_NE(nullptr, ore);
    EXPECT_EQ(7, ore->GetCount());
    const InventorySetupInfo& setup = ore->GetSetupInfo();
    EXPECT_EQ(GibPickupType, setup.pickupType);
    EXPECT_EQ(EquipColourFromName("Iron"), setup.iconPrimaryColor);
    // An icon has no wearer: the skin colour becomes white.
    EXPECT_EQ(EquipColourWhite, setup.iconSecondaryColor);
    // The weight in the entry is for one piece: 7 * 1.5 = 10.5.
    EXPECT_FLOAT_EQ(10.5f, ore->GetTotalWeight());
    EXPECT_EQ(L"Iron ore (7)", ore->GetDisplayName());
    // The name shown when it is picked up; an item without a display name shows its own.
    EXPECT_EQ(L"Iron ore", ore->GetShownName());
    EXPECT_EQ(L"Gem", InventoryItem(L"Gem", InventorySetupInfo()).GetShownName());
    EXPECT_EQ(AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_STONE_PICKUP, setup.pickupSound);
    EXPECT_EQ("OreFound.lua", setup.pickupScript);

    // A count of zero still gives an item, while a name outside the catalogue gives null and an
    // error.
    std::unique_ptr<InventoryItem> none(factory->CreateItem(L"Ore", 0));
    ASSERT_NE(nullptr, none);
    EXPECT_EQ(0, none->GetCount());
    EXPECT_EQ(nullptr, factory->CreateItem(L"Gold", 1));
    EXPECT_EQ(1, ErrorLogCount("Create info for item doesn't exist:  Gold"));
}

TEST_F(ItemsTest, AnInventoryStacksByNameWeighsItsStacksAndClampsItsMoney)
{
    std::unique_ptr<ItemFactory> factory = Catalogue(Ore);
    Inventory inventory(nullptr);
    // Clears the flag so that the check below sees only what adding null does.
    inventory.ClearChanged();
    // AddItem takes the pointer by reference and may null it, so even null is passed in a
    // variable.
    InventoryItem* none = nullptr;
    inventory.AddItem(none);
    EXPECT_FALSE(inventory.HasChanged());
    InventoryItem* two = factory->CreateItem(L"Ore", 2);
    InventoryItem* five = factory->CreateItem(L"Ore", 5);
    EXPECT_EQ(two, inventory.AddItem(two));
    // The second stack merges into the first: 2 + 5 = 7 pieces in one entry, weighing 7 * 1.5 =
    // 10.5. The return value is the stack that survives.
    EXPECT_EQ(two, inventory.AddItem(five));
    EXPECT_EQ(nullptr, five) << "the merged stack is deleted";
    inventory.UpdateEncumbrance();
    EXPECT_TRUE(inventory.HasChanged());
    ASSERT_EQ(1u, inventory.GetItems().size());
    EXPECT_EQ(7, inventory.GetItemCount(L"Ore"));
    EXPECT_FLOAT_EQ(10.5f, inventory.GetCarriedWeight());

    // The rows share one balance, so their order matters. 15 + 2147483647 would overflow and stops
    // at the int32_t maximum. Negative amounts are ignored, not clamped to zero: the last row
    // would otherwise leave exactly 0.
    const struct
    {
        int32_t add;
        int32_t expected;
    } money[] = {{15, 15}, {-20, 15}, {2147483647, 2147483647}, {1, 2147483647}, {-2147483647, 2147483647}};
    for (const auto& step : money)
    {
        inventory.AddMoney(step.add);
        EXPECT_EQ(step.expected, inventory.GetMoney()) << step.add;
    }
}
