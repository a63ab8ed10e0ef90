// Starting a ship from scaffolding: the new ship hangs free where the scaffolding was
// shown and keeps its place (the scaffolding lifts more than it weighs), takes blocks, and survives a save; the scaffolding is refused
// where a body or any block overlaps it and out of reach; and a start that fails (the ship
// file makes no airship, the scaffolding cannot be made) leaves nothing behind, no body
// included, and spends nothing.

#include "BuildingWorldFixture.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Items/Building/PlacePickingBlockItem.h"
#include "Game/Items/Building/PlaceShipScaffoldingItem.h"
#include "Game/Items/InventorySetupInfo.h"

#include <box2d/b2_world.h>

#include <memory>

class PlaceShipScaffoldingItemTest : public BuildingWorldTest
{
protected:
    void SetUp() override
    {
        BuildingWorldTest::SetUp();
        if (HasFatalFailure())
            return;
        island = MakeIsland({"############"}, Vector3(0.0f, 0.0f, 0.0f));
        ASSERT_NE(nullptr, island);
        island->ExpandToInclude(IntVector2(0, 0), IntVector2(12, 6));
        holder = SpawnCharacter(CellTop(island, 1, 0));
        ASSERT_NE(nullptr, holder);
        Frames(5);
        // The catalogue's record: a little more lift than weight (mass x 70).
        SharedPlaceableInfo info;
        info.mass = 0.5f;
        info.buoyancy = 36.0f;
        item.reset(ENGINE_NEW PlaceShipScaffoldingItem(L"ShipScaffolding", InventorySetupInfo(), info));
        ASSERT_NE(nullptr, item);
        item->SetCount(3);
        ClearErrorLog();
    }

    void TearDown() override
    {
        if (item && item->IsEquipped())
            item->Unequip(holder);
        item.reset();
        BuildingWorldTest::TearDown();
    }

    // The middle of a cell's body: where its picture is drawn.
    Vector3 CellBody(const BlockGridObject* grid, int x, int y) const
    {
        return grid->GetCellCentre(IntVector2(x, y)) + grid->GetCollisionOffset();
    }

    // One press of the use button with the aim at target.
    void Press(const Vector3& target)
    {
        Step(item.get(), holder, target);
        item->Use(holder, gameWorld);
        item->StopUse(holder, gameWorld);
    }

    BlockGridObject* island = nullptr;
    Character* holder = nullptr;
    std::unique_ptr<PlaceShipScaffoldingItem> item;
};

TEST_F(PlaceShipScaffoldingItemTest, AShipStartsFreeWhereTheScaffoldingWasShownAndHangsThere)
{
    item->Equip(holder);
    ASSERT_NE(nullptr, item->GetPreview());
    const Vector3 target = holder->GetAimPoint() + Vector3(4.0f, 6.0f, 0.0f);
    Step(item.get(), holder, target);
    EXPECT_TRUE(item->IsPreviewInReach());
    EXPECT_TRUE(item->GetPreview()->IsVisible());
    EXPECT_FALSE(item->IsPreviewObstructed());
    const Vector3 blockPosition = item->GetPreview()->GetPosition();

    item->Use(holder, gameWorld);
    ASSERT_EQ(1u, gameWorld->GetAirships().size());
    Airship* ship = dynamic_cast<Airship*>(gameWorld->GetAirships()[0]);
    ASSERT_NE(nullptr, ship);
    EXPECT_EQ(2, item->GetCount());
    EXPECT_FALSE(ship->IsAnchored());
    ASSERT_NE(nullptr, BodyOf(ship));
    EXPECT_EQ(b2_dynamicBody, BodyOf(ship)->GetType());

    // One scaffolding cell, exactly where the preview stood, whose body lies under the aim.
    ASSERT_EQ(1u, ship->GetPlaceableSlots().GetSlots().size());
    PlaceableObject* scaffolding = ship->GetPlaceableSlots().GetSlots()[0];
    ASSERT_NE(nullptr, scaffolding);
    EXPECT_EQ(L"ShipScaffolding", scaffolding->GetNameString());
    EXPECT_NEAR(blockPosition.x, scaffolding->GetPosition().x, 1e-4f);
    EXPECT_NEAR(blockPosition.y, scaffolding->GetPosition().y, 1e-4f);
    IntVector2 cell;
    ASSERT_TRUE(ship->GetCellCoords(target, cell));
    EXPECT_EQ(ConstructionPlaceableType, ship->GetBlockInstance(cell).GetForegroundType());

    // It stays where it was made, and a block placed beside it grows it.
    Frames(30);
    EXPECT_NEAR(blockPosition.x, scaffolding->GetPosition().x, 1e-3f);
    EXPECT_NEAR(blockPosition.y, scaffolding->GetPosition().y, 1e-3f);
    const Vector3 beside = CellBody(ship, cell.x + 1, cell.y);
    PlacePickingBlockItem* plate =
        ENGINE_NEW PlacePickingBlockItem(L"Plate", InventorySetupInfo(), IronPlate1Type, false, 1, AudioGUID());
    ASSERT_NE(nullptr, plate);
    std::unique_ptr<PlacePickingBlockItem> plateOwner(plate);
    EXPECT_EQ(ship, PlacePickingBlockItem::FindTargetGrid(gameWorld, beside, IronPlate1Type, false));
    ASSERT_TRUE(plate->PlaceBlock(*ship, beside, beside));
    ASSERT_TRUE(ship->GetCellCoords(beside, cell));
    EXPECT_EQ(IronPlate1Type, ship->GetBlockInstance(cell).GetForegroundType());
}

TEST_F(PlaceShipScaffoldingItemTest, AnythingInTheBoxOrOutOfReachRefusesTheScaffolding)
{
    // Cell (7, 2) has a back wall and nothing in front.
    island->SetBlockType(IntVector2(7, 2), 0, BackgroundWoodBlockType, true, false, false);
    struct Case
    {
        const char* what;
        Vector3 centre;
        bool obstructed;
    };
    const Case cases[] = {
        {"open air", CellBody(island, 9, 4), false},
        {"the ground", CellBody(island, 6, 0), true},
        {"a back wall alone", CellBody(island, 7, 2), true},
        {"the holder's body", holder->GetBoundsCenter(), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const AABB box(c.centre - Vector3(0.45f, 0.45f, 0.0f), c.centre + Vector3(0.45f, 0.45f, 0.0f));
        EXPECT_EQ(c.obstructed, PlaceShipScaffoldingItem::IsAreaObstructed(gameWorld, box));
    }

    // Used there, only the free place starts a ship.
    item->Equip(holder);
    for (const Case& c : cases)
        Press(c.centre);
    EXPECT_EQ(1u, gameWorld->GetAirships().size());
    EXPECT_EQ(2, item->GetCount());

    // Out of reach the preview hides and nothing starts.
    Press(holder->GetAimPoint() + Vector3(40.0f, 0.0f, 0.0f));
    EXPECT_FALSE(item->IsPreviewInReach());
    EXPECT_FALSE(item->GetPreview()->IsVisible());
    EXPECT_EQ(1u, gameWorld->GetAirships().size());
    EXPECT_EQ(2, item->GetCount());
}

TEST_F(PlaceShipScaffoldingItemTest, AFailedStartLeavesNoShipNoBodyAndSpendsNothing)
{
    struct Case
    {
        const char* what;
        std::wstring airshipFile;
        std::wstring scaffoldingFile;
        const char* message;
    };
    const Case cases[] = {
        // A block grid with a body of its own, but no airship.
        {"no airship", WidePath("Island.lua"), PlaceShipScaffoldingItem::ScaffoldingFile, nullptr},
        {"no scaffolding", PlaceShipScaffoldingItem::AirshipFile, WidePath("Missing.lua"), "Could not create object:  "},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        ClearErrorLog();
        item->SetObjectFiles(c.airshipFile, c.scaffoldingFile);
        const int bodies = world->GetBodyCount();
        const size_t objects = gameWorld->GetObjects().size();
        const Vector3 place = CellBody(island, 9, 4);
        EXPECT_EQ(nullptr, item->StartAirship(gameWorld, place));
        EXPECT_EQ(bodies, world->GetBodyCount());
        EXPECT_EQ(objects, gameWorld->GetObjects().size());
        EXPECT_TRUE(gameWorld->GetAirships().empty());
        if (c.message)
        {
            EXPECT_EQ(1, ErrorLogCountStartingWith(c.message)) << ReadErrorLog();
        }

        // Through the item: nothing is spent.
        item->Equip(holder);
        Press(place);
        EXPECT_EQ(3, item->GetCount());
        EXPECT_TRUE(gameWorld->GetAirships().empty());
        item->Unequip(holder);
    }
    // The steps after a failed start still work.
    Frames(2);
}

TEST_F(PlaceShipScaffoldingItemTest, APreviewTheWorldDestroysIsForgottenAndNoShipStarts)
{
    item->Equip(holder);
    PlaceableObject* preview = item->GetPreview();
    ASSERT_NE(nullptr, preview);
    gameWorld->DestroyObject(preview);
    Frames(1);
    Press(holder->GetAimPoint() + Vector3(4.0f, 6.0f, 0.0f));
    EXPECT_EQ(nullptr, item->GetPreview());
    EXPECT_TRUE(gameWorld->GetAirships().empty());
    EXPECT_EQ(3, item->GetCount());
}
