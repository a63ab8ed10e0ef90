// The raider sloop in the running program: put in the player's view, held in place, its
// deckhands walk to its guns and fire; held just above his view they man the guns and hold
// their fire; let go there, it comes into view before it fires (at 60, 15 and 5 frames a
// second), and the player is not hurt before he saw it; held with its middle just off
// screen, shown by its arrow, and a gun's muzzle inside the view, it holds its fire too; put
// west of the player's ship, its gun facing east fires on it; let go below the player's
// ship, its pilot flies it up toward it; made the player's own, a gunner sent to its minigun
// is at it again after a quicksave is loaded; a boarder draws its crew from their stations,
// and once he is back on his own ship they man them again.

#include "../../UI/MenuProgramFixture.h"

#include "Core/Math/Random.h"
#include "Game/AI/AIQueries.h"
#include "Game/AI/Ships/CrewAI.h"
#include "Game/AI/Ships/EnemyShipAI.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/GameObject/Character/CrewCharacter.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/GameObject/Ship/Components/ArtilleryShipComponent.h"
#include "Game/GameObject/Ship/Components/ControlPanelShipComponent.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"

#include <algorithm>

namespace
{
class RaiderSloopPlayTest : public NewGamePlayTest
{
protected:
    // The same world every run: the sloop's flight depends on what is about it.
    RaiderSloopPlayTest() { newGameClock = 20261217u; }

    // The sloop so far from the player's ship (60 units above unless told), held in place
    // unless told; null when it could not be made.
    Airship* AddSloop(const Vector3& offset = Vector3(0.0f, 60.0f, 0.0f), bool anchored = true)
    {
        Airship* starter = nullptr;
        for (const auto& entry : world->GetObjects())
            if (entry.second && entry.second->GetNameString() == L"StarterShip")
                starter = dynamic_cast<Airship*>(entry.second);
        EXPECT_NE(nullptr, starter);
        if (!starter)
            return nullptr;
        const Vector3 at = starter->GetWorldAABB().GetCentre() + offset;
        Airship* sloop = world->CreateObjectOfType<Airship>(L"../Data/Objects/Airship.lua", &at, 0.0f);
        EXPECT_NE(nullptr, sloop);
        if (!sloop || !world->AddObject(sloop))
            return nullptr;
        EXPECT_TRUE(sloop->GetLuaText().LoadFromLuaFile(L"../Data/Objects/AirShips/RaiderSloop.lua")) << ReadErrorLog();
        sloop->SetAnchored(anchored);
        return sloop;
    }
    // The sloop's centre at the top of the player's view, and just above it; relative to
    // the player's ship, as AddSloop takes it.
    Vector3 SloopOffsetFromView(bool inView)
    {
        AABB view;
        EXPECT_TRUE(GameView::GetViewRect(view));
        Airship* starter = StarterShip();
        if (!starter)
            return Vector3();
        // The hull reaches 6.5 units above and below the ship's centre.
        const Vector3 at((view.min.x + view.max.x) * 0.5f, inView ? view.max.y - 8.0f : view.max.y + 10.0f, 0.0f);
        return at - starter->GetWorldAABB().GetCentre();
    }
    Airship* StarterShip()
    {
        for (const auto& entry : world->GetObjects())
            if (entry.second && entry.second->GetNameString() == L"StarterShip")
                return dynamic_cast<Airship*>(entry.second);
        return nullptr;
    }
    static std::vector<ArtilleryShipComponent*> GunsOf(Airship* ship)
    {
        std::vector<ArtilleryShipComponent*> guns;
        for (PlaceableObject* placeable : ship->GetPlaceableSlots().GetSlots())
            if (ArtilleryShipComponent* gun = dynamic_cast<ArtilleryShipComponent*>(placeable))
                guns.push_back(gun);
        return guns;
    }
    // One frame of the given length (the engine takes at most a tenth of a second of it).
    void FrameLasting(float seconds)
    {
        MenuTest::SteppedCount() +=
            static_cast<int64_t>(seconds * MenuTest::SteppedFrequency) - MenuTest::SteppedFrameCounts;
        Frame();
    }

    // A free sloop made just above the player's view comes into it before it harms him: no
    // gun of it fires while the player cannot see the gun, the player is not hurt before he
    // has seen the sloop, and once seen it fights (a shot within a minute of play).
    void ComesIntoViewBeforeItFires(float frameTime)
    {
        RandomSeed(3);
        Frames(10);
        Airship* sloop = AddSloop(SloopOffsetFromView(false), false);
        ASSERT_NE(nullptr, sloop);
        const std::vector<ArtilleryShipComponent*> guns = GunsOf(sloop);
        ASSERT_EQ(2u, guns.size());
        std::vector<int> shots(guns.size(), 0);
        const float health = player->GetHealth();
        bool seen = false;
        int unseenShots = 0;
        int seenShots = 0;
        float hurtUnseen = 0.0f;
        for (float time = 0.0f; time < 60.0f && seenShots == 0 && !world->IsPaused();
             time += std::min(frameTime, 0.1f))
        {
            FrameLasting(frameTime);
            AABB view;
            ASSERT_TRUE(GameView::GetViewRect(view));
            const AABB box = sloop->GetWorldAABB();
            seen = seen || (box.max.x > view.min.x && box.min.x < view.max.x && box.max.y > view.min.y &&
                            box.min.y < view.max.y);
            if (!seen)
                hurtUnseen = std::max(hurtUnseen, health - player->GetHealth());
            for (size_t i = 0; i < guns.size(); ++i)
            {
                const int fired = guns[i]->GetShotsFired() - shots[i];
                shots[i] = guns[i]->GetShotsFired();
                if (fired > 0 && AIQueries::IsSeenByPlayer(guns[i]->GetProjectileSpawnPosition()))
                    seenShots += fired;
                else
                    unseenShots += fired;
            }
        }
        EXPECT_EQ(0, unseenShots) << "shots from beyond the screen's edge";
        EXPECT_EQ(0.0f, hurtUnseen) << "hurt by a sloop never seen";
        EXPECT_TRUE(seen) << "the sloop stayed out of sight, at " << sloop->GetWorldAABB().GetCentre().x << ", "
                          << sloop->GetWorldAABB().GetCentre().y << "; the player at " << player->GetPosition().x
                          << ", " << player->GetPosition().y;
        EXPECT_GT(seenShots, 0) << "seen, it never fought";
    }

    // Held with its middle just beyond the bottom or the right edge of the view, a sliver of
    // its hull and the muzzle of a gun inside it, the sloop shows only as the arrow at that
    // edge: it fires no shot while its middle stays off screen, though its crew man the guns.
    void HoldsFireWithItsMiddleOffScreen(float frameTime)
    {
        struct Edge
        {
            const char* name;
            Vector3 beyond; // from the middle of that edge to the sloop's centre
        };
        const Edge edges[] = {{"bottom", Vector3(0.0f, -2.0f, 0.0f)}, {"right", Vector3(4.0f, 0.0f, 0.0f)}};
        Frames(10);
        AABB view;
        ASSERT_TRUE(GameView::GetViewRect(view));
        Airship* starter = StarterShip();
        ASSERT_NE(nullptr, starter);
        for (const Edge& edge : edges)
        {
            const Vector3 middle = edge.beyond.x > 0.0f ? Vector3(view.max.x, (view.min.y + view.max.y) * 0.5f, 0.0f)
                                                        : Vector3((view.min.x + view.max.x) * 0.5f, view.min.y, 0.0f);
            Airship* sloop = AddSloop(middle + edge.beyond - starter->GetWorldAABB().GetCentre());
            ASSERT_NE(nullptr, sloop) << edge.name;
            const std::vector<ArtilleryShipComponent*> guns = GunsOf(sloop);
            ASSERT_EQ(2u, guns.size()) << edge.name;
            bool muzzleSeen = false;
            bool manned = false;
            for (float time = 0.0f; time < 12.0f && !world->IsPaused(); time += std::min(frameTime, 0.1f))
            {
                FrameLasting(frameTime);
                ASSERT_FALSE(AIQueries::IsSeenByPlayer(sloop->GetWorldAABB().GetCentre())) << edge.name;
                for (const ArtilleryShipComponent* gun : guns)
                    muzzleSeen = muzzleSeen || AIQueries::IsSeenByPlayer(gun->GetProjectileSpawnPosition());
                for (const CrewCharacter* member : sloop->GetCrew().GetMembers())
                    manned = manned || member->GetMovementState() == CharacterState_AtArtillery;
            }
            int shots = 0;
            for (const ArtilleryShipComponent* gun : guns)
                shots += gun->GetShotsFired();
            EXPECT_TRUE(manned) << edge.name << ": nobody at a gun";
            EXPECT_TRUE(muzzleSeen) << edge.name << ": no gun's muzzle came into the view";
            EXPECT_EQ(0, shots) << edge.name << ": shots from a sloop shown only by its arrow";
            for (CrewCharacter* member : sloop->GetCrew().GetMembers())
                world->DestroyObject(member);
            world->DestroyObject(sloop);
            Frames(2);
        }
    }

    static CrewAI* BehaviourOf(const CrewCharacter* member)
    {
        const SimpleAIController* controller = dynamic_cast<const SimpleAIController*>(member->GetController());
        return controller ? dynamic_cast<CrewAI*>(controller->GetAI()) : nullptr;
    }
};
} // namespace

TEST_F(RaiderSloopPlayTest, ASloopNearThePlayersShipFiresOnIt)
{
    Frames(10);
    Airship* sloop = AddSloop(SloopOffsetFromView(true));
    ASSERT_NE(nullptr, sloop);
    const Vector<CrewCharacter*> crew = sloop->GetCrew().GetMembers();
    ASSERT_EQ(4u, crew.size());
    for (CrewCharacter* member : crew)
    {
        const SimpleAIController* controller = dynamic_cast<const SimpleAIController*>(member->GetController());
        ASSERT_NE(nullptr, controller) << "the deckhand's controller file";
        EXPECT_NE(nullptr, dynamic_cast<const CrewAI*>(controller->GetAI()));
    }
    std::vector<ArtilleryShipComponent*> guns;
    for (PlaceableObject* placeable : sloop->GetPlaceableSlots().GetSlots())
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

// Held in place above the player's view, its crew man the guns and aim but never fire: the
// player cannot see it.
TEST_F(RaiderSloopPlayTest, ASloopHeldOutOfThePlayersSightHoldsItsFire)
{
    Frames(10);
    Airship* sloop = AddSloop(SloopOffsetFromView(false));
    ASSERT_NE(nullptr, sloop);
    const std::vector<ArtilleryShipComponent*> guns = GunsOf(sloop);
    ASSERT_EQ(2u, guns.size());
    const auto manned = [&] {
        int count = 0;
        for (const CrewCharacter* member : sloop->GetCrew().GetMembers())
            count += member->GetMovementState() == CharacterState_AtArtillery ? 1 : 0;
        return count;
    };
    EXPECT_TRUE(RunUntil([&] { return manned() > 0; }, 1800)) << "nobody at a gun";
    Frames(600);
    for (const ArtilleryShipComponent* gun : guns)
        EXPECT_EQ(0, gun->GetShotsFired());
}

TEST_F(RaiderSloopPlayTest, ASloopOutOfSightComesIntoViewBeforeItFiresAtSixtyFramesASecond)
{
    ComesIntoViewBeforeItFires(1.0f / 60.0f);
}

TEST_F(RaiderSloopPlayTest, ASloopOutOfSightComesIntoViewBeforeItFiresAtFifteenFramesASecond)
{
    ComesIntoViewBeforeItFires(1.0f / 15.0f);
}

TEST_F(RaiderSloopPlayTest, ASloopOutOfSightComesIntoViewBeforeItFiresAtFiveFramesASecond)
{
    ComesIntoViewBeforeItFires(1.0f / 5.0f);
}

TEST_F(RaiderSloopPlayTest, ASloopWithItsMiddleOffScreenHoldsItsFireAtSixtyFramesASecond)
{
    HoldsFireWithItsMiddleOffScreen(1.0f / 60.0f);
}

TEST_F(RaiderSloopPlayTest, ASloopWithItsMiddleOffScreenHoldsItsFireAtFifteenFramesASecond)
{
    HoldsFireWithItsMiddleOffScreen(1.0f / 15.0f);
}

TEST_F(RaiderSloopPlayTest, ASloopWithItsMiddleOffScreenHoldsItsFireAtFiveFramesASecond)
{
    HoldsFireWithItsMiddleOffScreen(1.0f / 5.0f);
}

// West of the player's ship, only the gun facing east can reach it: its gunner fires.
TEST_F(RaiderSloopPlayTest, ASloopWestOfThePlayersShipFiresOnItWithItsEastGun)
{
    Airship* sloop = AddSloop(Vector3(-40.0f, 15.0f, 0.0f));
    ASSERT_NE(nullptr, sloop);
    ArtilleryShipComponent* east = nullptr;
    for (PlaceableObject* placeable : sloop->GetPlaceableSlots().GetSlots())
        if (ArtilleryShipComponent* gun = dynamic_cast<ArtilleryShipComponent*>(placeable))
            if (gun->IsRightFacing())
                east = gun;
    ASSERT_NE(nullptr, east);
    EXPECT_TRUE(RunUntil([&] { return east->GetShotsFired() > 0; }, 900)) << "no shot in 15 s";
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// Let go below the player's ship and below the area's box, the sloop is flown by its pilot:
// within half a minute it climbs well above the lowest point it came to and back into the
// area. The crew at its panel and guns once held the ship back as it rose (they stood still
// in the world while the deck moved), so a sloop that had sunk below the player stayed
// there. Where it is at the end is not asked. The player is kept alive: his death pauses the
// game and freezes the sloop where it is.
TEST_F(RaiderSloopPlayTest, AFreeSloopBelowThePlayersShipClimbsTowardIt)
{
    player->SetInvulnerable(true);
    // Its pilot's headings are drawn at random.
    RandomSeed(1);
    Airship* sloop = AddSloop(Vector3(40.0f, -35.0f, 0.0f), false);
    ASSERT_NE(nullptr, sloop);
    ASSERT_EQ(4u, sloop->GetCrew().GetMembers().size());
    const AABB area = world->GetCurrentArea()->GetBoundsWithBorder();
    ASSERT_LT(sloop->GetWorldAABB().max.y, area.min.y) << "made inside the area's box";
    float lowest = sloop->GetWorldAABB().GetCentre().y;
    float climb = 0.0f;
    bool backInTheArea = false;
    for (int frame = 0; frame < 1800; ++frame)
    {
        Frames(1);
        const float height = sloop->GetWorldAABB().GetCentre().y;
        lowest = std::min(lowest, height);
        climb = std::max(climb, height - lowest);
        backInTheArea = backInTheArea || sloop->GetWorldAABB().max.y > area.min.y;
    }
    EXPECT_NE(nullptr, sloop->GetEnemyShipAI()) << "nobody flies it";
    EXPECT_GT(climb, 15.0f) << "lowest at " << lowest << ", the player's ship at " << player->GetPosition().y;
    EXPECT_TRUE(backInTheArea) << "lowest at " << lowest << ", the area's box from " << area.min.y;
    EXPECT_FALSE(world->IsPaused());
}

TEST_F(RaiderSloopPlayTest, ThePlayersGunnerIsAtTheGunAgainAfterAQuicksave)
{
    Airship* sloop = AddSloop();
    ASSERT_NE(nullptr, sloop);
    // The player's own: no captain gives orders.
    sloop->SetFaction(FactionType::Player);
    ArtilleryShipComponent* gun = nullptr;
    for (PlaceableObject* placeable : sloop->GetPlaceableSlots().GetSlots())
        if (ArtilleryShipComponent* candidate = dynamic_cast<ArtilleryShipComponent*>(placeable))
            if (!candidate->UsesGrenades())
                gun = candidate;
    ASSERT_NE(nullptr, gun);
    CrewCharacter* gunner = sloop->GetCrew().GetMembers().front();
    gunner->SetOrder(CrewOrder(gun, CrewOrderKind_OperatePlaceable, true));
    ASSERT_TRUE(RunUntil([&] { return gunner->GetMovementState() == CharacterState_AtArtillery; }, 1800))
        << "at " << gunner->GetAABB().GetCentre().x - sloop->GetWorldAABB().min.x << ", "
        << gunner->GetAABB().GetCentre().y - sloop->GetWorldAABB().min.y << " of the sloop's box, state "
        << (BehaviourOf(gunner) ? BehaviourOf(gunner)->GetState() : -1) << ", movement " << gunner->GetMovementState()
        << ", gun at " << gun->GetInteractionPosition().x - sloop->GetWorldAABB().min.x << ", "
        << gun->GetInteractionPosition().y - sloop->GetWorldAABB().min.y << ", order " << gunner->GetOrder().kind;
    Frames(10);

    Press("F5");
    ASSERT_NO_FATAL_FAILURE(LoadTheQuicksaveFromThePauseMenu());
    CrewCharacter* loaded = nullptr;
    for (const auto& entry : world->GetObjects())
        if (CrewCharacter* member = dynamic_cast<CrewCharacter*>(entry.second))
            if (member->GetOrder().kind == CrewOrderKind_OperatePlaceable)
                loaded = member;
    ASSERT_NE(nullptr, loaded);
    EXPECT_TRUE(loaded->IsOrderStarted());
    Frames(60);
    EXPECT_EQ(CharacterState_AtArtillery, loaded->GetMovementState());
    CrewAI* behaviour = BehaviourOf(loaded);
    ASSERT_NE(nullptr, behaviour);
    EXPECT_EQ(CrewState_ManStation, behaviour->GetState());
    EXPECT_EQ(CrewOrderKind_OperatePlaceable, loaded->GetOrder().kind);
}

TEST_F(RaiderSloopPlayTest, AfterABoarderLeavesTheCrewManEveryStationAgain)
{
    // Low enough that its decks lie within the area: a player put higher crosses its edge.
    Airship* sloop = AddSloop(Vector3(0.0f, 25.0f, 0.0f));
    ASSERT_NE(nullptr, sloop);
    Airship* starter = nullptr;
    const ControlPanelShipComponent* starterPanel = nullptr;
    for (const auto& entry : world->GetObjects())
        if (Airship* ship = dynamic_cast<Airship*>(entry.second))
            if (ship != sloop)
                for (const PlaceableObject* placeable : ship->GetPlaceableSlots().GetSlots())
                {
                    const auto* panel = dynamic_cast<const ControlPanelShipComponent*>(placeable);
                    if (panel)
                    {
                        starter = ship;
                        starterPanel = panel;
                    }
                }
    ASSERT_NE(nullptr, starterPanel);
    const Vector<CrewCharacter*> crew = sloop->GetCrew().GetMembers();
    ASSERT_EQ(4u, crew.size());
    const auto manned = [&] {
        int count = 0;
        for (const CrewCharacter* member : crew)
            if (const CrewAI* ai = BehaviourOf(member))
                count += ai->GetState() == CrewState_ManStation ? 1 : 0;
        return count;
    };
    ASSERT_TRUE(RunUntil([&] { return manned() == 3; }, 1800)) << manned() << " manned";

    // On the lower deck's stern, away from the crew: they leave their stations for him (he
    // is kept alive: the boarder must leave, not die).
    player->SetInvulnerable(true);
    player->SetPosition(sloop->GetCellCentre(IntVector2(3, 4)) + sloop->GetCollisionOffset() +
                        Vector3(0.0f, 0.5f, 0.0f));
    ASSERT_TRUE(RunUntil([&] { return player->GetRidingShipId() == sloop->GetId(); }, 120))
        << "feet at " << player->GetAABB().min.x << ", " << player->GetAABB().min.y << ", movement "
        << player->GetMovementState();
    EXPECT_TRUE(RunUntil([&] { return manned() < 3; }, 1200)) << "the crew kept their stations";

    // Back on his own ship: the sloop's captain sends them back.
    player->SetPosition(starterPanel->GetAnchorPosition());
    ASSERT_TRUE(RunUntil([&] { return player->GetRidingShipId() == starter->GetId(); }, 120));
    EXPECT_TRUE(RunUntil([&] { return manned() == 3; }, 3600)) << manned() << " manned";
}
