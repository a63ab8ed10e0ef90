// The raider sloop in the running program: put 60 units above the player's ship, held in
// place, its deckhands walk to its guns and fire on the player's ship.

#include "../../UI/MenuProgramFixture.h"

#include "Game/AI/Ships/CrewAI.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/GameObject/Character/CrewCharacter.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"

namespace
{
using RaiderSloopPlayTest = NewGamePlayTest;
} // namespace

TEST_F(RaiderSloopPlayTest, ASloopNearThePlayersShipFiresOnIt)
{
    Airship* starter = nullptr;
    for (const auto& entry : world->GetObjects())
        if (entry.second && entry.second->GetNameString() == L"StarterShip")
            starter = dynamic_cast<Airship*>(entry.second);
    ASSERT_NE(nullptr, starter);
    const Vector3 at = starter->GetWorldAABB().GetCentre() + Vector3(0.0f, 60.0f, 0.0f);
    Airship* sloop = world->CreateObjectOfType<Airship>(L"../Data/Objects/Airship.lua", &at, 0.0f);
    ASSERT_NE(nullptr, sloop);
    ASSERT_TRUE(world->AddObject(sloop));
    ASSERT_TRUE(sloop->LoadFromLuaFile(L"../Data/Objects/AirShips/RaiderSloop.lua")) << ReadErrorLog();
    sloop->SetAnchored(true);
    const Vector<CrewCharacter*> crew = sloop->GetCrewMembers();
    ASSERT_EQ(4u, crew.size());
    for (CrewCharacter* member : crew)
    {
        const SimpleAIController* controller = dynamic_cast<const SimpleAIController*>(member->GetController());
        ASSERT_NE(nullptr, controller) << "the deckhand's controller file";
        EXPECT_NE(nullptr, dynamic_cast<const CrewAI*>(controller->GetAI()));
    }
    std::vector<ArtilleryShipComponent*> guns;
    for (PlaceableObject* placeable : sloop->GetPlaceables())
        if (ArtilleryShipComponent* gun = dynamic_cast<ArtilleryShipComponent*>(placeable))
            guns.push_back(gun);
    ASSERT_EQ(2u, guns.size());
    const auto fired = [&] {
        int shots = 0;
        for (const ArtilleryShipComponent* gun : guns)
            shots += gun->GetShotsFired();
        return shots;
    };
    EXPECT_TRUE(RunUntil([&] { return fired() > 0; }, 600)) << "no shot in 10 s";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
