// Worn items: the EquipInfo table an item's configuration file gives (locations, segments,
// folders), the clothing item built from its catalogue entry and configuration file, and
// what is reported when either misses a table.

#include "GameFilesFixture.h"

#include "Core/IO/GameFileSystem.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/ClothingItem.h"
#include "Game/Items/CreateInfos/ClothingItemCreateInfo.h"
#include "Game/Items/EquipColours.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/ItemFactory.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
const char* ItemSetup = "inventorySetupInfo = { pickupIconFile = 'Icon.tga', pickupType = 'TwoColorPickupType', "
                    "iconPrimaryColor = 'White', iconSecondaryColor = 'White', weight = 1, "
                    "itemDisplayName = 'Boots', pickupSound = '', pickupScript = '' }";

class ClothingItemTest : public GameFilesTest
{
protected:
    // An EquipInfo read from the table "equipInfo" of the chunk.
    static EquipInfo Load(const std::string& chunk)
    {
        EquipInfo info;
        ScriptSpace space;
        EXPECT_EQ(0, space.RunString(chunk.c_str())) << chunk;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        ScriptTableAccessor table;
        EXPECT_TRUE(globals.GetTable("equipInfo", table));
        info.Load(table);
        return info;
    }
};
} // namespace

TEST_F(ClothingItemTest, LocationsSegmentsAndFoldersComeFromTheTable)
{
    // Without a table only the primary hand; a table without locations allows none.
    EquipInfo held;
    for (int32_t location = 0; location < EquipInfo::NumLocations; ++location)
        EXPECT_EQ(location == 6, held.UsesLocation(location)) << location;
    EquipInfo bare = Load("equipInfo = {}");
    for (int32_t location = 0; location < EquipInfo::NumLocations; ++location)
        EXPECT_FALSE(bare.UsesLocation(location)) << location;
    EXPECT_TRUE(ErrorLogMessages().empty());

    EquipInfo boots = Load("equipInfo = { locations = {'Feet', 'Pants', 'Tail', 'NumLocations'},\n"
                           "  segments = { {name = 'L_lower_boot', loadTextures = true, loadAnimations = false,\n"
                           "                textures = 'Boots'},\n"
                           "               'not a segment',\n"
                           "               {name = 'Hip', loadTextures = false, loadAnimations = true,\n"
                           "                animations = 'Sway'} },\n"
                           "  textureBaseDir = 'Tex', animationBaseDir = 'Anim' }");
    EXPECT_TRUE(boots.UsesLocation(EquipLocation_Feet));
    EXPECT_TRUE(boots.UsesLocation(EquipLocation_Pants));
    EXPECT_FALSE(boots.UsesLocation(EquipLocation_PrimaryItem));
    EXPECT_TRUE(ErrorLogHas("EquipLocation type not found for: Tail"));
    ASSERT_EQ(2, boots.GetSegmentCount());
    EXPECT_EQ(L"L_lower_boot", boots.GetSegmentName(0));
    EXPECT_EQ(L"Boots", boots.GetSegmentTexture(0));
    EXPECT_TRUE(boots.SegmentLoadsTextures(0));
    EXPECT_FALSE(boots.SegmentLoadsAnimations(0));
    EXPECT_EQ(L"Sway", boots.GetSegmentAnimation(1));
    EXPECT_TRUE(boots.SegmentLoadsAnimations(1));
    EXPECT_EQ(L"Tex", boots.GetTextureBaseDir());
    EXPECT_EQ(L"Anim", boots.GetAnimationBaseDir());
    EXPECT_EQ(1u, ErrorLogMessages().size()) << "a segment needs only the folder it loads from";

    // A location past the last one is reported.
    ClearErrorLog();
    EXPECT_FALSE(boots.UsesLocation(EquipInfo::NumLocations));
    EXPECT_TRUE(ErrorLogHas("Unknown equipment location 18"));
    // A copy has the same segments and locations.
    EquipInfo copy(boots);
    EXPECT_EQ(L"Sway", copy.GetSegmentAnimation(1));
    EXPECT_TRUE(copy.UsesLocation(EquipLocation_Feet));
}

TEST_F(ClothingItemTest, TheCatalogueBuildsClothingFromItsConfigurationFileAndColours)
{
    WriteRootFile("Data/Objects/Items/Boots.lua",
                  "itemType = 'Clothing'\n"
                  "equipInfo = { locations = {'Feet'}, segments = { {name = 'L_lower_boot', loadTextures = true,\n"
                  "  loadAnimations = false, textures = 'Boots'} }, textureBaseDir = 'Tex' }\n");
    WriteRootFile("Data/Objects/Items/Plain.lua", "itemType = 'Clothing'\n");
    WriteRootFile("Data/Objects/Items.lua",
                  std::string("ItemList = {\n"
                              "  { objectType = 'ClothingItem', name = 'Boots', ") +
                      ItemSetup +
                      ", configFile = '../Data/Objects/Items/Boots.lua',\n"
                      "    equipSetupInfo = { primaryColorName = 'Custom', primaryColor = {0.5, 0.25, 0, 1},\n"
                      "                       secondaryColorName = 'Custom' } },\n"
                      "  { objectType = 'ClothingItem', name = 'Plain', " +
                      ItemSetup + ", configFile = '../Data/Objects/Items/Plain.lua' },\n}\n");
    ItemFactory items(L"../Data/Objects/Items.lua");
    EXPECT_TRUE(ErrorLogHas("Could not get equipSetupInfo for: Plain"));

    std::unique_ptr<InventoryItem> item(items.CreateItem(L"Boots", 3));
    ClothingItem* boots = dynamic_cast<ClothingItem*>(item.get());
    ASSERT_NE(nullptr, boots);
    EXPECT_EQ(3, boots->GetCount());
    ASSERT_NE(nullptr, boots->GetEquipInfo());
    EXPECT_TRUE(boots->GetEquipInfo()->UsesLocation(EquipLocation_Feet));
    EXPECT_EQ(L"Boots", boots->GetEquipInfo()->GetSegmentTexture(0));
    // The catalogue's colours: its own primary, and the custom colour where none is given.
    EXPECT_EQ(0.25f, boots->GetEquipInfo()->GetPrimaryColour().y);
    EXPECT_EQ(0.0f, boots->GetEquipInfo()->GetSecondaryColour().w);

    // A configuration file without "equipInfo" gives an item without one.
    std::unique_ptr<InventoryItem> plain(items.CreateItem(L"Plain", 1));
    ASSERT_NE(nullptr, dynamic_cast<ClothingItem*>(plain.get()));
    EXPECT_EQ(nullptr, static_cast<ClothingItem*>(plain.get())->GetEquipInfo());
    EXPECT_TRUE(ErrorLogHas("Could not find equipInfo table for clothing item: Plain"));
}
