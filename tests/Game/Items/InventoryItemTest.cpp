// The item base: its display name and tooltip, equipping and unequipping on a character
// (the weapon type and clothing refresh, and which kinds take their equipment off again),
// the kind read from a configuration file, copies, and the archive record of one item.

#include "GameFilesFixture.h"
#include "GameObjectTestSupport.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/Items/EquipInfo.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <memory>
#include <string>
#include <vector>

namespace
{
// A character without a model that counts its clothing refreshes.
class RefreshCountingCharacter : public TestObjectOf<Character>
{
public:
    RefreshCountingCharacter() : TestObjectOf<Character>(L"Wearer") {}
    // Replaces the character's own refresh without calling it, so equipping in these tests touches
    // no clothing and the counter is the one thing that changes.
    void RefreshClothing() override { ++refreshes; }

    int refreshes = 0;
};

// Fields not named here keep the defaults of InventorySetupInfo. Prices are signed and pass
// through unchecked, which the tooltip test uses with a sell price of -6.
InventorySetupInfo PricedSetup(const wchar_t* displayName, int32_t buyPrice, int32_t sellPrice, float weight)
{
    InventorySetupInfo setup;
    setup.itemDisplayName = displayName;
    setup.buyPrice = buyPrice;
    setup.sellPrice = sellPrice;
    setup.weight = weight;
    return setup;
}

// An item of the kind whose EquipInfo gives the weapon type (none without an EquipInfo).
std::unique_ptr<InventoryItem> EquippableItem(ItemType type, bool withEquipInfo, WeaponType weaponType)
{
    std::unique_ptr<InventoryItem> item(new InventoryItem(L"Thing", InventorySetupInfo(), type));
    if (withEquipInfo)
    {
        // Handed to the item by raw pointer. The helper keeps no copy and does not delete it, so a
        // test must reach it through GetEquipInfo while the item lives.
        EquipInfo* equip = ENGINE_NEW EquipInfo();
        equip->SetWeaponType(weaponType);
        item->SetEquipInfo(equip);
    }
    return item;
}

// The archive record of an item: the name as a wide string, then the count.
std::string Record(const std::string& name, int32_t count)
{
    MemoryOutputArchive out(64);
    // Widens the name char by char, which gives the right text for plain ASCII names such as the
    // ones used here, not for multi-byte ones.
    out.WriteWString(std::wstring(name.begin(), name.end()));
    out.WriteInt32(count);
    // The size is passed explicitly because the bytes hold zeros, for instance in the upper bytes
    // of a small count. A string built from the pointer alone would end at the first of them.
    return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
}

const char* const Ore = "{ objectType = 'CraftItem', name = 'Ore', inventorySetupInfo = { itemDisplayName = 'Iron ore' } }";

class InventoryItemTest : public GameFilesTest
{
protected:
    // The list must be on disk before the factory is made, as no later call tells the factory to
    // load it. The log is cleared last, so messages from building the factory don't count against
    // the test.
    std::unique_ptr<ItemFactory> Catalogue(const std::string& entries)
    {
        WriteRootFile("Data/Objects/Crafting/CraftingItems.lua", "ItemList = {\n" + entries + "\n}\n");
        std::unique_ptr<ItemFactory> factory(ENGINE_NEW ItemFactory());
        ClearErrorLog();
        return factory;
    }

    // The item's kind after LoadSetup over the globals of a chunk.
    static ItemType LoadedType(const std::string& chunk)
    {
        ScriptSpace space;
        EXPECT_EQ(0, space.RunString(chunk.c_str())) << chunk;
        ScriptTableAccessor globals;
        globals.InitFromGlobals(space);
        // Starts as an ingredient so that an Invalid result proves LoadSetup overwrote the kind
        // instead of leaving it alone.
        InventoryItem item(L"Thing", InventorySetupInfo(), ItemType_Ingredient);
        item.LoadSetup(globals);
        return item.GetItemType();
    }
};
} // namespace

TEST_F(InventoryItemTest, TheDisplayNameAlwaysShowsTheCountAndTheTooltipAddsPricesAndWeight)
{
    InventoryItem rope(L"Rope", PricedSetup(L"Rope", 12, 6, 1.5f));
    EXPECT_EQ(L"Rope (1)", rope.GetDisplayName());
    rope.SetCount(250);
    EXPECT_EQ(L"Rope (250)", rope.GetDisplayName());
    InventoryItem nameless(L"Thing", PricedSetup(L"", 0, 0, 0.0f));
    // The text comes from the setup's display name with no fallback to the item's name: "Thing"
    // does not appear, and the space before the count stays.
    EXPECT_EQ(L" (1)", nameless.GetDisplayName());

    // Weights are printed without trailing zeros and without a bare decimal point: 2.0 gives "2"
    // and 0.25 gives "0.25".
    const struct
    {
        float weight;
        const wchar_t* shown;
    } weights[] = {{1.5f, L"1.5"}, {2.0f, L"2"}, {0.0f, L"0"}, {0.25f, L"0.25"}, {100.0f, L"100"}, {-3.5f, L"-3.5"}};
    for (const auto& w : weights)
    {
        std::wstring text = L"Rope";
        // AppendTooltip adds to what the text already holds. The leading "Rope" is the caller's,
        // and each added line brings its own newline in front, so the text ends without one.
        InventoryItem(L"Rope", PricedSetup(L"Rope", 12, -6, w.weight)).AppendTooltip(text);
        EXPECT_EQ(std::wstring(L"Rope\nBuy Price: 12\nSell Price: -6\nWeight: ") + w.shown, text) << w.weight;
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(InventoryItemTest, ANullCharacterOnlyMovesTheEquippedFlag)
{
    std::unique_ptr<InventoryItem> item = EquippableItem(ItemType_Weapon, true, WeaponType_Pistol);
    const EquipInfo* equip = item->GetEquipInfo();
    item->Equip(nullptr);
    EXPECT_TRUE(item->IsEquipped());
    item->Unequip(nullptr);
    EXPECT_FALSE(item->IsEquipped());
    // Unequipping takes the equipment off the character, not off the item: the same EquipInfo
    // object is still there for the next Equip.
    EXPECT_EQ(equip, item->GetEquipInfo());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(InventoryItemTest, OnlyClothingAndWeaponsTakeTheirEquipmentOffAgain)
{
    // The character starts holding something of type Heavy (5).
    const struct
    {
        const char* what;
        ItemType type;
        bool withEquipInfo;
        // WeaponType_Invalid in an EquipInfo means the item has no say in the weapon. Such
        // clothing leaves Heavy in place through both calls, yet still refreshes the clothing each
        // time.
        WeaponType weaponType;
        int32_t heldAfterEquip;
        // Taking a weapon off does not bring back what was held before. Heavy becomes Pistol on
        // Equip and None on Unequip.
        int32_t heldAfterUnequip;
        // Both counts are running totals for one wearer: 1 then 2 is a refresh in each call, 1
        // then 1 is none on Unequip, and 0 then 0 means that without an EquipInfo neither call
        // refreshes.
        int refreshesAfterEquip;
        int refreshesAfterUnequip;
    } cases[] = {
        {"a weapon", ItemType_Weapon, true, WeaponType_Pistol, WeaponType_Pistol, WeaponType_None, 1, 2},
        {"clothing without a weapon type", ItemType_Clothing, true, WeaponType_Invalid, WeaponType_Heavy,
         WeaponType_Heavy, 1, 2},
        {"clothing with a weapon type", ItemType_Clothing, true, WeaponType_Rifle, WeaponType_Rifle, WeaponType_None,
         1, 2},
        {"a usable item keeps its equipment on", ItemType_Usable, true, WeaponType_Grenade, WeaponType_Grenade,
         WeaponType_Grenade, 1, 1},
        {"an ingredient keeps it on too", ItemType_Ingredient, true, WeaponType_MeleeWeapon, WeaponType_MeleeWeapon,
         WeaponType_MeleeWeapon, 1, 1},
        {"a weapon without an EquipInfo", ItemType_Weapon, false, WeaponType_Invalid, WeaponType_Heavy,
         WeaponType_Heavy, 0, 0},
    };
    for (const auto& c : cases)
    {
        // A new wearer for each case, so the refresh count starts at zero and no weapon type
        // carries over from the case before.
        RefreshCountingCharacter wearer;
        wearer.SetWeaponType(WeaponType_Heavy);
        std::unique_ptr<InventoryItem> item = EquippableItem(c.type, c.withEquipInfo, c.weaponType);
        item->Equip(&wearer);
        EXPECT_TRUE(item->IsEquipped()) << c.what;
        EXPECT_EQ(c.heldAfterEquip, wearer.GetWeaponType()) << c.what;
        EXPECT_EQ(c.refreshesAfterEquip, wearer.refreshes) << c.what;
        item->Unequip(&wearer);
        // The flag clears for every kind in the table, even those whose weapon type stays on the
        // character. After the usable item's Unequip the wearer still has Grenade while the item
        // says it is not equipped.
        EXPECT_FALSE(item->IsEquipped()) << c.what;
        EXPECT_EQ(c.heldAfterUnequip, wearer.GetWeaponType()) << c.what;
        EXPECT_EQ(c.refreshesAfterUnequip, wearer.refreshes) << c.what;
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(InventoryItemTest, TheKindComesFromItsNameAndAnUnknownNameIsReported)
{
    const struct
    {
        const char* chunk;
        ItemType expected;
        // The whole log is compared, in order. An unknown name gives two messages, one from the
        // name lookup and one from the item. 'Invalid' is itself a known name, so only the item
        // complains. With no itemType at all, the failed string read is reported and "Invalid"
        // stands in for the name. The lookup is case sensitive, as 'weapon' shows.
        std::vector<std::string> reports;
    } cases[] = {
        {"itemType = 'Clothing'", ItemType_Clothing, {}},
        {"itemType = 'QuestItem'", ItemType_QuestItem, {}},
        {"itemType = 'Sword'", ItemType_Invalid,
         {"ItemType type not found for: Sword", "Invalid type Sword specified for inventory item"}},
        {"itemType = 'weapon'", ItemType_Invalid,
         {"ItemType type not found for: weapon", "Invalid type weapon specified for inventory item"}},
        {"itemType = 'Invalid'", ItemType_Invalid, {"Invalid type Invalid specified for inventory item"}},
        {"itemType = ''", ItemType_Invalid,
         {"ItemType type not found for: ", "Invalid type  specified for inventory item"}},
        {"", ItemType_Invalid, {"Error getting string", "Invalid type Invalid specified for inventory item"}},
    };
    for (const auto& c : cases)
    {
        ClearErrorLog();
        EXPECT_EQ(c.expected, LoadedType(c.chunk)) << c.chunk;
        EXPECT_EQ(c.reports, ErrorLogMessages()) << c.chunk;
    }

    // Made with the invalid kind: reported, and kept.
    ClearErrorLog();
    InventoryItem invalid(L"Thing", InventorySetupInfo(), ItemType_Invalid);
    EXPECT_EQ(ItemType_Invalid, invalid.GetItemType());
    EXPECT_EQ(std::vector<std::string>{"Invalid type Invalid specified for inventory item"}, ErrorLogMessages());
}

TEST_F(InventoryItemTest, AConfigurationFileThatCannotRunLeavesTheDefaults)
{
    WriteRootFile("Data/Items/Hat.lua", "itemType = 'Clothing'\n");
    WriteRootFile("Data/Items/Broken.lua", "itemType = 'Clothing'\nthis is not lua\n");
    InventoryItem hat(L"Hat", InventorySetupInfo(), ItemType_Ingredient);
    InventoryItem::LoadConfigFile(L"../Data/Items/Hat.lua", &hat);
    EXPECT_EQ(ItemType_Clothing, hat.GetItemType());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    for (const wchar_t* path : {L"../Data/Items/Broken.lua", L"../Data/Items/Missing.lua"})
    {
        ClearErrorLog();
        InventoryItem item(L"Thing", InventorySetupInfo(), ItemType_Ingredient);
        InventoryItem::LoadConfigFile(path, &item);
        EXPECT_EQ(ItemType_Invalid, item.GetItemType());
        EXPECT_TRUE(ErrorLogHas("Invalid type Invalid specified for inventory item")) << ReadErrorLog();
    }
    // A null item has nothing to check afterwards; the call passes by returning.
    InventoryItem::LoadConfigFile(L"../Data/Items/Hat.lua", nullptr);
}

TEST_F(InventoryItemTest, ACopyHasItsOwnEquipInfo)
{
    std::unique_ptr<InventoryItem> item = EquippableItem(ItemType_Weapon, true, WeaponType_Rifle);
    item->SetCount(4);
    // Equipped without a character, just to set the flag, so the copy can be seen to carry it
    // over.
    item->Equip(nullptr);
    InventoryItem copy(*item);
    EXPECT_EQ(L"Thing", copy.GetName());
    EXPECT_EQ(4, copy.GetCount());
    EXPECT_TRUE(copy.IsEquipped());
    EXPECT_EQ(ItemType_Weapon, copy.GetItemType());
    ASSERT_NE(nullptr, copy.GetEquipInfo());
    // Equal content behind different pointers: changing the weapon type of one item's EquipInfo
    // must not show in the other.
    EXPECT_NE(item->GetEquipInfo(), copy.GetEquipInfo());
    EXPECT_EQ(WeaponType_Rifle, copy.GetEquipInfo()->GetWeaponType());
    EXPECT_EQ(nullptr, InventoryItem(L"Plain", InventorySetupInfo()).GetEquipInfo());
}

TEST_F(InventoryItemTest, AnItemRecordIsItsNameAndCountAndComesBackThroughTheFactory)
{
    std::unique_ptr<ItemFactory> factory = Catalogue(Ore);
    std::unique_ptr<InventoryItem> ore(factory->CreateItem(L"Ore", 3));
    ASSERT_NE(nullptr, ore);
    MemoryOutputArchive out(64);
    InventoryItem::SaveToArchive(out, *ore);
    EXPECT_EQ(Record("Ore", 3), std::string(reinterpret_cast<const char*>(out.GetBuffer()), out.Size()));
    {
        MemoryInputArchive in(out.GetBuffer(), out.Size());
        std::unique_ptr<InventoryItem> back(InventoryItem::LoadFromArchive(in, factory.get()));
        ASSERT_NE(nullptr, back);
        EXPECT_EQ(L"Ore", back->GetName());
        EXPECT_EQ(3, back->GetCount());
        // The record holds no display name, so this one can only have come from the factory's
        // entry for "Ore". A saved item takes its setup from the current catalogue.
        EXPECT_EQ(L"Iron ore", back->GetSetupInfo().itemDisplayName);
    }
    // A cut record and a negative count give no item.
    struct Case
    {
        // The first case drops two bytes from the end, which cuts into the count, since it is
        // written last; the name still reads whole. The second has all its bytes and is refused
        // for the value -1 alone.
        std::string bytes;
        const char* message;
    } cases[] = {
        {std::string(reinterpret_cast<const char*>(out.GetBuffer()), out.Size() - 2), nullptr},
        {Record("Ore", -1), "Invalid saved count -1 of item Ore"},
    };
    for (const Case& c : cases)
    {
        ClearErrorLog();
        MemoryInputArchive in(reinterpret_cast<const uint8_t*>(c.bytes.data()), static_cast<int32_t>(c.bytes.size()));
        EXPECT_EQ(nullptr, InventoryItem::LoadFromArchive(in, factory.get()));
        // Either way the record is damaged: its owner's record is refused, not taken
        // without the item.
        EXPECT_NE(ArchiveOk, in.GetStatus());
        // The cut record names no message, so for it only the null item and the archive's status
        // are checked.
        if (c.message)
        {
            EXPECT_EQ(1, ErrorLogCount(c.message)) << ReadErrorLog();
        }
    }
}

TEST_F(InventoryItemTest, AnUnknownNameStillConsumesItsCountSoTheNextRecordReadsWhole)
{
    std::unique_ptr<ItemFactory> factory = Catalogue(Ore);
    // Two records back to back with nothing between them. If the unknown "Tin" left its count
    // unread, the next load would take those bytes as the start of a name and "Ore" would be lost.
    const std::string bytes = Record("Tin", 12) + Record("Ore", 5);
    MemoryInputArchive in(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
    EXPECT_EQ(nullptr, InventoryItem::LoadFromArchive(in, factory.get()));
    EXPECT_EQ(static_cast<int32_t>(Record("Tin", 12).size()), in.Tell());
    EXPECT_EQ(1, ErrorLogCount("Create info for item doesn't exist:  Tin")) << ReadErrorLog();
    std::unique_ptr<InventoryItem> ore(InventoryItem::LoadFromArchive(in, factory.get()));
    ASSERT_NE(nullptr, ore);
    EXPECT_EQ(L"Ore", ore->GetName());
    EXPECT_EQ(5, ore->GetCount());
    // An unknown name is not damage: unlike a cut record or a negative count, it leaves the status
    // Ok and reading goes on.
    EXPECT_EQ(ArchiveOk, in.GetStatus());
    // The name left out is kept once for the loader of the save to tell the player.
    MemoryInputArchive again(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
    // The same factory meets "Tin" a second time here, so the single entry below shows that
    // repeats are not added to the list.
    EXPECT_EQ(nullptr, InventoryItem::LoadFromArchive(again, factory.get()));
    const Vector<std::wstring> leftOut = factory->TakeItemsLeftOut();
    ASSERT_EQ(1u, leftOut.size());
    EXPECT_EQ(L"Tin", leftOut[0]);
    // Taking the list also empties it, so a name is handed out once and a second call finds
    // nothing.
    EXPECT_TRUE(factory->TakeItemsLeftOut().empty());
}
