// The harbour's strollers in the running program. The townswoman strolls on the ground east
// of the dock, where the island ends in a sheer drop: strolling east she turns back at the
// drop before her wander distance would turn her; strolling west she stays east of the ship
// waiting at the dock. The townsman strolls on the west shore, between the stone stack at
// the island's west end and the house: strolling west he turns where his look ahead meets
// the stack. Neither drops below their ground nor climbs onto anything. The ground both
// walk on shows in the frame wherever it stands.

#include "../../UI/MenuProgramFixture.h"

#include "Engine/Timer/EngineTimer.h"
#include "Game/AI/Characters/NPCAI.h"
#include "Game/AI/ObstacleCheckSettings.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Character/NonPlayerCharacter.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/GameWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/WorldMap.h"
#include "Render/Camera.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <utility>
#include <vector>

namespace
{
class HarbourStrollGameTest : public NewGamePlayTest
{
protected:
    void SetUp() override
    {
        SetUpAtLandmark(L"Harbour");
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

    // The x where a level ray from the point toward the facing first meets a block, searching
    // in steps of a twentieth of a unit up to 20 units away.
    static float WallFace(const Vector3& from, float facing)
    {
        ObstacleRayHit hit;
        for (float d = 0.05f; d < 20.0f; d += 0.05f)
            if (CastObstacleRay(from, nullptr, from + Vector3(facing * d, 0.0f, 0.0f), hit))
                return from.x + facing * d;
        return from.x + facing * 20.0f;
    }

    // The named stroller of the area and its behaviour; fails the test when either is missing.
    NPCAI* Stroller(const wchar_t* name, NonPlayerCharacter*& person)
    {
        person = dynamic_cast<NonPlayerCharacter*>(world->FindAnyObjectByName(name));
        EXPECT_NE(nullptr, person);
        SimpleAIController* controller = person ? dynamic_cast<SimpleAIController*>(person->GetController()) : nullptr;
        EXPECT_NE(nullptr, controller);
        return controller ? dynamic_cast<NPCAI*>(controller->GetAI()) : nullptr;
    }
};
} // namespace

TEST_F(HarbourStrollGameTest, TheTownswomanTurnsAtTheIslandsEastEndAndKeepsToHerGround)
{
    NonPlayerCharacter* woman = nullptr;
    NPCAI* ai = Stroller(L"Townswoman", woman);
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
    ASSERT_TRUE(docked->GetDockWait().IsWaiting());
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

TEST_F(HarbourStrollGameTest, TheTownsmanTurnsAtTheStoneStackOnTheWestShoreAndKeepsToHisGround)
{
    NonPlayerCharacter* man = nullptr;
    NPCAI* ai = Stroller(L"Townsman", man);
    ASSERT_NE(nullptr, ai);
    ASSERT_EQ(NPCState_Idle, ai->GetState());
    const Vector3 start = man->GetPosition();
    const float wander = ai->GetMaxWanderDistance();
    ASSERT_GT(wander, 0.0f);

    // The layout he was placed for. West of him the stack's face stands high enough for his
    // look ahead (a level ray from his aim point) to meet it, so near that it turns him before
    // his wander distance would, and on ground that reaches far enough beyond it that his
    // look ahead for drops finds none there. East of him the house's floor, a step up from the
    // shore, lies beyond his wander distance (his wall look ahead passes through its doorway).
    const ObstacleCheckSettings walker;
    const float face = WallFace(man->GetAimPoint(), -1.0f);
    const float turn = face + walker.obstacleRaycastX;
    EXPECT_LT(start.x - wander, turn - 1.0f) << "the stack's face at " << face;
    EXPECT_GT(start.x, turn + 1.0f);
    EXPECT_LT(GroundEnd(start, -1.0f), turn - walker.pitLookAheadDist);
    const float step = WallFace(start + Vector3(0.0f, 0.5f, 0.0f), 1.0f);
    EXPECT_GT(step - start.x, wander + 2.0f);
    EXPECT_GT(WallFace(man->GetAimPoint(), 1.0f) - start.x, wander + walker.obstacleRaycastX);

    // The player looks on from inside the house, so that he stays awake.
    player->SetPosition(Vector3(start.x + 10.0f, start.y + 2.0f, 0.0f));

    // Strolls are watched until two west strolls have ended at the stack. A stroll ended at
    // the stack: he was walking west, turns east, inside his wander distance and sooner than
    // his shortest stroll (1 second) runs out, once his look ahead has reached the stack's
    // face.
    int turnsAtTheStack = 0;
    float lowest = start.y;
    float highest = start.y;
    float westmost = start.x;
    float eastmost = start.x;
    NPCState state = ai->GetState();
    bool left = ai->IsWalkingLeft();
    float walkStarted = 0.0f;
    EngineTimer* timer = EngineTimer::GetInstance();
    for (int frame = 0; frame < 4800 && turnsAtTheStack < 2; ++frame)
    {
        Frame();
        const Vector3 at = man->GetPosition();
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
        westmost = std::min(westmost, at.x);
        eastmost = std::max(eastmost, at.x);
        const NPCState now = ai->GetState();
        if (now == NPCState_Walk && state != NPCState_Walk)
            walkStarted = timer->GetTotalTime();
        if (state == NPCState_Walk && now == NPCState_Idle && left && !ai->IsWalkingLeft())
        {
            const float walked = timer->GetTotalTime() - walkStarted;
            if (walked < 1.0f && start.x - at.x < wander - 0.5f)
            {
                ++turnsAtTheStack;
                // Not before his look ahead reached the face; he slides on a little after
                // turning, not into the stack.
                const float aim = man->GetAimPoint().x;
                EXPECT_LT(aim, turn + 0.1f) << "turned before his look ahead met the stack";
                EXPECT_GT(aim, turn - 1.2f) << "turned late";
            }
        }
        state = now;
        left = ai->IsWalkingLeft();
    }
    EXPECT_EQ(2, turnsAtTheStack) << "he strolled between x " << westmost << " and " << eastmost;
    // He strolled both ways, stayed clear of the stack's face and of the house's step, and
    // kept to the shore's ground at the height he started from.
    EXPECT_GT(eastmost, start.x + wander - 1.0f);
    EXPECT_GT(westmost, face + 0.3f);
    EXPECT_LT(eastmost + 0.6f, step);
    EXPECT_GT(lowest, start.y - 0.25f);
    EXPECT_LT(highest, start.y + 0.25f);
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// A load keeps the townsman's stroll where the area put him: saved while he stands a few
// steps east of that point, he is back there after the load and still strolls about the
// point the area put him at, not about where he stood when the game was saved.
TEST_F(HarbourStrollGameTest, TheTownsmansStrollStaysWhereTheAreaPutHimAfterALoad)
{
    NonPlayerCharacter* man = nullptr;
    NPCAI* ai = Stroller(L"Townsman", man);
    ASSERT_NE(nullptr, ai);
    const Vector3 start = man->GetPosition();
    EXPECT_NEAR(start.x, ai->GetStrollAnchor().x, 0.05f);
    // Three steps east on his shore (the house's step lies beyond his wander distance).
    man->SetPosition(start + Vector3(3.0f, 0.0f, 0.0f));
    Frames(2);
    const float saved = man->GetPosition().x;
    ASSERT_GT(saved - start.x, 2.5f);

    ASSERT_NO_FATAL_FAILURE(SaveUnderANameAndLoadItFromTheMainMenu("Stroll"));
    man = nullptr;
    ai = Stroller(L"Townsman", man);
    ASSERT_NE(nullptr, ai);
    Frames(2);
    EXPECT_NEAR(saved, man->GetPosition().x, 1.0f) << "the loaded townsman";
    EXPECT_NEAR(start.x, ai->GetStrollAnchor().x, 0.05f);
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// The island's ground is drawn where it bears the walkers: with the player on the west
// shore and then by the island's east end, every revealed island cell near him with island
// under and over it (the shore's dirt below its top row, which what stands on the ground
// may cover) shows the dirt's brown at its body, not the sky's blue. Pictures of both are
// left in the build's "Testing" folder.
TEST_F(HarbourStrollGameTest, TheShoresGroundIsDrawnWhereItStands)
{
    WorldArea* harbour = world->GetCurrentArea();
    ASSERT_NE(nullptr, harbour);
    // Each shore by the stroller who walks it.
    const wchar_t* const shores[] = {L"Townsman", L"Townswoman"};
    for (const wchar_t* stroller : shores)
    {
        SCOPED_TRACE(std::string(stroller, stroller + std::wcslen(stroller)));
        const NonPlayerCharacter* person = dynamic_cast<NonPlayerCharacter*>(world->FindAnyObjectByName(stroller));
        ASSERT_NE(nullptr, person);
        const Vector3 at = person->GetPosition();
        player->SetPosition(Vector3(at.x, at.y + 1.0f, 0.0f));
        Frames(60);
        Camera* camera = GameView::GetCamera();
        ASSERT_NE(nullptr, camera);

        const auto revealedIsland = [&](int32_t x, int32_t y) {
            const BlockInstance cell = harbour->GetBlockInstanceOrEmpty(IntVector2(x, y));
            return cell.IsIsland() && cell.IsRevealed();
        };
        std::vector<std::pair<float, float>> points;
        std::vector<IntVector2> cells;
        for (int32_t y = 1; y + 1 < harbour->GetHeight(); ++y)
            for (int32_t x = 0; x < harbour->GetWidth(); ++x)
            {
                if (!revealedIsland(x, y) || !revealedIsland(x, y + 1) ||
                    !harbour->GetBlockInstanceOrEmpty(IntVector2(x, y - 1)).IsIsland())
                    continue;
                const Vector3 body = harbour->GetCellCentre(IntVector2(x, y)) + harbour->GetCollisionOffset();
                std::pair<float, float> shown;
                if (std::fabs(body.x - at.x) > 24.0f || !OnScreen(*camera, body, shown))
                    continue;
                points.push_back(shown);
                cells.push_back(IntVector2(x, y));
            }
        ASSERT_GT(cells.size(), 20u);
        probe->savePath = TestSupport::BuildDir() + "/Testing/HarbourShore" +
                          std::string(stroller, stroller + std::wcslen(stroller)) + ".png";
        const std::vector<std::vector<int>> pixels = PixelsAt(points);
        ASSERT_EQ(points.size(), pixels.size());
        std::string sky;
        for (size_t i = 0; i < pixels.size(); ++i)
            if (pixels[i][2] >= pixels[i][0])
                sky += " (" + std::to_string(cells[i].x) + ", " + std::to_string(cells[i].y) + ")";
        EXPECT_TRUE(sky.empty()) << "sky over the ground at the cells" << sky;
    }
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}
