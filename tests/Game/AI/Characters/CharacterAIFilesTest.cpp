// The game's behaviour files of people: every file of the AI folder builds through the game
// manager's registry with an empty error log, and every controller file of the people
// builds its controller with its behaviour.

#include "GameObjectTestSupport.h"

#include "Game/AI/BaseAI.h"
#include "Game/AI/Characters/AggregateAI.h"
#include "Game/AI/Characters/RandomMoveEnemyAI.h"
#include "Game/AI/SimpleAIController.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameManager.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace
{
class CharacterAIFilesTest : public GameWorldTest
{
protected:
    static std::vector<std::string> LuaFiles(const char* folder)
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".lua")
                files.push_back(std::string(folder) + "/" + entry.path().filename().string());
        std::sort(files.begin(), files.end());
        return files;
    }
};
} // namespace

TEST_F(CharacterAIFilesTest, EveryBehaviourAndControllerFileOfPeopleBuildsWithAnEmptyErrorLog)
{
    // The game's files of people in the test's own program folder.
    for (const char* folder : {"AI", "Controllers"})
    {
        const std::string relative = std::string("Data/Objects/Characters/") + folder;
        std::filesystem::create_directories(Root() + "/Data/Objects/Characters");
        // The repository's data, beside the bin/ folder the test was started in.
        std::filesystem::copy(std::filesystem::path(SavedDirectory()) / ".." / relative, Root() + "/" + relative,
                              std::filesystem::copy_options::recursive);
    }
    AudioManager::Create();
    GameManager::Create();
    GameManager* game = GameManager::GetInstance();
    game->Init();
    ClearErrorLog();

    const std::vector<std::string> behaviours = LuaFiles("../Data/Objects/Characters/AI");
    EXPECT_GE(behaviours.size(), 9u);
    for (const std::string& file : behaviours)
    {
        SCOPED_TRACE(file);
        std::unique_ptr<BaseAI> ai(game->CreateAIFromFile(NarrowToWide(file).c_str(), nullptr));
        ASSERT_NE(nullptr, ai);
        if (auto* enemy = dynamic_cast<RandomMoveEnemyAI*>(ai.get()))
        {
            EXPECT_NE(nullptr, enemy->GetFiringPattern());
        }
        if (auto* aggregate = dynamic_cast<AggregateAI*>(ai.get()))
        {
            EXPECT_NE(nullptr, aggregate->GetIdleAI());
            EXPECT_NE(nullptr, aggregate->GetAggressiveAI());
            EXPECT_NE(nullptr, aggregate->GetPanicAI());
        }
    }
    for (const std::string& file : LuaFiles("../Data/Objects/Characters/Controllers"))
    {
        SCOPED_TRACE(file);
        std::unique_ptr<CharacterController> controller(
            game->CreateControllerFromFile(NarrowToWide(file).c_str(), nullptr));
        auto* ai = dynamic_cast<SimpleAIController*>(controller.get());
        ASSERT_NE(nullptr, ai);
        EXPECT_NE(nullptr, ai->GetAI());
    }
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    game->Shutdown();
    GameManager::Destroy();
    AudioManager::Destroy();
}
