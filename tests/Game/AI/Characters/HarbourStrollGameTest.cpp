// The harbour's townswoman in the running program: she strolls on the ground east of the
// dock, where the island ends in a sheer drop. Strolling east she turns back at the drop
// before her wander distance would turn her; strolling west she stays east of the ship
// waiting at the dock; she never drops below that ground nor climbs onto anything.

#include "../../UI/MenuProgramFixture.h"

#include "Engine/Timer/EngineTimer.h"
#include "Game/AI/Characters/NPCAI.h"
#include "Game/AI/ObstacleCheckSettings.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Character/NonPlayerCharacter.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"

#include <algorithm>

namespace
{
class HarbourStrollGameTest : public NewGamePlayTest
{
protected:
    void SetUp() override
    {
        NewGamePlayTest::SetUp();
        if (HasFatalFailure())
            return;
        Frames(10);
        ASSERT_NO_FATAL_FAILURE(TravelToLandmark(L"Harbour"));
    }

    // The x where the ground under a walker at the point ends, searching in steps of a
    // tenth of a unit toward the facing: the first x from which a ray down as deep as the
    // walkers' pit depth meets nothing.
    static float GroundEnd(const Vector3& feet, float facing)
    {
        const ObstacleCheckSettings walker;
        ObstacleRayHit hit;
        for (float d = 0.0f; d < 40.0f; d += 0.1f)
        {
            const float x = feet.x + facing * d;
            if (!CastObstacleRay(Vector3(x, feet.y + 3.0f, 0.0f), nullptr, Vector3(x, feet.y - walker.pitDepth, 0.0f),
                                 hit))
                return x;
        }
        return feet.x + facing * 40.0f;
    }
};
} // namespace

TEST_F(HarbourStrollGameTest, TheTownswomanTurnsAtTheIslandsEastEndAndKeepsToHerGround)
{
    NonPlayerCharacter* woman = dynamic_cast<NonPlayerCharacter*>(world->FindAnyObjectByName(L"Townswoman"));
    ASSERT_NE(nullptr, woman);
    SimpleAIController* controller = dynamic_cast<SimpleAIController*>(woman->GetController());
    ASSERT_NE(nullptr, controller);
    NPCAI* ai = dynamic_cast<NPCAI*>(controller->GetAI());
    ASSERT_NE(nullptr, ai);
    // Her first stroll is seconds away: she still stands where the area put her, the point
    // her wandering is measured from.
    ASSERT_EQ(NPCState_Idle, ai->GetState());
    const Vector3 start = woman->GetPosition();
    const float wander = ai->GetMaxWanderDistance();
    ASSERT_GT(wander, 0.0f);

    // The layout she was placed for: the drop lies east of her within the reach of her
    // pit look-ahead from anywhere inside her wander distance, and the ship waiting at the
    // dock lies west of her, beyond her wander distance.
    const ObstacleCheckSettings walker;
    const float edge = GroundEnd(start, 1.0f);
    EXPECT_LT(edge - start.x, wander + walker.pitLookAheadDist);
    EXPECT_GT(edge - start.x, walker.pitLookAheadDist);
    Airship* docked = DockManager::GetInstance()->GetActiveShip();
    ASSERT_NE(nullptr, docked);
    ASSERT_TRUE(docked->IsWaitingAtDock());
    EXPECT_LT(docked->GetWorldAABB().max.x, start.x - wander);

    // The player looks on from the ground east of the ship, so that she stays awake.
    player->SetPosition(Vector3(start.x - 10.0f, start.y + 1.0f, 0.0f));

    // Strolls are watched until two east strolls have ended at the drop (a west stroll comes
    // between them). A stroll ended at the drop: she was walking east, turns west, well
    // inside her wander distance and sooner than her shortest stroll (1 second) runs out.
    int turnsAtTheDrop = 0;
    float lowest = start.y;
    float highest = start.y;
    float westmost = start.x;
    float eastmost = start.x;
    float shipEdge = docked->GetWorldAABB().max.x;
    NPCState state = ai->GetState();
    bool left = ai->IsWalkingLeft();
    float walkStarted = 0.0f;
    EngineTimer* timer = EngineTimer::GetInstance();
    for (int frame = 0; frame < 3000 && turnsAtTheDrop < 2; ++frame)
    {
        Frame();
        const Vector3 at = woman->GetPosition();
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
        westmost = std::min(westmost, at.x);
        eastmost = std::max(eastmost, at.x);
        shipEdge = std::max(shipEdge, docked->GetWorldAABB().max.x);
        const NPCState now = ai->GetState();
        if (now == NPCState_Walk && state != NPCState_Walk)
            walkStarted = timer->GetTotalTime();
        if (state == NPCState_Walk && now == NPCState_Idle && !left && ai->IsWalkingLeft())
        {
            const float walked = timer->GetTotalTime() - walkStarted;
            if (walked < 1.0f && at.x - start.x < wander - 0.5f)
            {
                ++turnsAtTheDrop;
                EXPECT_GT(at.x + walker.pitLookAheadDist, edge - 3.0f) << "turned far short of the drop";
            }
        }
        state = now;
        left = ai->IsWalkingLeft();
    }
    EXPECT_EQ(2, turnsAtTheDrop) << "she strolled between x " << westmost << " and " << eastmost;
    // She strolled both ways, kept clear of the drop and of the ship, on her own ground.
    EXPECT_LT(westmost, start.x - wander + 1.0f);
    EXPECT_LT(eastmost, edge - 2.0f);
    EXPECT_GT(westmost, shipEdge + 2.0f);
    EXPECT_GT(lowest, start.y - 0.25f);
    EXPECT_LT(highest, start.y + 0.25f);
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}
