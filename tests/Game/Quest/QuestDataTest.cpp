// The game's quest files: every quest table of every file builds with an empty error log,
// and names items of the catalogue, creatures of the object files (letter case counts),
// landmarks of the world map, ships placed in the areas and direction files that exist.

#include "QuestTestSupport.h"

#include "Game/AI/GameDirector/EnemySpawner.h"
#include "Game/Conversation/Conversation.h"
#include "Game/Conversation/ConversationManager.h"
#include "Game/Conversation/ConversationReply.h"
#include "Game/Items/ItemFactory.h"
#include "Game/Events/ScriptedEvent.h"
#include "Game/Quest/DefendAreaQuest.h"
#include "Game/Quest/EscapeFromAreaQuest.h"
#include "Game/Quest/FetchQuest.h"
#include "Game/Quest/KillQuest.h"
#include "Game/Quest/NamedShipQuest.h"
#include "Game/Quest/QuestRewardLoot.h"
#include "Game/UI/DockMenu/DockMenuPage.h"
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

// The whole text of a file ("" when it cannot be read).
std::string QuestDataFileText(const std::string& path)
{
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The names of the lines a conversation file lists, read by running it.
std::vector<std::string> ListedConversationNames(const std::string& file)
{
    ScriptSpace space;
    std::vector<std::string> names;
    if (!space.RunFile(file.c_str()))
        return names;
    space.RunString("ListedConversationNamesFound = {} for _, line in ipairs(ConversationList or {}) do "
                    "table.insert(ListedConversationNamesFound, { name = tostring(line.name) }) end");
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    ScriptTableAccessor found;
    if (!globals.GetTable("ListedConversationNamesFound", found))
        return names;
    found.ForEachTableEntry([&](ScriptTableAccessor& entry) { names.push_back(entry.GetString("name", std::string(), true)); },
                            [] {});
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
                // Its raiders come to the area it is held in.
                EXPECT_TRUE(landmarks.count(defend->GetInProgressMapLandmark()))
                    << WideToUtf8(defend->GetInProgressMapLandmark());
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

// The main road's quests lead one to the next by their events: every quest an event hands
// out (AddQuest) is a table of the file it names, every quest an event completes
// (CompleteQuest) exists, every main quest that completes itself when ready hands out the
// next quest, and the chain from the start island runs through every chapter to the
// ending without a loop.
TEST_F(QuestDataTest, TheMainRoadsEventsHandOutQuestsThatExist)
{
    const std::regex addPattern(R"(AddQuest\(\s*['"]([^'"]+)['"]\s*,\s*['"]([^'"]+)['"]\s*\))");
    const std::regex completePattern(R"(CompleteQuest\(\s*['"]([^'"]+)['"])");
    std::map<std::string, std::set<std::string>> tablesOf;
    const auto tables = [&](const std::string& file) -> const std::set<std::string>& {
        auto found = tablesOf.find(file);
        if (found == tablesOf.end())
        {
            const std::vector<std::string> names = QuestTableNames(file);
            found = tablesOf.emplace(file, std::set<std::string>(names.begin(), names.end())).first;
        }
        return found->second;
    };
    // The text an event runs: its chunk, or the file it names, followed by the event scripts
    // it runs in turn (a delayed event's file).
    const std::regex scriptFilePattern(R"(['"](\.\./Data/EventScripts/[^'"]+\.lua)['"])");
    const auto textOf = [&](const ScriptedEvent* event) {
        if (!event)
            return std::string();
        std::string text = event->IsChunk() ? event->GetScript() : QuestDataFileText(event->GetScript());
        EXPECT_TRUE(event->IsChunk() || !text.empty()) << event->GetScript();
        std::set<std::string> followed;
        for (size_t scanned = 0; scanned < text.size();)
        {
            const std::string rest = text.substr(scanned);
            scanned = text.size();
            for (std::sregex_iterator it(rest.begin(), rest.end(), scriptFilePattern), end; it != end; ++it)
                if (followed.insert((*it)[1].str()).second)
                    text += "\n" + QuestDataFileText((*it)[1].str());
        }
        return text;
    };

    std::set<std::string> allQuests;
    std::map<std::string, std::string> next; // quest -> the quest its completion hands out
    for (const std::string& file : LuaFiles("../Data/Quests", false))
    {
        if (file.find("NarrativeTimeline") != std::string::npos || file.find("LootSpawnConfig") != std::string::npos)
            continue;
        for (const std::string& table : tables(file))
        {
            allQuests.insert(table);
            quests->AddQuestFromFile(NarrowToWide(file), NarrowToWide(table));
        }
    }
    ASSERT_FALSE(allQuests.empty());
    for (const std::string& name : allQuests)
    {
        SCOPED_TRACE(name);
        Quest* quest = quests->FindQuest(NarrowToWide(name));
        ASSERT_NE(nullptr, quest) << ReadErrorLog();
        const std::string ready = textOf(quest->GetOnReadyToCompleteEvent());
        const std::string complete = textOf(quest->GetOnCompleteEvent());
        for (const std::string* text : {&ready, &complete})
        {
            for (std::sregex_iterator it(text->begin(), text->end(), addPattern), end; it != end; ++it)
                EXPECT_TRUE(tables((*it)[1].str()).count((*it)[2].str())) << (*it)[1].str() << ": " << (*it)[2].str();
            for (std::sregex_iterator it(text->begin(), text->end(), completePattern), end; it != end; ++it)
                EXPECT_TRUE(allQuests.count((*it)[1].str())) << (*it)[1].str();
        }
        std::smatch added;
        if (std::regex_search(complete, added, addPattern))
        {
            next[name] = added[2].str();
            // Handed out once: a forced completion again gives no second quest of the name.
            EXPECT_TRUE(quest->GetOnCompleteEvent()->IsRunOnce());
        }
        // A main quest that completes itself goes on to the next (after the basilisk hunt,
        // the harbour pilot's offer does; the ruin's tablets, handed out beside the third
        // chapter's road, end at themselves).
        const bool tablet = name == "Chapter3GetJadeSteelTablet" || name == "Chapter3GetCloudstoneTablet";
        if (!quest->IsSideQuest() && ready.find("CompleteQuest('" + name + "')") != std::string::npos)
        {
            EXPECT_TRUE(next.count(name) || name == "Chapter1KillBasilisks" || tablet) << complete;
        }
        // The homecoming ends the road: home again, the ending plays.
        if (name == "Chapter6HomeAgain")
        {
            EXPECT_NE(std::string::npos, ready.find("PlayCutscene('Ending.lua')")) << ready;
        }
    }

    // From the start island through the east island, the harbour's tug, the wreck, the ship
    // got back and given lift, the harbour readied, its defence and the east island's, and home
    // through the ruin's gate; the pilot's offer (a conversation) joins the hunt to his job.
    next["Chapter1KillBasilisks"] = "Chapter1Quest1";
    std::vector<std::string> road;
    std::set<std::string> seen;
    for (std::string at = "StartIslandQuest"; !at.empty() && seen.insert(at).second;)
    {
        road.push_back(at);
        auto found = next.find(at);
        at = found == next.end() ? std::string() : found->second;
    }
    EXPECT_EQ((std::vector<std::string>{"StartIslandQuest", "Chapter1KillBandits", "Chapter1GetYourGear",
                                        "Chapter1WearQuest", "Chapter1EscapeEastIsland", "Chapter1KillBasilisks",
                                        "Chapter1Quest1", "Chapter1Quest2", "Chapter2RepairSkiff", "Chapter2ShipEngine",
                                        "Chapter2SkiffFlies", "Chapter2EscapeProvingGround", "Chapter3GetShipBack",
                                        "Chapter3ShipBalloons", "Chapter4Shot", "Chapter4Lights", "Chapter4AtTheHelm",
                                        "Chapter5Quest1", "Chapter5DefendEastIsland", "Chapter6ThroughTheGate",
                                        "Chapter6HomeAgain"}),
              road);
}

// Nothing in the quest and conversation files is there for nobody. A quest table is handed out
// by what the game runs: a script, trigger, area or object file, an event of a quest that is
// itself handed out, or a reply of a line that is spoken. A line is spoken when a person's file
// names it, a script starts it, it follows or answers a spoken line, it is the line of a quest
// a person handed out (or offers that quest again), or the program names it.
TEST_F(QuestDataTest, EveryQuestIsHandedOutAndEveryConversationIsSpoken)
{
    ConversationManager::Create();
    struct LeaveConversationManager
    {
        ~LeaveConversationManager() { ConversationManager::Destroy(); }
    } leaveConversations;
    ConversationManager* conversations = ConversationManager::GetInstance();
    ASSERT_NE(nullptr, conversations);
    conversations->LoadAllConversations();
    ASSERT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    const Map<std::wstring, Conversation*>& lines = conversations->GetConversations();
    ASSERT_FALSE(lines.empty());
    // Every file of lines is one the game loads.
    for (const std::string& file : LuaFiles("../Data/Conversations", false))
    {
        const std::vector<std::string> listed = ListedConversationNames(file);
        EXPECT_FALSE(listed.empty()) << file;
        for (const std::string& name : listed)
            EXPECT_TRUE(lines.count(NarrowToWide(name))) << file << ": " << name << " is not loaded";
    }

    using QuestKey = std::pair<std::string, std::string>; // file, table
    std::map<QuestKey, Quest*> tables;
    for (const std::string& file : LuaFiles("../Data/Quests", false))
    {
        if (file.find("NarrativeTimeline") != std::string::npos || file.find("LootSpawnConfig") != std::string::npos)
            continue;
        for (const std::string& table : QuestTableNames(file))
        {
            quests->AddQuestFromFile(NarrowToWide(file), NarrowToWide(table));
            Quest* quest = quests->FindQuest(NarrowToWide(table));
            ASSERT_NE(nullptr, quest) << file << ": " << table << "\n" << ReadErrorLog();
            tables[{file, table}] = quest;
        }
    }
    ASSERT_FALSE(tables.empty());

    std::set<QuestKey> handedOut;
    std::set<std::wstring> spoken;
    std::set<std::string> givenByPeople;
    const std::regex addPattern(R"(AddQuest\(\s*['"]([^'"]+)['"]\s*,\s*['"]([^'"]+)['"]\s*\))");
    const std::regex talkPattern(R"(StartConversation\(\s*['"][^'"]*['"]\s*,\s*['"]([^'"]+)['"])");
    const auto scan = [&](const std::string& text) {
        for (std::sregex_iterator it(text.begin(), text.end(), addPattern), end; it != end; ++it)
            handedOut.insert({(*it)[1].str(), (*it)[2].str()});
        for (std::sregex_iterator it(text.begin(), text.end(), talkPattern), end; it != end; ++it)
            spoken.insert(NarrowToWide((*it)[1].str()));
    };
    // A script as an event or a line's end runs it: a file's text, or the chunk itself.
    const auto scanScript = [&](const std::string& script, bool chunk) {
        scan(chunk ? script : QuestDataFileText(script));
    };

    // What the game runs outside the quest and conversation files.
    const std::regex quoted(R"re("([A-Za-z0-9_]+)")re");
    for (const std::string& file : LuaFiles("../Data", true))
    {
        if (file.rfind("../Data/Quests/", 0) == 0 || file.rfind("../Data/Conversations/", 0) == 0)
            continue;
        const std::string text = QuestDataFileText(file);
        scan(text);
        if (file.rfind("../Data/Objects/Characters/", 0) != 0)
            continue;
        for (std::sregex_iterator it(text.begin(), text.end(), quoted), end; it != end; ++it)
            if (lines.count(NarrowToWide((*it)[1].str())))
                spoken.insert(NarrowToWide((*it)[1].str()));
    }
    spoken.insert(DockMenuPage::RegisteredConversation);

    // What those lead to, until nothing more is reached.
    for (size_t reached = 0; reached != handedOut.size() + spoken.size();)
    {
        reached = handedOut.size() + spoken.size();
        for (const auto& table : tables)
        {
            if (!handedOut.count(table.first))
                continue;
            for (const ScriptedEvent* event : {table.second->GetOnReadyToCompleteEvent(), table.second->GetOnCompleteEvent()})
                if (event)
                    scanScript(event->GetScript(), event->IsChunk());
            // A quest a person hands out has that person speak its lines, and offer it again.
            if (givenByPeople.count(table.first.second))
            {
                spoken.insert(table.second->GetInProgressConversation());
                spoken.insert(table.second->GetCompletedConversation());
                spoken.insert(NarrowToWide(table.first.second) + L"Offer");
            }
        }
        for (const std::wstring& name : std::set<std::wstring>(spoken))
        {
            auto line = lines.find(name);
            if (line == lines.end() || !line->second)
                continue;
            if (!line->second->GetNextConversation().empty())
                spoken.insert(line->second->GetNextConversation());
            const std::string& script = line->second->GetFinishedConversationScript();
            if (!script.empty())
                scanScript(script, script.size() < 4 || script.compare(script.size() - 4, 4, ".lua") != 0);
            for (const ConversationReply* reply : line->second->GetReplies())
            {
                if (!reply)
                    continue;
                if (!reply->GetReplyConversation().empty())
                    spoken.insert(reply->GetReplyConversation());
                if (reply->GivesQuest())
                {
                    handedOut.insert({WideToUtf8(reply->GetQuestFile()), WideToUtf8(reply->GetQuestName())});
                    givenByPeople.insert(WideToUtf8(reply->GetQuestName()));
                }
            }
        }
    }

    for (const auto& table : tables)
        EXPECT_TRUE(handedOut.count(table.first)) << table.first.first << ": " << table.first.second
                                                  << " is handed out by nothing";
    for (const auto& line : lines)
        EXPECT_TRUE(spoken.count(line.first)) << WideToUtf8(line.first) << " is spoken by nobody";
}
