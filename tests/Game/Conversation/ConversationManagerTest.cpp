// Conversation files: what a conversation and its replies read, the entries and files that
// are broken, names met twice, the look-up by name, a reply's script, and the game's own
// files.

#include "TestSupport.h"

#include "Core/WideFormat.h"
#include "Game/Conversation/Conversation.h"
#include "Game/Conversation/ConversationManager.h"
#include "Game/Conversation/ConversationReply.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <string>

namespace
{
class ConversationManagerTest : public SingletonTest
{
protected:
    void SetUp() override
    {
        SingletonTest::SetUp();
        GlobalScriptConfig::Create();
        GlobalScriptSpace::Create();
        ConversationManager::Create();
        conversations = ConversationManager::GetInstance();
        ClearErrorLog();
    }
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
        const std::string path = TempRoot() + "/" + name;
        TestSupport::WriteFileBytes(path, text);
        conversations->LoadConversationFile(NarrowToWide(path).c_str());
    }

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
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    ASSERT_EQ(2u, conversations->GetConversationCount());
    Conversation* hello = conversations->FindConversation(L"Hello");
    ASSERT_NE(nullptr, hello);
    EXPECT_EQ(L"Good day.", hello->GetText());
    ASSERT_EQ(2u, hello->GetReplies().size());
    EXPECT_EQ(L"Bye.", hello->GetReplies()[0]->GetReplyText());
    EXPECT_TRUE(hello->GetReplies()[0]->GetExecuteScript().empty());
    EXPECT_EQ(L"Register.", hello->GetReplies()[1]->GetReplyText());
    EXPECT_EQ(L"../Data/Scripts/X.lua", hello->GetReplies()[1]->GetExecuteScript());
    ASSERT_NE(nullptr, conversations->FindConversation(L"Quiet"));
    EXPECT_TRUE(conversations->FindConversation(L"Quiet")->GetReplies().empty());
}

TEST_F(ConversationManagerTest, MissingKeysAndEntriesThatAreNotTables)
{
    Load("Broken.lua", "ConversationList = {\n"
                       "  'not a conversation',\n"
                       "  { name = 'NoText', replies = { 'not a reply', { replyText = 'Fine.' }, { } } },\n"
                       "}\n");
    EXPECT_EQ(1, ErrorLogCount("Error getting conversation")) << ReadErrorLog();
    EXPECT_EQ(1, ErrorLogCount("Error getting conversation reply")) << ReadErrorLog();
    ASSERT_EQ(1u, conversations->GetConversationCount());
    Conversation* noText = conversations->FindConversation(L"NoText");
    ASSERT_NE(nullptr, noText);
    // The text defaults to "..."; a reply without its text keeps an empty one.
    EXPECT_EQ(L"...", noText->GetText());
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
        if (c.text)
            TestSupport::WriteFileBytes(path, c.text);
        conversations->LoadConversationFile(NarrowToWide(path).c_str());
        EXPECT_EQ(0u, conversations->GetConversationCount());
    }
}

TEST_F(ConversationManagerTest, ALaterConversationOfTheSameNameIsReportedAndReplacesTheFirst)
{
    Load("First.lua", "ConversationList = { { name = 'Twice', text = 'First' } }");
    Load("Second.lua", "ConversationList = { { name = 'Twice', text = 'Second' } }");
    EXPECT_EQ(1, ErrorLogCount("Trying to add a Conversation String Twice but there is already one existing with the "
                               "same name."))
        << ReadErrorLog();
    ASSERT_EQ(1u, conversations->GetConversationCount());
    EXPECT_EQ(L"Second", conversations->FindConversation(L"Twice")->GetText());
}

TEST_F(ConversationManagerTest, LookingUpNames)
{
    Load("Talk.lua", "ConversationList = { { name = 'Hello', text = 'Hi' } }");
    EXPECT_EQ(nullptr, conversations->FindConversation(L""));
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    // Names are exact.
    EXPECT_EQ(nullptr, conversations->FindConversation(L"hello"));
    EXPECT_EQ(1, ErrorLogCount("Couldn't find conversation hello")) << ReadErrorLog();
    conversations->DeleteAllConversations();
    EXPECT_EQ(nullptr, conversations->FindConversation(L"Hello"));
}

TEST_F(ConversationManagerTest, AReplyRunsItsScriptInTheGlobalSpace)
{
    const std::string script = TempRoot() + "/Reply.lua";
    TestSupport::WriteFileBytes(script, "replied = (replied or 0) + 1");
    const ConversationReply reply(L"Yes.", NarrowToWide(script));
    EXPECT_TRUE(reply.RunScript());
    EXPECT_TRUE(reply.RunScript());
    ScriptTableAccessor globals;
    globals.InitFromGlobals(*GlobalScriptSpace::GetInstance());
    EXPECT_EQ(2, globals.GetInt("replied", 0, true));
    // No script: nothing runs, and that is no failure.
    EXPECT_TRUE(ConversationReply(L"No.", L"").RunScript());
    EXPECT_FALSE(ConversationReply(L"Lost.", NarrowToWide(TempRoot() + "/Nowhere.lua")).RunScript());
}

TEST_F(ConversationManagerTest, TheGameFilesLoadCleanlyAndTheDockMastersRepliesOpenTheDockScreens)
{
    conversations->LoadAllConversations();
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
    EXPECT_TRUE(conversations->IsLoaded());
    ASSERT_NE(nullptr, conversations->FindConversation(L"DockMasterRegisterShipSuccess"));
    Conversation* greeting = conversations->FindConversation(L"DockMasterGreeting");
    ASSERT_NE(nullptr, greeting);
    ASSERT_GE(greeting->GetReplies().size(), 2u);
    EXPECT_EQ(L"../Data/Scripts/Dock/DockMasterRegisterShip.lua", greeting->GetReplies()[0]->GetExecuteScript());
    EXPECT_EQ(L"../Data/Scripts/Dock/DockMasterManageShips.lua", greeting->GetReplies()[1]->GetExecuteScript());
    // Every conversation the town's people name is there.
    for (const wchar_t* name : {L"TownsfolkWeather", L"TownsfolkDock", L"TownsfolkRumour", L"TownsfolkMarket"})
        EXPECT_NE(nullptr, conversations->FindConversation(name)) << WideToUtf8(name);
}
