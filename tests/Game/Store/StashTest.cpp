// The stash: stacks joined by exact name, copies whose items are clones, its chunk (the
// count, then each item's name and count) written and read back without stacking, names
// the catalogue does not hold, and damaged chunks; moving stacks and parts of stacks
// between a character's inventory and the stash, and the moves it refuses.

#include "ArchiveBytes.h"
#include "GameObjectTestSupport.h"
#include "StoreWorldFixture.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Store/Stash.h"
#include "Game/World/ActiveWorld.h"

#include <memory>
#include <string>

namespace
{
class StashTest : public GameWorldTest
{
protected:
    void SetUp() override
    {
        GameWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        // A catalogue of two plain items, read through the main world (clones are made
        // by it).
        WriteData("../Data/Objects/Crafting/CraftingItems.lua",
                  "local S = { ingredientName = '', inventoryIconFile = 'Icon.tga', pickupIconFile = 'Icon.tga',\n"
                  "  pickupType = 'TwoColorPickupType', iconPrimaryColor = 'White', iconSecondaryColor = 'White',\n"
                  "  maxStackAmount = 99, buyPrice = 1, sellPrice = 1, weight = 1, storeItemType = 'NotForSale',\n"
                  "  InventoryFilter = 5, itemDisplayName = 'Thing', itemDescription = '', pickupSound = '',\n"
                  "  pickupScript = '', zoomLevel = 0.065 }\n"
                  "ItemList = {\n"
                  "  { objectType = 'CraftItem', name = 'Wood', inventorySetupInfo = S },\n"
                  "  { objectType = 'CraftItem', name = 'Lifestone Fragment', inventorySetupInfo = S },\n"
                  "}\n");
        MakeWorld();
        ActiveWorld::SetMain(world);
        factory = world->GetItemFactory();
        ASSERT_NE(nullptr, factory);
        ClearErrorLog();
    }

    void TearDown() override
    {
        if (world)
            ActiveWorld::ClearMain(world);
        GameWorldTest::TearDown();
    }

    InventoryItem* Item(const wchar_t* name, int32_t count)
    {
        InventoryItem* item = factory->CreateItem(name, count);
        EXPECT_NE(nullptr, item) << ReadErrorLog();
        return item;
    }

    static std::string Bytes(const Stash& stash)
    {
        MemoryOutputArchive out(256);
        stash.Save(out);
        return std::string(reinterpret_cast<const char*>(out.GetBuffer()), static_cast<size_t>(out.Size()));
    }

    ItemFactory* factory = nullptr;
};
} // namespace

TEST_F(StashTest, StacksJoinByNameAndACopyHoldsClones)
{
    Stash stash;
    EXPECT_EQ(ArchiveBytes().I32(0).bytes, Bytes(stash)) << "an empty stash writes its count alone";
    stash.AddItem(Item(L"Wood", 5));
    stash.AddItem(Item(L"Lifestone Fragment", 2));
    stash.AddItem(Item(L"Wood", 7));
    stash.AddItem(nullptr);
    ASSERT_EQ(2u, stash.GetItems().size());
    EXPECT_EQ(12, stash.GetItems()[0]->GetCount());
    EXPECT_EQ(ArchiveBytes().I32(2).W("Wood").I32(12).W("Lifestone Fragment").I32(2).bytes, Bytes(stash));

    Stash copy(stash.GetItems());
    ASSERT_EQ(2u, copy.GetItems().size());
    for (size_t i = 0; i < 2; ++i)
    {
        EXPECT_NE(stash.GetItems()[i], copy.GetItems()[i]);
        EXPECT_EQ(stash.GetItems()[i]->GetName(), copy.GetItems()[i]->GetName());
        EXPECT_EQ(stash.GetItems()[i]->GetCount(), copy.GetItems()[i]->GetCount());
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

TEST_F(StashTest, AChunkIsReadBackAsWrittenWithoutStacking)
{
    const std::string bytes = ArchiveBytes().I32(3).W("Wood").I32(4).W("Wood").I32(6).W("Nothing Such").I32(9).bytes;
    Stash stash;
    stash.AddItem(Item(L"Lifestone Fragment", 1));
    MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
    EXPECT_TRUE(stash.Load(in));
    EXPECT_EQ(ArchiveOk, in.GetStatus());
    // What it held before is gone; two stacks of one name stay two; the unknown name is
    // reported by the catalogue and gives no item.
    ASSERT_EQ(2u, stash.GetItems().size());
    EXPECT_EQ(4, stash.GetItems()[0]->GetCount());
    EXPECT_EQ(6, stash.GetItems()[1]->GetCount());
    EXPECT_EQ(ArchiveBytes().I32(2).W("Wood").I32(4).W("Wood").I32(6).bytes, Bytes(stash));
    EXPECT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();
}

TEST_F(StashTest, DamagedChunksAreReported)
{
    const struct
    {
        const char* what;
        std::string bytes;
        const char* message;
        size_t kept;
    } cases[] = {
        {"a negative count", ArchiveBytes().I32(-2).bytes, "Invalid saved stash item count -2", 0},
        {"cut inside the second item", ArchiveBytes().I32(2).W("Wood").I32(3).W("Wood").bytes,
         "The saved stash ends early", 1},
        {"a count beyond the chunk", ArchiveBytes().I32(0x7FFFFFFF).W("Wood").I32(3).bytes,
         "The saved stash ends early", 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearErrorLog();
        Stash stash;
        MemoryInputArchive in(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        EXPECT_FALSE(stash.Load(in));
        EXPECT_EQ(c.kept, stash.GetItems().size());
        EXPECT_EQ(1, ErrorLogCount(c.message)) << ReadErrorLog();
    }
    // A chunk without even its count.
    ClearErrorLog();
    Stash stash;
    MemoryInputArchive in("\1\0", 2);
    EXPECT_FALSE(stash.Load(in));
    EXPECT_TRUE(stash.GetItems().empty());
}

namespace
{
// Moving stacks between a character's inventory and the stash.
class StashMoveTest : public StoreWorldTest
{
};
} // namespace

TEST_F(StashMoveTest, PartsMoveAsClonesAndWholeStacksAsTheVeryObject)
{
    Character* owner = MakeCharacter();
    Inventory* inventory = owner->GetInventory();
    Stash stash;
    InventoryItem* wood = Carry(owner, L"Wood", 12);

    // 5 of 12 leave 7; 2 more join the stashed stack.
    stash.SetChanged(false);
    EXPECT_TRUE(stash.StashItem(owner, 5, wood));
    EXPECT_TRUE(stash.IsChanged());
    EXPECT_EQ(7, wood->GetCount());
    ASSERT_EQ((std::vector<std::string>{"Wood:5"}), Stacks(stash.GetItems()));
    EXPECT_NE(wood, stash.GetItems()[0]);
    EXPECT_TRUE(stash.StashItem(owner, 2, wood));
    EXPECT_EQ((std::vector<std::string>{"Wood:7"}), Stacks(stash.GetItems()));
    EXPECT_EQ(5, wood->GetCount());

    // Taking a part leaves the stashed stack smaller and stacks with the carried one;
    // taking the rest moves that very object, which the stash no longer lists.
    InventoryItem* stashed = stash.GetItems()[0];
    EXPECT_TRUE(stash.TakeItem(owner, 3, stashed));
    EXPECT_EQ(4, stashed->GetCount());
    EXPECT_EQ(8, wood->GetCount());
    inventory->RemoveItem(wood, true);
    EXPECT_TRUE(stash.TakeItem(owner, 4, stashed));
    EXPECT_TRUE(stash.GetItems().empty());
    EXPECT_EQ(stashed, inventory->FindItem(L"Wood"));
    EXPECT_EQ(std::string(), ReadErrorLog());

    // An amount above the count is reported and moves the whole stack, both ways.
    EXPECT_TRUE(stash.StashItem(owner, 20, stashed));
    EXPECT_EQ(1, ErrorLogCount("Moving 20 of a stack of 4: the whole stack moves")) << ReadErrorLog();
    EXPECT_EQ(nullptr, inventory->FindItem(L"Wood"));
    ASSERT_EQ(1u, stash.GetItems().size());
    EXPECT_EQ(stashed, stash.GetItems()[0]);
    EXPECT_TRUE(stash.TakeItem(owner, 9, stashed));
    EXPECT_EQ(1, ErrorLogCount("Moving 9 of a stack of 4: the whole stack moves")) << ReadErrorLog();
    EXPECT_EQ(stashed, inventory->FindItem(L"Wood"));
    EXPECT_TRUE(stash.GetItems().empty());
}

TEST_F(StashMoveTest, AStashedHeldItemLeavesEveryReferenceOfTheInventory)
{
    Character* owner = MakeCharacter();
    Inventory* inventory = owner->GetInventory();
    Stash stash;
    InventoryItem* knife = Carry(owner, L"Knife", 1);
    InventoryItem* club = Carry(owner, L"Club", 1);
    inventory->SetQuickSlot(4, knife);
    inventory->EquipToLocation(knife, EquipLocation_PrimaryItem, true);
    inventory->EquipToLocation(club, EquipLocation_PrimaryItem, true);
    ASSERT_EQ(knife, inventory->GetLastPrimaryItem());
    ASSERT_EQ(club, inventory->GetPrimaryItem());

    // The held Club: the bare hand takes its place. The Knife, remembered as the last
    // primary item and in a quick slot: nothing names it afterwards.
    EXPECT_TRUE(stash.StashItem(owner, 1, club));
    EXPECT_EQ(inventory->GetDefaultPrimaryItem(), inventory->GetPrimaryItem());
    EXPECT_EQ(L"PunchItem", inventory->GetPrimaryItem()->GetName());
    EXPECT_TRUE(stash.StashItem(owner, 1, knife));
    EXPECT_EQ(nullptr, inventory->GetLastPrimaryItem());
    EXPECT_EQ(nullptr, inventory->GetQuickSlot(4));
    EXPECT_TRUE(inventory->GetItems().empty());
    EXPECT_EQ((std::vector<std::string>{"Club:1", "Knife:1"}), Stacks(stash.GetItems()));
    EXPECT_EQ(std::string(), ReadErrorLog());
}

TEST_F(StashMoveTest, AStackTakenBackReturnsToTheQuickSlotItLeftWhileTheSlotIsFree)
{
    Character* owner = MakeCharacter();
    Inventory* inventory = owner->GetInventory();
    Stash stash;
    InventoryItem* knife = Carry(owner, L"Knife", 1);
    InventoryItem* wood = Carry(owner, L"Wood", 6);
    InventoryItem* club = Carry(owner, L"Club", 1);
    inventory->SetQuickSlot(4, knife);
    inventory->SetQuickSlot(7, wood);
    ASSERT_TRUE(stash.StashItem(owner, 1, knife));
    ASSERT_TRUE(stash.StashItem(owner, 6, wood));
    ASSERT_EQ(nullptr, inventory->GetQuickSlot(4));

    // The Knife's slot is free: it goes back there.
    ASSERT_TRUE(stash.TakeItem(owner, 1, knife));
    EXPECT_EQ(knife, inventory->GetQuickSlot(4));
    // The Wood's slot was given to the Club meanwhile: the Wood stays out of the bar; a
    // later take does not push the Club out either.
    inventory->SetQuickSlot(7, club);
    InventoryItem* stashedWood = stash.GetItems()[0];
    ASSERT_TRUE(stash.TakeItem(owner, 2, stashedWood));
    EXPECT_EQ(club, inventory->GetQuickSlot(7));
    inventory->ClearQuickSlot(7);
    ASSERT_TRUE(stash.TakeItem(owner, 4, stashedWood));
    EXPECT_EQ(nullptr, inventory->GetQuickSlot(7)) << "the slot was remembered for one return only";
    EXPECT_EQ(6, inventory->GetItemCount(L"Wood"));
    EXPECT_EQ(std::string(), ReadErrorLog());
}

TEST_F(StashMoveTest, RefusedMovesChangeNothing)
{
    Character* owner = MakeCharacter();
    Stash stash;
    InventoryItem* wood = Carry(owner, L"Wood", 6);
    stash.AddItem(Item(L"Stone", 4));
    InventoryItem* stone = stash.GetItems()[0];
    std::unique_ptr<InventoryItem> loose(Item(L"Iron", 2));

    enum Direction
    {
        In,
        Out
    };
    const struct
    {
        const char* what;
        Direction direction;
        Character* character;
        InventoryItem* item;
        int32_t amount;
        const char* message;
    } cases[] = {
        {"stash 0", In, owner, wood, 0, nullptr},
        {"stash a negative amount", In, owner, wood, -3, nullptr},
        {"stash a stashed item", In, owner, stone, 1, "Inventory item to stash not found in inventory."},
        {"stash an item nobody holds", In, owner, loose.get(), 1, "Inventory item to stash not found in inventory."},
        {"stash without a character", In, nullptr, wood, 1, nullptr},
        {"take 0", Out, owner, stone, 0, nullptr},
        {"take a negative amount", Out, owner, stone, -1, nullptr},
        {"take a carried item", Out, owner, wood, 1, "Stash item not found in stash."},
        {"take without a character", Out, nullptr, stone, 1, nullptr},
        {"take nothing", Out, owner, nullptr, 1, nullptr},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearErrorLog();
        const bool moved = c.direction == In ? stash.StashItem(c.character, c.amount, c.item)
                                             : stash.TakeItem(c.character, c.amount, c.item);
        EXPECT_FALSE(moved);
        EXPECT_EQ((std::vector<std::string>{"Wood:6"}), Stacks(owner->GetInventory()->GetItems()));
        EXPECT_EQ((std::vector<std::string>{"Stone:4"}), Stacks(stash.GetItems()));
        EXPECT_EQ(2, loose->GetCount());
        if (c.message)
            EXPECT_EQ(1, ErrorLogCount(c.message)) << ReadErrorLog();
        else
            EXPECT_EQ(std::string(), ReadErrorLog());
    }
}
