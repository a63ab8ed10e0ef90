// The hook across an area change in a running game: a rope latched to what stays behind
// lets go as the player arrives.

#include "../../UI/MenuProgramFixture.h"

#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Creatures/SkyWhale.h"
#include "Game/Items/GrapplingHook/GrapplingHookItem.h"
#include "Game/Items/Inventory.h"
#include "Game/States/MainGameState.h"
#include "Game/World/AreaTransitions.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"

namespace
{
class HookAcrossAreasGameTest : public NewGamePlayTest
{
};
} // namespace

// The player, the hook in his second hand latched to a whale of the start island's sky, is
// sent to the harbour: the whale stays behind, and from the first frame in the harbour the
// rope holds nothing and is nobody's. The hook throws again there.
TEST_F(HookAcrossAreasGameTest, ARopeLatchedToAWhaleLeftBehindLetsGoAtTheArrival)
{
    auto* hook = dynamic_cast<GrapplingHookItem*>(player->GetInventory()->FindItem(L"GrapplingGun"));
    ASSERT_NE(nullptr, hook);
    if (player->GetInventory()->GetSecondaryItem() != hook)
        player->GetInventory()->EquipItem(hook);
    ASSERT_EQ(hook, player->GetInventory()->GetSecondaryItem());
    const Vector3 above = player->GetPosition() + Vector3(8.0f, 10.0f, 0.0f);
    SkyWhale* whale = world->CreateObjectOfType<SkyWhale>(L"../Data/Objects/Creatures/SkyWhale.lua", &above, 0.0f);
    ASSERT_NE(nullptr, whale);
    ASSERT_TRUE(world->AddObject(whale));
    const GameObjectId whaleId = whale->GetId();
    Frames(2);
    hook->Latch(whale->GetPosition(), whale, whaleId, player);
    player->SetGrapplingHook(hook);
    Frames(2);
    ASSERT_TRUE(hook->IsLatched());
    ASSERT_EQ(whale, hook->GetLatchedObject());

    WorldMap* map = world->GetWorldMap();
    const AreaCoords harbour = map->GetLandmarkCoords(L"Harbour");
    world->StartAreaTransition(player, AreaTransition_ToCoords, false, harbour.x, harbour.y);
    ASSERT_TRUE(RunUntil([&] { return map->GetCurrentCoords() == harbour; }, 120));
    EXPECT_EQ(nullptr, world->FindObjectById(whaleId));
    EXPECT_FALSE(hook->IsLatched()) << "state " << hook->GetState();
    EXPECT_EQ(nullptr, player->GetGrapplingHook());
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }, 120));
    Frames(2);
    EXPECT_FALSE(hook->IsLatched());
    hook->Throw(player);
    EXPECT_NE(GrapplingHook_Held, hook->GetState());
}
