// Digging and building back in the running program, from a new game on the start island:
// the drill of the starting kit breaks a ground block, the block's item, touched, goes into
// the pack although the kit weighs more than a hundred, and the dug dirt is placed back.

#include "MenuProgramFixture.h"

#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"
#include "Game/Items/Building/PlacePickingBlockItem.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"

#include <string>

namespace
{
class DiggingPlayTest : public NewGamePlayTest
{
protected:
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
    // The pickup of the item lying nearest the point, or null.
    ItemPickupObject* PickupNear(const Vector3& point, float range)
    {
        ItemPickupObject* nearest = nullptr;
        float best = range * range;
        for (const auto& entry : world->GetObjects())
        {
            ItemPickupObject* pickup = dynamic_cast<ItemPickupObject*>(entry.second);
            if (!pickup || pickup->IsDestroyed())
                continue;
            const Vector3 d = pickup->GetPosition() - point;
            const float distance = d.x * d.x + d.y * d.y;
            if (distance < best)
            {
                best = distance;
                nearest = pickup;
            }
        }
        return nearest;
    }
};
} // namespace

TEST_F(DiggingPlayTest, ADugBlockGoesIntoThePackAndIsPlacedBack)
{
    Frames(60);
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    Inventory* inventory = player->GetInventory();
    ASSERT_NE(nullptr, inventory);
    ASSERT_GT(inventory->GetCarriedWeight(), 100.0f) << "the starting kit";
    EXPECT_GT(inventory->GetItemCount(L"StoneBrick"), 0) << "the kit builds";

    // The top ground block two columns ahead of the player's feet.
    IntVector2 feet;
    area->GetCellCoords(player->GetPosition() + Vector3(0.0f, 0.3f, 0.0f), feet);
    IntVector2 ground(feet.x + 2, feet.y + 2);
    while (ground.y > feet.y - 4 && !area->GetBlockInstance(ground).IsSolid())
        --ground.y;
    const uint8_t type = area->GetBlockInstance(ground).GetForegroundType();
    ASSERT_TRUE(area->GetBlockInstance(ground).IsSolid()) << "feet " << feet.x << ", " << feet.y;
    ASSERT_TRUE(Hold(inventory->FindItem(L"DiamondDrill")));
    AimAt(CellBody(area, ground), 0.2f);
    Left(true);
    EXPECT_TRUE(RunUntil([&] { return !area->GetBlockInstance(ground).IsSolid(); }, 240)) << int(type);
    Left(false);
    Frames(20);

    // The block's item lies in the hole; the player steps onto it and carries it.
    ItemPickupObject* dug = PickupNear(CellBody(area, ground), 2.0f);
    ASSERT_NE(nullptr, dug);
    ASSERT_NE(nullptr, dug->GetItem());
    const std::wstring name = dug->GetItem()->GetName();
    const int before = inventory->GetItemCount(name.c_str());
    player->SetPosition(dug->GetPosition());
    EXPECT_TRUE(RunUntil([&] { return inventory->GetItemCount(name.c_str()) > before; }, 60))
        << WideToUtf8(name) << ", carrying " << inventory->GetCarriedWeight();

    // Dirt goes back into the hole (a rock gives stone to craft with: a brick of the kit
    // goes in instead).
    player->SetPosition(CellBody(area, feet) + Vector3(0.0f, -0.4f, 0.0f));
    Frames(30);
    PlacePickingBlockItem* block = dynamic_cast<PlacePickingBlockItem*>(inventory->FindItem(L"Dirt"));
    if (!block)
        block = dynamic_cast<PlacePickingBlockItem*>(inventory->FindItem(L"StoneBrick"));
    ASSERT_TRUE(Hold(block));
    // The stack is counted through the pack: placing its last block removes it.
    const std::wstring blockName = block->GetName();
    const int blocks = inventory->GetItemCount(blockName.c_str());
    AimAt(CellBody(area, ground) - PlacePickingBlockItem::GetCellProbeOffset(false), 0.2f);
    Left(true);
    Frames(3);
    Left(false);
    Frames(3);
    EXPECT_TRUE(area->GetBlockInstance(ground).IsSolid());
    EXPECT_EQ(blocks - 1, inventory->GetItemCount(blockName.c_str()));
}
