// A first hut on the start island in the running program: a new game's player takes the
// bricks, girders, engine and air purifiers lying west of the mound (the interact key, the
// cursor on each), lays a floor of bricks on the mound with the engine and a purifier on
// it (put as their items put them), and a second floor beside it with the other purifier.
// The second floor has no power until a girder bridges the gap; that girder stays, while a
// girder that holds nothing falls away; taking the engine away leaves both purifiers with
// "No Power". A picture is left in the build's "Testing" folder.

#include "MenuProgramFixture.h"

#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/Building.h"
#include "Game/GameObject/Island/BuildingManager.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/Ship/Components/AirPurifierShipComponent.h"
#include "Game/GameObject/Ship/Components/EngineShipComponent.h"
#include "Game/Items/Building/PlacePickingBlockItem.h"
#include "Game/Items/Building/PlaceObjectItem.h"
#include "Game/Items/Inventory.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace
{
class HutPlayTest : public NewGamePlayTest
{
protected:
    // From the last aim straight to another point, while the player and the camera stand.
    void MoveAimTo(const Vector3& point)
    {
        aimMouseX += (point.x - aimed.x) / aimScaleX;
        aimMouseY += (point.y - aimed.y) / aimScaleY;
        aimed = point;
        MoveTo(aimMouseX, aimMouseY);
        Frames(2);
    }
    void Click()
    {
        Left(true);
        Frame();
        Left(false);
        Frame();
    }
    static Vector3 CellBody(const BlockGridObject* grid, const IntVector2& cell)
    {
        return grid->GetCellCentre(cell) + grid->GetCollisionOffset();
    }
    bool Hold(InventoryItem* item)
    {
        if (!item)
            return false;
        player->GetInventory()->EquipToLocation(item, EquipLocation_PrimaryItem, true);
        Frame();
        return item == player->GetInventory()->GetPrimaryItem();
    }
    // A brick (or girder) put in the cell with the held block item: the aim moved straight
    // there from the last one, and measured again when that did not put it.
    void PutBlock(const IntVector2& cell, bool background, bool aimFirst)
    {
        const Vector3 point = CellBody(area, cell) - PlacePickingBlockItem::GetCellProbeOffset(background);
        auto put = [&] {
            const BlockInstance block = area->GetBlockInstance(cell);
            return background ? block.GetBackgroundType() != BackgroundEmptyType
                              : block.GetForegroundType() != ForegroundEmptyType;
        };
        if (!aimFirst)
            MoveAimTo(point);
        const Vector3 aim = player->GetAimTarget();
        if (aimFirst || std::fabs(aim.x - point.x) > 0.1f || std::fabs(aim.y - point.y) > 0.1f)
            AimAt(point);
        Click();
        if (!put())
        {
            AimAt(point);
            Click();
        }
    }
    // The item's placeable, made as its item makes it, put on the area with its map's
    // bottom-left on the cell, standing on the floor; it comes out of the inventory.
    template <typename T> T* PutObject(const wchar_t* itemName, const IntVector2& corner)
    {
        PlaceableObject* placeable = PlaceObjectItem::CreatePlaceableOfItem(world, itemName, true);
        T* placed = dynamic_cast<T*>(placeable);
        EXPECT_NE(nullptr, placed) << WideToUtf8(itemName);
        if (!placed)
        {
            delete placeable;
            return nullptr;
        }
        placed->PlaceOnGrid(corner, Vector2(0.0f, 1.0f), area, -0.5f, false);
        EXPECT_TRUE(player->GetInventory()->RemoveItemAmount(itemName, 1));
        Frames(2);
        return placed;
    }
    Building* BuildingOf(const IntVector2& cell) const
    {
        for (Building* building : area->GetBuildingManager()->GetBuildings())
            if (building->ContainsCell(cell - building->GetOrigin()))
                return building;
        return nullptr;
    }

    WorldArea* area = nullptr;
};
} // namespace

TEST_F(HutPlayTest, AHutsPurifiersShareItsEngineItsGirdersFallAwayAndASecondHutJoinsIt)
{
    Frames(60);
    area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    Inventory* inventory = player->GetInventory();
    ASSERT_NE(nullptr, inventory);

    // The kit lies west of the mound; each item is taken with the interact key, and so are
    // the ammunition and platforms lying on the mound, where the hut goes.
    const std::vector<std::wstring> kit = {L"StoneBrick", L"BackgroundGirder", L"SmallEngine", L"AirPurifier",
                                           L"RifleAmmo",  L"WoodPlatform"};
    std::vector<ObjectReference> pickups;
    for (const auto& entry : world->GetObjects())
        if (ItemPickupObject* pickup = dynamic_cast<ItemPickupObject*>(entry.second))
            if (pickup->GetItem() && std::find(kit.begin(), kit.end(), pickup->GetItem()->GetName()) != kit.end())
                pickups.push_back(ObjectReference(pickup->GetId(), pickup));
    ASSERT_EQ(kit.size(), pickups.size());
    const int32_t platformsBefore = inventory->GetItemCount(L"WoodPlatform");
    for (const ObjectReference& pickup : pickups)
    {
        // One lying where the player was put down beside another is taken by touch already.
        if (!world->IsObjectAlive(pickup))
            continue;
        player->SetPosition(pickup.object->GetPosition() + Vector3(1.5f, 0.5f, 0.0f));
        Frames(10);
        // The cursor on it, then the key takes it: with the cursor elsewhere the key would
        // talk to whoever stands under it (the island's trader).
        for (int attempt = 0; attempt < 3 && world->IsObjectAlive(pickup); ++attempt)
        {
            AimAt(pickup.object->GetPosition());
            Press("e");
            Frames(5);
        }
    }
    for (const std::wstring& name : kit)
        ASSERT_GT(inventory->GetItemCount(name), 0) << "picked up: " << WideToUtf8(name);
    ASSERT_GT(inventory->GetItemCount(L"WoodPlatform"), platformsBefore);
    ASSERT_EQ(2, inventory->GetItemCount(L"AirPurifier"));

    // The mound's flat top: island rock in row 14 from column 34 to 40, open above.
    for (int32_t x = 34; x <= 40; ++x)
    {
        ASSERT_GE(area->GetBlockInstance(IntVector2(x, 14)).GetForegroundType(), 64) << "column " << x;
        for (int32_t y = 15; y <= 19; ++y)
            ASSERT_EQ(ForegroundEmptyType, area->GetBlockInstance(IntVector2(x, y)).GetForegroundType())
                << x << ", " << y;
    }
    // The player stands west of it, the mound in reach.
    player->SetPosition(CellBody(area, IntVector2(31, 14)) + Vector3(0.0f, 0.6f, 0.0f));
    Frames(90);

    // The first floor (columns 34 to 37) and the second (39 and 40), a cell apart.
    PlacePickingBlockItem* bricks = dynamic_cast<PlacePickingBlockItem*>(inventory->FindItem(L"StoneBrick"));
    ASSERT_TRUE(Hold(bricks));
    for (int32_t x : {34, 35, 36, 37, 39, 40})
        PutBlock(IntVector2(x, 15), false, x == 34);
    for (int32_t x : {34, 35, 36, 37, 39, 40})
        ASSERT_EQ(StoneBrickType, area->GetBlockInstance(IntVector2(x, 15)).GetForegroundType()) << x;
    ASSERT_NE(BuildingOf(IntVector2(34, 15)), BuildingOf(IntVector2(39, 15)));

    // The engine and a purifier on the first floor, the other purifier on the second.
    EngineShipComponent* engine = PutObject<EngineShipComponent>(L"SmallEngine", IntVector2(34, 16));
    ASSERT_NE(nullptr, engine);
    AirPurifierShipComponent* first = PutObject<AirPurifierShipComponent>(L"AirPurifier", IntVector2(36, 15));
    ASSERT_NE(nullptr, first);
    Frames(5);
    // Full power: no status to show under the cursor.
    EXPECT_FLOAT_EQ(1.0f, first->GetPowerFraction());
    EXPECT_EQ(L"", first->GetStatusName());

    AirPurifierShipComponent* second = PutObject<AirPurifierShipComponent>(L"AirPurifier", IntVector2(39, 15));
    ASSERT_NE(nullptr, second);
    Frames(5);
    EXPECT_EQ(BuildingOf(IntVector2(36, 15)), BuildingOf(IntVector2(34, 16)));
    EXPECT_NE(BuildingOf(IntVector2(39, 15)), BuildingOf(IntVector2(34, 16)));
    EXPECT_FLOAT_EQ(0.0f, second->GetPowerFraction());
    EXPECT_EQ(L"No Power", second->GetStatusName());

    // A girder in the gap joins the floors: one network, whose engine powers both.
    PlacePickingBlockItem* girders = dynamic_cast<PlacePickingBlockItem*>(inventory->FindItem(L"BackgroundGirder"));
    ASSERT_TRUE(Hold(girders));
    PutBlock(IntVector2(38, 15), true, true);
    ASSERT_EQ(BackgroundGirderType, area->GetBlockInstance(IntVector2(38, 15)).GetBackgroundType());
    Frames(5);
    EXPECT_EQ(BuildingOf(IntVector2(39, 15)), BuildingOf(IntVector2(34, 16)));
    // The small engine carries one purifier: two on its network get half each.
    EXPECT_FLOAT_EQ(0.5f, first->GetPowerFraction());
    EXPECT_FLOAT_EQ(0.5f, second->GetPowerFraction());

    // A girder put beside the first floor, over the open air west of the mound, holds
    // nothing and falls away; the bridging girder stays.
    const int32_t girdersBefore = girders->GetCount();
    AimAt(CellBody(area, IntVector2(33, 15)) - PlacePickingBlockItem::GetCellProbeOffset(true));
    Left(true);
    Frame();
    Left(false);
    Frame();
    EXPECT_EQ(girdersBefore - 1, girders->GetCount()) << "the girder was put";
    // Whether it was put and already gone, or still there: within a few frames it is gone.
    bool gone = false;
    for (int frame = 0; frame < 10 && !gone; ++frame)
    {
        Frame();
        gone = area->GetBlockInstance(IntVector2(33, 15)).GetBackgroundType() != BackgroundGirderType;
    }
    EXPECT_TRUE(gone) << "the girder that holds nothing fell away";
    Frames(30);
    EXPECT_EQ(BackgroundGirderType, area->GetBlockInstance(IntVector2(38, 15)).GetBackgroundType())
        << "the bridging girder stays";

    probe->savePath = TestSupport::BuildDir() + "/Testing/FirstHut.png";
    Frame();

    // The engine taken away: neither purifier has power.
    engine->Break(PlaceableObject::BreakDismantle);
    Frames(5);
    EXPECT_FLOAT_EQ(0.0f, first->GetPowerFraction());
    EXPECT_FLOAT_EQ(0.0f, second->GetPowerFraction());
    EXPECT_EQ(L"No Power", first->GetStatusName());
    EXPECT_EQ(L"No Power", second->GetStatusName());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
