// The trees the hand-made islands place as scenery, seen in the running program: after a
// new game the player walks east past the start island's trees, then on over to the east
// island and past its tree. Every tree lies within the main camera's depth range, behind
// the player, and its crown and trunk show in the frame where the tree stands; the player,
// standing before a tree, hides its trunk. Pictures are left in the build's "Testing" folder.

#include "MenuProgramFixture.h"

#include "Core/Math/AABB.h"
#include "Core/Math/Matrix44.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/SceneryObject.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Render/Camera.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace
{
const wchar_t* const TreeFile = L"../Data/Objects/Scenery/Tree.lua";

// The generated tree picture: a trunk of (110, 60, 30) under a green crown. The island's
// dirt is brown too, but not as red.
bool IsLeaf(const std::vector<int>& p) { return p[1] > 100 && p[1] > p[0] + 40 && p[1] > p[2] + 40; }
bool IsBark(const std::vector<int>& p) { return p[0] > 80 && p[0] > p[1] + 35 && p[1] > p[2] + 15 && p[2] < 45; }
std::string Rgb(const std::vector<int>& p)
{
    return std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]);
}

class IslandSceneryPlayTest : public NewGamePlayTest
{
protected:
    void SetUp() override
    {
        NewGamePlayTest::SetUp();
        if (HasFatalFailure())
            return;
        Frames(60);
    }

    // Holds d until the condition holds, then lets the player come to rest.
    bool WalkEastUntil(const std::function<bool()>& condition)
    {
        if (!Platform::Test::PushKey(window->GetHandle(), "d", true))
            return false;
        const bool reached = RunUntil(condition, 900);
        Platform::Test::PushKey(window->GetHandle(), "d", false);
        Frames(60);
        return reached;
    }

    // The trees of the current area: each within the camera's depth range and behind the
    // player; its crown (3 units over its foot) and its trunk just under the crown are drawn.
    void ExpectTreesShow(size_t count, const char* picture)
    {
        PlayerCharacter* player = play->GetPlayerCharacter();
        ASSERT_NE(nullptr, player);
        Camera* camera = GameView::GetCamera();
        ASSERT_NE(nullptr, camera);
        std::vector<SceneryObject*> trees;
        for (const auto& entry : world->GetObjects())
        {
            SceneryObject* scenery = dynamic_cast<SceneryObject*>(entry.second);
            if (scenery && scenery->GetObjectFile() == TreeFile)
                trees.push_back(scenery);
        }
        ASSERT_EQ(count, trees.size());

        std::vector<std::pair<float, float>> points;
        for (SceneryObject* tree : trees)
        {
            const Vector3 foot = tree->GetPosition();
            const float depth = Matrix44::TransformPoint(camera->GetView(), foot).z;
            EXPECT_GE(depth, camera->GetNear()) << "the tree at x " << foot.x;
            EXPECT_LT(depth, camera->GetFar()) << "the tree at x " << foot.x;
            EXPECT_GT(depth, Matrix44::TransformPoint(camera->GetView(), player->GetPosition()).z)
                << "the tree at x " << foot.x << " is behind the player";
            // The crown at three points across it: its picture has paler leaves in places,
            // which the sky's haze can pale past a leaf's colour, so most of the three must be.
            std::pair<float, float> crown[3], trunk;
            for (int side = 0; side < 3; ++side)
                ASSERT_TRUE(OnScreen(*camera, foot + Vector3(0.3f * (side - 1), 3.0f, 0.0f), crown[side]))
                    << "the tree at x " << foot.x << " is in view; the player is at x " << player->GetPosition().x;
            ASSERT_TRUE(OnScreen(*camera, foot + Vector3(0.0f, 1.85f, 0.0f), trunk));
            points.insert(points.end(), crown, crown + 3);
            points.push_back(trunk);
        }
        probe->savePath = TestSupport::BuildDir() + "/Testing/" + picture;
        const std::vector<std::vector<int>> pixels = PixelsAt(points);
        ASSERT_EQ(points.size(), pixels.size());
        for (size_t i = 0; i < trees.size(); ++i)
        {
            const float x = trees[i]->GetPosition().x;
            int leaves = 0;
            std::string seen;
            for (size_t side = 0; side < 3; ++side)
            {
                leaves += IsLeaf(pixels[4 * i + side]) ? 1 : 0;
                seen += " " + Rgb(pixels[4 * i + side]);
            }
            EXPECT_GE(leaves, 2) << "crown of the tree at x " << x << ":" << seen;
            EXPECT_TRUE(IsBark(pixels[4 * i + 3])) << "trunk of the tree at x " << x << ": " << Rgb(pixels[4 * i + 3]);
        }
    }
};
} // namespace

TEST_F(IslandSceneryPlayTest, TheHandMadeIslandsTreesShowAsThePlayerWalksPastThem)
{
    PlayerCharacter* player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    ASSERT_TRUE(WalkEastUntil([&] { return player->GetPosition().x > 12.0f; }))
        << "the player walked east to x " << player->GetPosition().x;
    ExpectTreesShow(2, "StartIslandTrees.png");

    // Standing before the tree at x 9, the player covers its trunk.
    player->SetPosition(Vector3(9.0f, player->GetPosition().y + 1.0f, 0.0f));
    Frames(60);
    ASSERT_NEAR(9.0f, player->GetPosition().x, 0.3f);
    const AABB box = player->GetAABB();
    std::pair<float, float> body;
    ASSERT_TRUE(OnScreen(*GameView::GetCamera(), Vector3(9.0f, (box.min.y + box.max.y) * 0.5f, 0.0f), body));
    probe->savePath = TestSupport::BuildDir() + "/Testing/BeforeTree.png";
    const std::vector<int> before = PixelsAt({body})[0];
    EXPECT_FALSE(IsBark(before) || IsLeaf(before)) << "the player's body: " << Rgb(before);

    WorldMap* map = world->GetWorldMap();
    ASSERT_NE(nullptr, map);
    const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");
    ASSERT_TRUE(WalkEastUntil([&] {
        player = play->GetPlayerCharacter();
        return InPlay() && map->GetCurrentCoords() == east && player && player->GetPosition().x > 0.0f;
    })) << "the player walked over to the east island";
    ExpectTreesShow(1, "EastIslandTree.png");
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
