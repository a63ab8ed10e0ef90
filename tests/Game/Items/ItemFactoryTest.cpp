// The item catalogue: what each of its item type names builds, the reports of broken
// entries, duplicates and item collections, prototypes and setup records by name, items of
// a configuration file built once and copied, and clones through the played world's
// catalogue.

#include "GameObjectTestSupport.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Components/EngineShipComponent.h"
#include "Game/GameObject/Ship/Components/PropulsionShipComponent.h"
#include "Game/Items/Building/DismantleItem.h"
#include "Game/Items/Building/PlaceArtilleryShipItem.h"
#include "Game/Items/Building/PlacePickingBlockItem.h"
#include "Game/Items/Building/PlaceSetupInfoItem.h"
#include "Game/Items/Building/PlaceShipScaffoldingItem.h"
#include "Game/Items/Building/PlaceSingleObjectItem.h"
#include "Game/Items/Building/RepairItem.h"
#include "Game/Items/ClothingItem.h"
#include "Game/Items/Consumables/ConsumableItem.h"
#include "Game/Items/Consumables/RecipeItem.h"
#include "Game/Items/CreateInfos/ClothingItemCreateInfo.h"
#include "Game/Items/CreateInfos/EngineObjectItemCreateInfo.h"
#include "Game/Items/CreateInfos/GrinderObjectItemCreateInfo.h"
#include "Game/Items/CreateInfos/PropulsionObjectItemCreateInfo.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/GrapplingHook/GrapplingHookItem.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/Radio/RadioItem.h"
#include "Game/Items/Weapons/GrenadeWeaponItem.h"
#include "Game/Items/Weapons/JackHammerItem.h"
#include "Game/Items/Weapons/MeleeWeaponItem.h"
#include "Game/Items/Weapons/RangedWeaponItem.h"
#include "Game/World/ActiveWorld.h"
#include "Lua/ScriptSpace.h"

#include <cstdlib>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <vector>

namespace
{
// Turns a collection into a std::vector that can be compared with a list written in the test. A
// null pointer comes out as an empty vector, so a collection that does not exist looks the same as
// one without members; a test that must tell them apart checks the pointer first.
std::vector<std::wstring> Names(const Vector<std::wstring>* names)
{
    return names ? std::vector<std::wstring>(names->begin(), names->end()) : std::vector<std::wstring>();
}

// Load and the tests with a world write this file, and the ItemFactory constructor takes no path,
// so the text has to be in place before a factory is made. The path is relative to the folder the
// fixture runs in.
const char* const Catalogue = "../Data/Objects/Crafting/CraftingItems.lua";

// The shared part of the entries, and the configuration files of a weapon and a shirt.
const char* const Prelude =
    "local S = { ingredientName = '', inventoryIconFile = 'Icon.tga', pickupIconFile = 'Icon.tga',\n"
    "            pickupType = 'TwoColorPickupType', iconPrimaryColor = 'White', iconSecondaryColor = 'White',\n"
    "            maxStackAmount = 99, buyPrice = 1, sellPrice = 1, weight = 1, storeItemType = 'NotForSale',\n"
    "            InventoryFilter = 5, itemDisplayName = 'Thing', itemDescription = '', pickupSound = '',\n"
    "            pickupScript = '', zoomLevel = 0.065 }\n"
    "local P = { mass = 1, buoyancy = 0, hitPoints = 10, maxLoad = 1, primaryColorName = 'White',\n"
    "            secondaryColorName = 'White', placeSound = '' }\n"
    "local W = '../Data/Objects/Items/Weapon.lua'\n";
// One file serves the ranged, melee, thrown, jackhammer and grappling hook entries, so it carries
// keys that only some of them have a use for, such as showHook or grenadeFile. Its itemType is
// what gives a built weapon ItemType_Weapon; the catalogue entry does not state that type.
const char* const WeaponFile = "itemType = 'Weapon'\n"
                               "equipInfo = { locations = {'PrimaryItem'} }\n"
                               "weaponSegment = 'RightHand'\n"
                               "primaryColourParameter = 'uPrimary'\n"
                               "secondaryColourParameter = 'uSecondary'\n"
                               "aimAlongWeaponSegment = true\n"
                               "recoilTime = 0.1\n"
                               "projectileSpawnOffset = { 1, 0, 0 }\n"
                               "muzzleFlashOffset = { 1, 0, 0 }\n"
                               "characterAnchorOffset = { 0.5, 0, 0 }\n"
                               "showHook = true\n"
                               "grenadeSpawnOffset = 3\n"
                               "grenadeFile = '../Data/Objects/Projectiles/Grenades/FragGrenade.lua'\n";
// The expected values of the shirt tests come from here: the location 'Shirt', the texture 'Shirt'
// of segment 0 and the base folder 'Tex'. The file holds no colours, so a colour found in the
// finished EquipInfo must have come from the catalogue entry.
const char* const ShirtFile = "itemType = 'Clothing'\n"
                              "equipInfo = { locations = {'Shirt'},\n"
                              "  segments = { {name = 'Torso', loadTextures = true, loadAnimations = false,\n"
                              "                textures = 'Shirt'} },\n"
                              "  textureBaseDir = 'Tex' }\n";

// One entry of every item type name, in the order the catalogue registers them, with
// every table its kind reads.
const char* const EveryKind =
    "{ objectType = 'CraftItem', name = 'Ore', inventorySetupInfo = S },\n"
    "{ objectType = 'PlaceBlockItem', name = 'Plank', inventorySetupInfo = S, isBackground = false,\n"
    "  numVariations = 3, blockType = 'WoodType', placeSound = 'AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_WOOD_PICKUP' },\n"
    "{ objectType = 'RangedWeapon', name = 'Pistol', inventorySetupInfo = S, configFile = W,\n"
    "  rangedWeaponSetupInfo = { accuracyRads = 0.25, timeBetweenShots = 0.5, timeBetweenBursts = 0.1,\n"
    "    shotsPerBurst = 3, projectileSpeed = 80, projectileSpeedVariance = 4, recoilPerShotDegs = 90,\n"
    "    kickBackPerShot = 2, rangeOfMovementDegs = 90, primaryColorName = 'Iron', secondaryColorName = 'White',\n"
    "    useOnlyOneAmmoPerBurst = true, ammoItem = 'Bullets', projectileFile = '../Data/Objects/Projectiles/Bullet.lua',\n"
    "    muzzleFlash = 'Flash.lua', characterTraits = {} } },\n"
    "{ objectType = 'GrapplingHook', name = 'Hook', inventorySetupInfo = S, configFile = W,\n"
    "  grapplingHookSetupInfo = { latchRange = 30, throwRange = 40, primaryColorName = 'White',\n"
    "    secondaryColorName = 'White' } },\n"
    "{ objectType = 'MeleeWeapon', name = 'Club', inventorySetupInfo = S, configFile = W,\n"
    "  meleeWeaponSetupInfo = { timeBetweenAttacks = 0.5, attackRange = 6, primaryColorName = 'Wood',\n"
    "    secondaryColorName = 'Iron', characterTraits = {} } },\n"
    "{ objectType = 'ThrowableWeapon', name = 'Grenade', inventorySetupInfo = S, configFile = W,\n"
    "  throwableItemSetupInfo = { timeBetweenThrows = 2, projectilesPerThrow = 2, spreadAngle = 180,\n"
    "    maxThrowSpeed = 30, rotationsPerSecond = 1, alwaysThrowAtMaxSpeed = true,\n"
    "    grenadeSetupInfo = { splashRadius = 5, timeToExplode = 2, explodeOnImpact = false,\n"
    "      stickOnImpact = false, damageOnImpact = false, alignWithMovement = false,\n"
    "      primaryColorName = 'White', secondaryColorName = 'White', explosionFile = 'Boom.lua' } } },\n"
    "{ objectType = 'JackHammer', name = 'Drill', inventorySetupInfo = S, configFile = W,\n"
    "  meleeWeaponSetupInfo = { timeBetweenAttacks = 0.1, attackRange = 12, recoilPerShotDegs = 0,\n"
    "    primaryColorName = 'Steel', secondaryColorName = 'Cyan', characterTraits = {} } },\n"
    "{ objectType = 'ClothingItem', name = 'Shirt', inventorySetupInfo = S,\n"
    "  configFile = '../Data/Objects/Items/Shirt.lua',\n"
    "  equipSetupInfo = { primaryColorName = 'Custom', primaryColor = {0.5, 0.25, 0, 1},\n"
    "                     secondaryColorName = 'Custom', characterTraits = {}, airSupplyDecreaseRate = 1 } },\n"
    "{ objectType = 'PlaceObjectItem', name = 'Lamp', inventorySetupInfo = S,\n"
    "  configFile = '../Data/Objects/Lamp.lua', placeableSetupInfo = P },\n"
    "{ objectType = 'PlacePropulsionObjectItem', name = 'Propeller', inventorySetupInfo = S,\n"
    "  configFile = '../Data/Objects/Propeller.lua', placeableSetupInfo = P,\n"
    "  propulsionSetupInfo = { maxForce = 7, responsiveness = 0.5 } },\n"
    "{ objectType = 'PlaceGrinderObjectItem', name = 'Grinder', inventorySetupInfo = S,\n"
    "  configFile = '../Data/Objects/Grinder.lua', placeableSetupInfo = P,\n"
    "  grinderSetupInfo = { damagePerSec = 9, forceAmount = 3 } },\n"
    "{ objectType = 'PlaceEngineObjectItem', name = 'Engine', inventorySetupInfo = S,\n"
    "  configFile = '../Data/Objects/Engine.lua', placeableSetupInfo = P,\n"
    "  engineSetupInfo = { availableEnergy = 250 } },\n"
    "{ objectType = 'PlaceShipScaffoldingItem', name = 'Scaffolding', inventorySetupInfo = S,\n"
    "  placeableSetupInfo = P },\n"
    "{ objectType = 'PlaceArtilleryShipItem', name = 'Cannon', inventorySetupInfo = S,\n"
    "  frontConfigFile = '../Data/Objects/CannonFront.lua', backConfigFile = '../Data/Objects/CannonBack.lua',\n"
    "  placeableSetupInfo = P, placeableWeaponSetupInfo = {} },\n"
    "{ objectType = 'ConsumableItem', name = 'Apple', inventorySetupInfo = S,\n"
    "  consumableItemSetupInfo = { healthRestoreAmount = 20, airRestoreAmount = 5, isFood = true,\n"
    "    permanentHealthIncrease = 1, permanentStrengthIncrease = 2, permanentAgilityIncrease = 3,\n"
    "    permanentIntelligenceIncrease = 4, achievementType = 'NONMEAT', clearCharacterEffects = true } },\n"
    "{ objectType = 'RecipeItem', name = 'Cookbook', inventorySetupInfo = S,\n"
    "  recipeItemSetupInfo = { recipeName = 'Cooking' } },\n"
    "{ objectType = 'BuildingTool', name = 'Repairer', inventorySetupInfo = S,\n"
    "  buildingToolSetupInfo = { healthPerSec = 50, repairWidth = 5 } },\n"
    "{ objectType = 'Radio', name = 'Radio', inventorySetupInfo = S },\n"
    "{ objectType = 'DismantleItem', name = 'Dismantler', inventorySetupInfo = S,\n"
    "  buildingToolSetupInfo = { healthPerSec = 50, repairWidth = 2 } },\n";

// Fixture that puts the configuration files on disk first and then lets a test load a catalogue
// text of its own. Tests without a world use Load and own the factory they get. Those with a world
// write the catalogue themselves before MakeWorld and ask the world for its factory.
class ItemFactoryTest : public GameWorldTest
{
protected:
    // Prepares what loading a catalogue depends on. The configuration files must exist before
    // Load, because the items are configured while the factory is being built and are only copied
    // afterwards.
    void SetUp() override
    {
        GameWorldTest::SetUp();
        // A failed ASSERT in the base SetUp only leaves that function, not this one, so without
        // this check the set-up would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        // The Plank entry gives its sound by the name of an audio event, and the result is
        // compared with the GUID constant of that name. The GUIDs are therefore parsed before a
        // catalogue can be read.
        ParseAudioGUIDs();
        WriteData("../Data/Objects/Items/Weapon.lua", WeaponFile);
        WriteData("../Data/Objects/Projectiles/Bullet.lua", "objectType = 'Projectile'\nname = 'Bullet'\ngravity = 0\n");
        WriteData("../Data/Objects/Items/Shirt.lua", ShirtFile);
    }

    // Takes the world out of ActiveWorld before the base class tears the fixture down, so that no
    // main world is left for the next test. It also runs when the world was never made the main
    // one, as in the artillery test, or was cleared already, as in the clone test. Most tests here
    // make no world, hence the check.
    void TearDown() override
    {
        if (world)
            ActiveWorld::ClearMain(world);
        GameWorldTest::TearDown();
    }

    // Writes the game's catalogue with the entries and loads it.
    std::unique_ptr<ItemFactory> Load(const std::string& entries)
    {
        // The prelude comes first because its Lua locals S, P and W must be declared before the
        // entries that use them. Entries are separated by commas, and Lua accepts a comma after
        // the last one, so EveryKind can be passed as it stands. A second call in the same test
        // overwrites the file.
        WriteData(Catalogue, std::string(Prelude) + "ItemList = {\n" + entries + "\n}\n");
        return std::unique_ptr<ItemFactory>(ENGINE_NEW ItemFactory());
    }

    // The messages of the catalogue's own reports (what the readers of the item data and
    // its configuration files may add is not looked at here).
    std::vector<std::string> CatalogueReports() const
    {
        // Keeps the messages in the order they were logged, so comparing the result with a list
        // checks order and number as well as text. Calling rfind with position 0 can match only at
        // the start of the message: "Blueprint for type: Sword not found" is kept, while
        // "Background Block type not found for: NoSuchBlock" is not.
        std::vector<std::string> found;
        for (const std::string& message : ErrorLogMessages())
            if (message.rfind("Could not", 0) == 0 || message.rfind("Blueprint", 0) == 0 ||
                message.rfind("Duplicate", 0) == 0 || message.rfind("Create info", 0) == 0 ||
                message.rfind("Error getting", 0) == 0)
                found.push_back(message);
        return found;
    }
};
} // namespace

// Loads the whole set of entries once and then, for each name, checks both a newly created item
// and the factory's prototype against a table of expected class, type and filter.
TEST_F(ItemFactoryTest, EveryItemTypeNameBuildsItsClassWithItsTypeAndFilter)
{
    std::unique_ptr<ItemFactory> factory = Load(EveryKind);
    EXPECT_TRUE(CatalogueReports().empty()) << ReadErrorLog();
    // An entry that was dropped, or two that shared a name, would lower this number. A new item
    // type name needs an entry in EveryKind, a row in the table below and a higher count here.
    EXPECT_EQ(19u, factory->GetCreateInfos().size());

    struct Case
    {
        const wchar_t* item;
        // A type_index can be stored and compared, and it stands for one exact class. A
        // dynamic_cast would also accept a derived class, which would hide an entry building a
        // more special item than expected.
        std::type_index itemClass;
        ItemType type;
        // -1: the catalogue's.
        int32_t filter;
        // Expected answer of IsRepairItem, true for the Repairer alone. The Dismantler reads the
        // same kind of setup table but must not count as a repair item.
        bool repairs;
    };
    // The rows follow the order of EveryKind. Two things are easy to miss: the Grinder builds the
    // same class as the Lamp, while the Propeller and the Engine each get their own instance of
    // the PlaceSetupInfoItem template; and the Cookbook is a consumable that keeps the catalogue's
    // filter, unlike the Apple.
    const Case cases[] = {
        {L"Ore", typeid(InventoryItem), ItemType_Ingredient, -1, false},
        {L"Plank", typeid(PlacePickingBlockItem), ItemType_Usable, 4, false},
        {L"Pistol", typeid(RangedWeaponItem), ItemType_Weapon, 2, false},
        {L"Hook", typeid(GrapplingHookItem), ItemType_Weapon, 2, false},
        {L"Club", typeid(MeleeWeaponItem), ItemType_Weapon, 2, false},
        {L"Grenade", typeid(GrenadeWeaponItem), ItemType_Weapon, 2, false},
        {L"Drill", typeid(JackHammerItem), ItemType_Weapon, 2, false},
        {L"Shirt", typeid(ClothingItem), ItemType_Clothing, 1, false},
        {L"Lamp", typeid(PlaceSingleObjectItem), ItemType_Usable, 4, false},
        {L"Propeller", typeid(PlaceSetupInfoItem<PropulsionSetupInfo, PropulsionShipComponent>), ItemType_Usable, 4, false},
        {L"Grinder", typeid(PlaceSingleObjectItem), ItemType_Usable, 4, false},
        {L"Engine", typeid(PlaceSetupInfoItem<EngineSetupInfo, EngineShipComponent>), ItemType_Usable, 4, false},
        {L"Scaffolding", typeid(PlaceShipScaffoldingItem), ItemType_Usable, 4, false},
        {L"Cannon", typeid(PlaceArtilleryShipItem), ItemType_Usable, 4, false},
        {L"Apple", typeid(ConsumableItem), ItemType_Consumable, 3, false},
        {L"Cookbook", typeid(RecipeItem), ItemType_Consumable, -1, false},
        {L"Repairer", typeid(RepairItem), ItemType_Usable, 4, true},
        {L"Radio", typeid(RadioItem), ItemType_Radio, -1, false},
        {L"Dismantler", typeid(DismantleItem), ItemType_Usable, 4, false},
    };
    for (const Case& c : cases)
    {
        // Copies the wide name character by character into a narrow string, which is enough
        // because the names in the table are plain ASCII.
        SCOPED_TRACE(std::string(c.item, c.item + wcslen(c.item)));
        // The caller owns what CreateItem returns, so it goes into a unique_ptr. The prototype
        // fetched further down stays with the factory and must not be deleted. The count of 2
        // differs from the prototype's 1, so the two cannot be mixed up.
        std::unique_ptr<InventoryItem> item(factory->CreateItem(c.item, 2));
        ASSERT_NE(nullptr, item);
        // Applied to a reference to a polymorphic object, typeid gives the class of the object
        // itself and not InventoryItem.
        const InventoryItem& made = *item;
        EXPECT_EQ(c.itemClass, std::type_index(typeid(made)));
        EXPECT_EQ(c.type, item->GetItemType());
        EXPECT_EQ(2, item->GetCount());
        // The kinds that fix the filter do so whatever the catalogue says (5 here).
        const int32_t filter = c.filter == -1 ? factory->GetInventorySetupInfo(c.item)->inventoryFilter : c.filter;
        // With S asking for filter 5, the Ore row holds -1 and expects the 5 back, while the Plank
        // row expects 4 although its entry says 5 too.
        EXPECT_EQ(filter, item->GetSetupInfo().inventoryFilter);
        EXPECT_EQ(c.repairs, item->IsRepairItem());
        EXPECT_FALSE(item->IsDismantling()) << "nothing is being taken apart";
        // The prototype is of the same class, with one unit.
        InventoryItem* prototype = factory->GetItemPrototype(c.item);
        ASSERT_NE(nullptr, prototype);
        EXPECT_EQ(c.itemClass, std::type_index(typeid(*prototype)));
        EXPECT_EQ(1, prototype->GetCount());
        // The created item must be an object of its own; were it the prototype itself, changing
        // its count would change what later items are copied from.
        EXPECT_NE(item.get(), prototype);
    }
}

// Follows single values from the Lua entries to the finished objects. The values are mostly chosen
// to differ from the defaults and between similar kinds, so that a record which was not read, or
// was read from the wrong table, shows up.
TEST_F(ItemFactoryTest, EachKindTakesTheRecordOfItsEntry)
{
    std::unique_ptr<ItemFactory> factory = Load(EveryKind);
    // Prototypes are enough here, since they carry the records of their entries, and they need no
    // clean-up because the factory owns them.
    auto prototype = [&](const wchar_t* name) { return factory->GetItemPrototype(name); };

    const PlacePickingBlockItem* plank = dynamic_cast<PlacePickingBlockItem*>(prototype(L"Plank"));
    ASSERT_NE(nullptr, plank);
    EXPECT_EQ(WoodType, plank->GetBlockType());
    EXPECT_FALSE(plank->IsBackground());
    EXPECT_EQ(3, plank->GetNumVariations());
    EXPECT_EQ(AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_WOOD_PICKUP, plank->GetPlaceSound());

    const RangedWeaponSetupInfo& gun = dynamic_cast<RangedWeaponItem*>(prototype(L"Pistol"))->GetWeaponSetup();
    // accuracyRads is already in radians and arrives unchanged, unlike the two angles below whose
    // keys end in Degs.
    EXPECT_FLOAT_EQ(0.25f, gun.accuracy);
    EXPECT_EQ(3, gun.shotsPerBurst);
    // The entry gives 90 degrees and the record holds radians: 90 * pi / 180 = 1.5707964. The
    // range of movement is converted in the same way.
    EXPECT_FLOAT_EQ(1.5707964f, gun.recoilPerShot);
    EXPECT_FLOAT_EQ(1.5707964f, gun.rangeOfMovement);
    EXPECT_TRUE(gun.useOnlyOneAmmoPerBurst);
    EXPECT_EQ(L"Bullets", gun.ammoItem);
    EXPECT_EQ("../Data/Objects/Projectiles/Bullet.lua", gun.projectileFile);
    EXPECT_EQ(L"Flash.lua", gun.muzzleFlash);
    // The entry has a latchRange of 30 and a throwRange of 40, so a result of 40 also shows that
    // the two were not swapped.
    EXPECT_FLOAT_EQ(40.0f, dynamic_cast<GrapplingHookItem*>(prototype(L"Hook"))->GetThrowRange());
    EXPECT_FLOAT_EQ(6.0f, dynamic_cast<MeleeWeaponItem*>(prototype(L"Club"))->GetWeaponSetup().attackRange);
    const GrenadeWeaponSetupInfo& grenade = dynamic_cast<GrenadeWeaponItem*>(prototype(L"Grenade"))->GetWeaponSetup();
    // spreadAngle is written in degrees although its key does not say so: 180 degrees become pi
    // radians.
    EXPECT_FLOAT_EQ(3.1415927f, grenade.spreadAngle);
    EXPECT_TRUE(grenade.alwaysThrowAtMaxSpeed);
    EXPECT_FLOAT_EQ(12.0f, dynamic_cast<JackHammerItem*>(prototype(L"Drill"))->GetWeaponSetup().attackRange);

    // The shirt's EquipInfo comes from its file, its colours from the catalogue.
    const EquipInfo* shirt = prototype(L"Shirt")->GetEquipInfo();
    ASSERT_NE(nullptr, shirt);
    EXPECT_TRUE(shirt->UsesLocation(EquipLocation_Shirt));
    EXPECT_EQ(L"Shirt", shirt->GetSegmentTexture(0));
    // The entry names its colour 'Custom' and supplies primaryColor = {0.5, 0.25, 0, 1}; y is the
    // second component. 0.25 has an exact binary form, so a plain comparison is enough.
    EXPECT_EQ(0.25f, shirt->GetPrimaryColour().y);

    EXPECT_EQ(L"../Data/Objects/Lamp.lua", dynamic_cast<PlaceSingleObjectItem*>(prototype(L"Lamp"))->GetObjectFile());
    const PlaceArtilleryShipItem* cannon = dynamic_cast<PlaceArtilleryShipItem*>(prototype(L"Cannon"));
    EXPECT_EQ(L"../Data/Objects/CannonFront.lua", cannon->GetFrontConfigFile());
    EXPECT_EQ(L"../Data/Objects/CannonBack.lua", cannon->GetBackConfigFile());
    // The ship components' values stay with their definitions.
    const auto& infos = factory->GetCreateInfos();
    EXPECT_FLOAT_EQ(0.5f, dynamic_cast<PropulsionObjectItemCreateInfo*>(infos.at(L"Propeller"))
                              ->GetComponentSetup()
                              .responsiveness);
    EXPECT_FLOAT_EQ(3.0f,
                    dynamic_cast<GrinderObjectItemCreateInfo*>(infos.at(L"Grinder"))->GetComponentSetup().forceAmount);
    EXPECT_FLOAT_EQ(
        250.0f, dynamic_cast<EngineObjectItemCreateInfo*>(infos.at(L"Engine"))->GetComponentSetup().availableEnergy);

    const ConsumableItemSetupInfo& apple = dynamic_cast<ConsumableItem*>(prototype(L"Apple"))->GetConsumableSetup();
    EXPECT_FLOAT_EQ(20.0f, apple.healthRestoreAmount);
    EXPECT_FLOAT_EQ(4.0f, apple.permanentIntelligenceIncrease);
    EXPECT_TRUE(apple.isFood);
    // The single key achievementType sets these flags: 'NONMEAT' gives isNonMeat and leaves isMeat
    // false. isFood has its own key in the entry.
    EXPECT_FALSE(apple.isMeat);
    EXPECT_TRUE(apple.isNonMeat);
    EXPECT_TRUE(apple.clearCharacterEffects);
    EXPECT_EQ(L"Cooking", dynamic_cast<RecipeItem*>(prototype(L"Cookbook"))->GetRecipeName());
    const RepairItem* repairer = dynamic_cast<RepairItem*>(prototype(L"Repairer"));
    EXPECT_FLOAT_EQ(50.0f, repairer->GetHealthPerSec());
    // The width of 5 differs from the default of 3 that a repairer without a table gets, so it
    // must have been read. The Dismantler takes its width of 2 from a table of the same name,
    // buildingToolSetupInfo.
    EXPECT_EQ(5, repairer->GetRepairWidth());
    EXPECT_EQ(2, dynamic_cast<DismantleItem*>(prototype(L"Dismantler"))->GetWidth());
}

// Loads one entry at a time without the table its kind needs and compares the complete list of
// reports. A kind that needs two tables must report both, so the first missing one may not end the
// reading.
TEST_F(ItemFactoryTest, MissingSetupTablesAreReportedAndTheItemKeepsTheDefaults)
{
    struct Case
    {
        // Holds only the inside of the Lua table; the loop adds the braces and the shared
        // inventorySetupInfo, so that no report about the latter gets into the list.
        const char* entry;
        std::vector<std::string> messages;
    };
    // For the kinds with two tables the messages are listed in the order they are logged,
    // placeableSetupInfo first, because the lists are compared element by element. CraftItem and
    // Radio have no row, as their entries need no table beyond inventorySetupInfo.
    const Case cases[] = {
        {"objectType = 'RangedWeapon', name = 'A', configFile = W", {"Could not get rangedWeaponSetupInfo for: A"}},
        {"objectType = 'GrapplingHook', name = 'A', configFile = W", {"Could not get grapplingHookSetupInfo for: A"}},
        {"objectType = 'MeleeWeapon', name = 'A', configFile = W", {"Could not get meleeWeaponSetupInfo for: A"}},
        {"objectType = 'ThrowableWeapon', name = 'A', configFile = W", {"Could not get throwableItemSetupInfo for: A"}},
        {"objectType = 'JackHammer', name = 'A', configFile = W", {"Could not get meleeWeaponSetupInfo for: A"}},
        {"objectType = 'ClothingItem', name = 'A', configFile = W", {"Could not get equipSetupInfo for: A"}},
        {"objectType = 'PlaceObjectItem', name = 'A', configFile = 'x.lua'",
         {"Could not get placeableSetupInfo for: A"}},
        {"objectType = 'PlacePropulsionObjectItem', name = 'A', configFile = 'x.lua'",
         {"Could not get placeableSetupInfo for: A", "Could not get propsulsionSetupInfo for: A"}},
        {"objectType = 'PlaceGrinderObjectItem', name = 'A', configFile = 'x.lua'",
         {"Could not get placeableSetupInfo for: A", "Could not get grinderSetupInfo for: A"}},
        {"objectType = 'PlaceEngineObjectItem', name = 'A', configFile = 'x.lua'",
         {"Could not get placeableSetupInfo for: A", "Could not get engineSetupInfo for: A"}},
        {"objectType = 'PlaceShipScaffoldingItem', name = 'A'", {"Could not get placeableSetupInfo for: A"}},
        {"objectType = 'PlaceArtilleryShipItem', name = 'A', frontConfigFile = 'f.lua', backConfigFile = 'b.lua'",
         {"Could not get placeableSetupInfo for: A", "Could not get placeableWeaponSetupInfo for: A"}},
        {"objectType = 'ConsumableItem', name = 'A'", {"Could not get consumableItemSetupInfo for: A"}},
        {"objectType = 'RecipeItem', name = 'A'", {"Could not get recipeItemSetupInfo for: A"}},
        {"objectType = 'BuildingTool', name = 'A'", {"Could not get buildingToolSetupInfo for: A"}},
        {"objectType = 'DismantleItem', name = 'A'", {"Could not get buildingToolSetupInfo for: A"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.entry);
        // The log keeps growing across loads, so without clearing it each pass would also see the
        // reports of the entries before it.
        ClearErrorLog();
        // The first row becomes { objectType = 'RangedWeapon', name = 'A', configFile = W,
        // inventorySetupInfo = S }.
        std::unique_ptr<ItemFactory> factory = Load(std::string("{ ") + c.entry + ", inventorySetupInfo = S }");
        EXPECT_EQ(c.messages, CatalogueReports()) << ReadErrorLog();
        // The item is built all the same, with the record's defaults.
        InventoryItem* item = factory->GetItemPrototype(L"A");
        ASSERT_NE(nullptr, item);
        // The casts pick out the kinds whose default is checked by value; for the others it is
        // enough that an item exists. The defaults, a range of 10 and a width of 3, differ from
        // the numbers in EveryKind.
        if (const MeleeWeaponItem* club = dynamic_cast<MeleeWeaponItem*>(item))
        {
            EXPECT_FLOAT_EQ(10.0f, club->GetWeaponSetup().attackRange);
        }
        if (const RepairItem* repairer = dynamic_cast<RepairItem*>(item))
        {
            EXPECT_EQ(3, repairer->GetRepairWidth());
        }
    }

    // A key the kind expects is reported by the reader, and the default stays.
    ClearErrorLog();
    std::unique_ptr<ItemFactory> factory =
        Load("{ objectType = 'PlaceBlockItem', name = 'B', inventorySetupInfo = S, isBackground = true,\n"
             "  blockType = 'NoSuchBlock' }");
    const PlacePickingBlockItem* block = dynamic_cast<PlacePickingBlockItem*>(factory->GetItemPrototype(L"B"));
    ASSERT_NE(nullptr, block);
    EXPECT_TRUE(block->IsBackground());
    // With isBackground true the name is looked up among the background blocks, so an unknown name
    // ends as the empty background type and the report speaks of a background block. The item
    // itself is still built.
    EXPECT_EQ(BackgroundEmptyType, block->GetBlockType());
    EXPECT_EQ(0, block->GetNumVariations());
    EXPECT_TRUE(IsNullGUID(block->GetPlaceSound()));
    EXPECT_EQ(1, ErrorLogCount("Background Block type not found for: NoSuchBlock"));
    // One message for each key this entry leaves out, numVariations and placeSound. They keep the
    // values checked above, 0 and the null GUID. The unknown block name has its own message and is
    // not part of this count.
    EXPECT_EQ(2, ErrorLogCountStartingWith("Error getting")) << ReadErrorLog();
}

// Mixes two loadable entries with three broken ones to show that a broken entry costs only itself,
// then asks the factory for names it does not have.
TEST_F(ItemFactoryTest, ANameAloneGivesAPlainIngredientAndBrokenEntriesAreSkipped)
{
    // Bare lacks its setup table but still loads. The string is not a table, Sword is no known
    // type name, and Typeless has no objectType at all. Ore stands last, to prove that loading
    // went on past the failures.
    std::unique_ptr<ItemFactory> factory =
        Load("{ objectType = 'CraftItem', name = 'Bare' },\n"
             "'not a table',\n"
             "{ objectType = 'Sword', name = 'Blade', inventorySetupInfo = S },\n"
             "{ name = 'Typeless', inventorySetupInfo = S },\n"
             "{ objectType = 'CraftItem', name = 'Ore', inventorySetupInfo = S }");
    EXPECT_EQ(1, ErrorLogCount("Could not get inventorySetupInfo for: Bare"));
    EXPECT_EQ(1, ErrorLogCount("Error getting item create info"));
    EXPECT_EQ(1, ErrorLogCount("Blueprint for type: Sword not found"));
    // The type name is empty here, which leaves the two blanks side by side in the message.
    EXPECT_EQ(1, ErrorLogCount("Blueprint for type:  not found"));
    ASSERT_EQ(2u, factory->GetCreateInfos().size()) << "the entries after a broken one still load";

    std::unique_ptr<InventoryItem> bare(factory->CreateItem(L"Bare", 1));
    ASSERT_NE(nullptr, bare);
    const InventoryItem& plain = *bare;
    EXPECT_EQ(std::type_index(typeid(InventoryItem)), std::type_index(typeid(plain)));
    EXPECT_EQ(ItemType_Ingredient, bare->GetItemType());
    // Comparing with a default-constructed record keeps the test valid when a default value is
    // changed. Only the name differs, since it comes from the entry itself and not from the
    // missing table.
    const InventorySetupInfo defaults;
    const InventorySetupInfo& setup = bare->GetSetupInfo();
    EXPECT_EQ(L"Bare", setup.name);
    EXPECT_EQ(defaults.inventoryFilter, setup.inventoryFilter);
    EXPECT_EQ(defaults.maxStackAmount, setup.maxStackAmount);
    EXPECT_EQ(defaults.pickupIconFile, setup.pickupIconFile);
    EXPECT_EQ(defaults.buyPrice, setup.buyPrice);
    EXPECT_EQ(defaults.weight, setup.weight);
    // The display name of this item is its empty text followed by the count in brackets, which is
    // why it starts with a blank.
    EXPECT_EQ(L" (1)", bare->GetDisplayName());

    // A stack of none is an item all the same.
    std::unique_ptr<InventoryItem> none(factory->CreateItem(L"Ore", 0));
    ASSERT_NE(nullptr, none);
    EXPECT_EQ(0, none->GetCount());

    // Questions about names the catalogue lacks.
    ClearErrorLog();
    // Blade was in the catalogue text but was skipped for its type, so it is as unknown as a name
    // never written. Asking for it three ways gives two messages of one wording and one of the
    // other, and a null name is reported like an empty one. In each case the answer is null.
    EXPECT_EQ(nullptr, factory->CreateItem(L"Blade", 1));
    EXPECT_EQ(nullptr, factory->CreateItem(nullptr, 1));
    EXPECT_EQ(nullptr, factory->GetInventorySetupInfo(L"Blade"));
    EXPECT_EQ(nullptr, factory->GetItemPrototype(L"Blade"));
    EXPECT_EQ(2, ErrorLogCount("Create info for item doesn't exist:  Blade"));
    EXPECT_EQ(1, ErrorLogCount("Create info for item doesn't exist:  "));
    EXPECT_EQ(1, ErrorLogCount("Could not find the item: 'Blade'"));
    const InventorySetupInfo* ore = factory->GetInventorySetupInfo(L"Ore");
    ASSERT_NE(nullptr, ore);
    EXPECT_EQ(L"Thing", ore->itemDisplayName);
}

// The two entries differ in type, display name and collection, so each check can tell which of
// them was kept.
TEST_F(ItemFactoryTest, TheFirstOfTwoEntriesOfOneNameWinsAndTheSecondIsReported)
{
    std::unique_ptr<ItemFactory> factory =
        Load("{ objectType = 'CraftItem', name = 'Ore', itemCollection = 'Rocks', inventorySetupInfo = S },\n"
             "{ objectType = 'Radio', name = 'Ore', itemCollection = 'Loot',\n"
             "  inventorySetupInfo = { itemDisplayName = 'Second' } }");
    EXPECT_EQ(1, ErrorLogCount("Duplicate Item detected:  Ore"));
    ASSERT_EQ(1u, factory->GetCreateInfos().size());
    std::unique_ptr<InventoryItem> ore(factory->CreateItem(L"Ore", 1));
    ASSERT_NE(nullptr, ore);
    EXPECT_EQ(ItemType_Ingredient, ore->GetItemType());
    EXPECT_EQ(L"Thing", ore->GetSetupInfo().itemDisplayName);
    EXPECT_EQ(nullptr, dynamic_cast<RadioItem*>(factory->GetItemPrototype(L"Ore")));
    // The dropped entry's collections were taken before it was found to be a duplicate.
    ASSERT_NE(nullptr, factory->GetCollection(L"Loot"));
    // A collection holds names, not items. Loot therefore lists Ore although its own entry was
    // dropped, and looking that name up leads to the ingredient of the first entry, not to a
    // radio.
    EXPECT_EQ(std::vector<std::wstring>({L"Ore"}), Names(factory->GetCollection(L"Loot")));
}

// Checks the splitting on its own first and then the collections a loaded catalogue builds from
// it.
TEST_F(ItemFactoryTest, ItemCollectionsSplitAtCommasWithOneBlankAfterEach)
{
    struct Case
    {
        const wchar_t* text;
        std::vector<std::wstring> names;
    };
    // Only one blank directly after a comma is dropped. "Rocks,  Fuel" has two, so the second
    // stays and the name becomes " Fuel"; a blank at the very start follows no comma and stays as
    // well. A comma at the end opens one more, empty name, while an empty text gives no names at
    // all. Repeated names are kept.
    const Case cases[] = {
        {L"", {}},
        {L"Rocks", {L"Rocks"}},
        {L"Rocks,Fuel", {L"Rocks", L"Fuel"}},
        {L"Rocks, Fuel", {L"Rocks", L"Fuel"}},
        {L"Rocks,  Fuel", {L"Rocks", L" Fuel"}},
        {L"Rocks, Fuel, Rocks", {L"Rocks", L"Fuel", L"Rocks"}},
        {L"Rocks, ", {L"Rocks", L""}},
        {L" Rocks", {L" Rocks"}},
    };
    for (const Case& c : cases)
    {
        // SplitCollections is static, so these cases need no catalogue.
        const Vector<std::wstring> names = ItemFactory::SplitCollections(c.text);
        EXPECT_EQ(c.names, std::vector<std::wstring>(names.begin(), names.end()))
            << std::string(c.text, c.text + wcslen(c.text));
    }

    // The members in loading order; an entry naming a collection twice is in it twice.
    std::unique_ptr<ItemFactory> factory =
        Load("{ objectType = 'CraftItem', name = 'Ore', itemCollection = 'Rocks, Heavy', inventorySetupInfo = S },\n"
             "{ objectType = 'CraftItem', name = 'Coal', itemCollection = 'Fuel,Rocks, Fuel',\n"
             "  inventorySetupInfo = S },\n"
             "{ objectType = 'CraftItem', name = 'Gem', inventorySetupInfo = S }");
    ASSERT_NE(nullptr, factory->GetCollection(L"Rocks"));
    EXPECT_EQ(std::vector<std::wstring>({L"Ore", L"Coal"}), Names(factory->GetCollection(L"Rocks")));
    // Coal's text 'Fuel,Rocks, Fuel' splits into three names, and each adds Coal once to the
    // collection it names: twice to Fuel and once to Rocks.
    EXPECT_EQ(std::vector<std::wstring>({L"Coal", L"Coal"}), Names(factory->GetCollection(L"Fuel")));
    EXPECT_EQ(std::vector<std::wstring>({L"Ore"}), Names(factory->GetCollection(L"Heavy")));
    // Gem names no collection, and a collection nobody named is null, not an empty list. That
    // leaves the three counted below: Rocks, Heavy and Fuel.
    EXPECT_EQ(nullptr, factory->GetCollection(L"Gems"));
    EXPECT_EQ(3u, factory->GetCollections().size());
}

// Uses the number of script states opened to show when configuration files are run: during
// loading, not when items are created, and once more when a fresh item is asked for explicitly.
TEST_F(ItemFactoryTest, AConfigurationFileIsReadOnceAndItsItemsAreCopiesOfTheFirst)
{
    std::unique_ptr<ItemFactory> factory = Load(EveryKind);
    // Taken after Load, because loading runs scripts itself. The counter is static and goes on
    // counting, so only differences from this value mean anything.
    const uint64_t opened = ScriptSpace::GetStatesOpened();
    std::unique_ptr<InventoryItem> first(factory->CreateItem(L"Shirt", 1));
    std::unique_ptr<InventoryItem> second(factory->CreateItem(L"Shirt", 4));
    std::unique_ptr<InventoryItem> club(factory->CreateItem(L"Club", 1));
    EXPECT_EQ(opened, ScriptSpace::GetStatesOpened()) << "no file is run again";
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    // If two items shared one EquipInfo, deleting the first would leave the second with a dangling
    // pointer. The checks that follow make sure the copy is complete: texture from the file,
    // colour from the catalogue.
    ASSERT_NE(first->GetEquipInfo(), second->GetEquipInfo()) << "each item owns its EquipInfo";
    EXPECT_EQ(L"Shirt", second->GetEquipInfo()->GetSegmentTexture(0));
    EXPECT_EQ(0.25f, second->GetEquipInfo()->GetPrimaryColour().y);
    EXPECT_EQ(4, second->GetCount());
    const MeleeWeaponItem* weapon = dynamic_cast<MeleeWeaponItem*>(club.get());
    ASSERT_NE(nullptr, weapon);
    // A copy starts out with nobody holding it.
    EXPECT_EQ(nullptr, weapon->GetWielder());
    EXPECT_FLOAT_EQ(0.5f, weapon->GetWeaponSetup().timeBetweenAttacks);
    EXPECT_EQ(ItemType_Weapon, weapon->GetItemType()) << "the file's type";
    EXPECT_EQ(2, weapon->GetSetupInfo().inventoryFilter);

    // Configured afresh, an item runs its file in a state of its own and reads the same.
    ClothingItemCreateInfo* shirtInfo = dynamic_cast<ClothingItemCreateInfo*>(factory->GetCreateInfos().at(L"Shirt"));
    ASSERT_NE(nullptr, shirtInfo);
    // Goes past the prototype and configures a new item from its file, which opens exactly one
    // more state. The caller owns the result. It must agree with the copies in both parts, the
    // file's texture folder and the catalogue's colour.
    std::unique_ptr<InventoryItem> fresh(shirtInfo->BuildConfiguredItem());
    EXPECT_EQ(opened + 1, ScriptSpace::GetStatesOpened());
    ASSERT_NE(nullptr, fresh);
    ASSERT_NE(nullptr, fresh->GetEquipInfo());
    EXPECT_EQ(L"Tex", fresh->GetEquipInfo()->GetTextureBaseDir());
    EXPECT_EQ(0.25f, fresh->GetEquipInfo()->GetPrimaryColour().y);

    // A configuration file that does not run leaves the item with its defaults.
    ClearErrorLog();
    // Missing.lua is never written, so running it fails, while the entry's own tables are
    // complete.
    std::unique_ptr<ItemFactory> broken =
        Load("{ objectType = 'MeleeWeapon', name = 'Stick', inventorySetupInfo = S,\n"
             "  configFile = '../Data/Objects/Items/Missing.lua', meleeWeaponSetupInfo = { timeBetweenAttacks = 2,\n"
             "  attackRange = 3 } }");
    std::unique_ptr<InventoryItem> stick(broken->CreateItem(L"Stick", 1));
    ASSERT_NE(nullptr, dynamic_cast<MeleeWeaponItem*>(stick.get()));
    // The type comes from the configuration file, so it stays invalid, whereas the attack range of
    // 3 comes from the catalogue and is still applied.
    EXPECT_EQ(ItemType_Invalid, stick->GetItemType());
    EXPECT_FLOAT_EQ(3.0f, static_cast<MeleeWeaponItem*>(stick.get())->GetWeaponSetup().attackRange);
    // The count covers both the loading and the CreateItem call, so one message shows that copying
    // the prototype does not report the fault again.
    EXPECT_EQ(1, ErrorLogCount("Invalid type Invalid specified for inventory item")) << ReadErrorLog();
}

// Clone needs a main world, whose factory supplies the copy. The test therefore goes through a
// clone with that world, one of an unknown item, and one after the world has been taken away.
TEST_F(ItemFactoryTest, AClonePassesThroughThePlayedWorldsCatalogue)
{
    // Load is not used, since the factory wanted here is the world's own. The catalogue has to be
    // on disk before MakeWorld.
    WriteData(Catalogue, std::string(Prelude) + "ItemList = {\n" + EveryKind + "\n}\n");
    StartPhysics();
    MakeWorld();
    ASSERT_NE(nullptr, world->GetItemFactory());
    // Making the world is not enough: Clone finds the catalogue through ActiveWorld, as the last
    // check shows, where the same shirt can no longer be cloned.
    ActiveWorld::SetMain(world);

    std::unique_ptr<InventoryItem> shirt(world->GetItemFactory()->CreateItem(L"Shirt", 3));
    ASSERT_NE(nullptr, shirt);
    std::unique_ptr<InventoryItem> clone(shirt->Clone());
    ASSERT_NE(nullptr, dynamic_cast<ClothingItem*>(clone.get()));
    // The count of 3 must be carried over to the clone; a prototype has a count of 1.
    EXPECT_EQ(3, clone->GetCount());
    ASSERT_NE(nullptr, clone->GetEquipInfo());
    EXPECT_NE(shirt->GetEquipInfo(), clone->GetEquipInfo());
    EXPECT_EQ(0.25f, clone->GetEquipInfo()->GetPrimaryColour().y);

    std::unique_ptr<InventoryItem> apple(world->GetItemFactory()->CreateItem(L"Apple", 2));
    ASSERT_NE(nullptr, apple);
    std::unique_ptr<InventoryItem> appleClone(apple->Clone());
    const ConsumableItem* copy = dynamic_cast<ConsumableItem*>(appleClone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_FLOAT_EQ(20.0f, copy->GetConsumableSetup().healthRestoreAmount);

    // An item the catalogue does not hold has no clone (unless its kind copies itself, as
    // consumables do); nor has any item without a world.
    ClearErrorLog();
    // Built directly, with a name that no entry has and a default record. Its clone fails on the
    // name lookup, which is why the report is the one for an unknown item.
    InventoryItem stray(L"Pear", InventorySetupInfo());
    EXPECT_EQ(nullptr, stray.Clone());
    EXPECT_EQ(1, ErrorLogCount("Create info for item doesn't exist:  Pear"));
    ActiveWorld::ClearMain(world);
    // The shirt is still in the world's catalogue; what is gone is the main world through which
    // Clone would reach it.
    EXPECT_EQ(nullptr, shirt->Clone());
}

// An artillery item has two configuration files and chooses one by the direction it faces. The
// test gives the two forms different widths and reads the choice from the finished object.
TEST_F(ItemFactoryTest, ArtilleryMakesItsBackFormFacingRightAndItsFrontFormFacingLeft)
{
    WriteData(Catalogue, std::string(Prelude) + "ItemList = {\n" + EveryKind + "\n}\n");
    // The front form is one cell wide and the back form two, and each placementMap has one
    // character per cell. The names 'Front' and 'Back' are there to differ from the item's name,
    // 'Cannon'.
    WriteData("../Data/Objects/CannonFront.lua",
              "objectType = 'PlaceableObject'\nname = 'Front'\nnumCellsX = 1\nnumCellsY = 1\nplacementMap = '3'\n");
    WriteData("../Data/Objects/CannonBack.lua",
              "objectType = 'PlaceableObject'\nname = 'Back'\nnumCellsX = 2\nnumCellsY = 1\nplacementMap = '33'\n");
    StartPhysics();
    MakeWorld();
    for (bool rightFacing : {true, false})
    {
        std::unique_ptr<InventoryItem> item(world->GetItemFactory()->CreateItem(L"Cannon", 1));
        PlaceArtilleryShipItem* cannon = dynamic_cast<PlaceArtilleryShipItem*>(item.get());
        ASSERT_NE(nullptr, cannon);
        PlaceableObject* placeable = cannon->CreatePlaceable(world, rightFacing);
        ASSERT_NE(nullptr, placeable);
        // Facing right uses CannonBack.lua and gives 2 cells; facing left uses CannonFront.lua and
        // gives 1.
        EXPECT_EQ(rightFacing ? 2 : 1, placeable->GetNumCellsX());
        // The object carries the name of the item that made it, not the name in its own
        // configuration file.
        EXPECT_EQ(L"Cannon", placeable->GetItemName());
        // The placeable is a raw pointer that no smart pointer here owns, so it is discarded by
        // hand in each pass and must not be used afterwards.
        GameWorld::DiscardObject(placeable);
    }
}

// Loads the real game data instead of a text written by the test, so a mistake in a catalogue
// entry makes this test fail.
TEST_F(ItemFactoryTest, TheGamesCatalogueLoadsWithoutReportsAndEveryItemHasAPrototype)
{
    // The tests start in the repository's bin folder.
    const std::string copy = "cp -r '" + WideToUtf8(SavedDirectory()) + "/../Data/Objects' ../Data/";
    // The fixture works in another folder than the one the tests started in, so the real files are
    // copied to where the relative paths point. They merge into the Objects folder made by SetUp
    // and replace files of the same name. The quotes keep a path with blanks together, and a
    // failed copy ends the test here.
    ASSERT_EQ(0, std::system(copy.c_str()));
    ClearErrorLog();
    ItemFactory factory;
    std::vector<std::string> reports = CatalogueReports();
    // Adds messages that CatalogueReports passes over, such as a block type that was not found. A
    // "Blueprint ... not found" message fits both and would be listed twice, which does no harm
    // because the list only has to be empty.
    for (const std::string& message : ErrorLogMessages())
        if (message.find("not found") != std::string::npos)
            reports.push_back(message);
    EXPECT_TRUE(reports.empty()) << ReadErrorLog();
    // Without this check an empty catalogue would pass, as the loop below would have nothing to
    // look at.
    EXPECT_FALSE(factory.GetCreateInfos().empty());
    for (const auto& entry : factory.GetCreateInfos())
        EXPECT_NE(nullptr, factory.GetItemPrototype(entry.first.c_str()));
}
