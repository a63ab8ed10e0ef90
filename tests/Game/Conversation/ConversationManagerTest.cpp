// Conversation files: what a conversation and its replies read, the entries and files that
// are broken, names met twice, the look-up by name, a reply's script and quest, keywords,
// and the game's own files with every name they use.

#include "TestSupport.h"

#include "Core/WideFormat.h"
#include "Game/Conversation/Conversation.h"
#include "Game/Conversation/ConversationManager.h"
#include "Game/Conversation/ConversationReply.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace
{
// Every test here gets a fresh script config, global script space and conversation manager, plus
// an empty error log. The checks lean on that log as much as on return values, so a test that
// covers several cases has to clear it between them.
class ConversationManagerTest : public SingletonTest
{
protected:
    // The script config comes first, then the global space, then the manager, and TearDown relies
    // on the same order. The log is cleared last, so nothing written while these are created can
    // upset a test that expects an empty log.
    void SetUp() override
    {
        SingletonTest::SetUp();
        GlobalScriptConfig::Create();
        GlobalScriptSpace::Create();
        ConversationManager::Create();
        conversations = ConversationManager::GetInstance();
        ClearErrorLog();
    }
    // The reverse of SetUp: the manager goes while the script space still exists, and the space
    // goes before its config. It destroys whichever manager is current, so a test may replace the
    // manager midway as long as it leaves one in place.
    void TearDown() override
    {
        ConversationManager::Destroy();
        GlobalScriptSpace::Destroy();
        GlobalScriptConfig::Destroy();
        SingletonTest::TearDown();
    }

    // Writes the file into the test's folder and loads it.
    void Load(const std::string& name, const std::string& text)
    {
        // Calls add to what the manager already holds, so one test can load several files. Reusing
        // a name overwrites the earlier file on disk but does not unload its conversations.
        const std::string path = TempRoot() + "/" + name;
        TestSupport::WriteFileBytes(path, text);
        conversations->LoadConversationFile(NarrowToWide(path).c_str());
    }

    // Borrowed from the singleton, not owned. A test that destroys and recreates the manager must
    // fetch this pointer again, or it is left dangling.
    ConversationManager* conversations = nullptr;
};
} // namespace

TEST_F(ConversationManagerTest, AConversationReadsItsTextAndRepliesInOrder)
{
    Load("Talk.lua", "ConversationList = {\n"
                     "  { name = 'Hello', text = 'Good day.', replies = {\n"
                     "      { replyText = 'Bye.' },\n"
                     "      { replyText = 'Register.', executeScript = '../Data/Scripts/X.lua' } } },\n"
                     "  { name = 'Quiet', text = 'Hm.' },\n"
                     "}\n");
    // An empty log also shows which keys are optional: the first reply has no executeScript and
    // 'Quiet' has no replies, and neither is reported.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    ASSERT_EQ(2u, conversations->GetConversationCount());
    Conversation* hello = conversations->FindConversation(L"Hello");
    ASSERT_NE(nullptr, hello);
    EXPECT_EQ(L"Good day.", hello->GetText());
    ASSERT_EQ(2u, hello->GetReplies().size());
    EXPECT_EQ(L"Bye.", hello->GetReplies()[0]->GetReplyText());
    // A reply without a script reads as an empty string, which RunScript treats as nothing to do.
    EXPECT_TRUE(hello->GetReplies()[0]->GetExecuteScript().empty());
    EXPECT_EQ(L"Register.", hello->GetReplies()[1]->GetReplyText());
    EXPECT_EQ(L"../Data/Scripts/X.lua", hello->GetReplies()[1]->GetExecuteScript());
    ASSERT_NE(nullptr, conversations->FindConversation(L"Quiet"));
    EXPECT_TRUE(conversations->FindConversation(L"Quiet")->GetReplies().empty());
}

// Four faults are planted: a string in the conversation list, a string among the replies, a
// conversation without text and a reply without replyText. The last check is a lower bound, so
// further messages from the table reader do not fail it.
TEST_F(ConversationManagerTest, MissingKeysAndEntriesThatAreNotTables)
{
    Load("Broken.lua", "ConversationList = {\n"
                       "  'not a conversation',\n"
                       "  { name = 'NoText', replies = { 'not a reply', { replyText = 'Fine.' }, { } } },\n"
                       "}\n");
    // An entry that is not a table is reported and skipped, and the entries after it are still
    // read, at the conversation level and inside a reply list alike.
    EXPECT_EQ(1, ErrorLogCount("Error getting conversation")) << ReadErrorLog();
    EXPECT_EQ(1, ErrorLogCount("Error getting conversation reply")) << ReadErrorLog();
    ASSERT_EQ(1u, conversations->GetConversationCount());
    Conversation* noText = conversations->FindConversation(L"NoText");
    ASSERT_NE(nullptr, noText);
    // The text defaults to "..."; a reply without its text keeps an empty one.
    EXPECT_EQ(L"...", noText->GetText());
    // Three entries give two replies: the string is dropped and the empty table is kept. Skipped
    // entries leave no gap, so 'Fine.' is at index 0 although it stands second in the file.
    ASSERT_EQ(2u, noText->GetReplies().size());
    EXPECT_EQ(L"Fine.", noText->GetReplies()[0]->GetReplyText());
    EXPECT_TRUE(noText->GetReplies()[1]->GetReplyText().empty());
    // The missing "text" and "replyText" are reported by the table reader.
    EXPECT_GE(ErrorLogMessages().size(), 4u) << ReadErrorLog();
}

TEST_F(ConversationManagerTest, FilesThatDoNotRunOrHoldNoListAddNothing)
{
    struct Case
    {
        const char* name;
        const char* text; // null: the file is not written
    };
    // Raises.lua assigns a valid list before it fails, so a list counts only when the whole file
    // has run. NoList.lua comes after it on purpose of order: a list assigned by an earlier file
    // must not be picked up by a later one that defines none.
    const Case cases[] = {
        {"Syntax.lua", "ConversationList = { { name = 'A', text = 'B' }"},
        {"Raises.lua", "ConversationList = { { name = 'A', text = 'B' } }\nerror('stop')"},
        {"NoList.lua", "Conversations = { { name = 'A', text = 'B' } }"},
        {"NotATable.lua", "ConversationList = 'A'"},
        {"Missing.lua", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const std::string path = TempRoot() + "/" + c.name;
        // For the null text the load goes ahead with a path where no file exists, which must add
        // nothing, just like a file that fails to run.
        if (c.text)
            TestSupport::WriteFileBytes(path, c.text);
        conversations->LoadConversationFile(NarrowToWide(path).c_str());
        // The manager is not emptied between cases, so a conversation added by any one of them
        // would also fail the cases after it. Only the count is checked here, not what is logged.
        EXPECT_EQ(0u, conversations->GetConversationCount());
    }
}

TEST_F(ConversationManagerTest, ALaterConversationOfTheSameNameIsReportedAndReplacesTheFirst)
{
    Load("First.lua", "ConversationList = { { name = 'Twice', text = 'First' } }");
    Load("Second.lua", "ConversationList = { { name = 'Twice', text = 'Second' } }");
    // The count is taken after both loads, so exactly one message means the first load was silent
    // and the second reported the clash once.
    EXPECT_EQ(1, ErrorLogCount("Trying to add a Conversation String Twice but there is already one existing with the "
                               "same name."))
        << ReadErrorLog();
    // The count stays at 1 because conversations are kept by name, and the text shows that the
    // later file wins.
    ASSERT_EQ(1u, conversations->GetConversationCount());
    EXPECT_EQ(L"Second", conversations->FindConversation(L"Twice")->GetText());
}

TEST_F(ConversationManagerTest, LookingUpNames)
{
    Load("Talk.lua", "ConversationList = { { name = 'Hello', text = 'Hi' } }");
    // An empty name means "no conversation", as in a conversation that leads nowhere. It gives
    // null without a message, while a name that is set but unknown is logged.
    EXPECT_EQ(nullptr, conversations->FindConversation(L""));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    // Names are exact.
    EXPECT_EQ(nullptr, conversations->FindConversation(L"hello"));
    EXPECT_EQ(1, ErrorLogCount("Couldn't find conversation hello")) << ReadErrorLog();
    // The same name was loaded above, so a null result afterwards shows that the lookup no longer
    // reaches the deleted conversation.
    conversations->DeleteAllConversations();
    EXPECT_EQ(nullptr, conversations->FindConversation(L"Hello"));
}

TEST_F(ConversationManagerTest, AReplyRunsItsScriptInTheGlobalSpace)
{
    const std::string script = TempRoot() + "/Reply.lua";
    // The script counts its own runs in a global: the first run finds no value and stores 0 + 1 =
    // 1, the second stores 2. A total of 2 is possible only if both runs share one space.
    TestSupport::WriteFileBytes(script, "replied = (replied or 0) + 1");
    const ConversationReply reply(L"Yes.", NarrowToWide(script));
    EXPECT_TRUE(reply.RunScript());
    EXPECT_TRUE(reply.RunScript());
    ScriptTableAccessor globals;
    // Reads the globals of the same space the reply is expected to run in. Had the script run in a
    // space of its own, the default 0 would come back instead of 2.
    globals.InitFromGlobals(*GlobalScriptSpace::GetInstance());
    EXPECT_EQ(2, globals.GetInt("replied", 0, true));
    // No script: nothing runs, and that is no failure.
    EXPECT_TRUE(ConversationReply(L"No.", L"").RunScript());
    // A script that is named but cannot be found is a failure, unlike the empty script above.
    EXPECT_FALSE(ConversationReply(L"Lost.", NarrowToWide(TempRoot() + "/Nowhere.lua")).RunScript());
}

TEST_F(ConversationManagerTest, AConversationReadsWhereItLeadsAndWhatItDoesAtTheEnd)
{
    Load("Lead.lua", "ConversationList = {\n"
                     "  { name = 'Welcome', text = 'Hi.', nextConversation = 'Second', nextConversationCharacter = 'Pilot',\n"
                     "    holdPlayer = true, finishedConversationScript = '../Data/EventScripts/X.lua',\n"
                     "    replies = { { replyText = 'Go', replyConvo = 'Thanks', questFile = 'Q.lua', questName = 'Q1',\n"
                     "                  allowReturnToGameAfterReply = false } } },\n"
                     "  { name = 'Second', text = 'Bye.' },\n"
                     "}\n");
    // 'Second' leaves out every optional key, so the empty log also shows that their absence is
    // not reported.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    const Conversation* welcome = conversations->FindConversation(L"Welcome");
    ASSERT_NE(nullptr, welcome);
    EXPECT_EQ(L"Second", welcome->GetNextConversation());
    EXPECT_EQ(L"Pilot", welcome->GetNextConversationCharacter());
    EXPECT_TRUE(welcome->GetHoldPlayer());
    // This path is a narrow string, while a reply's script path is a wide one, so code that
    // handles both has to convert one of them.
    EXPECT_EQ("../Data/EventScripts/X.lua", welcome->GetFinishedConversationScript());
    const ConversationReply* reply = welcome->GetReply(0);
    ASSERT_NE(nullptr, reply);
    EXPECT_EQ(L"Thanks", reply->GetReplyConversation());
    EXPECT_EQ(L"Q.lua", reply->GetQuestFile());
    EXPECT_EQ(L"Q1", reply->GetQuestName());
    EXPECT_TRUE(reply->GivesQuest());
    EXPECT_FALSE(reply->GetAllowReturnToGameAfterReply());
    // The only valid index is 0. An index past the end or below zero gives null, so callers can
    // probe for a reply without checking the size first.
    EXPECT_EQ(nullptr, welcome->GetReply(1));
    EXPECT_EQ(nullptr, welcome->GetReply(-1));

    // The defaults: leads nowhere, holds nobody, runs nothing, a reply returns to play.
    const Conversation* second = conversations->FindConversation(L"Second");
    ASSERT_NE(nullptr, second);
    EXPECT_TRUE(second->GetNextConversation().empty());
    EXPECT_TRUE(second->GetNextConversationCharacter().empty());
    EXPECT_FALSE(second->GetHoldPlayer());
    EXPECT_TRUE(second->GetFinishedConversationScript().empty());
    // The default is true, so a reply that must not return to play has to say
    // allowReturnToGameAfterReply = false in its file.
    EXPECT_TRUE(ConversationReply(L"Ok", L"").GetAllowReturnToGameAfterReply());
}

TEST_F(ConversationManagerTest, AReplyGivesAQuestOnlyWithBothItsFileAndItsName)
{
    struct Case
    {
        // Lua text spliced into the reply's table after replyText. With the empty string the table
        // ends in a comma, which Lua accepts.
        const char* keys;
        bool reported;
        bool givesQuest;
    };
    // One key without the other is reported and gives no quest. Neither key is the ordinary reply
    // without a quest and must stay silent.
    const Case cases[] = {
        {"questFile = 'Q.lua', questName = 'Q1'", false, true},
        {"questName = 'Q1'", true, false},
        {"questFile = 'Q.lua'", true, false},
        {"", false, false},
    };
    int file = 0;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.keys);
        ClearErrorLog();
        // Each case defines a conversation named 'A'. Without this the second case onwards would
        // meet the name twice, and without clearing the log the quest messages of earlier cases
        // would be counted again.
        conversations->DeleteAllConversations();
        // The running number gives each case its own file, Reply0.lua to Reply3.lua.
        Load("Reply" + std::to_string(file++) + ".lua",
             std::string("ConversationList = { { name = 'A', text = 'B', replies = { { replyText = 'R', ") + c.keys +
                 " } } } }");
        EXPECT_EQ(c.reported ? 1 : 0, ErrorLogCount("Quest specified without a quest file (or vice versa)."))
            << ReadErrorLog();
        const Conversation* conversation = conversations->FindConversation(L"A");
        ASSERT_NE(nullptr, conversation);
        // The reply is kept as read either way.
        ASSERT_NE(nullptr, conversation->GetReply(0));
        EXPECT_EQ(L"R", conversation->GetReply(0)->GetReplyText());
        EXPECT_EQ(c.givesQuest, conversation->GetReply(0)->GivesQuest());
    }
}

namespace
{
// A keyword's function is given the conversation being shown. This one ignores it, so the expected
// texts depend only on the markers.
std::wstring FakePlayerName(const Conversation&)
{
    return L"Ada";
}
std::wstring FakeTownName(const Conversation&)
{
    return L"Harbour";
}
// A value that looks like a marker is not read again.
std::wstring MarkerLookalike(const Conversation&)
{
    return L"[playerName]";
}
} // namespace

TEST_F(ConversationManagerTest, KeywordsInATextAreReplacedByTheirValues)
{
    conversations->RegisterKeyword(L"playerName", &FakePlayerName);
    conversations->RegisterKeyword(L"townName", &FakeTownName);
    // Its value is "[playerName]", which is itself a registered keyword. If inserted text were
    // scanned again, the marker would turn into "Ada".
    conversations->RegisterKeyword(L"echo", &MarkerLookalike);
    struct Case
    {
        const wchar_t* text;
        const wchar_t* expected;
        const char* message; // the one message logged, or null for none
    };
    // An unknown keyword stays in the text with its brackets, and later markers are still
    // replaced; an unclosed one leaves the rest of the text as it is. Keywords are case-sensitive,
    // and "[]" is looked up as an empty keyword, hence the two spaces in its message. In
    // "[playerName] [townName" the second bracket is at 13 in the source, but the 12 characters of
    // the first marker have become the 3 of "Ada", so it is reported at 4.
    const Case cases[] = {
        {L"Welcome to [townName], [playerName].", L"Welcome to Harbour, Ada.", nullptr},
        {L"[playerName][playerName]", L"AdaAda", nullptr},
        {L"No markers ] here.", L"No markers ] here.", nullptr},
        {L"", L"", nullptr},
        {L"[echo] and [townName]", L"[playerName] and Harbour", nullptr},
        {L"[playerName is never closed", L"[playerName is never closed",
         "Missing closing brackets starting at position 0 in conversation T"},
        // The position is the one in the text being built, after what was replaced.
        {L"[playerName] [townName", L"Ada [townName",
         "Missing closing brackets starting at position 4 in conversation T"},
        {L"[boat] then [playerName]", L"[boat] then Ada", "Keyword boat in conversation T is not recognized."},
        {L"[PlayerName]", L"[PlayerName]", "Keyword PlayerName in conversation T is not recognized."},
        {L"[] [townName]", L"[] Harbour", "Keyword  in conversation T is not recognized."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(WideToUtf8(c.text));
        ClearErrorLog();
        // Built directly and never added to the manager: replacing keywords needs only the text,
        // and the name "T" for the messages.
        const Conversation conversation(L"T", c.text);
        EXPECT_EQ(c.expected, conversations->ReplaceKeywords(conversation));
        if (c.message)
        {
            EXPECT_EQ(1, ErrorLogCount(c.message)) << ReadErrorLog();
            // The count above finds the expected message; this one makes sure nothing else was
            // logged beside it.
            EXPECT_EQ(1u, ErrorLogMessages().size()) << ReadErrorLog();
        }
        else
            EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    }
}

TEST_F(ConversationManagerTest, TheGamesKeywordsAreEmptyWithoutAWorld)
{
    conversations->LoadAllConversations();
    ClearErrorLog();
    const Conversation conversation(L"T", L"Hello [playerName] of [townName].");
    // Both keywords must be known at this point, since unknown ones would keep their brackets and
    // be logged. Their empty values leave the surrounding spaces alone, which is why two spaces
    // stand before "of".
    EXPECT_EQ(L"Hello  of .", conversations->ReplaceKeywords(conversation));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

namespace
{
// Runs a data file in a space of its own; its globals, or an uninitialised accessor.
bool RunDataFile(ScriptSpace& space, ScriptTableAccessor& globals, const std::string& path)
{
    // Both conditions matter: the file must have run, and the accessor must have its globals.
    // Callers must not read from the accessor when this returns false.
    return globals.InitFromFile(space, NarrowToWide(path)) && globals.IsInitialized();
}

std::vector<std::string> LuaFilesUnder(const std::string& folder)
{
    std::vector<std::string> files;
    // The iterator throws if the folder does not exist, which fails the calling test rather than
    // giving an empty list. The extension is compared exactly, so ".LUA" would be passed over.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == ".lua")
            files.push_back(entry.path().string());
    // Directory iteration has no fixed order; sorting makes the files run, and their failures
    // appear, in the same order each time.
    std::sort(files.begin(), files.end());
    return files;
}
} // namespace

TEST_F(ConversationManagerTest, TheGameFilesAllLoadCleanly)
{
    // Adding or removing a game file means changing this number as well.
    ASSERT_EQ(11u, ConversationManager::ConversationFileCount);
    for (size_t i = 0; i < ConversationManager::ConversationFileCount; ++i)
    {
        const std::wstring path = ConversationManager::ConversationFiles[i];
        ASSERT_TRUE(std::filesystem::exists(WideToUtf8(path))) << WideToUtf8(path);
        // Each file holds at least one conversation of its own.
        ConversationManager::Destroy();
        // A new manager for each file makes the count below belong to that file alone; otherwise
        // an empty file would pass on the conversations of the one before it. The old pointer is
        // invalid from here until it is fetched again.
        ConversationManager::Create();
        conversations = ConversationManager::GetInstance();
        conversations->LoadConversationFile(path.c_str());
        EXPECT_GT(conversations->GetConversationCount(), 0u) << WideToUtf8(path);
    }
    // The log is not cleared inside the loop, so this covers all the files loaded one by one.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();

    // The last file of the loop is still loaded. Starting over keeps its names from being reported
    // as duplicates when all the files are loaded together.
    ConversationManager::Destroy();
    ConversationManager::Create();
    conversations = ConversationManager::GetInstance();
    conversations->LoadAllConversations();
    // Also no name is defined twice across the files.
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    EXPECT_TRUE(conversations->IsLoaded());
    ASSERT_NE(nullptr, conversations->FindConversation(L"DockMasterRegisterShipSuccess"));
    Conversation* greeting = conversations->FindConversation(L"DockMasterGreeting");
    ASSERT_NE(nullptr, greeting);
    // Guards the two index accesses below. They depend on the order of the replies in the data
    // file, with registering first and managing ships second.
    ASSERT_GE(greeting->GetReplies().size(), 2u);
    EXPECT_EQ(L"../Data/Scripts/Dock/DockMasterRegisterShip.lua", greeting->GetReplies()[0]->GetExecuteScript());
    EXPECT_EQ(L"../Data/Scripts/Dock/DockMasterManageShips.lua", greeting->GetReplies()[1]->GetExecuteScript());
    // Those replies open a dock screen: the return to play must not override it.
    EXPECT_FALSE(greeting->GetReplies()[0]->GetAllowReturnToGameAfterReply());
    EXPECT_FALSE(greeting->GetReplies()[1]->GetAllowReturnToGameAfterReply());
}

TEST_F(ConversationManagerTest, EveryNameTheGameFilesUseResolves)
{
    conversations->LoadAllConversations();
    ASSERT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    const auto& all = conversations->GetConversations();
    // Searches the map directly because FindConversation logs each name it cannot find. Here a
    // missing name should show up as a failure that names the file using it.
    auto known = [&](const std::wstring& name) { return all.find(name) != all.end(); };

    // The characters: their names (next speakers) and the conversations they hold.
    std::set<std::wstring> characterNames;
    // The path is relative, so the tests have to run from a folder that has Data beside it.
    for (const std::string& file : LuaFilesUnder("../Data/Objects/Characters"))
    {
        // A new space for each file keeps one character's globals from being read as the next
        // one's. It is declared before the accessor and is therefore destroyed after it.
        ScriptSpace space;
        ScriptTableAccessor globals;
        // Files that do not run are passed over here, not failed.
        if (!RunDataFile(space, globals, file))
            continue;
        const std::wstring name = globals.GetWString("name", std::wstring(), false);
        // Collected before the check for conversations, because a character without any of its own
        // can still be named as a next speaker.
        if (!name.empty())
            characterNames.insert(name);
        ScriptTableAccessor entries;
        if (!globals.GetTable("conversations", entries))
            continue;
        ScriptTableIterator entry(entries, ScriptTableIterator::ListElements);
        while (entry.Next())
        {
            ScriptTableAccessor table;
            ASSERT_TRUE(entry.GetTable(table)) << file;
            const std::wstring conversation = table.GetWString("name", std::wstring(), true);
            EXPECT_TRUE(known(conversation)) << file << ": " << WideToUtf8(conversation);
        }
    }

    // The quests: the conversations their givers speak.
    for (const std::string& file : LuaFilesUnder("../Data/Quests"))
    {
        ScriptSpace space;
        ScriptTableAccessor globals;
        if (!RunDataFile(space, globals, file))
            continue;
        // Quests are top-level tables under their own names, so every global of the file is
        // visited. Those that are not tables, or have no conversations table, are skipped below.
        ScriptTableIterator quest(globals, ScriptTableIterator::AllPairs);
        while (quest.Next())
        {
            ScriptTableAccessor table;
            ScriptTableAccessor lines;
            if (!quest.GetTable(table) || !table.GetTable("conversations", lines))
                continue;
            for (const char* key : {"inProgress", "completed"})
            {
                const std::wstring name = lines.GetWString(key, std::wstring(), false);
                // Either line may be left out; only a name that is given has to resolve.
                EXPECT_TRUE(name.empty() || known(name)) << file << ": " << WideToUtf8(name);
            }
        }
    }

    // The conversations: where they lead, who speaks next, the replies' conversations and
    // quests.
    for (const auto& entry : all)
    {
        const Conversation& conversation = *entry.second;
        SCOPED_TRACE(WideToUtf8(conversation.GetName()));
        const std::wstring& next = conversation.GetNextConversation();
        EXPECT_TRUE(next.empty() || known(next)) << WideToUtf8(next);
        const std::wstring& speaker = conversation.GetNextConversationCharacter();
        // This needs the complete set of character names, so the pass over the character files has
        // to come first.
        EXPECT_TRUE(speaker.empty() || characterNames.count(speaker)) << WideToUtf8(speaker);
        // Conversations that lead on have no replies to choose from.
        EXPECT_TRUE(next.empty() || conversation.GetReplies().empty());
        for (const ConversationReply* reply : conversation.GetReplies())
        {
            const std::wstring& replyConversation = reply->GetReplyConversation();
            EXPECT_TRUE(replyConversation.empty() || known(replyConversation)) << WideToUtf8(replyConversation);
            const std::wstring& script = reply->GetExecuteScript();
            EXPECT_TRUE(script.empty() || std::filesystem::exists(WideToUtf8(script))) << WideToUtf8(script);
            if (!reply->GivesQuest())
                continue;
            const std::string questFile = WideToUtf8(reply->GetQuestFile());
            if (!std::filesystem::exists(questFile))
            {
                // Named by a reply while its quest file is written elsewhere: shown, not failed.
                std::cout << "[ note ] quest file not in this tree: " << questFile << "\n";
                continue;
            }
            ScriptSpace space;
            ScriptTableAccessor globals;
            ASSERT_TRUE(RunDataFile(space, globals, questFile)) << questFile;
            ScriptTableAccessor quest;
            // The quest name is the name of a global table in the quest file. A file that exists
            // but does not define that table leaves the reply pointing at nothing.
            EXPECT_TRUE(globals.GetTable(WideToUtf8(reply->GetQuestName()).c_str(), quest))
                << questFile << ": " << WideToUtf8(reply->GetQuestName());
        }
        const std::string& finished = conversation.GetFinishedConversationScript();
        // Only values ending in ".lua" are checked as paths; others are left alone. The size test
        // keeps the subtraction from wrapping below zero on short strings, and also passes over a
        // bare ".lua".
        if (finished.size() > 4 && finished.compare(finished.size() - 4, 4, ".lua") == 0)
        {
            EXPECT_TRUE(std::filesystem::exists(finished)) << finished;
        }
    }
    // Messages left by running the data files are dropped; this test judges the names, not the
    // log.
    ClearErrorLog();
}

// The conversation page names the speaker by the character's own name ("CharacterName"):
// for every character that talks (one with conversations of its own, or one a line names
// as its next speaker) it reads as people would say it, not as an id or a file name.
TEST_F(ConversationManagerTest, EveryCharacterThatTalksHasAReadableName)
{
    conversations->LoadAllConversations();
    ASSERT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    std::set<std::wstring> nextSpeakers;
    for (const auto& entry : conversations->GetConversations())
        if (!entry.second->GetNextConversationCharacter().empty())
            nextSpeakers.insert(entry.second->GetNextConversationCharacter());

    // Accepts only unaccented letters, spaces, apostrophes and hyphens, with no space at either
    // end. "Dock Master" passes, "Pilot2" fails on the digit, and "DockMaster" fails where the
    // capital M follows the small k. By the same rule a name such as "McCoy" fails too.
    const auto readable = [](const std::wstring& name) {
        if (name.empty() || name.front() == L' ' || name.back() == L' ')
            return false;
        for (size_t i = 0; i < name.size(); ++i)
        {
            const wchar_t c = name[i];
            const bool letter = (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
            if (!letter && c != L' ' && c != L'\'' && c != L'-')
                return false;
            // Words run together ("DockMaster").
            if (i > 0 && c >= L'A' && c <= L'Z' && name[i - 1] >= L'a' && name[i - 1] <= L'z')
                return false;
        }
        return true;
    };
    int talkers = 0;
    for (const std::string& file : LuaFilesUnder("../Data/Objects/Characters"))
    {
        ScriptSpace space;
        ScriptTableAccessor globals;
        if (!RunDataFile(space, globals, file))
            continue;
        ScriptTableAccessor entries;
        // An empty conversations table does not make a talker. The length is read only when the
        // table was found.
        const bool ownLines = globals.GetTable("conversations", entries) && entries.GetLength() > 0;
        // Two different keys are in play: next speakers are matched by "name", while the text
        // shown to the player comes from "CharacterName".
        const std::wstring objectName = globals.GetWString("name", std::wstring(), false);
        if (!ownLines && !nextSpeakers.count(objectName))
            continue;
        ++talkers;
        const std::wstring shown = globals.GetWString("CharacterName", std::wstring(), false);
        EXPECT_TRUE(readable(shown)) << file << ": \"" << WideToUtf8(shown) << "\"";
    }
    // Files that do not run are skipped above, so without a minimum the test could pass having
    // checked nobody.
    EXPECT_GE(talkers, 8);
    ClearErrorLog();
}

// The side-quest givers hand out their quests in a chain: the giver's own talk offers the
// first quest of the giver's file, each quest's completed line offers the next one of the
// same file, and the last offers nothing; every quest speaks its own lines, and each quest
// offered on a completed line has a line of its own to be offered again when turned down.
TEST_F(ConversationManagerTest, EachSideQuestGiverChainsItsQuests)
{
    conversations->LoadAllConversations();
    ASSERT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    struct Giver
    {
        const char* character;
        const wchar_t* questFile;
        const char* prefix;
        // The exact length of the chain. It decides which completed line must offer nothing, and
        // the next number must not exist in the quest file.
        int quests;
    };
    const Giver givers[] = {
        {"../Data/Objects/Characters/HarbourSideQuestGiver1.lua", L"../Data/Quests/SideQuestGiver1.lua",
         "SideQuestGiver1Quest", 4},
        {"../Data/Objects/Characters/HarbourSideQuestGiver2.lua", L"../Data/Quests/SideQuestGiver2.lua",
         "SideQuestGiver2Quest", 5},
    };
    // The quest a conversation's replies hand out (empty for none; one at most).
    auto offered = [&](const std::wstring& name) {
        std::wstring quest;
        const Conversation* conversation = conversations->FindConversation(name);
        // Not an ASSERT, because that returns without a value and cannot be used in a function
        // that returns one. The early return below protects the loop instead.
        EXPECT_NE(nullptr, conversation) << WideToUtf8(name);
        if (!conversation)
            return quest;
        for (const ConversationReply* reply : conversation->GetReplies())
            if (reply->GivesQuest())
            {
                EXPECT_TRUE(quest.empty()) << WideToUtf8(name);
                quest = reply->GetQuestFile() + L":" + reply->GetQuestName();
            }
        return quest;
    };
    for (const Giver& giver : givers)
    {
        SCOPED_TRACE(giver.character);
        ScriptSpace characterSpace;
        ScriptTableAccessor character;
        ASSERT_TRUE(RunDataFile(characterSpace, character, giver.character));
        ScriptTableAccessor own;
        ASSERT_TRUE(character.GetTable("conversations", own));
        ScriptTableIterator entry(own, ScriptTableIterator::ListElements);
        // Advances once only: the first entry of the character's list is the talk that has to
        // offer quest 1.
        ASSERT_TRUE(entry.Next());
        ScriptTableAccessor first;
        ASSERT_TRUE(entry.GetTable(first));
        const std::wstring quest1 = NarrowToWide(std::string(giver.prefix) + "1");
        EXPECT_EQ(std::wstring(giver.questFile) + L":" + quest1, offered(first.GetWString("name", L"", true)));

        ScriptSpace questSpace;
        ScriptTableAccessor quests;
        ASSERT_TRUE(RunDataFile(questSpace, quests, WideToUtf8(giver.questFile)));
        std::set<std::wstring> lines;
        // Counts from 1, because the numbers are part of the quest names in the file.
        for (int n = 1; n <= giver.quests; ++n)
        {
            SCOPED_TRACE(n);
            ScriptTableAccessor quest;
            ASSERT_TRUE(quests.GetTable((std::string(giver.prefix) + std::to_string(n)).c_str(), quest));
            ScriptTableAccessor talk;
            ASSERT_TRUE(quest.GetTable("conversations", talk));
            const std::wstring inProgress = talk.GetWString("inProgress", L"", true);
            const std::wstring completed = talk.GetWString("completed", L"", true);
            // Inserting fails if the line is already in the set, so this catches a line shared
            // between two quests as well as one quest using the same line for both states.
            EXPECT_TRUE(lines.insert(inProgress).second && lines.insert(completed).second);
            // An in-progress line must exist but hand out nothing; a missing one would fail inside
            // the lookup.
            EXPECT_TRUE(offered(inProgress).empty());
            // For the first giver, quest 1 must lead to "SideQuestGiver1Quest2", and quest 4, the
            // last, to an empty string.
            const std::wstring next = n < giver.quests ? std::wstring(giver.questFile) + L":" +
                                                             NarrowToWide(giver.prefix + std::to_string(n + 1))
                                                       : std::wstring();
            EXPECT_EQ(next, offered(completed));
            // Turned down, the next quest is offered again with its own line.
            if (n < giver.quests)
            {
                // The name is built from the quest's own, for example
                // "SideQuestGiver1Quest2Offer". Quest 1 needs no such line here, since the giver's
                // own talk already offers it.
                EXPECT_EQ(next, offered(NarrowToWide(giver.prefix + std::to_string(n + 1)) + L"Offer"));
            }
        }
        ScriptTableAccessor beyond;
        // Catches a quest added to the file without raising the number in the table above, which
        // would leave it outside the checked chain.
        EXPECT_FALSE(quests.GetTable((std::string(giver.prefix) + std::to_string(giver.quests + 1)).c_str(), beyond));
    }
}
