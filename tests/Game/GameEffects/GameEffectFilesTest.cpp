// The game's effect files (Data/GameEffects), read from a copy of the repository's data
// folder: every file builds its effect without a report, every sound it names is an event
// of the sound bank, and the hit and destroy effects that blocks and placeables name exist
// and both sound and shake the camera.

#include "GameFolderFixture.h"

#include "Core/WideFormat.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioSystem.h"
#include "Game/Audio/Sound.h"
#include "Game/GameEffects/CameraShakeController.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameEffects/SoundController.h"
#include "Game/GameObject/Explosion/Explosion.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/FileSystem.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
class GameEffectFilesTest : public GameFolderTest
{
protected:
    void SetUp() override
    {
        const std::string data = TestSupport::RepoRoot() + "/Data";
        GameFolderTest::SetUp();
        if (HasFatalFailure())
            return;
        const std::string command = "cd '" + data + "' && cp -r Objects GameEffects Audio '" + Root() + "/Data/'";
        ASSERT_EQ(0, std::system(command.c_str())) << command;
        bringUp.Start(GameBringUp::Files());
        ParseAudioGUIDs();
        ClearErrorLog();
    }

    void TearDown() override
    {
        bringUp.TakeDown();
        GameFolderTest::TearDown();
    }

    // The effect of a file, built as the object factory builds its prototype (an explosion
    // is an effect too); null for a file that does not run or is another kind of object.
    std::unique_ptr<PositionalGameEffect> Build(const std::string& path)
    {
        ScriptSpace space;
        ScriptTableAccessor globals;
        if (!globals.InitFromFile(space, path.c_str()))
            return nullptr;
        const std::string type = globals.GetString("objectType", std::string(), false);
        if (type == "Explosion")
            return std::unique_ptr<PositionalGameEffect>(ENGINE_NEW Explosion(globals));
        if (type != "PositionalGameEffect")
            return nullptr;
        return std::unique_ptr<PositionalGameEffect>(ENGINE_NEW PositionalGameEffect(globals));
    }

    // The events the bank holds.
    static std::set<AudioGUID> BankEvents(const std::string& path)
    {
        std::set<AudioGUID> events;
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line))
        {
            if (line.compare(0, 6, "event ") != 0)
                continue;
            AudioGUID id;
            if (AudioSystem::ParseID(line.substr(6, line.find(' ', 6) - 6).c_str(), id) == AUDIO_OK)
                events.insert(id);
        }
        return events;
    }

    // The "damageGameEffects" tables of a file: its own, or one per global table (the
    // shared block information).
    static void CollectDamageEffects(ScriptTableAccessor& table, std::set<std::string>& files)
    {
        ScriptTableAccessor effects;
        if (!table.GetTable("damageGameEffects", effects))
            return;
        for (const char* key : {"hitEffect", "destroyEffect"})
        {
            const std::string file = effects.GetString(key, std::string(), false);
            if (!file.empty())
                files.insert(file);
        }
    }
};
} // namespace

TEST_F(GameEffectFilesTest, EveryEffectBuildsAndItsSoundsAreInTheBank)
{
    const std::set<AudioGUID> bank = BankEvents("../Data/Audio/Master Bank.bank");
    ASSERT_GT(bank.size(), 100u);
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator("../Data/GameEffects"))
    {
        if (entry.path().extension() != ".lua")
            continue;
        // The floating-number displays are no positional effects; the running-game test of
        // the displays builds them.
        const std::string name = entry.path().filename().string();
        if (name == "ValueDisplayEffect.lua" || name == "ItemDisplayEffect.lua")
            continue;
        const std::string path = "../Data/GameEffects/" + name;
        SCOPED_TRACE(path);
        ++files;
        ClearErrorLog();
        std::unique_ptr<PositionalGameEffect> effect = Build(path);
        ASSERT_NE(nullptr, effect);
        EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
        for (GameEffectController* controller : effect->GetControllers())
        {
            if (SoundController* sound = dynamic_cast<SoundController*>(controller))
            {
                ASSERT_NE(nullptr, sound->GetSound());
                EXPECT_EQ(1u, bank.count(sound->GetSound()->GetEvent()));
            }
        }
    }
    EXPECT_GT(files, 10);
}

TEST_F(GameEffectFilesTest, TheHitAndDestroyEffectsOfBlocksAndPlaceablesSoundAndShake)
{
    std::set<std::string> named;
    {
        ScriptSpace space;
        ScriptTableAccessor globals;
        ASSERT_TRUE(globals.InitFromFile(space, "../Data/Objects/SharedBlockInfo.lua"));
        std::ifstream in("../Data/Objects/SharedBlockInfo.lua");
        std::string line;
        int types = 0;
        while (std::getline(in, line))
        {
            const size_t equals = line.find(" =");
            if (line.empty() || line[0] == '-' || line[0] == ' ' || equals == std::string::npos ||
                line.find_first_not_of(' ', equals + 2) != std::string::npos)
                continue;
            ScriptTableAccessor type;
            ASSERT_TRUE(globals.GetTable(line.substr(0, equals).c_str(), type)) << line;
            CollectDamageEffects(type, named);
            ++types;
        }
        EXPECT_GT(types, 50);
    }
    for (const auto& entry : std::filesystem::directory_iterator("../Data/Objects/Placeable"))
    {
        if (entry.path().extension() != ".lua")
            continue;
        ScriptSpace space;
        ScriptTableAccessor globals;
        ASSERT_TRUE(globals.InitFromFile(space, entry.path().string().c_str())) << entry.path();
        CollectDamageEffects(globals, named);
    }
    ASSERT_GE(named.size(), 4u);

    for (const std::string& path : named)
    {
        SCOPED_TRACE(path);
        ClearErrorLog();
        std::unique_ptr<PositionalGameEffect> effect = Build(path);
        ASSERT_NE(nullptr, effect);
        EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
        int sounds = 0;
        int shakes = 0;
        for (GameEffectController* controller : effect->GetControllers())
        {
            sounds += dynamic_cast<SoundController*>(controller) ? 1 : 0;
            shakes += dynamic_cast<CameraShakeController*>(controller) ? 1 : 0;
        }
        EXPECT_EQ(1, sounds);
        EXPECT_EQ(1, shakes);
        // A hit effect is not looping: the limiter ends it once it has finished.
        EXPECT_FALSE(effect->IsLooping());
    }
}
