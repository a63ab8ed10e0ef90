// Worn items: the clothing item built from its catalogue entry and configuration file, and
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
};
} // namespace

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
