// What a character carries: the rule of the two hands, the default items, stacks, money,
// the encumbrance message, the starting kit, the Lua inventory file and the inventory
// chunk of the save game, read back also when it is cut or damaged.

#include "DisplaysInWorld.h"
#include "GameFilesFixture.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Engine/Steam/AchievementManager.h"
#include "Engine/Steam/SteamManager.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/SerialProperty.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/ItemPickupFactory.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayerMessages.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Game/GameAchievements.h"

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Drives Inventory through a small catalogue written as Lua files for each test. The fixture's
// helpers build catalogue entries as text, and MakeWorld writes them out and makes a main world
// whose factory reads them. Only then can a test create inventories, since their constructor
// already looks up the two default punches and the starting kit. Tests compare the hands, quick
// slots and worn clothes by address or name and count the messages of the shared error log. For
// the save game, Chunk writes bytes by hand, while Saved and LoadBytes pass them through the real
// archives.
std::string SetupInfo(float weight)
{
    // Some keys that an InventorySetupInfo requires, such as maxStackAmount and buyPrice, are left
    // out, and their absence is logged; MakeWorld clears the log after the catalogue has been
    // read.
    return "inventorySetupInfo = { pickupIconFile = 'Icon.tga', pickupType = 'TwoColorPickupType', "
           "iconPrimaryColor = 'White', iconSecondaryColor = 'White', weight = " +
           std::to_string(weight) + ", itemDisplayName = 'Thing', pickupSound = '', pickupScript = '' }";
}

// Records what the information page is asked to show.
class RecordedMessages : public PlayerMessages
{
public:
    // Grows by one pair for each call, so its size is the number of messages shown since the
    // fixture was made.
    std::vector<std::pair<std::wstring, float>> shown;

protected:
    void DoShowInformation(const std::wstring& text, float seconds) override { shown.emplace_back(text, seconds); }
    void DoHideInformation() override {}
    void DoShowFriendlyError(const std::wstring&) override {}
};

// The inventory chunk written by hand from its layout: little-endian int32 values, names
// as a count of UTF-16 units and the units.
class Chunk
{
public:
    // Appends four bytes, lowest first: 250 becomes FA 00 00 00 and -1 becomes FF FF FF FF.
    // Returning the chunk lets a whole record be written as one chain.
    Chunk& I(int32_t value)
    {
        // The shifts work on the unsigned value, so the bits of a negative number come out as
        // plain two's complement bytes.
        const uint32_t bits = static_cast<uint32_t>(value);
        for (int shift = 0; shift < 32; shift += 8)
            m_bytes.push_back(static_cast<char>((bits >> shift) & 0xFF));
        return *this;
    }
    // An item record is the length of the name, the name and the stack count. "Ore" with 3 gives
    // 03 00 00 00, 4F 00 72 00 65 00, 03 00 00 00, which is 14 bytes.
    Chunk& Item(const std::string& name, int32_t count)
    {
        I(static_cast<int32_t>(name.size()));
        // Each char becomes one UTF-16 unit with a zero high byte, which holds for ASCII names
        // only. The length written before counts units, not bytes.
        for (char c : name)
        {
            m_bytes.push_back(c);
            m_bytes.push_back('\0');
        }
        return I(count);
    }
    // n times the value.
    Chunk& Repeat(int n, int32_t value)
    {
        // A count of 0 writes nothing. The tests use it mostly for runs of -1, the index that
        // stands for no item.
        for (int i = 0; i < n; ++i)
            I(value);
        return *this;
    }
    const std::string& Bytes() const { return m_bytes; }

private:
    std::string m_bytes;
};

std::string Saved(const Inventory& inventory)
{
    // The 256 does not limit what can be saved: the chunk of the layout test is 282 bytes long.
    MemoryOutputArchive out(256);
    inventory.Save(out);
    // The length is taken from Size, so the string holds the bytes written and not the rest of the
    // buffer. It is built from pointer and length because the data is full of zero bytes.
    return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
}

void LoadBytes(Inventory& inventory, const std::string& bytes)
{
    // The archive lives only during this call, so a temporary string such as the cut pieces of the
    // damage test may be passed in.
    MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
    inventory.Load(in);
}

class InventoryTest : public GameFilesTest
{
protected:
    void SetUp() override
    {
        // A fatal failure inside the base SetUp only leaves that function, so it has to be asked
        // for here. GoogleTest then skips the test body but still calls TearDown.
        GameFilesTest::SetUp();
        if (HasFatalFailure())
            return;
        GameEffectManager::Create();
        // The page is registered by address and belongs to the fixture, so TearDown has to
        // unregister it before the fixture is gone.
        PlayerMessages::Register(&messages);
    }

    void TearDown() override
    {
        PlayerMessages::Register(nullptr);
        // The world is null when a test never made one. Inventories and characters are locals of
        // the test bodies, so they are destroyed before this point, while the world they were made
        // in still exists.
        if (world)
        {
            // The world is withdrawn as the main world before it is deleted, so that no later
            // lookup finds a dead pointer.
            ActiveWorld::ClearMain(world);
            delete world;
            world = nullptr;
        }
        // The manager was created before the world and is destroyed after it, and the base class
        // comes last, as the reverse of SetUp.
        GameEffectManager::Destroy();
        GameFilesTest::TearDown();
    }

    // The catalogue of the main world: "PunchItem" for both hands, weapons, a tool,
    // clothes and plain items, each with its configuration file.
    void MakeWorld(const std::string& extraEntries = std::string())
    {
        // The calls do more than build text: Held and Worn also write the configuration file of
        // their item, so these files exist before the factory reads the catalogue. "Pistol" and
        // "pistol" are two entries that differ in case only, for the tests of exact names. Suit
        // covers two locations and gives a weapon type.
        std::string entries = Held("PunchItem", "MeleeWeapon", "'PrimaryItem', 'SecondaryItem'", "MeleePunch") +
                              Held("Pistol", "RangedWeapon", "'PrimaryItem', 'SecondaryItem'", "Pistol") +
                              Held("pistol", "RangedWeapon", "'PrimaryItem', 'SecondaryItem'") +
                              Held("Knife", "MeleeWeapon", "'PrimaryItem', 'SecondaryItem'") +
                              Held("Sword", "MeleeWeapon", "'PrimaryItem'") + Tool("Drill") + Worn("Boots", "'Feet'") +
                              Worn("Suit", "'Shirt', 'Pants'", "Heavy") + Worn("Shirt", "'Shirt'") +
                              Plain("Ore", 2.0f) + extraEntries;
        // The catalogue must be on disk before the ItemPickupFactory below is constructed. Extra
        // entries come last, so they never move the standard ones.
        WriteRootFile("Data/Objects/Crafting/CraftingItems.lua", "ItemList = {\n" + entries + "}\n");
        world = ENGINE_NEW GameWorld();
        // An ASSERT in a helper returns from the helper only; the calling test would go on.
        ASSERT_NE(nullptr, world);
        world->SetItems(ENGINE_NEW ItemPickupFactory());
        ActiveWorld::SetMain(world);
        // The world's map file is not part of this folder.
        ClearErrorLog();
    }

    std::string Plain(const std::string& name, float weight)
    {
        // The entry names no configuration file, so the item has no EquipInfo and can go neither
        // into a hand nor onto the body. The tests use such items as the refused case.
        return "{ objectType = 'CraftItem', name = '" + name + "', " + SetupInfo(weight) + " },\n";
    }
    // A weapon of the kind: its configuration gives the hands and the weapon type.
    std::string Held(const std::string& name, const std::string& kind, const std::string& locations,
                     const std::string& weaponType = std::string())
    {
        // Without a weapon type the key is left out altogether instead of being written as an
        // empty name.
        const std::string weapon = weaponType.empty() ? std::string() : ", weaponType = '" + weaponType + "'";
        // The file is written relative to the root folder, while the entry below names the same
        // file from the program's folder with "../Data". Both paths have to change together.
        WriteRootFile("Data/Objects/Items/" + name + ".lua",
                      "itemType = 'Weapon'\nequipInfo = { locations = {" + locations + "}" + weapon +
                          " }\nweaponSegment = 'RightHand'\nprimaryColourParameter = 'uPrimary'\n"
                          "secondaryColourParameter = 'uSecondary'\naimAlongWeaponSegment = true\n");
        // A kind other than "RangedWeapon" gets the melee record, so a new kind of weapon needs
        // its own branch here.
        const std::string record =
            kind == "RangedWeapon"
                ? "rangedWeaponSetupInfo = { accuracyRads = 0.25, timeBetweenShots = 0.5, timeBetweenBursts = 0.1, "
                  "shotsPerBurst = 1, projectileSpeed = 80, projectileSpeedVariance = 4, recoilPerShotDegs = 9, "
                  "kickBackPerShot = 2, rangeOfMovementDegs = 90, useOnlyOneAmmoPerBurst = true, "
                  "ammoItem = 'Bullets', projectileFile = '', muzzleFlash = '' }"
                : "meleeWeaponSetupInfo = { timeBetweenAttacks = 0.5, attackRange = 6 }";
        return "{ objectType = '" + kind + "', name = '" + name + "', " + SetupInfo(1.0f) +
               ", configFile = '../Data/Objects/Items/" + name + ".lua', " + record + " },\n";
    }
    // A tool held in either hand.
    std::string Tool(const std::string& name)
    {
        // There is no configuration file, yet the test of the hands expects the drill to go into
        // the secondary hand: a tool does not need locations from a file as a weapon does.
        return "{ objectType = 'BuildingTool', name = '" + name + "', " + SetupInfo(1.0f) +
               ", buildingToolSetupInfo = { healthPerSec = 50, repairWidth = 5 } },\n";
    }
    // Clothing worn at the locations; it may give a weapon type.
    std::string Worn(const std::string& name, const std::string& locations, const std::string& weaponType = "")
    {
        // As in Held, an empty weapon type leaves the key out. Of the standard clothes only the
        // Suit has one.
        const std::string weapon = weaponType.empty() ? std::string() : ", weaponType = '" + weaponType + "'";
        WriteRootFile("Data/Objects/Items/" + name + ".lua",
                      "itemType = 'Clothing'\nequipInfo = { locations = {" + locations + "}" + weapon + " }\n");
        return "{ objectType = 'ClothingItem', name = '" + name + "', " + SetupInfo(1.0f) +
               ", configFile = '../Data/Objects/Items/" + name +
               ".lua', equipSetupInfo = { primaryColorName = 'Custom', secondaryColorName = 'Custom' } },\n";
    }

    // An inventory with the starting kit (of which the catalogue holds none but what a test
    // adds) and a fresh error log.
    std::unique_ptr<Inventory> NewInventory(Character* owner = nullptr)
    {
        // The constructor logs each kit name the catalogue lacks, so the log is cleared after it.
        // Tests that want to count those reports construct the Inventory directly.
        std::unique_ptr<Inventory> inventory(ENGINE_NEW Inventory(owner));
        ClearErrorLog();
        return inventory;
    }

    InventoryItem* Make(const wchar_t* name, int32_t count = 1)
    {
        // The item is a bare pointer that the caller must hand on to an inventory. An unknown name
        // fails the test here but still returns null.
        InventoryItem* item = ItemFactory::GetMain()->CreateItem(name, count);
        EXPECT_NE(nullptr, item) << ReadErrorLog();
        return item;
    }
    InventoryItem* Add(Inventory& inventory, const wchar_t* name, int32_t count = 1)
    {
        // AddItem may change the pointer it is given, so it needs a named variable. Use the
        // returned item afterwards: when the name is already carried, that is the old stack and
        // the new object has been deleted.
        InventoryItem* item = Make(name, count);
        return inventory.AddItem(item);
    }

    // The name of what a reference holds: the defaults by hand, "" for none.
    static std::string Name(const Inventory& inventory, const InventoryItem* item)
    {
        // Both defaults are made from PunchItem, so their names could not tell the hands apart;
        // comparing addresses gives "punch1" and "punch2". The defaults may be null when the
        // catalogue has no punch, which is why null is answered first.
        if (!item)
            return "";
        if (item == inventory.GetDefaultPrimaryItem())
            return "punch1";
        if (item == inventory.GetDefaultSecondaryItem())
            return "punch2";
        return WideToUtf8(item->GetName());
    }

    // Every reference of the inventory names an item of its list or a default item.
    static void ExpectReferencesValid(const Inventory& inventory)
    {
        // Looks for the address in the list, so a reference left behind by a removed item fails
        // here. An empty reference counts as valid.
        auto valid = [&inventory](const InventoryItem* item) {
            if (!item || item == inventory.GetDefaultPrimaryItem() || item == inventory.GetDefaultSecondaryItem())
                return true;
            for (const InventoryItem* carried : inventory.GetItems())
                if (carried == item)
                    return true;
            return false;
        };
        for (int32_t slot = 0; slot < Inventory::QuickSlotCount; ++slot)
            EXPECT_TRUE(valid(inventory.GetQuickSlot(slot))) << slot;
        EXPECT_TRUE(valid(inventory.GetPrimaryItem()));
        EXPECT_TRUE(valid(inventory.GetSecondaryItem()));
        EXPECT_TRUE(valid(inventory.GetLastPrimaryItem()));
        EXPECT_TRUE(valid(inventory.GetLastSecondaryItem()));
        // The equipment has an entry for each of the 18 locations, with a null item where nothing
        // is worn; empty locations are not left out.
        EXPECT_EQ(static_cast<size_t>(Inventory::LocationCount), inventory.GetEquipment().size());
        for (const auto& worn : inventory.GetEquipment())
        {
            EXPECT_TRUE(worn.first >= 0 && worn.first < Inventory::LocationCount) << worn.first;
            EXPECT_TRUE(valid(worn.second)) << worn.first;
            if (worn.second)
            {
                // Held items belong to the hand references, so nothing but clothing may appear
                // among the worn locations.
                EXPECT_EQ(ItemType_Clothing, worn.second->GetItemType());
            }
        }
    }

    // Null until a test makes its world. TearDown deletes it, so a test must not.
    GameWorld* world = nullptr;
    RecordedMessages messages;
};
} // namespace

// Each case starts from a fresh inventory, carries out its preparing steps and then the one step
// under test. Afterwards both hands, the equipped item and both last items are compared, because a
// single move can change all five.
TEST_F(InventoryTest, TheHandsFollowTheirRule)
{
    MakeWorld();
    struct Step
    {
        // The name is looked up with exact case in an inventory that already carries every item of
        // the cases.
        const wchar_t* item;
        // Plain numbers, so that impossible locations can be given too: 6 is the primary hand and
        // 7 the secondary one.
        int32_t location;
    };
    struct Case
    {
        const char* what;
        std::vector<Step> before;
        Step step;
        // Decides what happens to an item held in the other hand: true moves it over, false leaves
        // it there and only makes it the equipped one.
        bool swapHands;
        // What the hands hold afterwards, which of the two is equipped and the last items.
        const char* primary;
        // "punch1" and "punch2" stand for the default items, and "" for no item.
        const char* secondary;
        const char* equipped;
        const char* lastPrimary;
        const char* lastSecondary;
        // Null means that the step must leave the log empty, even when it is refused.
        const char* message;
    };
    // The last items record what a hand held before. In the swap, Pistol goes from 6 to 7: the
    // primary hand gets its punch back, and its last item is still punch1, which the pistol had
    // replaced, not the pistol itself. The comparison by name ignores case only against an
    // equipped item: with Knife equipped, "pistol" does replace "Pistol". A refused step leaves
    // the hands untouched and the last items empty.
    const Case cases[] = {
        {"into the primary hand", {}, {L"Pistol", 6}, true, "Pistol", "punch2", "Pistol", "punch1", "", nullptr},
        {"into the secondary hand", {}, {L"Pistol", 7}, true, "punch1", "Pistol", "Pistol", "", "punch2", nullptr},
        {"swapped over from the other hand", {{L"Pistol", 6}}, {L"Pistol", 7}, true, "punch1", "Pistol", "Pistol",
         "punch1", "punch2", nullptr},
        {"without swapping it stays and becomes the equipped one", {{L"Pistol", 6}, {L"Knife", 7}}, {L"Pistol", 7},
         false, "Pistol", "Knife", "Pistol", "punch1", "punch2", nullptr},
        {"an equipped item of the same name in any case stays", {{L"Pistol", 6}}, {L"pistol", 6}, true, "Pistol",
         "punch2", "Pistol", "punch1", "", nullptr},
        {"an unequipped item of the same name is replaced", {{L"Pistol", 6}, {L"Knife", 7}}, {L"pistol", 6}, true,
         "pistol", "Knife", "pistol", "Pistol", "punch2", nullptr},
        {"a hand the item does not allow", {}, {L"Sword", 7}, true, "punch1", "punch2", "punch1", "", "", nullptr},
        {"an item without an EquipInfo", {}, {L"Ore", 6}, true, "punch1", "punch2", "punch1", "", "", nullptr},
        {"a location the item does not allow", {}, {L"Pistol", 3}, true, "punch1", "punch2", "punch1", "", "",
         nullptr},
        {"a location past the last", {}, {L"Pistol", 18}, true, "punch1", "punch2", "punch1", "", "",
         "Unknown equipment location 18"},
        {"a negative location", {}, {L"Pistol", -1}, true, "punch1", "punch2", "punch1", "", "",
         "Unknown equipment location -1"},
        {"a worn location", {}, {L"Boots", 5}, true, "punch1", "punch2", "punch1", "", "",
         "Invalid equip location for this function: 5"},
        {"a tool for the secondary hand", {{L"Pistol", 6}}, {L"Drill", 7}, true, "Pistol", "Drill", "Drill", "punch1",
         "punch2", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Inventory> fresh = NewInventory();
        Inventory& inventory = *fresh;
        for (const wchar_t* name : {L"Pistol", L"pistol", L"Knife", L"Sword", L"Drill", L"Boots", L"Ore"})
            Add(inventory, name);
        // The preparing steps always allow swapping, so they do not depend on the flag of the
        // case.
        for (const Step& step : c.before)
            inventory.EquipToLocation(inventory.FindItem(step.item), step.location, true);
        inventory.EquipToLocation(inventory.FindItem(c.step.item), c.step.location, c.swapHands);
        EXPECT_EQ(c.primary, Name(inventory, inventory.GetPrimaryItem()));
        EXPECT_EQ(c.secondary, Name(inventory, inventory.GetSecondaryItem()));
        EXPECT_EQ(c.equipped, Name(inventory, inventory.GetActiveHeldItem()));
        EXPECT_EQ(c.lastPrimary, Name(inventory, inventory.GetLastPrimaryItem()));
        EXPECT_EQ(c.lastSecondary, Name(inventory, inventory.GetLastSecondaryItem()));
        // At most one held item is equipped.
        const bool both = inventory.GetPrimaryItem() && inventory.GetSecondaryItem() &&
                          inventory.GetPrimaryItem()->IsEquipped() && inventory.GetSecondaryItem()->IsEquipped();
        // Having both hands filled is normal, but only one item may carry the equipped flag, since
        // GetActiveHeldItem has to give a single answer.
        EXPECT_FALSE(both);
        if (c.message)
            EXPECT_EQ(1, ErrorLogCount(c.message)) << ReadErrorLog();
        else
            EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }
}

// Follows one inventory through removal, unequipping, a used-up stack and complete deletion. After
// each step no quick slot, hand, last item or worn location may still point at an item that is
// gone.
TEST_F(InventoryTest, AnEmptiedHandGetsItsPunchBackAndNothingKeepsARemovedItem)
{
    MakeWorld();
    std::unique_ptr<Inventory> fresh = NewInventory();
    Inventory& inventory = *fresh;
    EXPECT_TRUE(inventory.GetItems().empty());
    InventoryItem* pistol = Add(inventory, L"Pistol");
    InventoryItem* knife = Add(inventory, L"Knife");
    inventory.SetQuickSlot(3, pistol);
    inventory.EquipToLocation(pistol, EquipLocation_PrimaryItem, true);
    // Both weapons go into the same hand, so the pistol leaves it and becomes the last primary
    // item; without this the next check would have nothing to clear.
    inventory.EquipToLocation(knife, EquipLocation_PrimaryItem, true);
    ASSERT_EQ(pistol, inventory.GetLastPrimaryItem());

    // The last primary item goes with the item (the quick-slot swap follows it).
    inventory.RemoveItem(pistol, true);
    // From here on the variable pistol must not be used, since its item has been removed.
    EXPECT_EQ(nullptr, inventory.GetQuickSlot(3));
    EXPECT_EQ(nullptr, inventory.GetLastPrimaryItem());
    EXPECT_EQ(knife, inventory.GetPrimaryItem());

    // Emptying the hand puts the default back in, equipped.
    inventory.UnequipHeldItem(knife);
    EXPECT_EQ(inventory.GetDefaultPrimaryItem(), inventory.GetPrimaryItem());
    EXPECT_TRUE(inventory.GetDefaultPrimaryItem()->IsEquipped());
    EXPECT_FALSE(knife->IsEquipped());

    // A held stack used up goes in the next update; the default is never carried.
    inventory.EquipToLocation(knife, EquipLocation_SecondaryItem, true);
    // Setting the count to 0 removes nothing by itself. The stack stays in the list until Update
    // clears it away, so the effect is checked only after the next call.
    knife->SetCount(0);
    inventory.Update(0.1f);
    EXPECT_EQ(nullptr, inventory.FindItem(L"Knife"));
    EXPECT_EQ(inventory.GetDefaultSecondaryItem(), inventory.GetSecondaryItem());
    EXPECT_EQ(inventory.GetDefaultSecondaryItem(), inventory.GetActiveHeldItem());
    // The default items are held but are not in the list, so neither the count nor GetItems shows
    // them.
    EXPECT_EQ(0, inventory.GetItemCount(L"PunchItem"));
    EXPECT_TRUE(inventory.GetItems().empty());

    // Deleting everything clears the last items as well.
    InventoryItem* sword = Add(inventory, L"Sword");
    inventory.EquipToLocation(sword, EquipLocation_PrimaryItem, true);
    // The second weapon pushes the sword out of the hand, so that a last item exists when
    // everything is deleted.
    inventory.EquipToLocation(Add(inventory, L"Pistol"), EquipLocation_PrimaryItem, true);
    inventory.EquipClothing(Add(inventory, L"Boots"));
    ASSERT_EQ(sword, inventory.GetLastPrimaryItem());
    // All the item pointers taken above are invalid after this call; only the inventory's own
    // references are asked from here on.
    inventory.DeleteAllItems();
    EXPECT_TRUE(inventory.GetItems().empty());
    EXPECT_EQ(nullptr, inventory.GetLastPrimaryItem());
    EXPECT_EQ(nullptr, inventory.GetEquippedAt(EquipLocation_Feet));
    EXPECT_EQ(inventory.GetDefaultPrimaryItem(), inventory.GetPrimaryItem());
    ExpectReferencesValid(inventory);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(InventoryTest, WithoutAPunchInTheCatalogueTheHandsStayEmpty)
{
    // MakeWorld would put PunchItem into the catalogue, so this test writes a catalogue of its own
    // and repeats the steps for making the world.
    WriteRootFile("Data/Objects/Crafting/CraftingItems.lua",
                  "ItemList = {\n" + Plain("Ore", 1.0f) + Held("Pistol", "RangedWeapon", "'PrimaryItem'") + "}\n");
    world = ENGINE_NEW GameWorld();
    ASSERT_NE(nullptr, world);
    world->SetItems(ENGINE_NEW ItemPickupFactory());
    ActiveWorld::SetMain(world);
    ClearErrorLog();
    // Constructed directly and not through NewInventory, because the reports of the constructor
    // are counted at the end.
    Inventory inventory(nullptr);
    EXPECT_EQ(nullptr, inventory.GetDefaultPrimaryItem());
    EXPECT_EQ(nullptr, inventory.GetPrimaryItem());
    InventoryItem* pistol = Add(inventory, L"Pistol");
    inventory.EquipItem(pistol);
    EXPECT_EQ(pistol, inventory.GetPrimaryItem());
    // There is no default to fall back to, so the hand stays null, and Update has to cope with two
    // empty hands.
    inventory.RemoveItem(pistol, true);
    inventory.Update(0.1f);
    EXPECT_EQ(nullptr, inventory.GetPrimaryItem());
    EXPECT_EQ(nullptr, inventory.GetActiveHeldItem());
    // One lookup for the default of each hand.
    EXPECT_EQ(2, ErrorLogCount("Create info for item doesn't exist:  PunchItem"));
}

// AddItem merges into a stack of exactly the same name and adds the counts with AddCapped. The
// pointer passed in is set to null when its object has been merged away.
TEST_F(InventoryTest, StacksMergeByExactNameUpToTheLargestCount)
{
    MakeWorld();
    Inventory inventory(nullptr);
    InventoryItem* first = Make(L"Ore", 5);
    // With no stack of that name the object itself joins the list, so the same pointer comes back.
    EXPECT_EQ(first, inventory.AddItem(first));
    InventoryItem* more = Make(L"Ore", 10);
    EXPECT_EQ(first, inventory.AddItem(more));
    EXPECT_EQ(nullptr, more) << "the added object is deleted";
    EXPECT_EQ(15, inventory.GetItemCount(L"Ore"));
    // The weight is current at once (a pickup asks it before the next update).
    EXPECT_FLOAT_EQ(30.0f, inventory.GetCarriedWeight());

    // A name differing in case is another item.
    Add(inventory, L"Pistol");
    Add(inventory, L"pistol");
    // One merged stack of ore and the two pistols.
    EXPECT_EQ(3u, inventory.GetItems().size());
    EXPECT_NE(inventory.FindItem(L"Pistol"), inventory.FindItem(L"pistol"));

    // The sum holds at the largest int32.
    InventoryItem* huge = Make(L"Ore", Inventory::MaxMoney);
    // 15 + 2147483647 would overflow an int32; the count stops at MaxMoney, the same limit that
    // money has.
    inventory.AddItem(huge);
    EXPECT_EQ(Inventory::MaxMoney, inventory.GetItemCount(L"Ore"));
    InventoryItem* again = Make(L"Ore", Inventory::MaxMoney);
    inventory.AddItem(again);
    EXPECT_EQ(Inventory::MaxMoney, inventory.GetItemCount(L"Ore"));
    EXPECT_EQ(Inventory::MaxMoney, Inventory::AddCapped(Inventory::MaxMoney, 1));
    // The lower end is held as well: -2147483647 - 5 stops at -2147483648. Sums within the range
    // are exact, as 10 - 3 = 7 shows.
    EXPECT_EQ(-Inventory::MaxMoney - 1, Inventory::AddCapped(-Inventory::MaxMoney, -5));
    EXPECT_EQ(7, Inventory::AddCapped(10, -3));

    // The ingredient name finds an item too.
    EXPECT_EQ(nullptr, inventory.FindIngredient(L"Rock"));
    // Plain gives the ore no ingredientName, and it is still found under its own name.
    EXPECT_EQ(inventory.FindItem(L"Ore"), inventory.FindIngredient(L"Ore"));
}

// Each amount is tried on a fresh stack of 10. Taking 3 leaves 7; taking 10 or more removes the
// stack along with its quick slot; 0 and negative amounts change nothing and in particular do not
// add to the stack.
TEST_F(InventoryTest, RemovingAnAmountLowersTheStackOrTakesItAway)
{
    MakeWorld();
    struct Case
    {
        int32_t amount;
        bool answer;
        int32_t left;
        // Counts the pistol too, so 2 means that the ore is still there.
        size_t items;
    } cases[] = {{3, true, 7, 2}, {10, true, 0, 1}, {25, true, 0, 1}, {0, true, 10, 2}, {-4, true, 10, 2}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.amount);
        Inventory inventory(nullptr);
        InventoryItem* ore = Add(inventory, L"Ore", 10);
        Add(inventory, L"Pistol");
        inventory.SetQuickSlot(0, ore);
        // The answer tells whether the item was found, not whether there was enough of it: asking
        // for 25 of 10 also returns true.
        EXPECT_EQ(c.answer, inventory.RemoveItemAmount(L"Ore", c.amount));
        EXPECT_EQ(c.left, inventory.GetItemCount(L"Ore"));
        EXPECT_EQ(c.items, inventory.GetItems().size());
        EXPECT_EQ(c.left > 0, inventory.GetQuickSlot(0) != nullptr);
    }
    // An absent name changes nothing but the changed flag.
    Inventory inventory(nullptr);
    Add(inventory, L"Ore", 2);
    // The additions set the flag, so it is cleared first to show that the failed removal sets it
    // again.
    inventory.ClearChanged();
    EXPECT_FALSE(inventory.RemoveItemAmount(L"Gold", 1));
    EXPECT_TRUE(inventory.HasChanged());
    EXPECT_EQ(2, inventory.GetItemCount(L"Ore"));
}

// Slots run from 0 to 9. An index outside them is refused without touching any slot, and a slot
// refers to a carried item without owning it.
TEST_F(InventoryTest, QuickSlotsAcceptTheirTenIndicesOnly)
{
    MakeWorld();
    PlayerCharacter owner(L"Owner");
    // Building the owner logs the kit names the catalogue lacks; without this the exact counts
    // below would not hold.
    ClearErrorLog();
    Inventory& inventory = *owner.GetInventory();
    InventoryItem* pistol = Add(inventory, L"Pistol");
    InventoryItem* boots = Add(inventory, L"Boots");
    InventoryItem* ore = Add(inventory, L"Ore", 3);
    // The smallest int32 is written as a difference because 2147483648 alone does not fit an int.
    for (int32_t index : {-1, 10, -2147483647 - 1})
    {
        inventory.SetQuickSlot(index, pistol);
        inventory.UseQuickSlot(index, EquipLocation_PrimaryItem, true);
        // Setting and using the same bad index give one report between them, not two.
        EXPECT_EQ(1, ErrorLogCount("Invalid quick slot index:  " + std::to_string(index))) << ReadErrorLog();
    }
    for (int32_t slot = 0; slot < Inventory::QuickSlotCount; ++slot)
        EXPECT_EQ(nullptr, inventory.GetQuickSlot(slot));

    // A slot holds one item, an item one slot; a new item joins the list (merging).
    inventory.SetQuickSlot(0, pistol);
    // Putting an item into a second slot moves it: slot 0 is emptied.
    inventory.SetQuickSlot(9, pistol);
    EXPECT_EQ(nullptr, inventory.GetQuickSlot(0));
    EXPECT_EQ(pistol, inventory.GetQuickSlot(9));
    inventory.SetQuickSlot(1, boots);
    // The new ore is not carried yet. It merges into the existing stack, 3 + 2 = 5, and the slot
    // gets that stack, not the object passed in.
    inventory.SetQuickSlot(2, Make(L"Ore", 2));
    EXPECT_EQ(ore, inventory.GetQuickSlot(2));
    EXPECT_EQ(5, ore->GetCount());

    // Weapons go into the hand asked for; clothing is worn by its quick use; a plain item
    // stays.
    inventory.UseQuickSlot(9, EquipLocation_SecondaryItem, true);
    EXPECT_EQ(pistol, inventory.GetSecondaryItem());
    // The hand asked for does not matter for clothing; the boots go to the feet.
    inventory.UseQuickSlot(1, EquipLocation_PrimaryItem, true);
    EXPECT_EQ(boots, inventory.GetEquippedAt(EquipLocation_Feet));
    // Using a plain item uses nothing up: the stack stays at 5. The empty slot 5 below is passed
    // over without a report.
    inventory.UseQuickSlot(2, EquipLocation_PrimaryItem, true);
    EXPECT_EQ(5, ore->GetCount());
    inventory.UseQuickSlot(5, EquipLocation_PrimaryItem, true);
    inventory.ClearQuickSlot(9);
    inventory.ClearQuickSlot(-3);
    EXPECT_EQ(nullptr, inventory.GetQuickSlot(9));
    // One report for each of the three bad indices and none for clearing slot -3.
    EXPECT_EQ(3, static_cast<int>(ErrorLogMessages().size())) << ReadErrorLog();
}

// One piece of clothing may fill several locations, and it is always worn at all of them or at
// none.
TEST_F(InventoryTest, ClothesAreWornAtTheirLocationsAndTakenOffWhole)
{
    MakeWorld();
    Inventory inventory(nullptr);
    InventoryItem* suit = Add(inventory, L"Suit");
    InventoryItem* shirt = Add(inventory, L"Shirt");
    // The suit allows Shirt and Pants, so it is entered at both locations as the same item.
    inventory.EquipClothing(suit);
    EXPECT_EQ(suit, inventory.GetEquippedAt(EquipLocation_Shirt));
    EXPECT_EQ(suit, inventory.GetEquippedAt(EquipLocation_Pants));
    // The shirt takes the suit off at every location it held.
    inventory.EquipItem(shirt);
    EXPECT_EQ(shirt, inventory.GetEquippedAt(EquipLocation_Shirt));
    // The pants location becomes empty although the shirt does not use it; otherwise half a suit
    // would stay on.
    EXPECT_EQ(nullptr, inventory.GetEquippedAt(EquipLocation_Pants));
    // Other kinds are not worn.
    inventory.EquipClothing(Add(inventory, L"Pistol"));
    // Both calls are refused: a pistol is not clothing, and ore has no EquipInfo even when a
    // location is named.
    inventory.EquipItemAt(Add(inventory, L"Ore"), EquipLocation_Head);
    int worn = 0;
    for (const auto& location : inventory.GetEquipment())
        worn += location.second ? 1 : 0;
    // Only the shirt at its single location, so neither of the two refused items was entered
    // anywhere.
    EXPECT_EQ(1, worn);
    inventory.UnequipAllClothing();
    EXPECT_EQ(nullptr, inventory.GetEquippedAt(EquipLocation_Shirt));
    // A location outside 0 to 17 gives null, the same answer as an empty one, so callers need no
    // range check of their own.
    EXPECT_EQ(nullptr, inventory.GetEquippedAt(-1));
    EXPECT_EQ(nullptr, inventory.GetEquippedAt(18));
}

TEST_F(InventoryTest, WhatTheOwnerHoldsOrWearsGivesItsWeaponType)
{
    MakeWorld();
    PlayerCharacter owner(L"Owner");
    Inventory& inventory = *owner.GetInventory();
    // The default punch is held from the start, and its configuration gives MeleePunch.
    EXPECT_EQ(WeaponType_MeleePunch, owner.GetWeaponType());
    InventoryItem* pistol = Add(inventory, L"Pistol");
    inventory.EquipItem(pistol);
    EXPECT_EQ(WeaponType_Pistol, owner.GetWeaponType());
    // Back to the bare hand.
    inventory.UnequipItem(pistol);
    // Unequipping brings the default back into the hand, and the owner's weapon type has to follow
    // it.
    EXPECT_EQ(WeaponType_MeleePunch, owner.GetWeaponType());
    EXPECT_TRUE(inventory.GetDefaultPrimaryItem()->IsEquipped());
    // Clothing that gives one, and takes it again when it comes off.
    InventoryItem* suit = Add(inventory, L"Suit");
    inventory.EquipClothing(suit);
    // The suit's type wins although the bare hand still holds its punch.
    EXPECT_EQ(WeaponType_Heavy, owner.GetWeaponType());
    inventory.EquipClothing(Add(inventory, L"Shirt"));
    // The shirt takes the suit off and gives no type of its own, so the result is None and not the
    // MeleePunch of the hand.
    EXPECT_EQ(WeaponType_None, owner.GetWeaponType());
}

// An ore weighs 2, so with a capacity of 100 the limit lies at 50 pieces. Update compares the
// weight and shows the message only on the step from free to encumbered.
TEST_F(InventoryTest, TheEncumbranceMessageComesOnceAtTheCapacity)
{
    MakeWorld();
    PlayerCharacter owner(L"Owner");
    // The base capacity is 300; clothing may take some of it away.
    const auto setCapacity = [&owner](float capacity) {
        // Capacity cannot be set directly. The clothing statistics carry the difference to the
        // base, here 100 - 300 = -200, and take effect only when the statistics are recalculated.
        CharacterStats clothing;
        clothing.packCapacity = capacity - 300.0f;
        owner.GetTraitHandler().SetClothingStats(clothing);
        owner.GetTraitHandler().RecalculateStats();
        ASSERT_FLOAT_EQ(capacity, owner.GetPackCapacity());
    };
    setCapacity(100.0f);
    Inventory& inventory = *owner.GetInventory();
    // 49 pieces weigh 98, just below the capacity.
    InventoryItem* ore = Add(inventory, L"Ore", 49);
    owner.Update(0.1f);
    EXPECT_FALSE(inventory.IsEncumbered());
    // Exactly the capacity is encumbered; the message comes once.
    ore->SetCount(50);
    owner.Update(0.1f);
    // The second update finds the same state as the first and must not show the message again.
    owner.Update(0.1f);
    EXPECT_TRUE(inventory.IsEncumbered());
    ASSERT_EQ(1u, messages.shown.size());
    EXPECT_EQ(L"You are currently encumbered.", messages.shown[0].first);
    EXPECT_FLOAT_EQ(2.0f, messages.shown[0].second);
    // Below the capacity again, and back over it: once more.
    inventory.RemoveItemAmount(L"Ore", 1);
    // 49 pieces again, 98 in weight. The state is left only in Update, and that is what allows the
    // message to come a second time.
    inventory.Update(0.1f);
    EXPECT_FALSE(inventory.IsEncumbered());
    // 80 pieces weigh 160, well over the limit.
    ore->SetCount(80);
    inventory.Update(0.1f);
    EXPECT_EQ(2u, messages.shown.size());

    // A capacity of 0 is never encumbered (set once the second inventory is built: building
    // it refreshes the owner's clothing).
    Inventory light(&owner);
    setCapacity(0.0f);
    // One million pieces weigh 2000000. With a capacity of 0 a plain comparison would call this
    // encumbered, so 0 has to be treated as no limit.
    Add(light, L"Ore", 1000000);
    light.Update(0.1f);
    EXPECT_FALSE(light.IsEncumbered());
    EXPECT_FLOAT_EQ(2000000.0f, light.GetCarriedWeight());
    EXPECT_EQ(2u, messages.shown.size());
}

// Follows the money up to one below a million, over it, and on to the top of the range, with the
// achievement file read before and after the decisive step.
TEST_F(InventoryTest, MoneyOnlyGrowsThroughAddMoneyAndUnlocksTheMillion)
{
    MakeWorld();
    // The manager works on a local copy of the table, so whatever it records does not reach the
    // global table and other tests.
    AchievementEntry table[AchievementCount];
    std::memcpy(table, g_achievementTable, sizeof(table));
    AchievementManager::Create();
    // The game's achievement rules, as the program keeps them with the manager.
    GameAchievements rules;
    SteamManager::Create();
    AchievementManager::GetInstance()->SetEntries(table, AchievementCount);
    SteamManager::GetInstance()->Init();
    // The statistics arrive with the first frame.
    SteamManager::GetInstance()->Update(0.016f);

    PlayerCharacter owner(L"Owner");
    // Clears the reports of the owner's starting kit, since the log is checked as a whole at the
    // end.
    ClearErrorLog();
    Inventory& inventory = *owner.GetInventory();
    // 15 - 50 leaves 15: a negative amount is neither subtracted nor taken as far as 0. Then 15 +
    // 999984 = 999999 stops one short of the million.
    const struct
    {
        int32_t add;
        int32_t money;
    } steps[] = {{15, 15}, {-50, 15}, {999984, 999999}, {0, 999999}};
    DisplaysInWorld displays(world);
    // The display adds up the amounts asked for, not the changes made, so it runs apart from the
    // money: 15, -35, 999949, 999949.
    float shownSum = 0.0f;
    for (const auto& step : steps)
    {
        inventory.AddMoney(step.add);
        EXPECT_EQ(step.money, inventory.GetMoney()) << step.add;
        // The change is shown as it was asked for, a loss included; the changes of a moment
        // add up in one money number.
        shownSum += static_cast<float>(step.add);
        ASSERT_NE(nullptr, DisplaysInWorld::Last()) << ReadErrorLog();
        EXPECT_TRUE(DisplaysInWorld::Last()->isMoney);
        EXPECT_FLOAT_EQ(shownSum, DisplaysInWorld::Last()->effect->GetTotal());
    }
    // Nothing has been written at 999999, so the next single coin is what unlocks the achievement.
    EXPECT_EQ(std::string(), TestSupport::ReadFileBytes(AppFolder() + "Achievements.txt"));
    inventory.AddMoney(1);
    EXPECT_EQ(1000000, inventory.GetMoney());
    EXPECT_EQ("ACHIEVEMENT_MILLIONDOLLARS\n", TestSupport::ReadFileBytes(AppFolder() + "Achievements.txt"));

    // Never past the largest int32; a negative direct write comes back to 0 with the next
    // addition.
    inventory.AddMoney(Inventory::MaxMoney);
    // 1000000 + 2147483647 is held at the limit, and adding at the limit leaves it there.
    EXPECT_EQ(Inventory::MaxMoney, inventory.GetMoney());
    inventory.AddMoney(Inventory::MaxMoney);
    EXPECT_EQ(Inventory::MaxMoney, inventory.GetMoney());
    // SetMoney writes the value unchecked. The sum -30 + 10 = -20 is below zero and is raised to
    // 0.
    inventory.SetMoney(-30);
    inventory.AddMoney(10);
    EXPECT_EQ(0, inventory.GetMoney());

    // Steam is shut down and destroyed before the achievement manager, in the reverse order of
    // their creation.
    SteamManager::GetInstance()->Shutdown();
    SteamManager::Destroy();
    AchievementManager::Destroy();
    // The money numbers have no font manager to draw with here.
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// Creating a character fills its inventory from a fixed kit, of which the catalogue here offers
// seven names. The second half checks that Clone rebuilds every reference inside the copy.
TEST_F(InventoryTest, ACharacterStartsWithTheKitOfTheCatalogue)
{
    // Some of the kit: the names the catalogue lacks are left out.
    MakeWorld(Held("PumpActionShotgun", "RangedWeapon", "'PrimaryItem'") +
              Held("GrapplingGun", "RangedWeapon", "'PrimaryItem', 'SecondaryItem'") + Plain("FirstAidKit", 0.5f) +
              Worn("SuspenderShirt", "'Shirt'") + Worn("LeatherBoots", "'Feet'") + Plain("HandGunAmmo", 0.01f) +
              Plain("RifleAmmo", 0.01f));
    PlayerCharacter owner(L"Owner");
    Inventory* inventory = owner.GetInventory();
    ASSERT_NE(nullptr, inventory);
    // The log has not been cleared since the world was made, so it still holds the reports of the
    // owner's constructor.
    EXPECT_EQ(12, ErrorLogCountStartingWith("Create info for item doesn't exist:  ")) << ReadErrorLog();
    EXPECT_EQ(1, ErrorLogCount("Create info for item doesn't exist:  DiamondDrill"));

    std::vector<std::string> names;
    for (const InventoryItem* item : inventory->GetItems())
        names.push_back(WideToUtf8(item->GetName()));
    // The items stand in the order of the kit; a name that could not be made leaves no gap in the
    // list.
    EXPECT_EQ((std::vector<std::string>{"PumpActionShotgun", "GrapplingGun", "FirstAidKit", "SuspenderShirt",
                                        "LeatherBoots", "HandGunAmmo", "RifleAmmo"}),
              names);
    // Here the gaps do stay: each kit item has its own slot, so slots 1 to 3 remain empty and the
    // grappling gun is still in slot 4. Clothing and ammunition are not put into slots.
    const char* const slots[] = {"PumpActionShotgun", "", "", "", "GrapplingGun", "FirstAidKit", "", "", "", ""};
    for (int32_t slot = 0; slot < Inventory::QuickSlotCount; ++slot)
        EXPECT_EQ(slots[slot], Name(*inventory, inventory->GetQuickSlot(slot))) << slot;
    EXPECT_EQ(10, inventory->GetItemCount(L"FirstAidKit"));
    EXPECT_EQ(9999, inventory->GetItemCount(L"RifleAmmo"));
    EXPECT_EQ("SuspenderShirt", Name(*inventory, inventory->GetEquippedAt(EquipLocation_Shirt)));
    EXPECT_EQ("LeatherBoots", Name(*inventory, inventory->GetEquippedAt(EquipLocation_Feet)));
    // The grappling gun in the secondary hand, the first weapon in the primary hand.
    EXPECT_EQ("PumpActionShotgun", Name(*inventory, inventory->GetPrimaryItem()));
    EXPECT_EQ("GrapplingGun", Name(*inventory, inventory->GetSecondaryItem()));
    // Both hands are filled, and the primary one is the equipped one.
    EXPECT_EQ("PumpActionShotgun", Name(*inventory, inventory->GetActiveHeldItem()));
    EXPECT_EQ(inventory->GetOwner(), &owner);
    ExpectReferencesValid(*inventory);

    // A copied character gets its own copy in the same places.
    inventory->AddMoney(70);
    // Clone hands its object to the caller; the unique_ptr deletes it together with its inventory.
    std::unique_ptr<GameObject> copy(owner.Clone());
    Inventory* copied = static_cast<PlayerCharacter*>(copy.get())->GetInventory();
    ASSERT_NE(nullptr, copied);
    ASSERT_NE(inventory, copied);
    EXPECT_EQ(copy.get(), copied->GetOwner());
    EXPECT_EQ(70, copied->GetMoney());
    EXPECT_EQ(inventory->GetItems().size(), copied->GetItems().size());
    // The copy has items of its own. If it shared them, deleting one character would leave the
    // other with dead pointers.
    EXPECT_NE(inventory->GetItems()[0], copied->GetItems()[0]);
    // Each reference is compared with the copy's own list, so one still pointing into the
    // original's items would fail.
    EXPECT_EQ(copied->FindItem(L"GrapplingGun"), copied->GetQuickSlot(4));
    EXPECT_EQ(copied->FindItem(L"GrapplingGun"), copied->GetSecondaryItem());
    EXPECT_EQ(copied->FindItem(L"PumpActionShotgun"), copied->GetActiveHeldItem());
    EXPECT_EQ(copied->FindItem(L"LeatherBoots"), copied->GetEquippedAt(EquipLocation_Feet));
    ExpectReferencesValid(*copied);
}

TEST_F(InventoryTest, ACharacterTableGivesOneItemOfEachWeightedList)
{
    MakeWorld();
    ScriptSpace space;
    // A list normally picks by chance, so the weights are chosen to leave one possible result: Ore
    // with weight 0 cannot be drawn, and the other lists have a single entry. The remaining rows
    // are a text, a name the catalogue lacks and an empty list.
    ASSERT_EQ(0, space.RunString("inventory = {\n"
                                 "  { {name = 'Ore', weight = 0}, {name = 'Sword', weight = 2} },\n"
                                 "  'not a list',\n"
                                 "  { {name = 'Boots', weight = 1} },\n"
                                 "  { {name = 'Gold', weight = 1} },\n"
                                 "  {},\n"
                                 "}\n"));
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor table;
    ASSERT_TRUE(globals.GetTable("inventory", table));
    Inventory inventory(nullptr, table);
    ASSERT_EQ(2u, inventory.GetItems().size());
    // The drawn items are also put on: the sword goes into the primary hand and the boots onto the
    // feet.
    EXPECT_EQ("Sword", Name(inventory, inventory.GetPrimaryItem()));
    EXPECT_EQ("Sword", Name(inventory, inventory.GetActiveHeldItem()));
    EXPECT_EQ("punch2", Name(inventory, inventory.GetSecondaryItem()));
    EXPECT_EQ("Boots", Name(inventory, inventory.GetEquippedAt(EquipLocation_Feet)));
    EXPECT_EQ(1, ErrorLogCount("Create info for item doesn't exist:  Gold"));
    EXPECT_EQ(1, ErrorLogCount("Could not find any items in inventory item table"));
    // Only the unknown name and the empty list are reported, so the text entry was passed over in
    // silence. No kit names appear either, since the kit is not used when a table is given.
    EXPECT_EQ(2u, ErrorLogMessages().size()) << ReadErrorLog();

    // A character's object table with "inventory" gets no kit.
    ClearErrorLog();
    ScriptSpace characterSpace;
    ASSERT_EQ(0, characterSpace.RunString("objectType = 'PlayerCharacter'\nname = 'Hero'\n"
                                          "inventory = { { {name = 'Knife', weight = 1} } }\n"));
    ScriptTableAccessor characterTable;
    characterTable.InitFromGlobals(characterSpace);
    PlayerCharacter hero(characterTable);
    ASSERT_NE(nullptr, hero.GetInventory());
    // Just the knife: the table replaces the kit and does not add to it.
    ASSERT_EQ(1u, hero.GetInventory()->GetItems().size());
    EXPECT_EQ("Knife", Name(*hero.GetInventory(), hero.GetInventory()->GetActiveHeldItem()));
    EXPECT_EQ(0, ErrorLogCountStartingWith("Create info for item doesn't exist")) << ReadErrorLog();
}

// The indices in Clothes, QuickSlots and EquipSlots name places in the finished list, not rows of
// ItemList. That list is Ore 0, Pistol 1, Boots 2, Knife 3, because Mystery is skipped and the
// second Ore merged. Index 3 is therefore the knife, although row 3 of the file is the boots.
TEST_F(InventoryTest, ALuaInventoryFileReplacesTheContents)
{
    MakeWorld();
    WriteRootFile("Data/Inventories/Test.lua",
                  "ItemList = {\n"
                  "  { itemName = 'Ore', itemCount = 3 },\n"
                  "  { itemName = 'Mystery', itemCount = 1 },\n"
                  "  { itemName = 'Pistol', itemCount = 1 },\n"
                  "  { itemName = 'Boots', itemCount = 1 },\n"
                  "  { itemName = 'Ore', itemCount = 2 },\n"
                  "  { itemName = 'Knife', itemCount = 1 },\n"
                  "}\n"
                  "Clothes = { { itemIndex = 2 }, { itemIndex = 7 }, { itemIndex = -1 } }\n"
                  "QuickSlots = { 1, 0, -1, 2, 3, 1, 1, 'x', 1, 0, 3, 3 }\n"
                  "EquipSlots = { PrimarySlot = 1, SecondarySlot = 3, LastPrimarySlot = -1, LastSecondarySlot = 0 }\n");
    PlayerCharacter owner(L"Owner");
    Inventory& inventory = *owner.GetInventory();
    // Sword and money are there to show the difference: loading throws the items away but leaves
    // the money at 5.
    Add(inventory, L"Sword");
    inventory.AddMoney(5);
    ClearErrorLog();
    inventory.LoadFromLuaFile(L"../Data/Inventories/Test.lua");

    EXPECT_EQ(nullptr, inventory.FindItem(L"Sword"));
    std::vector<std::string> names;
    for (const InventoryItem* item : inventory.GetItems())
        names.push_back(WideToUtf8(item->GetName()));
    // The unknown name is skipped and the repeated one stacks into its first place.
    EXPECT_EQ((std::vector<std::string>{"Ore", "Pistol", "Boots", "Knife"}), names);
    // The two rows of ore, 3 + 2.
    EXPECT_EQ(5, inventory.GetItemCount(L"Ore"));
    EXPECT_EQ("Boots", Name(inventory, inventory.GetEquippedAt(EquipLocation_Feet)));
    // Twelve quick slots: the first ten are read; an entry that is no number counts as 0.
    const char* const slots[] = {"Pistol", "Ore", "", "Boots", "Knife", "Pistol", "Pistol", "Ore", "Pistol", "Ore"};
    // Unlike SetQuickSlot, the file may name one item in several slots: the pistol stands in four
    // of them. The -1 gives an empty slot without a report.
    for (int32_t slot = 0; slot < Inventory::QuickSlotCount; ++slot)
        EXPECT_EQ(slots[slot], Name(inventory, inventory.GetQuickSlot(slot))) << slot;
    // The primary item is held and equipped, and is its own last item.
    EXPECT_EQ("Pistol", Name(inventory, inventory.GetPrimaryItem()));
    EXPECT_EQ("Pistol", Name(inventory, inventory.GetActiveHeldItem()));
    // The file gives LastPrimarySlot = -1, yet the pistol is the last item, because putting it
    // into the hand during loading sets it.
    EXPECT_EQ("Pistol", Name(inventory, inventory.GetLastPrimaryItem()));
    EXPECT_EQ("Knife", Name(inventory, inventory.GetSecondaryItem()));
    // The last item is taken as the file gives it, even ore, which could not be held.
    EXPECT_EQ("Ore", Name(inventory, inventory.GetLastSecondaryItem()));
    EXPECT_EQ(5, inventory.GetMoney());
    EXPECT_EQ(1, ErrorLogCount("Create info for item doesn't exist:  Mystery"));
    // No quick slot has index 7. The report comes from the clothing entry: looking up its index
    // logs this line, and the clothing step then adds its own. An index of -1 passes the lookup
    // silently and gets the second report only.
    EXPECT_EQ(1, ErrorLogCount("Invalid inventory index for quick slot: 7"));
    EXPECT_EQ(1, ErrorLogCount("Invalid clothing item index: 7"));
    EXPECT_EQ(1, ErrorLogCount("Invalid clothing item index: -1"));
    EXPECT_EQ(1, ErrorLogCount("Error getting int"));
    EXPECT_EQ(5u, ErrorLogMessages().size()) << ReadErrorLog();
    ExpectReferencesValid(inventory);

    // A file that leaves no tables empties the inventory.
    WriteRootFile("Data/Inventories/Empty.lua", "x = 1\n");
    inventory.LoadFromLuaFile(L"../Data/Inventories/Empty.lua");
    // No ItemList counts as an empty one, so the old items are gone, and the hand falls back to
    // its punch.
    EXPECT_TRUE(inventory.GetItems().empty());
    EXPECT_EQ(inventory.GetDefaultPrimaryItem(), inventory.GetPrimaryItem());
}

// Compares the saved bytes with a chunk built by hand, so a change of the layout fails even when
// saving and loading still agree. The chunk is then loaded into a different inventory and finally
// passed through a character's property.
TEST_F(InventoryTest, TheChunkIsWrittenByItsLayoutAndReadBack)
{
    MakeWorld();
    std::unique_ptr<Inventory> fresh = NewInventory();
    Inventory& inventory = *fresh;
    inventory.AddMoney(250);
    InventoryItem* ore = Add(inventory, L"Ore", 3);
    InventoryItem* pistol = Add(inventory, L"Pistol");
    InventoryItem* boots = Add(inventory, L"Boots");
    InventoryItem* knife = Add(inventory, L"Knife");
    inventory.SetQuickSlot(0, pistol);
    inventory.SetQuickSlot(2, ore);
    inventory.SetQuickSlot(9, knife);
    // Two weapons in turn in the same hand make the knife the last primary item, so that this
    // field holds a real index.
    inventory.EquipToLocation(knife, EquipLocation_PrimaryItem, true);
    inventory.EquipToLocation(pistol, EquipLocation_PrimaryItem, true);
    inventory.EquipClothing(boots);

    Chunk expected;
    // Money, the number of items, then the records in list order. Their places 0 to 3 are the
    // indices used in the rest of the chunk.
    expected.I(250).I(4).Item("Ore", 3).Item("Pistol", 1).Item("Boots", 1).Item("Knife", 1);
    // Ten quick slots: the pistol in 0, nothing in 1, the ore in 2, six empty ones and the knife
    // in 9.
    expected.I(1).I(-1).I(0).Repeat(6, -1).I(3);
    // Primary, secondary (its default), last primary, last secondary.
    expected.I(1).I(-1).I(3).I(-1);
    // The number of locations, then a pair of location and item index for each, empty ones
    // included.
    expected.I(18);
    for (int32_t location = 0; location < 18; ++location)
        expected.I(location).I(location == EquipLocation_Feet ? 2 : -1);
    const std::string bytes = Saved(inventory);
    EXPECT_EQ(expected.Bytes(), bytes);

    // Read into an inventory holding other things: the same contents, written the same.
    std::unique_ptr<Inventory> other = NewInventory();
    Inventory& loaded = *other;
    // Loading has to replace the sword and the 3 coins, not add to them.
    Add(loaded, L"Sword");
    loaded.SetMoney(3);
    LoadBytes(loaded, bytes);
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    EXPECT_EQ(250, loaded.GetMoney());
    EXPECT_EQ(nullptr, loaded.FindItem(L"Sword"));
    EXPECT_EQ(3, loaded.GetItemCount(L"Ore"));
    EXPECT_EQ("Pistol", Name(loaded, loaded.GetQuickSlot(0)));
    // The chunk has no field for which hand is equipped; after loading, the pistol in the primary
    // hand is the equipped one.
    EXPECT_EQ("Pistol", Name(loaded, loaded.GetActiveHeldItem()));
    EXPECT_EQ("Knife", Name(loaded, loaded.GetLastPrimaryItem()));
    EXPECT_EQ("Boots", Name(loaded, loaded.GetEquippedAt(EquipLocation_Feet)));
    // Saving the loaded inventory gives the same bytes, which covers every field that the checks
    // above leave out.
    EXPECT_EQ(bytes, Saved(loaded));

    // Through the character's record, under its Inventory tag.
    PlayerCharacter owner(L"Owner");
    PlayerCharacter reader(L"Reader");
    ClearErrorLog();
    // The property list is filled by this call, so it must come before GetProperties is asked.
    owner.RegisterProperties();
    // The player's own four properties come before the character's.
    ASSERT_LE(6u, owner.GetProperties().size());
    EXPECT_EQ(SerialProperty::State, owner.GetProperties()[4]);
    EXPECT_EQ(SerialProperty::Inventory, owner.GetProperties()[5]);
    MemoryOutputArchive out(512);
    owner.SerializeProperty(SaveKind_FullSave, out, SerialProperty::Inventory);
    // The property writes the inventory chunk alone, with no tag or length around it.
    EXPECT_EQ(Saved(*owner.GetInventory()),
              std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size())));
    MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
    reader.UnserializeProperty(in, SerialProperty::Inventory);
    // The reader must stop exactly at the end of the chunk; in a full save game the next property
    // would otherwise start at the wrong place.
    EXPECT_EQ(static_cast<int32_t>(bytes.size()), in.Tell());
    EXPECT_EQ(bytes, Saved(*reader.GetInventory()));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Unlike in the Lua file, the indices of a chunk count its own records. Loading therefore has to
// remember for each record which item it became: none for an unknown name, and the earlier stack
// for a repeated one.
TEST_F(InventoryTest, IndicesNameTheChunksOwnRecordsWhateverCouldNotBeMade)
{
    MakeWorld();
    // An unknown name and a repeated one amid the records: indices after them still name
    // their own items, and the repeated name names the merged stack.
    Chunk chunk;
    // Records 0 to 4. Number 1 cannot be made, and 3 merges into 0, so the list ends with three
    // items while the indices still run to 4.
    chunk.I(0).I(5).Item("Ore", 2).Item("Mystery", 1).Item("Pistol", 1).Item("Ore", 4).Item("Boots", 1);
    // Quick slots for the pistol, the unknown record, the merged ore and the boots, then six empty
    // ones.
    chunk.I(2).I(1).I(3).I(4).Repeat(6, -1);
    // The last primary item names record 1, which could not be made, and must come out as null.
    chunk.I(2).I(-1).I(1).I(-1);
    // A single location entry: the chunk may list fewer than 18, and the others stay empty.
    chunk.I(1).I(EquipLocation_Feet).I(4);
    std::unique_ptr<Inventory> fresh = NewInventory();
    Inventory& inventory = *fresh;
    LoadBytes(inventory, chunk.Bytes());
    EXPECT_EQ(1, ErrorLogCount("Create info for item doesn't exist:  Mystery")) << ReadErrorLog();
    // The failed record is reported once, when it is read. References to it are dropped without
    // further messages.
    EXPECT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();
    ASSERT_EQ(3u, inventory.GetItems().size());
    // Records 0 and 3 together, 2 + 4.
    EXPECT_EQ(6, inventory.GetItemCount(L"Ore"));
    EXPECT_EQ("Pistol", Name(inventory, inventory.GetQuickSlot(0)));
    EXPECT_EQ("", Name(inventory, inventory.GetQuickSlot(1)));
    EXPECT_EQ("Ore", Name(inventory, inventory.GetQuickSlot(2)));
    EXPECT_EQ("Boots", Name(inventory, inventory.GetQuickSlot(3)));
    EXPECT_EQ("Pistol", Name(inventory, inventory.GetActiveHeldItem()));
    EXPECT_EQ(nullptr, inventory.GetLastPrimaryItem());
    EXPECT_EQ("Boots", Name(inventory, inventory.GetEquippedAt(EquipLocation_Feet)));
    ExpectReferencesValid(inventory);
}

// Three kinds of damage: references that point nowhere, counts that cannot be true, and data that
// ends too soon. In each of them the parts already read are kept, and the references must still be
// valid afterwards.
TEST_F(InventoryTest, ADamagedChunkIsReportedAndLeavesASoundInventory)
{
    MakeWorld();
    // Bad references: indices outside the records, locations outside 0..17, a worn item
    // that is not clothing.
    {
        Chunk chunk;
        chunk.I(10).I(2).Item("Ore", 1).Item("Pistol", 1);
        // With two records only 0 and 1 are valid, and -1 means empty. The values 7, -2 and the
        // smallest int32 are each reported.
        chunk.I(7).I(-2).I(-2147483647 - 1).Repeat(7, -1);
        // The hand fields go through the same lookup as the quick slots and give the same message.
        // Index 2 is the nearest wrong one, just past the last record.
        chunk.I(9).I(-1).I(-1).I(2);
        // Four pairs: locations 18 and -1 do not exist, while 2 and 5 do but are given ore and a
        // pistol, which are not clothing.
        chunk.I(4).I(18).I(0).I(-1).I(0).I(2).I(0).I(5).I(1);
        std::unique_ptr<Inventory> fresh = NewInventory();
        Inventory& inventory = *fresh;
        LoadBytes(inventory, chunk.Bytes());
        for (const char* message :
             {"Invalid inventory index for quick slot: 7", "Invalid inventory index for quick slot: -2",
              "Invalid inventory index for quick slot: -2147483648", "Invalid inventory index for quick slot: 9",
              "Invalid inventory index for quick slot: 2", "Unknown equipment location 18",
              "Unknown equipment location -1", "Item Ore cannot be worn", "Item Pistol cannot be worn"})
            EXPECT_EQ(1, ErrorLogCount(message)) << message << "\n" << ReadErrorLog();
        // Five indices, two locations and two items that cannot be worn.
        EXPECT_EQ(9u, ErrorLogMessages().size()) << ReadErrorLog();
        // Bad references do not cost the contents: money and both items are still there.
        EXPECT_EQ(10, inventory.GetMoney());
        EXPECT_EQ(2u, inventory.GetItems().size());
        for (int32_t slot = 0; slot < Inventory::QuickSlotCount; ++slot)
            EXPECT_EQ(nullptr, inventory.GetQuickSlot(slot));
        ExpectReferencesValid(inventory);
    }
    // Impossible counts: reading stops there.
    struct Case
    {
        const char* what;
        std::string bytes;
        const char* message;
        size_t items;
    };
    // The count promises far more records than follow. Reading must stop at the end of the data
    // and keep the two real items, without trusting the count for anything in advance.
    std::string huge = Chunk().I(1).I(2147483647).Item("Ore", 1).Item("Pistol", 1).Bytes();
    // The rest of the chunk is well formed, so the negative count alone is what stops the reading.
    std::string negative = Chunk().I(1).I(-5).Repeat(14, -1).I(0).Bytes();
    // All 1000 pairs are really present, so the data does not run out; the count itself has to be
    // refused.
    std::string manyLocations = Chunk().I(1).I(1).Item("Boots", 1).Repeat(14, -1).I(1000).Repeat(2000, 0).Bytes();
    std::string negativeLocations = Chunk().I(1).I(1).Item("Boots", 1).Repeat(14, -1).I(-1).Bytes();
    const Case cases[] = {
        {"a huge item count", huge, "The saved inventory ends early", 2},
        {"a negative item count", negative, "Invalid saved inventory item count -5", 0},
        {"a huge location count", manyLocations, "Invalid saved equipment location count 1000", 1},
        {"a negative location count", negativeLocations, "Invalid saved equipment location count -1", 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        std::unique_ptr<Inventory> fresh = NewInventory();
        Inventory& inventory = *fresh;
        LoadBytes(inventory, c.bytes);
        EXPECT_EQ(1, ErrorLogCount(c.message)) << ReadErrorLog();
        // Reading ends at the first impossible count, so no second message may follow from the
        // fields behind it.
        EXPECT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();
        EXPECT_EQ(c.items, inventory.GetItems().size());
        ExpectReferencesValid(inventory);
    }

    // Cut at every length: what was read stays, the end is reported once.
    Inventory source(nullptr);
    source.AddMoney(40);
    // The source fills a quick slot, a hand and a worn location, so the cuts fall into every part
    // of the layout.
    source.SetQuickSlot(1, Add(source, L"Pistol"));
    source.EquipClothing(Add(source, L"Boots"));
    source.EquipItem(source.FindItem(L"Pistol"));
    const std::string bytes = Saved(source);
    // Starts with no bytes at all and stops one short of the full chunk, so each round lacks at
    // least one byte.
    for (size_t length = 0; length < bytes.size(); ++length)
    {
        SCOPED_TRACE(length);
        // A new inventory and a cleared log for each length, so that the reports of one cut are
        // not counted in the next.
        std::unique_ptr<Inventory> fresh = NewInventory();
        Inventory& inventory = *fresh;
        LoadBytes(inventory, bytes.substr(0, length));
        // Once the data has run out, every later field fails too, but the message may still come
        // only once.
        EXPECT_EQ(1, ErrorLogCount("The saved inventory ends early")) << ReadErrorLog();
        // A cut name is also reported by the archive.
        EXPECT_EQ(ErrorLogMessages().size(), 1u + ErrorLogCountStartingWith("Archive string of")) << ReadErrorLog();
        // Wherever the cut falls, no reference may be left half set: each names a carried item, a
        // default or nothing.
        ExpectReferencesValid(inventory);
    }
}
