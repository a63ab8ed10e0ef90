// The game's quest files: every quest table of every file builds with an empty error log,
// and names items of the catalogue, creatures of the object files (letter case counts),
// landmarks of the world map, ships placed in the areas and direction files that exist.

#include "QuestTestSupport.h"

#include "Game/AI/GameDirector/EnemySpawner.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Quest/DefendAreaQuest.h"
#include "Game/Quest/EscapeFromAreaQuest.h"
#include "Game/Quest/FetchQuest.h"
#include "Game/Quest/KillQuest.h"
#include "Game/Quest/NamedShipQuest.h"
#include "Game/Quest/QuestRewardLoot.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace
{
std::vector<std::string> LuaFiles(const std::string& folder, bool recursive)
{
    std::vector<std::string> files;
    if (recursive)
    {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.path().extension() == ".lua")
                files.push_back(entry.path().generic_string());
    }
    else
    {
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().extension() == ".lua")
                files.push_back(folder + "/" + entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// Every first capture of the pattern in the files.
std::set<std::wstring> Captured(const std::vector<std::string>& files, const std::regex& pattern)
{
    std::set<std::wstring> found;
    for (const std::string& file : files)
    {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        const std::string body = text.str();
        for (std::sregex_iterator it(body.begin(), body.end(), pattern), end; it != end; ++it)
            found.insert(NarrowToWide((*it)[1].str()));
    }
    return found;
}

// The names of the global tables of the file that have an "objectType".
std::vector<std::string> QuestTableNames(const std::string& file)
{
    ScriptSpace space;
    space.ExportEnum("SpawnType", &SpawnTypeToName, 1, 5);
    std::vector<std::string> names;
    if (!space.RunFile(file.c_str()))
        return names;
    // The globals a run adds are read through a script of the space itself.
    space.RunString("QuestTableNamesFound = {} for name, value in pairs(_G) do "
                    "if type(value) == 'table' and type(value.objectType) == 'string' then "
                    "table.insert(QuestTableNamesFound, { name = name }) end end");
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor found;
    if (!globals.GetTable("QuestTableNamesFound", found))
        return names;
    found.ForEachTableEntry([&](ScriptTableAccessor& entry) { names.push_back(entry.GetString("name", std::string(), true)); },
                            [] {});
    std::sort(names.begin(), names.end());
    return names;
}

class QuestDataTest : public QuestFixture
{
};
} // namespace

TEST_F(QuestDataTest, EveryQuestFileBuildsAndNamesWhatExists)
{
    const std::vector<std::string> objectFiles = LuaFiles("../Data/Objects", true);
    const std::set<std::wstring> objectNames = Captured(objectFiles, std::regex(R"(\nname\s*=\s*"([^"]+)\")"));
    const std::set<std::wstring> landmarks =
        Captured({"../Data/Areas/WorldMap.lua"}, std::regex(R"(areaName\s*=\s*"([^"]+)\")"));
    const std::set<std::wstring> ships =
        Captured(LuaFiles("../Data/Areas", true), std::regex(R"(saveFile\s*=\s*"[^"]+",\s*name\s*=\s*"([^"]+)\")"));
    ASSERT_TRUE(objectNames.count(L"Basilisk"));
    ASSERT_TRUE(landmarks.count(L"Harbour"));
    ASSERT_TRUE(ships.count(L"StarterShip"));
    std::unique_ptr<ItemFactory> items(new ItemFactory(L"../Data/Objects/Crafting/CraftingItems.lua"));
    ASSERT_FALSE(items->GetCreateInfos().empty());
    ClearErrorLog();

    const auto hasItem = [&](const std::wstring& name) { return items->GetCreateInfos().count(name) != 0; };
    const auto isFile = [](const std::wstring& path) { return std::filesystem::is_regular_file(WideToUtf8(path)); };
    std::map<std::wstring, int> kinds;
    std::set<std::wstring> questNames;
    for (const std::string& file : LuaFiles("../Data/Quests", false))
    {
        if (file.find("NarrativeTimeline") != std::string::npos || file.find("LootSpawnConfig") != std::string::npos)
            continue;
        const std::vector<std::string> tables = QuestTableNames(file);
        EXPECT_FALSE(tables.empty()) << file;
        for (const std::string& table : tables)
        {
            SCOPED_TRACE(file + ": " + table);
            const std::wstring name = NarrowToWide(table);
            EXPECT_TRUE(questNames.insert(name).second) << "a quest name is used once in the game";
            quests->AddQuestFromFile(NarrowToWide(file), name);
            Quest* quest = quests->FindQuest(name);
            ASSERT_NE(nullptr, quest) << ReadErrorLog();
            EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
            ClearErrorLog();
            ++kinds[quest->GetKindName()];

            for (const std::wstring& landmark : {quest->GetInProgressMapLandmark(), quest->GetReadyToCompleteMapLandmark()})
                EXPECT_TRUE(landmark.empty() || landmarks.count(landmark)) << WideToUtf8(landmark);
            for (const QuestReward* reward : quest->GetRewards())
            {
                const QuestRewardLoot* loot = dynamic_cast<const QuestRewardLoot*>(reward);
                EXPECT_TRUE(!loot || hasItem(loot->GetItemName())) << (loot ? WideToUtf8(loot->GetItemName()) : "");
            }
            if (const FetchQuest* fetch = dynamic_cast<const FetchQuest*>(quest))
                for (const auto& entry : fetch->GetItemsToFetch())
                {
                    EXPECT_TRUE(hasItem(entry.first)) << WideToUtf8(entry.first);
                    EXPECT_GT(entry.second, 0);
                }
            if (const KillQuest* kill = dynamic_cast<const KillQuest*>(quest))
                for (const auto& entry : kill->GetCreaturesToKill())
                {
                    EXPECT_TRUE(objectNames.count(entry.first)) << WideToUtf8(entry.first);
                    EXPECT_GT(entry.second.needed, 0);
                }
            if (const EscapeFromAreaQuest* escape = dynamic_cast<const EscapeFromAreaQuest*>(quest))
            {
                EXPECT_TRUE(landmarks.count(escape->GetLandmark())) << WideToUtf8(escape->GetLandmark());
            }
            if (const NamedShipQuest* ship = dynamic_cast<const NamedShipQuest*>(quest))
            {
                EXPECT_TRUE(ships.count(ship->GetShipName())) << WideToUtf8(ship->GetShipName());
            }
            if (const DefendAreaQuest* defend = dynamic_cast<const DefendAreaQuest*>(quest))
            {
                EXPECT_TRUE(isFile(defend->GetDirectionOverride())) << WideToUtf8(defend->GetDirectionOverride());
                ASSERT_NE(nullptr, defend->GetSpawnEntry());
                EXPECT_TRUE(isFile(defend->GetSpawnEntry()->spawnFile)) << WideToUtf8(defend->GetSpawnEntry()->spawnFile);
            }
        }
    }
    // The first chapter's quests the harbour's pilot waits for, and the tablets.
    for (const wchar_t* name : {L"Chapter1Quest1", L"Chapter1Quest2", L"Chapter3GetJadeSteelTablet",
                                L"Chapter3GetCloudstoneTablet", L"Chapter5Quest1", L"StartIslandQuest"})
        EXPECT_TRUE(questNames.count(name)) << WideToUtf8(name);
    // Every kind is used, twice at least.
    EXPECT_EQ(11u, kinds.size());
    for (const auto& kind : kinds)
        EXPECT_GE(kind.second, 2) << WideToUtf8(kind.first);
}
