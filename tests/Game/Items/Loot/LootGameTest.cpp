// Loot and the radio in the running program: the main game state's loot table drops a
// smashed crate's loot and an exploding patch of ground's sulphur, and the radio on the
// start island answers from the information bar.

#include "../../UI/MenuProgramFixture.h"

#include "Game/DamageModelling/DamageDesc.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"
#include "Game/GameObject/Pickups/Kinds/MoneyPickupObject.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Items/Radio/RadioItem.h"
#include "Game/UI/Hud/InformationPage.h"
#include "UI/UILabel.h"

#include <map>
#include <string>

namespace
{
using LootGameTest = NewGamePlayTest;

// The pickups of the world by item name ("Money" for money), with their counts summed.
std::map<std::wstring, int32_t> Pickups(GameWorld* world)
{
    std::map<std::wstring, int32_t> found;
    for (const auto& entry : world->GetObjects())
    {
        if (const MoneyPickupObject* money = dynamic_cast<const MoneyPickupObject*>(entry.second))
            found[L"Money"] += money->GetAmount();
        else if (const ItemPickupObject* pickup = dynamic_cast<const ItemPickupObject*>(entry.second))
            if (pickup->GetItem())
                found[pickup->GetItem()->GetName()] += pickup->GetItem()->GetCount();
    }
    return found;
}

TEST_F(LootGameTest, ASmashedCrateAndExplodingGroundDropTheTablesLoot)
{
    ASSERT_FALSE(play->GetLootManager().GetTable().empty());
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    PlaceableObject* crate = nullptr;
    for (PlaceableObject* placeable : area->GetPlaceableSlots().GetSlots())
        if (placeable && placeable->GetBottomLeftCoords() == IntVector2(16, 12))
            crate = placeable;
    ASSERT_NE(nullptr, crate);
    EXPECT_EQ(L"StorageCrate", crate->GetNameString());
    const std::map<std::wstring, int32_t> before = Pickups(world);

    DamageDesc blow;
    blow.attackType = AttackType_Melee;
    blow.physicalDamage = 1000.0f;
    HitInfo hit;
    hit.hitPosition = crate->GetWorldCenter();
    EXPECT_TRUE(crate->ApplyDamage(blow, hit));
    ASSERT_TRUE(RunUntil([&] { return Pickups(world) != before; }, 120)) << "the crate dropped nothing";

    // Unstable ground going off beside the player throws out sulphur.
    const std::map<std::wstring, int32_t> beforeBlast = Pickups(world);
    const Vector3 blast = player->GetPosition() + Vector3(6.0f, 0.0f, 0.0f);
    PositionalGameEffect* explosion = world->CreateObjectOfType<PositionalGameEffect>(
        L"../Data/GameEffects/ExplodingAreaExplosion.lua", &blast, 0.0f);
    ASSERT_NE(nullptr, explosion);
    explosion->SetSource(Vector3(0.0f, 1.0f, 0.0f), InvalidGameObjectId);
    explosion->Activate();
    ASSERT_TRUE(world->AddObject(explosion));
    auto sulphur = [&](const std::map<std::wstring, int32_t>& pickups) {
        const auto found = pickups.find(L"Sulphur");
        return found == pickups.end() ? 0 : found->second;
    };
    ASSERT_TRUE(RunUntil([&] { return sulphur(Pickups(world)) > sulphur(beforeBlast); }, 60));
    const int32_t thrown = sulphur(Pickups(world)) - sulphur(beforeBlast);
    EXPECT_GE(thrown, 1);
    EXPECT_LE(thrown, 3);
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessagesOutsideDrawing()) << ReadErrorLog();
}

TEST_F(LootGameTest, TheRadioInItsQuickSlotAnswersAndStays)
{
    InformationPage* info = dynamic_cast<InformationPage*>(Page(MainGameSubStates::InformationPagePath));
    ASSERT_NE(nullptr, info);
    Inventory* inventory = player->GetInventory();
    ASSERT_NE(nullptr, inventory);
    InventoryItem* radio = inventory->FindItem(L"Radio");
    ASSERT_NE(nullptr, dynamic_cast<RadioItem*>(radio));
    int32_t slot = -1;
    for (int32_t i = 0; i < Inventory::QuickSlotCount; ++i)
        if (inventory->GetQuickSlot(i) == radio)
            slot = i;
    ASSERT_EQ(9, slot) << "the last quick slot, key 0";
    ASSERT_TRUE(RunUntil([&] { return player->IsGrounded(); }, 300));

    // The game director of the running game has no outdoor scenario yet: indoors. The
    // answer is read before the next frame, in which a trigger of the island may show a
    // text of its own.
    inventory->UseQuickSlot(slot, 0, false);
    ASSERT_TRUE(info->IsVisible());
    EXPECT_EQ(RadioItem::NotOutsideText, info->GetLabel()->GetText());
    EXPECT_EQ(radio, inventory->FindItem(L"Radio"));
    EXPECT_TRUE(InPlay());

    // Off the ground: the solid-ground message.
    player->SetPosition(player->GetPosition() + Vector3(0.0f, 40.0f, 0.0f));
    player->EnterFallingState();
    ASSERT_TRUE(RunUntil([&] { return !player->IsGrounded(); }, 30));
    inventory->UseQuickSlot(slot, 0, false);
    EXPECT_EQ(RadioItem::NotGroundedText, info->GetLabel()->GetText());
    EXPECT_EQ(radio, inventory->FindItem(L"Radio"));
    EXPECT_EQ(std::vector<std::string>(), ErrorLogMessagesOutsideDrawing()) << ReadErrorLog();
}
} // namespace
