// The setup record of a catalogue entry: every key in its reading order with its reports,
// the filter tab, the icon colours of an item without a wearer, and the defaults of an item
// built without a definition.

#include "TestSupport.h"

#include "Game/GameObject/Pickups/PickupType.h"
#include "Game/Items/EquipColours.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/Store/StoreItemType.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// Runs small Lua chunks through the reader of InventorySetupInfo and checks both the fields and
// the error log. A test passes Read a chunk that leaves a global table "setup"; most build it with
// Complete, so that only the keys under test can cause a report. Read hands the table to the
// constructor and returns the finished record, while the reports collect in the log shared by the
// whole test. The log is emptied once, in SetUp, so a test with several reads sees the reports of
// all of them together.
class InventorySetupInfoTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first and the log is cleared last, so that messages logged while
        // the singletons are built are not counted by the exact log comparisons in the tests.
        SingletonTest::SetUp();
        GlobalScriptConfig::Create();
        ClearErrorLog();
    }
    void TearDown() override
    {
        // The reverse of SetUp: the script configuration goes while the singletons of the base
        // class still exist.
        GlobalScriptConfig::Destroy();
        SingletonTest::TearDown();
    }

    // The record read from the table "setup" of a chunk.
    static InventorySetupInfo Read(const std::string& chunk)
    {
        // The script space lives only as long as this call, so the returned record has to hold its
        // own values and may not refer back to the table.
        ScriptSpace space;
        // A failed EXPECT lets the function go on; an ASSERT could not be used here, because it
        // needs a function that returns void.
        EXPECT_EQ(0, space.RunString(chunk.c_str())) << chunk;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor table;
        EXPECT_TRUE(globals.GetTable("setup", table)) << chunk;
        return InventorySetupInfo(table, L"Thing");
    }

    // Every required key with a plain value, then the given keys.
    static std::string Complete(const std::string& keys)
    {
        // The given keys stand at the end because a test may repeat one of the plain ones: with
        // iconPrimaryColor written twice, the later value is the one the tests expect to be read.
        return "setup = { inventoryIconFile = 'Inv.tga', pickupIconFile = 'Pick.tga', pickupType = "
               "'TwoColorPickupType', maxStackAmount = 20, iconPrimaryColor = 'White', iconSecondaryColor = "
               "'White', buyPrice = 4, sellPrice = 2, weight = 1, ingredientName = '', storeItemType = "
               "'NotForSale', itemDisplayName = 'Thing', itemDescription = '', pickupSound = '', pickupScript = "
               "'', zoomLevel = 0.1, " +
               keys + " }";
    }
};
} // namespace

TEST_F(InventorySetupInfoTest, AnEmptyTableKeepsEveryDefaultAndReportsEachRequiredKeyInReadingOrder)
{
    const InventorySetupInfo setup = Read("setup = {}");
    // The name comes from the constructor's second argument, so even an empty table gives a named
    // record.
    EXPECT_EQ(L"Thing", setup.name);
    EXPECT_EQ(L"", setup.inventoryIconFile);
    EXPECT_EQ(L"", setup.pickupIconFile);
    EXPECT_EQ(TwoColorPickupType, setup.pickupType);
    EXPECT_EQ(999, setup.maxStackAmount);
    // A table without colours gives the invalid colour, unlike a record built without a table,
    // which is white.
    EXPECT_EQ(EquipColourInvalid, setup.iconPrimaryColor);
    EXPECT_EQ(EquipColourInvalid, setup.iconSecondaryColor);
    EXPECT_EQ(0, setup.buyPrice);
    EXPECT_EQ(0, setup.sellPrice);
    EXPECT_EQ(0.0f, setup.weight);
    EXPECT_EQ(L"", setup.ingredientName);
    EXPECT_EQ(static_cast<int32_t>(StoreItemType::NotForSale), setup.storeItemType);
    EXPECT_EQ(5, setup.inventoryFilter);
    EXPECT_EQ(L"", setup.itemDisplayName);
    EXPECT_EQ(L"", setup.itemDescription);
    EXPECT_EQ(AudioGUID(), setup.pickupSound);
    EXPECT_EQ("", setup.pickupScript);
    EXPECT_EQ(L"Start", setup.storeTimelineStart);
    EXPECT_EQ(L"End", setup.storeTimelineEnd);
    EXPECT_EQ(L"Start", setup.lootTimelineStart);
    EXPECT_EQ(L"End", setup.lootTimelineEnd);
    EXPECT_FLOAT_EQ(0.065f, setup.zoomLevel);

    // The reader's report for each required key; the empty pickup type and colour names
    // are reported by their lookups. The optional keys stay silent.
    const std::vector<std::string> expected = {
        "Error getting string", // inventoryIconFile
        "Error getting string", // pickupIconFile
        "Error getting string", // pickupType
        "Type not found for: ",
        "Error getting int", // maxStackAmount
        "Error getting string", // iconPrimaryColor
        "Equip Colour type not found for: ",
        "Error getting string", // iconSecondaryColor
        "Equip Colour type not found for: ",
        "Error getting int",    // buyPrice
        "Error getting int",    // sellPrice
        "Error getting float",  // weight
        "Error getting string", // ingredientName
        "Error getting string", // storeItemType
        "Error getting string", // itemDisplayName
        "Error getting string", // itemDescription
        "Error getting string", // pickupSound
        "Error getting string", // pickupScript
        "Error getting float",  // zoomLevel
    };
    // Comparing the whole list checks order and number at once: 16 required keys give one report
    // each, and the three failed lookups of the pickup type and the two colours add one more, 19
    // in all.
    EXPECT_EQ(expected, ErrorLogMessages());
}

TEST_F(InventorySetupInfoTest, EveryKeyIsReadIntoItsField)
{
    const InventorySetupInfo setup = Read(
        "setup = { inventoryIconFile = 'Inv.tga', pickupIconFile = 'Pick.tga', pickupType = 'GibPickupType', "
        "maxStackAmount = 20, iconPrimaryColor = 'Bronze', iconSecondaryColor = 'IconYellow2', buyPrice = 40, "
        "sellPrice = 25, weight = 2.5, ingredientName = 'Metal', storeItemType = 'QualityWeapon', "
        "InventoryFilter = 3, itemDisplayName = 'Sword', itemDescription = 'Sharp', pickupSound = '', "
        "pickupScript = 'Found.lua', storeTimelineStart = 'ChapterTwo', storeTimelineEnd = 'ChapterFour', "
        "lootTimelineStart = 'ChapterOne', lootTimelineEnd = 'ChapterThree', zoomLevel = 0.125 }");
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    EXPECT_EQ(L"Inv.tga", setup.inventoryIconFile);
    EXPECT_EQ(L"Pick.tga", setup.pickupIconFile);
    EXPECT_EQ(GibPickupType, setup.pickupType);
    EXPECT_EQ(20, setup.maxStackAmount);
    // Bronze is colour 0, so 0 is a real colour and must not be taken for "no colour"; that is
    // what EquipColourInvalid stands for.
    EXPECT_EQ(0, setup.iconPrimaryColor);
    EXPECT_EQ(104, setup.iconSecondaryColor);
    EXPECT_EQ(40, setup.buyPrice);
    EXPECT_EQ(25, setup.sellPrice);
    EXPECT_FLOAT_EQ(2.5f, setup.weight);
    EXPECT_EQ(L"Metal", setup.ingredientName);
    EXPECT_EQ(18, setup.storeItemType);
    EXPECT_EQ(3, setup.inventoryFilter);
    EXPECT_EQ(L"Sword", setup.itemDisplayName);
    EXPECT_EQ(L"Sharp", setup.itemDescription);
    EXPECT_EQ("Found.lua", setup.pickupScript);
    EXPECT_EQ(L"ChapterTwo", setup.storeTimelineStart);
    EXPECT_EQ(L"ChapterFour", setup.storeTimelineEnd);
    EXPECT_EQ(L"ChapterOne", setup.lootTimelineStart);
    EXPECT_EQ(L"ChapterThree", setup.lootTimelineEnd);
    EXPECT_FLOAT_EQ(0.125f, setup.zoomLevel);

    // The record is copied whole.
    InventorySetupInfo copy;
    // Assignment is tried on a record that already holds its defaults, and the copy constructor
    // two lines below on a temporary.
    copy = setup;
    EXPECT_EQ(L"ChapterThree", copy.lootTimelineEnd);
    EXPECT_EQ(L"Metal", InventorySetupInfo(setup).ingredientName);
}

TEST_F(InventorySetupInfoTest, OnlyAFilterOfOneOrMoreReplacesTheDefaultTab)
{
    // The limit lies between 0 and 1: 1 is taken over, while 0 and anything negative leave tab 5.
    // The fraction 1.5 arrives as 2, so it is not cut down to 1, and a text that is no number also
    // leaves the default.
    const struct
    {
        const char* value;
        int32_t expected;
    } cases[] = {{"1", 1}, {"2", 2}, {"5", 5}, {"0", 5}, {"-1", 5}, {"-7", 5}, {"1.5", 2}, {"'two'", 5}};
    for (const auto& c : cases)
    {
        EXPECT_EQ(c.expected, Read(Complete(std::string("InventoryFilter = ") + c.value)).inventoryFilter) << c.value;
    }
    // The key is optional: no reports, whatever its value.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(InventorySetupInfoTest, AnIconHasNoWearerSoSkinAndHairBecomeWhite)
{
    // Only Skin and Hair are replaced. Custom passes through, Bronze keeps its index 0, and
    // Invalid is a known name that gives the invalid colour without a report. Names are matched by
    // exact case, so "skin" is unknown and does not become white.
    const struct
    {
        const char* primary;
        const char* secondary;
        int32_t expectedPrimary;
        int32_t expectedSecondary;
    } cases[] = {
        {"Skin", "Hair", EquipColourWhite, EquipColourWhite},
        {"Hair", "Bronze", EquipColourWhite, 0},
        {"Custom", "Skin", EquipColourCustom, EquipColourWhite},
        {"Invalid", "skin", EquipColourInvalid, EquipColourInvalid},
    };
    for (const auto& c : cases)
    {
        const InventorySetupInfo setup = Read(Complete(std::string("iconPrimaryColor = '") + c.primary +
                                                       "', iconSecondaryColor = '" + c.secondary + "'"));
        EXPECT_EQ(c.expectedPrimary, setup.iconPrimaryColor) << c.primary;
        EXPECT_EQ(c.expectedSecondary, setup.iconSecondaryColor) << c.secondary;
    }
    // One report for all four cases together: the log is not cleared between them, so this also
    // shows that the other seven names were found.
    EXPECT_EQ(std::vector<std::string>{"Equip Colour type not found for: skin"}, ErrorLogMessages());
}

TEST_F(InventorySetupInfoTest, AnUnknownStoreItemTypeIsReportedAndNotForSale)
{
    // Complete already holds a valid storeItemType; the repeated key overrides it with a name the
    // lookup does not know.
    const InventorySetupInfo setup = Read(Complete("storeItemType = 'Material'"));
    EXPECT_EQ(static_cast<int32_t>(StoreItemType::NotForSale), setup.storeItemType);
    // The report of this lookup puts the name in quotes, while the one for the pickup type does
    // not. An absent store type gives no such report at all.
    EXPECT_EQ(std::vector<std::string>{"Type not found for: 'Material'"}, ErrorLogMessages());
}

TEST_F(InventorySetupInfoTest, AnItemWithoutADefinitionShowsTheTestBoxInWhite)
{
    // The default constructor reads no table, so the icons and colours checked here come from the
    // record itself and differ from those of an empty table.
    const InventorySetupInfo setup;
    EXPECT_EQ(L"../Data/Textures/TestBox.tga", setup.inventoryIconFile);
    EXPECT_EQ(L"../Data/Textures/TestBox.tga", setup.pickupIconFile);
    EXPECT_EQ(EquipColourWhite, setup.iconPrimaryColor);
    EXPECT_EQ(EquipColourWhite, setup.iconSecondaryColor);
    EXPECT_EQ(0, setup.storeItemType);
    EXPECT_EQ(999, setup.maxStackAmount);
    EXPECT_EQ(5, setup.inventoryFilter);
    EXPECT_FLOAT_EQ(0.065f, setup.zoomLevel);
    EXPECT_EQ(L"Start", setup.storeTimelineStart);
    EXPECT_EQ(L"End", setup.lootTimelineEnd);
}
