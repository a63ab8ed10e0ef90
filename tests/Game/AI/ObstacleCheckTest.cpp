// The ground ahead of a walker (flat, step, wall, ceiling, gap, cliff), the bounds on the
// search steps, and the dormancy of an AI whose creature leaves the view.

#include "CharacterWorldFixture.h"
#include "GameObjectTestSupport.h"

#include "Game/AI/DormancyChecker.h"
#include "Game/AI/ObstacleCheckSettings.h"

#include <string>
#include <vector>

namespace
{
class ObstacleCheckTest : public CharacterWorldTest
{
protected:
    // An island drawn as rows (the top first) with its bottom-left corner at (0, y), and the
    // point a walker's centre stands at over column 2: half a unit above the ground row
    // (the row holding 'o', which is ground).
    Vector3 Scene(const std::vector<std::string>& rows, float y)
    {
        std::vector<std::string> drawn = rows;
        int walkerRow = -1;
        for (size_t r = 0; r < drawn.size(); ++r)
        {
            const size_t at = drawn[r].find('o');
            if (at != std::string::npos)
            {
                drawn[r][at] = '.';
                walkerRow = static_cast<int>(drawn.size() - 1 - r);
            }
        }
        BlockGridObject* island = MakeIsland(drawn, Vector3(0.0f, y, 0.0f));
        EXPECT_NE(island, nullptr);
        return island ? CellCorner(island, 2, walkerRow) + Vector3(0.5f, 0.5f, 0.0f) : Vector3();
    }

    ObstacleCheckResult Check(const Vector3& at, bool canJump = true)
    {
        ObstacleCheckResult result = ObstacleCheck_Hit;
        CheckObstacleAhead(settings, at, Vector3(1.0f, 0.0f, 0.0f), nullptr, canJump, result);
        return result;
    }

    ObstacleCheckSettings settings;
};

class InViewObject : public TestObject
{
public:
    InViewObject() : TestObject(L"Watched") {}
    bool IsInView() const override { return inView; }
    bool inView = false;
};
} // namespace

TEST_F(ObstacleCheckTest, FlatStepWallCeilingGapAndCliff)
{
    const std::string ground(30, '#');
    // Flat ground: clear.
    EXPECT_EQ(Check(Scene({"..o...........................", ground, ground}, 0.0f)), ObstacleCheck_Clear);
    // A step one block high, open above: jumpable; without jumping: unjumpable.
    const Vector3 step = Scene({"..o#..........................", ground, ground}, 100.0f);
    EXPECT_EQ(Check(step), ObstacleCheck_JumpableObstacle);
    EXPECT_EQ(Check(step, false), ObstacleCheck_UnjumpableObstacle);
    // A wall eight blocks high: no free height of eight below its top.
    std::vector<std::string> wall(8, "...#..........................");
    wall.push_back("..o#..........................");
    wall.push_back(ground);
    EXPECT_EQ(Check(Scene(wall, 200.0f)), ObstacleCheck_UnjumpableObstacle);
    // A low step under a ceiling: the way up is shut.
    EXPECT_EQ(Check(Scene({"##############################", "..............................",
                           "..............................", "..o#..........................", ground},
                          300.0f)),
              ObstacleCheck_UnjumpableObstacle);
    // A hole four wide starting five ahead: a pit to jump.
    const std::string gap = "#######....###################";
    EXPECT_EQ(Check(Scene({"..o...........................", gap, gap}, 400.0f)), ObstacleCheck_JumpablePit);
    // The ground ends: nothing within the pit depth across the whole jumpable width.
    const std::string cliff = "#######.......................";
    EXPECT_EQ(Check(Scene({"..o...........................", cliff, cliff}, 500.0f)), ObstacleCheck_UnjumpablePit);
}

TEST_F(ObstacleCheckTest, SearchStepsBelowATenthKeepTheDefaultAndAChecksCastsAtMostThirtyTwoRays)
{
    WriteText("Steps.lua", "checker = { pitXIncrement = 0, wallGapCheckIncrement = 0.001, pitDepth = 20 }");
    ScriptSpace space;
    ASSERT_TRUE(space.RunFile(WidePath("Steps.lua").c_str()));
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor table;
    ASSERT_TRUE(globals.GetTable("checker", table));
    ObstacleCheckSettings loaded;
    LoadObstacleCheckSettings(table, loaded);
    EXPECT_EQ(loaded.pitXIncrement, 1.0f);
    EXPECT_EQ(loaded.wallGapCheckIncrement, 1.0f);
    EXPECT_EQ(loaded.pitDepth, 20.0f);
    const std::string file = Path("Steps.lua");
    EXPECT_EQ(ErrorLogCount(file + ": \"pitXIncrement\" of 0 is below 0.1; 1 is kept"), 1) << ReadErrorLog();
    EXPECT_EQ(ErrorLogCount(file + ": \"wallGapCheckIncrement\" of 0.001 is below 0.1; 1 is kept"), 1);

    // Settings made in code with tiny steps and a wide pit: still at most 32 rays a check.
    ObstacleCheckSettings wide;
    wide.pitXIncrement = 0.1f;
    wide.jumpablePitWidth = 1000.0f;
    uint64_t before = manager->GetRayCastCount();
    ObstacleCheckResult result = ObstacleCheck_Hit;
    CheckObstacleAhead(wide, Vector3(0.0f, 1000.0f, 0.0f), Vector3(1.0f, 0.0f, 0.0f), nullptr, true, result);
    EXPECT_EQ(result, ObstacleCheck_UnjumpablePit);
    EXPECT_EQ(manager->GetRayCastCount() - before, static_cast<uint64_t>(ObstacleCheckMaxRays));

    settings.wallGapCheckIncrement = 0.0f; // below the least step: the default step is used
    std::vector<std::string> wall(20, "...#..........................");
    wall.push_back("..o#..........................");
    wall.push_back(std::string(30, '#'));
    const Vector3 at = Scene(wall, 0.0f);
    before = manager->GetRayCastCount();
    EXPECT_EQ(Check(at), ObstacleCheck_UnjumpableObstacle);
    EXPECT_LE(manager->GetRayCastCount() - before, 10u);
}

TEST_F(ObstacleCheckTest, DormantFifteenToSixteenSecondsAfterLeavingTheViewAwakeAtTheNextCheckBack)
{
    InViewObject watched;
    DormancyChecker checker(15.0f, 1.0f);
    const float dt = 0.1f;
    bool dormant = false;
    float asleepAt = -1.0f;
    for (int frame = 1; frame <= 200 && asleepAt < 0.0f; ++frame)
    {
        dormant = checker.Update(&watched, dormant, dt);
        if (dormant)
            asleepAt = frame * dt;
    }
    EXPECT_GE(asleepAt, 15.0f);
    EXPECT_LE(asleepAt, 16.0f);
    // Asleep it stays while unseen; seen again it wakes within one check interval.
    for (int frame = 0; frame < 30; ++frame)
        EXPECT_TRUE(dormant = checker.Update(&watched, dormant, dt));
    watched.inView = true;
    int framesToWake = 0;
    while (dormant && framesToWake < 100)
    {
        dormant = checker.Update(&watched, dormant, dt);
        ++framesToWake;
    }
    EXPECT_FALSE(dormant);
    EXPECT_LE(framesToWake, 11);
    // No object counts as out of view.
    DormancyChecker lonely(0.5f, 0.1f);
    bool sleeping = false;
    for (int frame = 0; frame < 20; ++frame)
        sleeping = lonely.Update(nullptr, sleeping, dt);
    EXPECT_TRUE(sleeping);
}
