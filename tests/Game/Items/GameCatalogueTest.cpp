// The game's own item catalogue, read from a copy of the repository's data folder: it loads
// without a single report, every block that drops something drops an item of the
// catalogue, the fixed kit and every item kind are in it, and every file, sound and colour
// it (or an item's configuration file) names exists. The Lua inventory file for tests and
// the start island's pickups name items of the catalogue too.

#include "GameFolderFixture.h"

#include "Core/IO/GameFileSystem.h"
#include "Core/String/StringUtilities.h"
#include "Core/WideFormat.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/Items/ClothingItem.h"
#include "Game/Items/EquipColours.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/InventorySetupInfo.h"
#include "Game/Items/ItemFactory.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/FileSystem.h"
#include "Render/Texture/TextureManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
const char* const CatalogueFile = "../Data/Objects/Crafting/CraftingItems.lua";

// The item type names an entry's "objectType" may give.
const char* const KindNames[] = {
    "CraftItem",      "PlaceBlockItem",    "RangedWeapon",
    "GrapplingHook",  "MeleeWeapon",       "ThrowableWeapon",
    "JackHammer",     "ClothingItem",      "PlaceObjectItem",
    "PlacePropulsionObjectItem",           "PlaceGrinderObjectItem",
    "PlaceEngineObjectItem",               "PlaceShipScaffoldingItem",
    "PlaceArtilleryShipItem",              "ConsumableItem",
    "RecipeItem",     "BuildingTool",      "Radio",
    "DismantleItem",
};

// The bare hand, the fixed kit of a new character, and the pants' second colour.
const char* const KitNames[] = {
    "PunchItem",
    "PumpActionShotgun",
    "DiamondDrill",
    "MachineGun",
    "RepairTool",
    "GrapplingGun",
    "FirstAidKit",
    "DeadlyPoisonSteelCombatKnife",
    "TripleCloudstonePoisonThrowingKnife",
    "FragGrenade",
    "Radio",
    "BrownParatrooperPants",
    "SuspenderShirt",
    "LeatherBoots",
    "PilotHelmet",
    "LeatherGloves",
    "HandGunAmmo",
    "RifleAmmo",
    "MinigunAmmo",
    "ArtilleryAmmo",
    "BlueParatrooperPants",
};

// The alpha (0..1) of each pixel of an uncompressed 32-bit Targa, rows bottom first; no
// pixels when the file is missing or not of that form.
struct Opacity
{
    int width = 0, height = 0;
    std::vector<float> alpha;
};

Opacity ReadOpacity(const std::string& path)
{
    Opacity opacity;
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return opacity;
    std::string bytes;
    char chunk[4096];
    for (size_t read; (read = std::fread(chunk, 1, sizeof(chunk), file)) > 0;)
        bytes.append(chunk, read);
    std::fclose(file);
    if (bytes.size() < 18 || bytes[2] != 2 || static_cast<unsigned char>(bytes[16]) != 32)
        return opacity;
    const int width = static_cast<unsigned char>(bytes[12]) | (static_cast<unsigned char>(bytes[13]) << 8);
    const int height = static_cast<unsigned char>(bytes[14]) | (static_cast<unsigned char>(bytes[15]) << 8);
    if (bytes.size() != 18u + static_cast<size_t>(width) * height * 4)
        return opacity;
    opacity.width = width;
    opacity.height = height;
    for (size_t i = 18 + 3; i < bytes.size(); i += 4)
        opacity.alpha.push_back(static_cast<float>(static_cast<unsigned char>(bytes[i])) / 255.0f);
    return opacity;
}

// What the test reads of one catalogue entry straight from the file.
struct RawEntry
{
    std::string objectType;
    std::string name;
    std::string blockType;
    bool isBackground = false;
    std::vector<std::string> configFiles;
};

// The files as the game reads them, and the texture manager that weapon pictures are
// loaded through (no GL context decodes them here).
class GameCatalogueTest : public GameFolderTest
{
protected:
    void SetUp() override
    {
        // The repository is found from the working directory, which the folder changes.
        const std::string data = TestSupport::RepoRoot() + "/Data";
        GameFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        // The folders the items use (other tests make and remove folders beside them).
        const std::string command = "cd '" + data + "' && cp -r Objects Scripts Areas Materials Animations Textures GameEffects '" +
                                    Root() + "/Data/'";
        ASSERT_EQ(0, std::system(command.c_str())) << command;
        bringUp.Start(GameBringUp::Files().With(GameBringUp::Entry::TextureManager));
        ParseAudioGUIDs();
        ClearErrorLog();
    }

    void TearDown() override
    {
        bringUp.TakeDown();
        GameFolderTest::TearDown();
    }

    // Runs a data file in a space of its own and hands its globals to visit.
    void WithFile(const std::string& path, const std::function<void(ScriptTableAccessor&)>& visit)
    {
        ScriptSpace space;
        ScriptTableAccessor globals;
        ASSERT_TRUE(globals.InitFromFile(space, path.c_str())) << path;
        visit(globals);
    }

    // The catalogue's entries in the file's order.
    std::vector<RawEntry> ReadCatalogue()
    {
        std::vector<RawEntry> entries;
        WithFile(CatalogueFile, [&](ScriptTableAccessor& globals) {
            ScriptTableAccessor list;
            ASSERT_TRUE(globals.GetTable("ItemList", list));
            ScriptTableIterator step(list, ScriptTableIterator::ListElements);
            while (step.Next())
            {
                ScriptTableAccessor entry;
                ASSERT_TRUE(step.GetTable(entry));
                RawEntry raw;
                raw.objectType = entry.GetString("objectType", std::string(), true);
                raw.name = entry.GetString("name", std::string(), true);
                raw.blockType = entry.GetString("blockType", std::string(), false);
                raw.isBackground = entry.GetBool("isBackground", false, false);
                for (const char* key : {"configFile", "frontConfigFile", "backConfigFile"})
                {
                    const std::string file = entry.GetString(key, std::string(), false);
                    if (!file.empty())
                        raw.configFiles.push_back(file);
                }
                entries.push_back(raw);
            }
        });
        return entries;
    }

    static const RawEntry* Find(const std::vector<RawEntry>& entries, const std::string& name)
    {
        for (const RawEntry& entry : entries)
            if (entry.name == name)
                return &entry;
        return nullptr;
    }

    // Block type name -> the item it drops, for the block types that drop one.
    std::map<std::string, std::string> ReadBlockDrops()
    {
        std::map<std::string, std::string> drops;
        WithFile("../Data/Objects/SharedBlockInfo.lua", [&](ScriptTableAccessor& globals) {
            ScriptTableIterator step(globals);
            while (step.Next())
            {
                ScriptTableAccessor block;
                if (!step.GetTable(block) || !block.IsString("itemToDrop"))
                    continue;
                const std::string drop = block.GetString("itemToDrop", std::string(), true);
                if (!drop.empty())
                    drops[step.GetKeyString(std::string(), true)] = drop;
            }
        });
        return drops;
    }

    static bool Exists(const std::string& path) { return Platform::FileExists(NarrowToWide(path)); }

    // Walks a table and everything in it: a key ending in "File" or "fileName" must name a
    // file that exists (or nothing), one ending in "Sound" an audio event of the game, and
    // the colour keys a colour of the palette. Faults are added to problems.
    // The libraries among a file's globals are passed over.
    static void CheckNames(ScriptTableAccessor& table, const std::string& where, std::vector<std::string>& problems)
    {
        static const std::set<std::string> libraries = {"_G", "package", "string", "table", "math", "io",
                                                        "os", "coroutine", "debug", "VivEzeza"};
        ScriptTableIterator step(table);
        while (step.Next())
        {
            const std::string key = step.GetKeyString(std::string(), false);
            if (step.IsTable())
            {
                ScriptTableAccessor inner;
                if (libraries.count(key) == 0 && step.GetTable(inner))
                    CheckNames(inner, where + "." + key, problems);
                continue;
            }
            const bool named = EndsWith(key, "File") || key == "fileName" || EndsWith(key, "Sound") ||
                               EndsWith(key, "ColorName") || key == "iconPrimaryColor" || key == "iconSecondaryColor";
            if (!named)
                continue;
            const std::string value = step.GetString(std::string(), false);
            if (EndsWith(key, "File") || key == "fileName")
            {
                if (!value.empty() && !Exists(value))
                    problems.push_back(where + "." + key + ": no file " + value);
            }
            else if (EndsWith(key, "Sound"))
            {
                bool known = value.empty();
                for (int32_t i = 0; i < AudioGUIDRowCount && !known; ++i)
                    known = GetAudioGUIDRows()[i].name == NarrowToWide(value);
                if (!known)
                    problems.push_back(where + "." + key + ": no audio event " + value);
            }
            else if (value != "Custom" && (EquipColourFromName(value) < 0 || EquipColourFromName(value) > EquipColourHair))
                problems.push_back(where + "." + key + ": no colour " + value);
        }
    }
};
} // namespace

TEST_F(GameCatalogueTest, LoadsWithoutAReportAndHoldsEveryEntryOnce)
{
    const std::vector<RawEntry> entries = ReadCatalogue();
    ASSERT_FALSE(entries.empty());
    ItemFactory factory;
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();
    // Every entry made a definition: no type name unknown, no name twice.
    std::set<std::string> names;
    for (const RawEntry& entry : entries)
    {
        EXPECT_TRUE(names.insert(entry.name).second) << "twice: " << entry.name;
        EXPECT_EQ(1u, factory.GetCreateInfos().count(NarrowToWide(entry.name))) << entry.name;
    }
    EXPECT_EQ(entries.size(), factory.GetCreateInfos().size());
}

TEST_F(GameCatalogueTest, EveryBlockThatDropsSomethingDropsACatalogueItem)
{
    const std::vector<RawEntry> entries = ReadCatalogue();
    const std::map<std::string, std::string> drops = ReadBlockDrops();
    // The foreground plates, platforms and supports and the background blocks.
    EXPECT_GE(drops.size(), 70u);
    ItemFactory factory;
    ClearErrorLog();
    for (const auto& drop : drops)
    {
        const std::string& blockType = drop.first;
        const RawEntry* entry = Find(entries, drop.second);
        ASSERT_NE(nullptr, entry) << blockType << " drops " << drop.second;
        std::unique_ptr<InventoryItem> item(factory.CreateItem(NarrowToWide(drop.second).c_str(), 1));
        EXPECT_NE(nullptr, item) << drop.second;
        // Island blocks give their material, which builds blocks of its own.
        if (entry->objectType != "PlaceBlockItem" || blockType.compare(0, 6, "Island") == 0)
            continue;
        // A block item places the block that drops it, in its own layer.
        const bool background = blockType.compare(0, 10, "Background") == 0;
        EXPECT_EQ(blockType, entry->blockType) << drop.second;
        EXPECT_EQ(background, entry->isBackground) << drop.second;
        if (background)
            EXPECT_NE(BackgroundEmptyType, StringToBackgroundBlockType(entry->blockType.c_str())) << drop.second;
        else
            EXPECT_NE(ForegroundEmptyType, StringToBlockType(entry->blockType.c_str())) << drop.second;
    }
    EXPECT_EQ(0, ErrorLogCountStartingWith("Create info for item doesn't exist")) << ReadErrorLog();
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();
}

TEST_F(GameCatalogueTest, IslandBlocksGiveTheirMaterialAndUnmineableOnesNothing)
{
    std::map<std::string, std::string> expected = {
        {"IslandRock1Type", "Stone"},         {"IslandRock2Type", "Stone"},
        {"IslandRock3Type", "Stone"},         {"IslandDirt1Type", "Dirt"},
        {"IslandDirt2Type", "Dirt"},          {"IslandDirt3Type", "Dirt"},
        {"IslandSandType", "Sand"},           {"IslandGravelType", "Gravel"},
        {"IslandHeartstoneType", "Lifestone Fragment"}, {"IslandAdamantiumType", "AdamantiumOre"},
        {"IslandCopper1Type", "CopperOre"},   {"IslandCopper2Type", "CopperOre"},
        {"IslandCopper3Type", "CopperOre"},   {"IslandSulphur1Type", "Sulphur"},
        {"IslandSulphur2Type", "Sulphur"},    {"IslandTitaniumType", "TitaniumOre"},
        {"IslandDiamondType", "Diamond"},     {"IslandIron1Type", "IronOre"},
        {"IslandIron2Type", "IronOre"},       {"IslandIron3Type", "IronOre"},
    };
    std::map<std::string, std::string> found;
    for (const auto& drop : ReadBlockDrops())
        if (drop.first.compare(0, 6, "Island") == 0)
            found.insert(drop);
    // The ruins, the dreadnought's hull and the creatures' islands drop nothing.
    EXPECT_EQ(expected, found);
}

TEST_F(GameCatalogueTest, HoldsTheKitAndEveryItemKind)
{
    const std::vector<RawEntry> entries = ReadCatalogue();
    for (const char* kind : KindNames)
    {
        const bool found = std::any_of(entries.begin(), entries.end(),
                                       [&](const RawEntry& entry) { return entry.objectType == kind; });
        EXPECT_TRUE(found) << kind;
    }
    ItemFactory factory;
    for (const char* name : KitNames)
    {
        ASSERT_NE(nullptr, Find(entries, name)) << name;
        std::unique_ptr<InventoryItem> item(factory.CreateItem(NarrowToWide(name).c_str(), 1));
        EXPECT_NE(nullptr, item) << name;
    }

    // The worn part of the kit goes where it belongs.
    const std::pair<const char*, int32_t> clothes[] = {{"BrownParatrooperPants", EquipLocation_Pants},
                                                       {"BlueParatrooperPants", EquipLocation_Pants},
                                                       {"SuspenderShirt", EquipLocation_Shirt},
                                                       {"LeatherBoots", EquipLocation_Feet},
                                                       {"PilotHelmet", EquipLocation_Helmet},
                                                       {"LeatherGloves", EquipLocation_Hands}};
    for (const auto& piece : clothes)
    {
        std::unique_ptr<InventoryItem> item(factory.CreateItem(NarrowToWide(piece.first).c_str(), 1));
        ClothingItem* clothing = dynamic_cast<ClothingItem*>(item.get());
        ASSERT_NE(nullptr, clothing) << piece.first;
        EXPECT_EQ(ItemType_Clothing, clothing->GetItemType()) << piece.first;
        ASSERT_NE(nullptr, clothing->GetEquipInfo()) << piece.first;
        for (int32_t location = 0; location < EquipLocation_NumLocations; ++location)
            EXPECT_EQ(location == piece.second, clothing->GetEquipInfo()->UsesLocation(location))
                << piece.first << " at " << location;
    }

    // The bare hand punches with either hand; the grappling gun may go into the second hand.
    std::unique_ptr<InventoryItem> punch(factory.CreateItem(L"PunchItem", 1));
    ASSERT_NE(nullptr, punch);
    ASSERT_NE(nullptr, punch->GetEquipInfo());
    EXPECT_EQ(ItemType_Weapon, punch->GetItemType());
    EXPECT_EQ(WeaponType_MeleePunch, punch->GetEquipInfo()->GetWeaponType());
    EXPECT_TRUE(punch->GetEquipInfo()->UsesLocation(EquipLocation_PrimaryItem));
    EXPECT_TRUE(punch->GetEquipInfo()->UsesLocation(EquipLocation_SecondaryItem));
    std::unique_ptr<InventoryItem> grapple(factory.CreateItem(L"GrapplingGun", 1));
    ASSERT_NE(nullptr, grapple);
    ASSERT_NE(nullptr, grapple->GetEquipInfo());
    EXPECT_TRUE(grapple->GetEquipInfo()->UsesLocation(EquipLocation_SecondaryItem));
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();
}

TEST_F(GameCatalogueTest, EveryFileSoundAndColourItNamesExists)
{
    std::vector<std::string> problems;
    std::set<std::string> configFiles;
    WithFile(CatalogueFile, [&](ScriptTableAccessor& globals) {
        ScriptTableAccessor list;
        ASSERT_TRUE(globals.GetTable("ItemList", list));
        CheckNames(list, "ItemList", problems);
    });
    for (const RawEntry& entry : ReadCatalogue())
        configFiles.insert(entry.configFiles.begin(), entry.configFiles.end());
    EXPECT_GE(configFiles.size(), 10u);

    const char* const avatars[] = {"MaleAvatar", "FemaleAvatar"};
    for (const std::string& file : configFiles)
    {
        if (!Exists(file))
        {
            problems.push_back("no configuration file " + file);
            continue;
        }
        WithFile(file, [&](ScriptTableAccessor& globals) {
            CheckNames(globals, file, problems);
            // Worn art: every re-textured segment has its picture and its colour mask in
            // the folder of both avatars.
            ScriptTableAccessor equip, segments;
            if (!globals.GetTable("equipInfo", equip) || !equip.GetTable("segments", segments))
                return;
            const std::string base = equip.GetString("textureBaseDir", std::string(), false);
            ScriptTableIterator step(segments, ScriptTableIterator::ListElements);
            while (step.Next())
            {
                ScriptTableAccessor segment;
                if (!step.GetTable(segment) || !segment.GetBool("loadTextures", false, false))
                    continue;
                const std::string name = segment.GetString("name", std::string(), true);
                const std::string folder = segment.GetString("textures", std::string(), true);
                for (const char* avatar : avatars)
                    for (const char* suffix : {"_1.dds", "_1_c.dds"})
                    {
                        const std::string art = base + "/" + avatar + "/" + folder + "/" + name + suffix;
                        if (!Exists(art))
                            problems.push_back(file + ": no " + art);
                    }
            }
        });
    }
    // The picture of an item that has none of its own.
    EXPECT_TRUE(Exists(WideToUtf8(InventorySetupInfo().inventoryIconFile)));
    EXPECT_EQ(std::vector<std::string>(), problems);
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();
}

TEST_F(GameCatalogueTest, PlacedObjectsAimAtTheBodyOfTheirCellAndTheStartingKitCanBuild)
{
    // Grids draw a cell's block over its body, the collision offset away from the cell's
    // centre; a placed object's cursor offset takes the cursor back, so that the cell the
    // player points at is the cell its map starts in.
    Vector3 offset;
    WithFile("../Data/Objects/WorldArea.lua", [&](ScriptTableAccessor& globals) {
        offset = globals.GetVector3("collisionOffset", Vector3(), true);
    });
    for (const char* grid : {"../Data/Objects/BlockGrid.lua", "../Data/Objects/Airship.lua"})
        WithFile(grid, [&](ScriptTableAccessor& globals) {
            const Vector3 own = globals.GetVector3("collisionOffset", Vector3(), true);
            EXPECT_TRUE(own.x == offset.x && own.y == offset.y) << grid;
        });
    ASSERT_NE(0.0f, offset.x);
    std::set<std::string> configFiles;
    for (const RawEntry& entry : ReadCatalogue())
        configFiles.insert(entry.configFiles.begin(), entry.configFiles.end());
    int placed = 0;
    for (const std::string& file : configFiles)
    {
        if (!Exists(file))
            continue;
        WithFile(file, [&](ScriptTableAccessor& globals) {
            if (globals.GetString("placementMap", std::string(), false).empty())
                return;
            ++placed;
            const Vector3 cursor = globals.GetVector3("cursorOffset", Vector3(), false);
            EXPECT_FLOAT_EQ(-offset.x, cursor.x) << file;
            EXPECT_FLOAT_EQ(-offset.y, cursor.y) << file;
        });
    }
    EXPECT_GE(placed, 10);

    // The starting kit holds something that places blocks.
    const std::vector<RawEntry> entries = ReadCatalogue();
    int blockItems = 0;
    WithFile("../Data/Objects/Items/StartingInventory.lua", [&](ScriptTableAccessor& globals) {
        ScriptTableAccessor items;
        ASSERT_TRUE(globals.GetTable("ItemList", items));
        ScriptTableIterator step(items, ScriptTableIterator::ListElements);
        while (step.Next())
        {
            ScriptTableAccessor item;
            ASSERT_TRUE(step.GetTable(item));
            const RawEntry* entry = Find(entries, item.GetString("itemName", std::string(), true));
            blockItems += entry && entry->objectType == "PlaceBlockItem" ? 1 : 0;
        }
    });
    EXPECT_GE(blockItems, 1);
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();
}

TEST_F(GameCatalogueTest, TheTestInventoryAndTheStartIslandPickupsNameCatalogueItems)
{
    const std::vector<RawEntry> entries = ReadCatalogue();
    size_t itemCount = 0;
    WithFile("../Data/Objects/Items/TestInventory.lua", [&](ScriptTableAccessor& globals) {
        ScriptTableAccessor items, quickSlots, hands;
        ASSERT_TRUE(globals.GetTable("ItemList", items));
        ScriptTableIterator step(items, ScriptTableIterator::ListElements);
        while (step.Next())
        {
            ScriptTableAccessor item;
            ASSERT_TRUE(step.GetTable(item));
            const std::string name = item.GetString("itemName", std::string(), true);
            EXPECT_NE(nullptr, Find(entries, name)) << name;
            EXPECT_GE(item.GetInt("itemCount", 0, true), 1) << name;
            ++itemCount;
        }
        // Twelve quick slots (two more than the action bar has), all naming items or none.
        ASSERT_TRUE(globals.GetTable("QuickSlots", quickSlots));
        ScriptTableIterator slot(quickSlots, ScriptTableIterator::ListElements);
        int slots = 0;
        while (slot.Next())
        {
            const int index = slot.GetInt(-2, true);
            EXPECT_TRUE(index >= -1 && index < static_cast<int>(itemCount)) << index;
            ++slots;
        }
        EXPECT_EQ(12, slots);
        ASSERT_TRUE(globals.GetTable("EquipSlots", hands));
        const int primary = hands.GetInt("PrimarySlot", -1, true);
        EXPECT_TRUE(primary >= 0 && primary < static_cast<int>(itemCount)) << primary;
        ASSERT_TRUE(globals.IsTable("Clothes"));
    });
    EXPECT_GE(itemCount, 5u);

    // The start island offers a shirt, boots, ammunition and a block item.
    std::set<std::string> kinds;
    ItemFactory factory;
    WithFile("../Data/Areas/StartIsland.lua", [&](ScriptTableAccessor& globals) {
        ScriptTableAccessor pickups;
        ASSERT_TRUE(globals.GetTable("Pickups", pickups));
        ScriptTableIterator step(pickups, ScriptTableIterator::ListElements);
        while (step.Next())
        {
            ScriptTableAccessor pickup;
            ASSERT_TRUE(step.GetTable(pickup));
            const std::string name = pickup.GetString("itemName", std::string(), true);
            if (name == "Money")
                continue;
            const RawEntry* entry = Find(entries, name);
            ASSERT_NE(nullptr, entry) << name;
            kinds.insert(entry->objectType);
            std::unique_ptr<InventoryItem> item(factory.CreateItem(NarrowToWide(name).c_str(), 1));
            ASSERT_NE(nullptr, item) << name;
            if (const EquipInfo* equip = item->GetEquipInfo())
            {
                if (equip->UsesLocation(EquipLocation_Shirt))
                    kinds.insert("shirt");
                if (equip->UsesLocation(EquipLocation_Feet))
                    kinds.insert("boots");
            }
            if (name.find("Ammo") != std::string::npos)
                kinds.insert("ammunition");
        }
    });
    for (const char* kind : {"shirt", "boots", "ammunition", "PlaceBlockItem"})
        EXPECT_EQ(1u, kinds.count(kind)) << kind;
}

// The furniture items show their own furniture in the inventory and as pickups: each names an
// icon of its own (the crate's or the vault door's no longer, nor any other item's), and the
// icon is its placeable's picture made small (a door's closed frame, the first of its sheet):
// fitted into the icon with a pixel to spare and centred, every four by four block of the icon
// is about as covered as the picture covers it. A chair's mirror image, the other chest, the
// roof without a chimney or the open hatch would not be.
TEST_F(GameCatalogueTest, TheFurnitureItemsShowIconsOfTheirOwn)
{
    const std::string icons = "../Data/Materials/Textures/Icons/Icon_";
    const struct
    {
        const char* item;
        const char* icon;
        int frames; // side by side in its picture
    } cases[] = {
        {"WoodBed", "woodbed", 1},           {"Footlocker", "footlocker", 1},
        {"IronDieselEngine", "dieselengine", 1}, {"Chest", "woodchest", 1},
        {"WorkStation", "workstation", 1},   {"Desk", "desk", 1},
        {"WoodBookcase", "woodbookcase", 1}, {"WoodTable", "woodtable", 1},
        {"WoodRightChair", "woodchairright", 1}, {"WoodLeftChair", "woodchairleft", 1},
        {"WoodRoof", "woodroof", 1},         {"WoodChimneyRoof", "woodchimneyroof", 1},
        {"Throne", "throne", 1},             {"SeatedFigure", "seatedfigure", 1},
        {"StoneDoor", "stonedoor", 2},       {"StoneHatch", "stonehatch", 2},
        {"Workbench", "workbench", 1},       {"StashChest", "stashchest", 1},
    };
    ItemFactory factory;
    const std::vector<RawEntry> entries = ReadCatalogue();
    // Which items name each icon.
    std::map<std::wstring, std::set<std::wstring>> namedBy;
    for (const auto& info : factory.GetCreateInfos())
        if (const InventorySetupInfo* setup = factory.GetInventorySetupInfo(info.first.c_str()))
            namedBy[setup->inventoryIconFile].insert(info.first);

    const int size = 32, block = 4, blocks = size / block;
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.item);
        const InventorySetupInfo* setup = factory.GetInventorySetupInfo(NarrowToWide(c.item).c_str());
        ASSERT_NE(nullptr, setup);
        const std::string icon = icons + c.icon + ".tga";
        EXPECT_EQ(icon, WideToUtf8(setup->inventoryIconFile));
        EXPECT_EQ(icon, WideToUtf8(setup->pickupIconFile));
        EXPECT_EQ(std::set<std::wstring>{NarrowToWide(c.item)}, namedBy[setup->inventoryIconFile]);
        const Opacity small = ReadOpacity(icon);
        ASSERT_EQ(size, small.width) << icon;
        ASSERT_EQ(size, small.height);

        // The picture the item's object shows, intact.
        const RawEntry* entry = Find(entries, c.item);
        ASSERT_TRUE(entry && entry->configFiles.size() == 1u);
        std::string picture;
        WithFile(entry->configFiles.front(), [&](ScriptTableAccessor& globals) {
            ScriptTableAccessor set, sprite, texture;
            ASSERT_TRUE(globals.GetTable("sprites", set));
            ScriptTableIterator step(set, ScriptTableIterator::ListElements);
            ASSERT_TRUE(step.Next() && step.GetTable(sprite) && sprite.GetTable("texture", texture));
            picture = texture.GetString("fileName", std::string(), true);
        });
        const Opacity large = ReadOpacity(picture);
        ASSERT_EQ(0, large.width % c.frames) << picture;
        const int frameWidth = large.width / c.frames;
        ASSERT_GT(std::max(frameWidth, large.height), size) << picture;

        // How covered each block is, in the icon and by the picture's first frame laid over
        // the icon.
        const float scale = std::min(static_cast<float>(size - 2) / static_cast<float>(frameWidth),
                                     static_cast<float>(size - 2) / static_cast<float>(large.height));
        const float left = (static_cast<float>(size) - static_cast<float>(frameWidth) * scale) / 2.0f;
        const float bottom = (static_cast<float>(size) - static_cast<float>(large.height) * scale) / 2.0f;
        std::vector<float> drawn(blocks * blocks, 0.0f), shown(blocks * blocks, 0.0f);
        float area = 0.0f;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
            {
                const float a = small.alpha[static_cast<size_t>(y * size + x)];
                drawn[static_cast<size_t>((y / block) * blocks + x / block)] += a / (block * block);
                area += a;
            }
        for (int y = 0; y < large.height; ++y)
            for (int x = 0; x < frameWidth; ++x)
            {
                const int u = static_cast<int>(left + (static_cast<float>(x) + 0.5f) * scale);
                const int v = static_cast<int>(bottom + (static_cast<float>(y) + 0.5f) * scale);
                shown[static_cast<size_t>((v / block) * blocks + u / block)] +=
                    large.alpha[static_cast<size_t>(y * large.width + x)] * scale * scale / (block * block);
            }
        EXPECT_GT(area, size * size / 16.0f) << icon;
        float worst = 0.0f;
        for (size_t i = 0; i < drawn.size(); ++i)
            worst = std::max(worst, std::fabs(drawn[i] - shown[i]));
        EXPECT_LT(worst, 0.35f) << icon << " is not " << picture << " made small";
    }
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessages()) << ReadErrorLog();
}
