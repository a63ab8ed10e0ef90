// Building in the running program, at the proving ground: the player takes the building
// items lying east of the walls (the interact key, the cursor on each), lays a line of plates with the button held (the
// held block's preview green over free cells, red over the player, white in the open),
// puts a back wall and a lantern, starts a ship from scaffolding and builds on it; a
// quicksave loads with all of it where it was and the new ship still anchored. Pictures of
// the previews and of what was built are left in the build's "Testing" folder.

#include "MenuProgramFixture.h"

#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"
#include "Game/GameObject/Pickups/PickupObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Core/WideFormat.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Items/Building/PlacePickingBlockItem.h"
#include "Game/Items/Building/PlaceShipScaffoldingItem.h"
#include "Game/Items/Building/PlaceSingleObjectItem.h"
#include "Game/Items/Inventory.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/Saving/LoadPage.h"
#include "Game/UI/Saving/SaveEntry.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "UI/UIContainer.h"
#include "UI/UIScrollableList.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
class BuildingPlayTest : public NewGamePlayTest
{
protected:
    // The same while the button is held, from the last aim (the camera stays while the
    // player stands): the mouse goes straight there.
    void SweepTo(const Vector3& point)
    {
        aimMouseX += (point.x - aimed.x) / aimScaleX;
        aimMouseY += (point.y - aimed.y) / aimScaleY;
        aimed = point;
        MoveTo(aimMouseX, aimMouseY);
        Frame();
    }
    // The middle of a cell's body, where its block is drawn.
    static Vector3 CellBody(const BlockGridObject* grid, int x, int y)
    {
        return grid->GetCellCentre(IntVector2(x, y)) + grid->GetCollisionOffset();
    }
    bool Hold(InventoryItem* item)
    {
        if (!item)
            return false;
        player->GetInventory()->EquipToLocation(item, EquipLocation_PrimaryItem, true);
        Frame();
        return item == player->GetInventory()->GetPrimaryItem();
    }
    void Picture(const char* name)
    {
        probe->savePath = TestSupport::BuildDir() + "/Testing/" + name + ".png";
        Frame();
    }
    Airship* NewShip() const
    {
        for (BlockGridObject* grid : world->GetAirships())
            if (grid && grid->GetPlaceableSlots().GetSlots().size() > 0 && grid->GetPlaceableSlots().GetSlots()[0] &&
                grid->GetPlaceableSlots().GetSlots()[0]->GetNameString() == L"ShipScaffolding")
                return dynamic_cast<Airship*>(grid);
        return nullptr;
    }

};
} // namespace

TEST_F(BuildingPlayTest, BlocksObjectsAndANewShipAreBuiltAndSurviveAQuicksave)
{
    // To the proving ground, as the gun test walks there, and on west to the first wall:
    // over the building items.
    ASSERT_NE(nullptr, world->GetWorldMap());
    ASSERT_TRUE(WalkWestIntoTheProvingGround());
    player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "a", false));
    // Put on the ground of the strip east of the walls (its body's origin is at its feet).
    Frames(10);
    player->SetPosition(Vector3(60.0f, -6.4f, 0.0f));
    // The camera comes to rest over the player.
    Frames(180);
    Frames(30);
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    Inventory* inventory = player->GetInventory();
    ASSERT_NE(nullptr, inventory);
    // Each item is taken with the interact key where it lies between the walls, the player
    // beside it and the cursor on it.
    const std::vector<std::wstring> building = {L"ShipScaffolding",     L"IronPlate1", L"WoodPlatform",
                                                L"BackgroundWoodBlock", L"Lantern",    L"ShipArtillery"};
    std::vector<ObjectReference> pickups;
    for (const auto& entry : world->GetObjects())
        if (ItemPickupObject* pickup = dynamic_cast<ItemPickupObject*>(entry.second))
            if (pickup->GetItem() &&
                std::find(building.begin(), building.end(), pickup->GetItem()->GetName()) != building.end())
                pickups.push_back(ObjectReference(pickup->GetId(), pickup));
    ASSERT_EQ(building.size(), pickups.size());
    for (const ObjectReference& pickup : pickups)
    {
        if (!world->IsObjectAlive(pickup))
            continue;
        player->SetPosition(Vector3(pickup.object->GetPosition().x + 1.5f, -6.4f, 0.0f));
        Frames(20);
        if (!world->IsObjectAlive(pickup))
            continue;
        // A press can be lost in a slow frame: pressed again while the item still lies there.
        for (int attempt = 0; attempt < 3 && world->IsObjectAlive(pickup); ++attempt)
        {
            AimAt(pickup.object->GetPosition(), 0.1f);
            Press("e");
            Frames(5);
        }
    }
    player->SetPosition(Vector3(60.0f, -6.4f, 0.0f));
    Frames(120);
    for (const wchar_t* name : {L"ShipScaffolding", L"IronPlate1", L"WoodPlatform", L"BackgroundWoodBlock",
                                L"Lantern", L"ShipArtillery"})
        EXPECT_GT(inventory->GetItemCount(name), 0) << "picked up: " << WideToUtf8(name);

    // The cell the player's feet stand in.
    IntVector2 feet;
    area->GetCellCoords(player->GetPosition() + Vector3(0.0f, 0.3f, 0.0f), feet);
    ASSERT_EQ(13, feet.y) << "on the ground";
    ASSERT_EQ(ForegroundEmptyType, area->GetBlockInstance(feet).GetForegroundType())
        << player->GetPosition().x << ", " << player->GetPosition().y << " cell " << feet.x;

    // The plates: green over a free cell, red over the player, white in the open.
    PlacePickingBlockItem* plates = dynamic_cast<PlacePickingBlockItem*>(inventory->FindItem(L"IronPlate1"));
    ASSERT_TRUE(Hold(plates));
    const Vector3 probe = PlacePickingBlockItem::GetCellProbeOffset(false);
    AimAt(CellBody(area, feet.x - 3, 13) - probe, 0.1f);
    Frame();
    EXPECT_TRUE(plates->IsPreviewShown());
    EXPECT_EQ(PlacePickingBlockItem::AllowedColour.y, plates->GetPreviewColour().y);
    Picture("BuildingPreviewGreen");
    AimAt(CellBody(area, feet.x, 13) - probe, 0.1f);
    Frame();
    EXPECT_EQ(PlacePickingBlockItem::BlockedColour.x, plates->GetPreviewColour().x);
    EXPECT_EQ(PlacePickingBlockItem::BlockedColour.y, plates->GetPreviewColour().y);
    Picture("BuildingPreviewRed");
    AimAt(CellBody(area, feet.x - 2, 19) - probe, 0.1f);
    Frame();
    EXPECT_TRUE(plates->IsPreviewShown());
    EXPECT_EQ(PlacePickingBlockItem::NoGridColour.y, plates->GetPreviewColour().y);
    EXPECT_EQ(PlacePickingBlockItem::NoGridColour.x, plates->GetPreviewColour().x);
    Picture("BuildingPreviewWhite");

    // A line of four plates with the button held while the aim sweeps along the ground.
    const int countBefore = plates->GetCount();
    AimAt(CellBody(area, feet.x - 2, 13) - probe, 0.1f);
    Left(true);
    for (int x = feet.x - 2; x >= feet.x - 5; --x)
        SweepTo(CellBody(area, x, 13) - probe);
    Left(false);
    Frame();
    // Iron plates come in four looks.
    for (int x = feet.x - 5; x <= feet.x - 2; ++x)
    {
        const uint8_t type = area->GetBlockInstance(IntVector2(x, 13)).GetForegroundType();
        EXPECT_TRUE(type >= IronPlate1Type && type <= IronPlate4Type) << x;
    }
    EXPECT_EQ(countBefore - 4, plates->GetCount());

    // A back wall over the plates, and a lantern standing on them.
    PlacePickingBlockItem* backWall =
        dynamic_cast<PlacePickingBlockItem*>(inventory->FindItem(L"BackgroundWoodBlock"));
    ASSERT_TRUE(Hold(backWall));
    AimAt(CellBody(area, feet.x - 3, 14) - PlacePickingBlockItem::GetCellProbeOffset(true), 0.1f);
    Left(true);
    Frame();
    Left(false);
    Frame();
    EXPECT_EQ(BackgroundWoodBlockType, area->GetBlockInstance(IntVector2(feet.x - 3, 14)).GetBackgroundType());
    PlaceSingleObjectItem* lantern = dynamic_cast<PlaceSingleObjectItem*>(inventory->FindItem(L"Lantern"));
    ASSERT_TRUE(Hold(lantern));
    const size_t placeablesBefore = area->GetPlaceableSlots().GetSlots().size();
    AimAt(CellBody(area, feet.x - 5, 13), 0.1f);
    Frame();
    EXPECT_EQ(PlaceObjectItem::Valid, lantern->GetLastResult());
    Picture("BuildingLanternPreview");
    Left(true);
    Frame();
    Left(false);
    Frame();
    size_t placeables = 0;
    for (PlaceableObject* placeable : area->GetPlaceableSlots().GetSlots())
        placeables += placeable ? 1 : 0;
    EXPECT_EQ(placeablesBefore + 1, placeables);

    // Scaffolding in the open above the plates starts a ship that stays there.
    PlaceShipScaffoldingItem* scaffolding =
        dynamic_cast<PlaceShipScaffoldingItem*>(inventory->FindItem(L"ShipScaffolding"));
    ASSERT_TRUE(Hold(scaffolding));
    const Vector3 shipAt = CellBody(area, feet.x - 3, 19);
    AimAt(shipAt, 0.1f);
    Frame();
    EXPECT_TRUE(scaffolding->IsPreviewInReach());
    EXPECT_FALSE(scaffolding->IsPreviewObstructed());
    const size_t shipsBefore = world->GetAirships().size();
    Left(true);
    Frame();
    Left(false);
    Frames(30);
    ASSERT_EQ(shipsBefore + 1, world->GetAirships().size());
    Airship* ship = NewShip();
    ASSERT_NE(nullptr, ship);
    // It hangs free, carried by the scaffolding's buoyancy.
    EXPECT_FALSE(ship->IsAnchored());
    // Its one cell, under the aim.
    ASSERT_EQ(1u, ship->GetPlaceableSlots().GetSlots().size());
    IntVector2 shipCell = ship->GetPlaceableSlots().GetSlots()[0]->GetBottomLeftCoords();
    EXPECT_EQ(ConstructionPlaceableType, ship->GetBlockInstance(shipCell).GetForegroundType());
    const Vector3 aimed = player->GetAimTarget();
    IntVector2 underAim;
    EXPECT_TRUE(ship->GetCellCoords(aimed, underAim) && underAim == shipCell)
        << "ship at " << ship->GetPosition().x << ", " << ship->GetPosition().y << " size " << ship->GetWidth()
        << " x " << ship->GetHeight() << " cell " << shipCell.x << ", " << shipCell.y << " under the aim "
        << underAim.x << ", " << underAim.y << " aim " << aimed.x << ", " << aimed.y;

    // Built on: a plate on each side of the scaffolding grows the ship. Plates outweigh the
    // scaffolding's lift: the ship is held where it is (as a dock or a script would hold it)
    // so that it stays under the aim.
    ship->SetAnchored(true);
    ASSERT_TRUE(Hold(plates));
    for (int side : {1, -1})
    {
        AimAt(CellBody(ship, shipCell.x + side, shipCell.y) - probe, 0.1f);
        Left(true);
        Frame();
        Left(false);
        Frame();
        shipCell = ship->GetPlaceableSlots().GetSlots()[0]->GetBottomLeftCoords();
    }
    for (int side : {1, -1})
    {
        const uint8_t type = ship->GetBlockInstance(shipCell + IntVector2(side, 0)).GetForegroundType();
        EXPECT_TRUE(type >= IronPlate1Type && type <= IronPlate4Type) << side;
    }
    const Vector3 shipPosition = ship->GetPosition();
    Frames(30);
    EXPECT_NEAR(shipPosition.x, ship->GetPosition().x, 1e-3f);
    EXPECT_NEAR(shipPosition.y, ship->GetPosition().y, 1e-3f);
    AimAt(CellBody(area, feet.x - 8, 17), 0.1f);
    Frames(5);
    Picture("BuildingBuilt");

    // A quicksave loads with all of it.
    Press("F5");
    ASSERT_NO_FATAL_FAILURE(LoadTheQuicksaveFromThePauseMenu());
    Frames(30);
    area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    for (int x = feet.x - 5; x <= feet.x - 2; ++x)
    {
        const uint8_t type = area->GetBlockInstance(IntVector2(x, 13)).GetForegroundType();
        EXPECT_TRUE(type >= IronPlate1Type && type <= IronPlate4Type) << x;
    }
    EXPECT_EQ(BackgroundWoodBlockType, area->GetBlockInstance(IntVector2(feet.x - 3, 14)).GetBackgroundType());
    placeables = 0;
    for (PlaceableObject* placeable : area->GetPlaceableSlots().GetSlots())
        placeables += placeable ? 1 : 0;
    EXPECT_EQ(placeablesBefore + 1, placeables);
    ship = NewShip();
    ASSERT_NE(nullptr, ship);
    EXPECT_TRUE(ship->IsAnchored());
    EXPECT_NEAR(shipPosition.x, ship->GetPosition().x, 1e-2f);
    EXPECT_NEAR(shipPosition.y, ship->GetPosition().y, 1e-2f);
    ASSERT_EQ(1u, ship->GetPlaceableSlots().GetSlots().size());
    shipCell = ship->GetPlaceableSlots().GetSlots()[0]->GetBottomLeftCoords();
    EXPECT_EQ(ConstructionPlaceableType, ship->GetBlockInstance(shipCell).GetForegroundType());
    for (int side : {1, -1})
    {
        const uint8_t type = ship->GetBlockInstance(shipCell + IntVector2(side, 0)).GetForegroundType();
        EXPECT_TRUE(type >= IronPlate1Type && type <= IronPlate4Type) << side;
    }
    Picture("BuildingLoaded");
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
