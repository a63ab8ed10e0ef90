// The stash: stacks joined by exact name, copies whose items are clones, its chunk (the
// count, then each item's name and count) written and read back without stacking, names
// the catalogue does not hold, and damaged chunks.

#include "ArchiveBytes.h"
#include "GameObjectTestSupport.h"

#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Items/Stash.h"
#include "Game/World/ActiveWorld.h"

#include <memory>
#include <string>

namespace
{
// Checks a Stash from two sides: the items it lists and the bytes it saves. SetUp writes a small
// catalogue and makes its world the main one, which has to happen before any item is created or
// cloned. Tests then fill a stash through AddItem or Load and compare its saved form with bytes
// assembled by hand, so a change in the chunk's layout shows up even if saving and loading still
// agree with each other.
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
        // The catalogue file is already on disk at this point, so the factory finds it whenever it
        // reads it.
        MakeWorld();
        ActiveWorld::SetMain(world);
        factory = world->GetItemFactory();
        ASSERT_NE(nullptr, factory);
        ClearErrorLog();
    }

    void TearDown() override
    {
        // The world is null when set-up stopped early, and then there is nothing to unregister.
        if (world)
            ActiveWorld::ClearMain(world);
        GameWorldTest::TearDown();
    }

    InventoryItem* Item(const wchar_t* name, int32_t count)
    {
        InventoryItem* item = factory->CreateItem(name, count);
        // A failed creation does not stop the test: null is returned, and AddItem ignores it, so
        // the counts checked later fail too.
        EXPECT_NE(nullptr, item) << ReadErrorLog();
        return item;
    }

    static std::string Bytes(const Stash& stash)
    {
        MemoryOutputArchive out(256);
        stash.Save(out);
        // The length is given explicitly because the chunk contains zero bytes, which would
        // otherwise end the string early. Size() is the amount written, not the 256 passed above.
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
    // Four calls leave two items: 5 and 7 Wood become one stack of 12 in the place of the first,
    // and the null adds nothing.
    ASSERT_EQ(2u, stash.GetItems().size());
    EXPECT_EQ(12, stash.GetItems()[0]->GetCount());
    EXPECT_EQ(ArchiveBytes().I32(2).W("Wood").I32(12).W("Lifestone Fragment").I32(2).bytes, Bytes(stash));

    Stash copy(stash.GetItems());
    ASSERT_EQ(2u, copy.GetItems().size());
    for (size_t i = 0; i < 2; ++i)
    {
        // Different pointers with equal names and counts show that the copy shares no item with
        // its source.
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
    // Put in beforehand so that the test can tell replacing the contents from adding to them.
    stash.AddItem(Item(L"Lifestone Fragment", 1));
    MemoryInputArchive in(bytes.data(), static_cast<int32_t>(bytes.size()));
    EXPECT_TRUE(stash.Load(in));
    EXPECT_EQ(ArchiveOk, in.GetStatus());
    // What it held before is gone; two stacks of one name stay two; the unknown name is
    // reported by the catalogue and gives no item.
    ASSERT_EQ(2u, stash.GetItems().size());
    EXPECT_EQ(4, stash.GetItems()[0]->GetCount());
    EXPECT_EQ(6, stash.GetItems()[1]->GetCount());
    // The new chunk says 2 where the one read said 3: the count comes from the items held, so the
    // unknown name is lost on saving. Joined stacks would have given a single Wood of 10.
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
        // Items left in the stash after the failed load. Those read completely before the damage
        // stay: in the second case the first Wood has its count and is kept, while the second
        // lacks one and is not.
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
        // Two cases expect the same message, so without clearing the log the later one would count
        // two.
        ClearErrorLog();
        Stash stash;
        MemoryInputArchive in(c.bytes.data(), static_cast<int32_t>(c.bytes.size()));
        EXPECT_FALSE(stash.Load(in));
        EXPECT_EQ(c.kept, stash.GetItems().size());
        // Exactly one report, even where the chunk promises 2147483647 items and holds one:
        // loading stops at the first item it cannot read.
        EXPECT_EQ(1, ErrorLogCount(c.message)) << ReadErrorLog();
    }
    // A chunk without even its count.
    ClearErrorLog();
    Stash stash;
    // Two bytes, too few for the 32-bit count. The length is passed separately because the second
    // byte is zero.
    MemoryInputArchive in("\1\0", 2);
    EXPECT_FALSE(stash.Load(in));
    EXPECT_TRUE(stash.GetItems().empty());
}
