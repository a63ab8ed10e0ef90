// Worn items: the clothing item built from its catalogue entry and configuration file, what
// is reported when either misses a table, its tooltip, and its quick use.

#include "GameFilesFixture.h"

#include "Core/IO/GameFileSystem.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/ClothingItem.h"
#include "Game/Items/CreateInfos/ClothingItemCreateInfo.h"
#include "Game/Items/EquipColours.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/UsableItem.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// These tests write a small item catalogue and its configuration files, build an ItemFactory from
// them, and check the clothing it creates. The files have to be on disk before the factory is
// constructed, because problems in a catalogue entry are reported at that point, while a missing
// "equipInfo" table is looked for after items have been created. Created items are then inspected
// directly, asked for their tooltip, or put into a character's inventory and worn through
// QuickUse. The last test skips the catalogue and sets up an EquipInfo by hand, to control which
// hand an item may go into.
const char* ItemSetup = "inventorySetupInfo = { pickupIconFile = 'Icon.tga', pickupType = 'TwoColorPickupType', "
                    "iconPrimaryColor = 'White', iconSecondaryColor = 'White', weight = 1, "
                    "itemDisplayName = 'Boots', pickupSound = '', pickupScript = '' }";

class ClothingItemTest : public GameFilesTest
{
protected:
    // A catalogue of a suit worn at two locations, a hat of armour and chemical resistance, and
    // a cap whose file lacks "equipInfo".
    void WriteWardrobe()
    {
        WriteRootFile("Data/Objects/Items/Suit.lua", "itemType = 'Clothing'\n"
                                                          "equipInfo = { locations = {'Shirt', 'Pants'} }\n");
        WriteRootFile("Data/Objects/Items/Hat.lua", "itemType = 'Clothing'\nequipInfo = { locations = {'Helmet'} }\n");
        WriteRootFile("Data/Objects/Items/Cap.lua", "itemType = 'Clothing'\n");
        // Shared by the three entries. The prices and the weight here are the numbers the tooltip
        // test expects in its common part: 8, 2 and 1.
        const std::string setup = "inventorySetupInfo = { pickupIconFile = 'Icon.tga', pickupType = 'TwoColorPickupType', "
                                  "iconPrimaryColor = 'White', iconSecondaryColor = 'White', weight = 1, buyPrice = 8, "
                                  "sellPrice = 2, itemDisplayName = 'Thing', pickupSound = '', pickupScript = '' }";
        // An equipSetupInfo is given even to the items without traits, so the missing equipInfo
        // table of Cap is what sets it apart from Suit.
        const std::string colours = "primaryColorName = 'Custom', secondaryColorName = 'Custom'";
        WriteRootFile(
            "Data/Objects/Items.lua",
            "ItemList = {\n"
            "  { objectType = 'ClothingItem', name = 'Suit', " +
                setup + ", configFile = '../Data/Objects/Items/Suit.lua', equipSetupInfo = { " + colours +
                " } },\n"
                "  { objectType = 'ClothingItem', name = 'Hat', " +
                setup + ", configFile = '../Data/Objects/Items/Hat.lua', equipSetupInfo = { " + colours +
                ", characterTraits = { armour = 3, chemicalResistance = 0.25 } } },\n"
                "  { objectType = 'ClothingItem', name = 'Cap', " +
                setup + ", configFile = '../Data/Objects/Items/Cap.lua', equipSetupInfo = { " + colours + " } },\n}\n");
    }
};
} // namespace

TEST_F(ClothingItemTest, TheCatalogueBuildsClothingFromItsConfigurationFileAndColours)
{
    // One location and one segment: the texture name 'Boots' is what GetSegmentTexture(0) is
    // expected to return below.
    WriteRootFile("Data/Objects/Items/Boots.lua",
                  "itemType = 'Clothing'\n"
                  "equipInfo = { locations = {'Feet'}, segments = { {name = 'L_lower_boot', loadTextures = true,\n"
                  "  loadAnimations = false, textures = 'Boots'} }, textureBaseDir = 'Tex' }\n");
    WriteRootFile("Data/Objects/Items/Plain.lua", "itemType = 'Clothing'\n");
    // The explicit std::string is needed because ItemSetup is a plain pointer: a string literal
    // and a pointer cannot be joined with +, but once the left side is a std::string the rest of
    // the chain works.
    WriteRootFile("Data/Objects/Items.lua",
                  std::string("ItemList = {\n"
                              "  { objectType = 'ClothingItem', name = 'Boots', ") +
                      ItemSetup +
                      ", configFile = '../Data/Objects/Items/Boots.lua',\n"
                      "    equipSetupInfo = { primaryColorName = 'Custom', primaryColor = {0.5, 0.25, 0, 1},\n"
                      "                       secondaryColorName = 'Custom' } },\n"
                      "  { objectType = 'ClothingItem', name = 'Plain', " +
                      ItemSetup + ", configFile = '../Data/Objects/Items/Plain.lua' },\n}\n");
    // Constructing the factory already goes through the entries: the report about Plain, which has
    // no equipSetupInfo, is expected before any item has been created.
    ItemFactory items(L"../Data/Objects/Items.lua");
    EXPECT_TRUE(ErrorLogHas("Could not get equipSetupInfo for: Plain"));

    // The unique_ptr owns the item; boots below is a second, non-owning view of it with the
    // derived type.
    std::unique_ptr<InventoryItem> item(items.CreateItem(L"Boots", 3));
    ClothingItem* boots = dynamic_cast<ClothingItem*>(item.get());
    ASSERT_NE(nullptr, boots);
    EXPECT_EQ(3, boots->GetCount());
    ASSERT_NE(nullptr, boots->GetEquipInfo());
    EXPECT_TRUE(boots->GetEquipInfo()->UsesLocation(EquipLocation_Feet));
    EXPECT_EQ(L"Boots", boots->GetEquipInfo()->GetSegmentTexture(0));
    // The catalogue's colours: its own primary, and the custom colour where none is given.
    EXPECT_EQ(0.25f, boots->GetEquipInfo()->GetPrimaryColour().y);
    // The fourth component is 1 in the primary colour and 0 here, so this also shows that the
    // primary's values are not carried over to the secondary. Numbers such as 0.25 and 0 are exact
    // in a float, which is why plain equality is enough.
    EXPECT_EQ(0.0f, boots->GetEquipInfo()->GetSecondaryColour().w);

    // A configuration file without "equipInfo" gives an item without one.
    std::unique_ptr<InventoryItem> plain(items.CreateItem(L"Plain", 1));
    // The checked cast comes first and stops the test on a wrong type, which makes the static_cast
    // on the next line valid.
    ASSERT_NE(nullptr, dynamic_cast<ClothingItem*>(plain.get()));
    EXPECT_EQ(nullptr, static_cast<ClothingItem*>(plain.get())->GetEquipInfo());
    EXPECT_TRUE(ErrorLogHas("Could not find equipInfo table for clothing item: Plain"));
}

TEST_F(ClothingItemTest, TheTooltipAddsWhatTheClothesGiveTheirWearer)
{
    WriteWardrobe();
    ItemFactory items(L"../Data/Objects/Items.lua");
    const std::wstring base = L"\nBuy Price: 8\nSell Price: 2\nWeight: 1";
    // The resistance is shown as a percentage: 0.25 in the catalogue becomes 25. Suit has an
    // EquipInfo but no traits, so it gets the separating line break and nothing after it, which
    // tells it apart from Cap.
    const struct
    {
        const wchar_t* item;
        std::wstring tooltip;
    } cases[] = {
        {L"Hat", base + L"\n\nArmour: 3\nChemical Resistance: 25"},
        {L"Suit", base + L"\n"},
        // Without an EquipInfo there is nothing to add.
        {L"Cap", base},
    };
    for (const auto& c : cases)
    {
        std::unique_ptr<InventoryItem> item(items.CreateItem(c.item, 1));
        ASSERT_NE(nullptr, item);
        // AppendTooltip adds to the text it is given, so each item starts from an empty string.
        std::wstring text;
        item->AppendTooltip(text);
        EXPECT_EQ(c.tooltip, text) << WideToUtf8(c.item);
    }
}

TEST_F(ClothingItemTest, QuickUseWearsClothesAtAllTheirLocationsAndNeverUsesThemUp)
{
    WriteWardrobe();
    ItemFactory items(L"../Data/Objects/Items.lua");
    Character wearer(L"Wearer");
    Inventory& inventory = *wearer.GetInventory();
    InventoryItem* suit = items.CreateItem(L"Suit", 1);
    InventoryItem* cap = items.CreateItem(L"Cap", 1);
    InventoryItem* secondCap = items.CreateItem(L"Cap", 1);
    // From here on the test uses the pointers AddItem returns, not the ones it passed in, so the
    // comparisons below are with the items the inventory handed back.
    suit = inventory.AddItem(suit);
    cap = inventory.AddItem(cap);
    secondCap = inventory.AddItem(secondCap);
    ASSERT_NE(nullptr, suit);
    ASSERT_NE(nullptr, cap);
    ASSERT_NE(nullptr, secondCap);
    // The cap's file is read once, for the first cap: one report.
    EXPECT_EQ(1, ErrorLogCount("Could not find equipInfo table for clothing item: Cap"));

    // False does not mean the use failed: the suit is worn afterwards. It means that the item was
    // not used up, which the count of 1 confirms.
    EXPECT_FALSE(suit->QuickUse(&wearer));
    // A single item fills both locations: the same pointer is expected under Shirt and under
    // Pants.
    EXPECT_EQ(suit, inventory.GetEquipment().at(EquipLocation_Shirt));
    EXPECT_EQ(suit, inventory.GetEquipment().at(EquipLocation_Pants));
    EXPECT_EQ(1, suit->GetCount());

    // A cap without an EquipInfo is worn nowhere and takes nothing off.
    EXPECT_FALSE(cap->QuickUse(&wearer));
    for (const auto& worn : inventory.GetEquipment())
        EXPECT_NE(cap, worn.second) << worn.first;
    EXPECT_EQ(suit, inventory.GetEquipment().at(EquipLocation_Shirt));
    EXPECT_FALSE(cap->IsEquipped());
    // Still one report after the use: wearing a cap without an EquipInfo does not report the
    // missing table again.
    EXPECT_EQ(1, ErrorLogCount("Could not find equipInfo table for clothing item: Cap"));

    // Without a wearer nothing happens.
    EXPECT_FALSE(suit->QuickUse(nullptr));
}

TEST_F(ClothingItemTest, QuickUseOfAHeldItemThatFitsNeitherHandDoesNothing)
{
    Character holder(L"Holder");
    Inventory& inventory = *holder.GetInventory();
    // Remembered instead of assumed to be null, so the check after the use holds whatever a new
    // character has as its primary item.
    InventoryItem* before = inventory.GetPrimaryItem();
    UsableItem* lamp = ENGINE_NEW UsableItem(L"Lamp", InventorySetupInfo());
    ASSERT_NE(nullptr, lamp);
    EquipInfo* equip = ENGINE_NEW EquipInfo();
    ASSERT_NE(nullptr, equip);
    // The primary hand is ruled out explicitly, while the secondary keeps the value a new
    // EquipInfo gives it. The first use below therefore also depends on that default not allowing
    // the secondary hand.
    equip->SetLocation(EquipLocation_PrimaryItem, false);
    // The lamp has to refer to this same object and not to a copy: the test later changes the
    // allowed hand through equip and expects the lamp to follow.
    lamp->SetEquipInfo(equip);
    InventoryItem* added = lamp;
    ASSERT_EQ(lamp, inventory.AddItem(added));
    EXPECT_FALSE(lamp->QuickUse(&holder));
    EXPECT_EQ(before, inventory.GetPrimaryItem());
    EXPECT_NE(lamp, inventory.GetSecondaryItem());

    // Allowed in the secondary hand only, it goes there.
    equip->SetLocation(EquipLocation_SecondaryItem, true);
    EXPECT_FALSE(lamp->QuickUse(&holder));
    EXPECT_EQ(lamp, inventory.GetSecondaryItem());
    EXPECT_EQ(1, lamp->GetCount());
}
