// A generated area in the running program: a new game, east off the start island and off
// the east island into the cell the world map always generates; its islands of stamps
// with their scenery and the far islands and clouds behind, the player standing at its
// spawn point, the same cells and the same background when it comes back from the area
// cache, and the same cells when it is made again from its file in a world that has been
// played in.

#include "../UI/MenuProgramFixture.h"

#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/SceneryObject.h"
#include "Game/GameObject/Spawnpoint.h"
#include "Game/Generation/GenerationHash.h"
#include "Game/Generation/WorldGenerator.h"
#include "Game/States/MainGameState.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "UI/UIPage.h"

#include <cmath>
#include <functional>
#include <vector>

namespace
{
class GeneratedAreaPlayTest : public MenuProgramTest
{
protected:

    // Past the right (or left) edge of the current area, then two frames for the loading
    // page and the move.
    void Walk(PlayerCharacter* player, int32_t kind)
    {
        const AABB bounds = world->GetCurrentArea()->GetBoundsWithBorder();
        const float x = kind == AreaTransition_Right ? bounds.max.x - 0.5f : bounds.min.x + 0.5f;
        player->SetPosition(Vector3(x, bounds.GetCentre().y, 0.0f));
        world->StartAreaTransition(player, kind, false, 0, 0);
        Frames(2);
    }

    // The foreground and background type of every cell: what the islands are made of,
    // without the bits that play changes (revealed, hit points).
    static std::vector<uint32_t> Islands(const WorldArea& area)
    {
        std::vector<uint32_t> types;
        for (int32_t y = 0; y < area.GetHeight(); ++y)
            for (int32_t x = 0; x < area.GetWidth(); ++x)
                types.push_back(area.GetBlockInstance(IntVector2(x, y)).GetValue() & 0x1FFFu);
        return types;
    }

    // The records of the background scenery, in the world's order.
    std::vector<std::string> Background() const
    {
        std::vector<std::string> records;
        for (const GameObject* object : world->GetScenery())
        {
            const SceneryObject* scenery = dynamic_cast<const SceneryObject*>(object);
            if (scenery && scenery->IsBackground())
                records.push_back(GenerationHash::DescribeObject(*scenery));
        }
        return records;
    }

    // How many objects of the world come from object files whose path holds the text.
    size_t CountObjects(const wchar_t* text) const
    {
        size_t count = 0;
        for (const auto& entry : world->GetObjects())
            if (entry.second && entry.second->GetObjectFile().find(text) != std::wstring::npos)
                ++count;
        return count;
    }

    MainGameState* play = nullptr;
    GameWorld* world = nullptr;
};
} // namespace

TEST_F(GeneratedAreaPlayTest, EastOfTheEastIslandLieGeneratedIslandsThatStayTheSame)
{
    play = game->GetMainGameState();
    ASSERT_NE(nullptr, play);
    world = play->GetWorld();
    ASSERT_NE(nullptr, world);
    UIElement* newGame = ui->GetPage(MenuState::MainMenuPagePath)->FindElement(L"NewGameButton", true);
    ClickOn(newGame);
    ASSERT_TRUE(RunUntil([&] {
        return game->GetCurrentState() == play && play->GetSubState() == MainGameSubState::Play;
    }));
    PlayerCharacter* player = play->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    WorldMap* map = world->GetWorldMap();
    const AreaCoords east = map->GetLandmarkCoords(L"EastIsland");

    Walk(player, AreaTransition_Right);
    ASSERT_EQ(east, map->GetCurrentCoords());
    Walk(player, AreaTransition_Right);
    const AreaCoords generated(east.x + 1, east.y);
    ASSERT_EQ(generated, map->GetCurrentCoords());
    WorldArea* area = world->GetCurrentArea();
    ASSERT_NE(nullptr, area);
    EXPECT_TRUE(area->IsGenerationFinished());
    const size_t stamps = area->GetIslandStamps().size();
    EXPECT_GT(stamps, 10u);
    const std::vector<uint32_t> islands = Islands(*area);
    const std::wstring file = area->GetDescriptor().GetFilePath();
    EXPECT_EQ(0u, file.find(L"../Data/Areas/Descriptors/Wild")) << std::string(file.begin(), file.end());
    // Scenery on and under the islands, far islands and clouds behind them.
    EXPECT_GT(CountObjects(L"/Scenery/Bush"), 10u);
    EXPECT_GT(CountObjects(L"/Scenery/Vine"), 10u);
    const std::vector<std::string> background = Background();
    EXPECT_GT(background.size(), 20u);

    // At the spawn point the player comes down on rock and stays there.
    Spawnpoint* point = world->FindPlayerSpawnPoint();
    ASSERT_NE(nullptr, point);
    const Vector3 spawn = point->GetPosition();
    player->SetPosition(spawn);
    player->SetVelocity(Vector3());
    Frames(120);
    const Vector3 standing = player->GetPosition();
    EXPECT_NEAR(spawn.x, standing.x, 0.5f);
    EXPECT_LT(standing.y, spawn.y);
    EXPECT_GT(standing.y, spawn.y - WorldGenerator::PlayerHeight - 1.0f) << "fell through";
    EXPECT_NEAR(0.0f, player->GetVelocity().y, 0.1f);

    // West and back: the area comes from the cache as it was left.
    Walk(player, AreaTransition_Left);
    ASSERT_EQ(east, map->GetCurrentCoords());
    Walk(player, AreaTransition_Right);
    ASSERT_EQ(generated, map->GetCurrentCoords());
    EXPECT_TRUE(islands == Islands(*world->GetCurrentArea()));
    EXPECT_TRUE(background == Background()) << "the same background on coming back";

    // Made again from its file in a world that has been played in: the same islands.
    ASSERT_TRUE(world->LoadArea(AreaFileKind::Generated, file, nullptr, generated));
    ASSERT_NE(nullptr, world->GetCurrentArea());
    EXPECT_TRUE(islands == Islands(*world->GetCurrentArea()));
    EXPECT_EQ(stamps, world->GetCurrentArea()->GetIslandStamps().size());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}
