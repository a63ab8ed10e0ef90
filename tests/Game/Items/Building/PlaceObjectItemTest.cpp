// Placing objects from items: where the preview stands and what the evaluation says (out of
// reach, no grid, refused, valid), one object per press with the stack running out, the
// preview's life with the item, and the artillery item's two candidates chosen by the side
// the holder aims to.

#include "../../GameObject/Ship/ArtilleryTestFiles.h"
#include "BuildingWorldFixture.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"
#include "Game/Items/Building/PlaceArtilleryShipItem.h"
#include "Game/Items/Building/PlaceSingleObjectItem.h"
#include "Game/Items/InventorySetupInfo.h"

#include <memory>
#include <string>

namespace
{
// A post: a support cell standing on the ground and a solid cell over it.
std::string PostFile(const std::string& objectType)
{
    // The object type is the only part that varies, so the same two-cell post can serve as a plain
    // placeable or as artillery. The text ends with a line break, which lets a caller append
    // further keys to it.
    return "objectType = \"" + objectType +
           "\"\nname = \"Post\"\nnumCellsX = 1\nnumCellsY = 2\nplacementMap = \"21\"\nisRotatable = false\n"
           "anchorPosition = { 0, 0, 0 }\nsprites = {}\n";
}
} // namespace

// Each test gets a strip of ground twelve cells long with empty rows above it and a holder
// standing on cell 1. The test makes the item itself and hands it to the fixture.
class PlaceObjectItemTest : public BuildingWorldTest
{
protected:
    void SetUp() override
    {
        BuildingWorldTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here before the world is used.
        if (HasFatalFailure())
            return;
        WriteText("Post.lua", PostFile("PlaceableObject"));
        WriteText("GunFront.lua", PostFile("ShipArtillery") + ArtilleryTestFiles::GunKeys());
        WriteText("GunBack.lua", PostFile("ShipArtillery") + ArtilleryTestFiles::GunKeys());
        island = MakeIsland({"############"}, Vector3(0.0f, 0.0f, 0.0f));
        ASSERT_NE(nullptr, island);
        // A post aimed at ground cell x has its solid cell in row 1, which the one-row island
        // lacks until it is expanded.
        island->ExpandToInclude(IntVector2(0, 0), IntVector2(12, 6));
        holder = SpawnCharacter(CellTop(island, 1, 0));
        ASSERT_NE(nullptr, holder);
        Frames(5);
        // Tests count messages in the error log, so whatever the setup wrote must not be among
        // them.
        ClearErrorLog();
    }

    // The item is unequipped and deleted before the base class tears down, because Unequip needs
    // the holder and takes the previews out of a world that must still be there.
    void TearDown() override
    {
        // The item is null if a test failed before handing one over or has already deleted its
        // own, and no longer equipped if the test ended by unequipping it.
        if (item && item->IsEquipped())
            item->Unequip(holder);
        item.reset();
        BuildingWorldTest::TearDown();
    }

    // The cursor that puts the post's support cell on the ground cell x.
    Vector3 OnGround(int x) const { return island->GetCellCentre(IntVector2(x, 0)); }

    // Null counts as not in the world, and so does an object that a grid has taken over by placing
    // it.
    bool IsInWorld(PlaceableObject* object) const
    {
        return object && gameWorld->IsObjectAlive(object->GetId(), object);
    }

    BlockGridObject* island = nullptr;
    Character* holder = nullptr;
    // Null after SetUp. A test hands its item over as soon as it exists, so that TearDown still
    // unequips it when a later assertion ends the test early.
    std::unique_ptr<PlaceObjectItem> item;
};

TEST_F(PlaceObjectItemTest, ThePreviewFollowsTheAimAndShowsWhatPlacingWouldDo)
{
    PlaceSingleObjectItem* post = ENGINE_NEW PlaceSingleObjectItem(L"Post", InventorySetupInfo(), WidePath("Post.lua"));
    ASSERT_NE(nullptr, post);
    item.reset(post);
    post->Equip(holder);
    PlaceableObject* preview = post->GetPreview(true);
    ASSERT_NE(nullptr, preview);
    EXPECT_TRUE(IsInWorld(preview));
    EXPECT_EQ(L"Post", preview->GetNameString());

    struct Case
    {
        const char* what;
        Vector3 cursor;
        PlaceObjectItem::PlacementResult result;
        bool shown;
    };
    // The holder stands at cell 1, so cell 6 is in reach, as is the point ten units above it,
    // while thirty units further along is not. Only the last hides the preview; lacking a grid
    // does not.
    const Case cases[] = {
        {"on the ground", OnGround(6), PlaceObjectItem::Valid, true},
        {"in the open", OnGround(6) + Vector3(0.0f, 10.0f, 0.0f), PlaceObjectItem::NoGrid, true},
        {"out of reach", OnGround(6) + Vector3(30.0f, 0.0f, 0.0f), PlaceObjectItem::OutOfReach, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Step(post, holder, c.cursor);
        // The item keeps naming the same preview even when it is out of reach; only the visibility
        // changes.
        EXPECT_EQ(preview, post->GetShownPreview());
        EXPECT_EQ(c.result, post->GetLastResult());
        EXPECT_EQ(c.shown, preview->IsVisible());
    }
    // Valid: the preview stands on the cell found; off any grid it stands at the cursor.
    Step(post, holder, OnGround(6));
    EXPECT_FLOAT_EQ(OnGround(6).x, preview->GetPosition().x);
    EXPECT_FLOAT_EQ(OnGround(6).y, preview->GetPosition().y);
    Step(post, holder, OnGround(6) + Vector3(0.3f, 10.0f, 0.0f));
    // The extra 0.3 tells the two behaviours apart: a preview still snapped to cells would stand
    // at the cell's own x.
    EXPECT_FLOAT_EQ(OnGround(6).x + 0.3f, preview->GetPosition().x);

    // A second island over the first: both would take the post, so neither does.
    ASSERT_NE(nullptr, MakeIsland({"############"}, Vector3(0.0f, 0.0f, 0.0f)));
    Step(post, holder, OnGround(6));
    EXPECT_EQ(PlaceObjectItem::Invalid, post->GetLastResult());
    EXPECT_TRUE(preview->IsVisible());
    // The refused press must leave both sides alone: the count stays at the 1 the item started
    // with, and the preview joins neither grid.
    post->Use(holder, gameWorld);
    EXPECT_EQ(1, post->GetCount());
    EXPECT_EQ(nullptr, preview->GetGrid());

    post->Unequip(holder);
    EXPECT_FALSE(IsInWorld(preview));
    EXPECT_EQ(nullptr, post->GetPreview(true));
}

TEST_F(PlaceObjectItemTest, EachPressPlacesOneObjectUntilTheStackIsGone)
{
    PlaceSingleObjectItem* post = ENGINE_NEW PlaceSingleObjectItem(L"Post", InventorySetupInfo(), WidePath("Post.lua"));
    ASSERT_NE(nullptr, post);
    item.reset(post);
    // Two objects, so that the test sees one placement that leaves a rest and one that empties the
    // stack.
    post->SetCount(2);
    post->Equip(holder);
    PlaceableObject* first = post->GetPreview(true);
    ASSERT_NE(nullptr, first);

    Step(post, holder, OnGround(6));
    post->Use(holder, gameWorld);
    EXPECT_EQ(1, post->GetCount());
    EXPECT_EQ(island, first->GetGrid());
    EXPECT_TRUE(first->IsOwnedByPlayer());
    // The post was aimed at ground cell (6, 0), where its support cell goes, so its solid cell is
    // the one above, (6, 1).
    EXPECT_EQ(SolidPlaceableType, island->GetBlockInstance(IntVector2(6, 1)).GetForegroundType());
    EXPECT_TRUE(island->GetBlockInstance(IntVector2(6, 1)).IsPlayerBuilt());
    // The grid holds it now; a new preview stands in the world.
    EXPECT_FALSE(IsInWorld(first));
    PlaceableObject* second = post->GetPreview(true);
    ASSERT_NE(nullptr, second);
    EXPECT_NE(first, second);
    EXPECT_TRUE(IsInWorld(second));

    // Held down, the button places nothing more; pressed again where the post stands, it
    // is refused.
    Step(post, holder, OnGround(8));
    // There has been no StopUse since the first Use, so this counts as the same press and the
    // count stays at 1 although cell 8 is free.
    post->Use(holder, gameWorld);
    EXPECT_EQ(1, post->GetCount());
    post->StopUse(holder, gameWorld);
    Step(post, holder, OnGround(6));
    post->Use(holder, gameWorld);
    EXPECT_EQ(1, post->GetCount());
    post->StopUse(holder, gameWorld);

    // The last one is placed; then nothing is.
    Step(post, holder, OnGround(8));
    post->Use(holder, gameWorld);
    post->StopUse(holder, gameWorld);
    EXPECT_EQ(0, post->GetCount());
    EXPECT_EQ(island, second->GetGrid());
    // Cell 10 is free ground like the cells before it, so only the empty stack can be what stops
    // this press.
    Step(post, holder, OnGround(10));
    post->Use(holder, gameWorld);
    EXPECT_EQ(0, post->GetCount());
    EXPECT_EQ(ForegroundEmptyType, island->GetBlockInstance(IntVector2(10, 1)).GetForegroundType());
}

TEST_F(PlaceObjectItemTest, TheArtilleryShowsTheFormOfTheSideTheHolderAimsTo)
{
    // The first file makes the front candidate and the second the back one.
    PlaceArtilleryShipItem* gun = ENGINE_NEW PlaceArtilleryShipItem(
        L"Gun", InventorySetupInfo(), WidePath("GunFront.lua"), WidePath("GunBack.lua"), SharedPlaceableInfo());
    ASSERT_NE(nullptr, gun);
    item.reset(gun);
    gun->Equip(holder);
    ArtilleryShipComponent* front = gun->GetFrontCandidate();
    ArtilleryShipComponent* back = gun->GetBackCandidate();
    ASSERT_NE(nullptr, front);
    ASSERT_NE(nullptr, back);
    // Both candidates stand in the world from Equip on, hidden until the first update chooses a
    // side.
    EXPECT_TRUE(IsInWorld(front));
    EXPECT_TRUE(IsInWorld(back));
    EXPECT_FALSE(front->IsVisible());
    EXPECT_FALSE(back->IsVisible());

    struct Case
    {
        const char* what;
        Vector3 fromAimPoint;
        bool back;
    };
    // The sign of x decides: below zero shows the front, zero and above the back. Straight up
    // follows a left aim on purpose, since it shows that x = 0 selects the back rather than
    // keeping the side shown last.
    const Case cases[] = {
        {"right", Vector3(5.0f, 0.0f, 0.0f), true},
        {"left", Vector3(-5.0f, 0.0f, 0.0f), false},
        {"straight up", Vector3(0.0f, 5.0f, 0.0f), true},
        {"straight down", Vector3(0.0f, -5.0f, 0.0f), true},
        {"left again", Vector3(-5.0f, 3.0f, 0.0f), false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Step(gun, holder, holder->GetAimPoint() + c.fromAimPoint);
        PlaceableObject* shown = c.back ? static_cast<PlaceableObject*>(back) : front;
        PlaceableObject* other = c.back ? static_cast<PlaceableObject*>(front) : back;
        EXPECT_EQ(shown, gun->GetShownPreview());
        EXPECT_TRUE(shown->IsVisible());
        EXPECT_FALSE(other->IsVisible());
    }

    // Placing the back form puts a new back candidate in its place.
    Step(gun, holder, OnGround(6));
    gun->Use(holder, gameWorld);
    EXPECT_EQ(island, back->GetGrid());
    ASSERT_NE(nullptr, gun->GetBackCandidate());
    EXPECT_NE(back, gun->GetBackCandidate());
    EXPECT_TRUE(IsInWorld(gun->GetBackCandidate()));
    // Only the form that was used up is replaced; the other candidate stays the same object.
    EXPECT_EQ(front, gun->GetFrontCandidate());

    ArtilleryShipComponent* newBack = gun->GetBackCandidate();
    gun->Unequip(holder);
    EXPECT_FALSE(IsInWorld(front));
    EXPECT_FALSE(IsInWorld(newBack));
    EXPECT_EQ(nullptr, gun->GetFrontCandidate());
}

TEST_F(PlaceObjectItemTest, AFormThatIsNoArtilleryLeavesItsSideWithoutACandidate)
{
    PlaceArtilleryShipItem* gun = ENGINE_NEW PlaceArtilleryShipItem(
        L"Gun", InventorySetupInfo(), WidePath("Post.lua"), WidePath("GunBack.lua"), SharedPlaceableInfo());
    ASSERT_NE(nullptr, gun);
    item.reset(gun);
    // Taken before Equip, so that the comparison below also catches a rejected front object left
    // behind in the world: only the back candidate may be added.
    const size_t objects = gameWorld->GetObjects().size();
    gun->Equip(holder);
    EXPECT_EQ(nullptr, gun->GetFrontCandidate());
    EXPECT_NE(nullptr, gun->GetBackCandidate());
    EXPECT_EQ(1, ErrorLogCount("Could not properly create front candidate."));
    EXPECT_EQ(objects + 1, gameWorld->GetObjects().size());
    // Aiming left there is nothing to show or place.
    Step(gun, holder, holder->GetAimPoint() + Vector3(-3.0f, -1.0f, 0.0f));
    // The side without a candidate shows nothing; the item does not fall back to the back form.
    EXPECT_EQ(nullptr, gun->GetShownPreview());
    gun->Use(holder, gameWorld);
    EXPECT_EQ(1, gun->GetCount());
}

TEST_F(PlaceObjectItemTest, AnAreaChangeTakesThePreviewAwayAndBringsANewOne)
{
    PlaceSingleObjectItem* post = ENGINE_NEW PlaceSingleObjectItem(L"Post", InventorySetupInfo(), WidePath("Post.lua"));
    ASSERT_NE(nullptr, post);
    item.reset(post);
    post->Equip(holder);
    PlaceableObject* before = post->GetPreview(true);
    ASSERT_NE(nullptr, before);
    post->OnTransitionBegin();
    EXPECT_FALSE(IsInWorld(before));
    // Between the two calls the item has no preview, although it was never unequipped.
    EXPECT_EQ(nullptr, post->GetPreview(true));
    Frames(1);
    post->OnTransitionEnd();
    PlaceableObject* after = post->GetPreview(true);
    ASSERT_NE(nullptr, after);
    EXPECT_TRUE(IsInWorld(after));
    // Equipped again while held, the item keeps one preview.
    const size_t objects = gameWorld->GetObjects().size();
    // The second Equip swaps the preview for a new one. An unchanged object count together with
    // the old preview being gone means none was left over.
    post->Equip(holder);
    EXPECT_EQ(objects, gameWorld->GetObjects().size());
    EXPECT_TRUE(IsInWorld(post->GetPreview(true)));
    EXPECT_FALSE(IsInWorld(after));
}

TEST_F(PlaceObjectItemTest, APreviewTheWorldDestroysIsForgottenAndNothingIsPlaced)
{
    // The world may take a preview on its own (a script deleting objects by name); the
    // item must not show, move or place what the world has deleted.
    struct Case
    {
        const char* what;
        bool artillery;
    };
    const Case cases[] = {{"a single object", false}, {"the artillery", true}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // The artillery item is used through the single object item's type, so both go through the
        // same steps.
        PlaceSingleObjectItem* placer =
            c.artillery ? ENGINE_NEW PlaceArtilleryShipItem(L"Gun", InventorySetupInfo(), WidePath("GunFront.lua"),
                                                            WidePath("GunBack.lua"), SharedPlaceableInfo())
                        : ENGINE_NEW PlaceSingleObjectItem(L"Post", InventorySetupInfo(), WidePath("Post.lua"));
        ASSERT_NE(nullptr, placer);
        item.reset(placer);
        placer->SetCount(2);
        placer->Equip(holder);
        Step(placer, holder, OnGround(6));
        PlaceableObject* shown = placer->GetPreview(true);
        ASSERT_NE(nullptr, shown);
        // The aim is to the right, so the gun shows its back form. This makes sure that the object
        // destroyed next is the one on show.
        ASSERT_EQ(shown, placer->GetShownPreview());

        gameWorld->DestroyObject(shown);
        Frames(1);
        EXPECT_EQ(nullptr, placer->GetPreview(true));
        // The aim is still at a cell that would take the post, so only the lost preview can keep
        // the item from placing.
        Step(placer, holder, OnGround(6));
        EXPECT_EQ(nullptr, placer->GetShownPreview());
        placer->Use(holder, gameWorld);
        EXPECT_EQ(2, placer->GetCount());
        EXPECT_EQ(nullptr, island->GetPlaceableSlots().GetAt(IntVector2(6, 1)));

        // Unequip has to cope with a preview that is already gone. It also comes before the next
        // case replaces the item, which would otherwise be deleted while still equipped.
        placer->Unequip(holder);
        item.reset();
    }
}
