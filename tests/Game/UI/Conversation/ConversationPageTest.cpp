// The conversation page over a small world: a player and two people who talk, the game's
// page file, and a stand-in for the game that records the page's requests. The steps of a
// conversation (the layout, the continue input, replies that lead on, hand out quests or
// end the talk), the walk away, the held player, people who die or leave the world while
// they talk, and the player's input given back on every way out.

#include "../Hud/HudTestFixture.h"
#include "FakePageHost.h"
#include "GameplayEventLog.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/Conversation/Conversation.h"
#include "Game/Conversation/ConversationManager.h"
#include "Game/GameObject/Character/CharacterController.h"
#include "Game/GameObject/Character/NonPlayerCharacter.h"
#include "Game/Quest/Quest.h"
#include "Game/Quest/QuestManager.h"
#include "Game/UI/Conversation/ConversationPage.h"
#include "Game/UI/Conversation/ConversationReplyElement.h"
#include "Lua/BlueprintMap.h"
#include "Render/OrthoCamera.h"
#include "Lua/GlobalScriptConfig.h"
#include "Lua/GlobalScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/UIContainer.h"
#include "UI/UILabel.h"

#include <cmath>
#include <functional>
#include <string>

namespace
{
// Steps a conversation page by hand, one Update at a time, and checks what it shows, what it asks
// of the game and whether the player can act. The fixture writes small script files, loads the
// lines from them, spawns two speakers and puts a recording host in the game's place. A talk is
// opened by handing the page a conversation and two object ids, and it begins inside the next
// Update. Tests then move it on through the continue flag or a reply action. The host records
// requests to return to play, and the test hides the page itself. Finishing scripts leave marks in
// script globals, which the fixture reads back.
constexpr const char* PagePath = "../Data/UI/Pages/ConversationPage.lua";

// The page with the continue input in the test's hand.
class TestConversationPage : public ConversationPage
{
public:
    explicit TestConversationPage(ScriptTableAccessor& table) : ConversationPage(table) {}
    // Keeps its value between updates, so leaving it true is a held key. A press that follows an
    // earlier one needs a frame with it false in between.
    bool continueDown = false;

protected:
    bool IsContinueActive() const override { return continueDown; }
};

// QUESTFILE is a placeholder that SetUp replaces with the path of the quest file it writes. Nobody
// and Nowhere name nothing that exists, to drive the failure paths. The scripts write (ended or
// "") and (finished or 0) because a global is nil until first set. Replies are addressed from zero
// in the order listed, so 'Yes.' is 0 and 'Tell me more.' is 3.
const char* const Conversations = R"(
ConversationList = {
  { name = 'Hello', text = 'Hello [playerName].', nextConversation = 'Second',
    finishedConversationScript = 'ended = (ended or "") .. "Hello;"' },
  { name = 'Second', text = 'And a second line.', finishedConversationScript = 'ended = (ended or "") .. "Second;"' },
  { name = 'Handover', text = 'Over to him.', nextConversation = 'FromTheOther', nextConversationCharacter = 'OtherSpeaker_2' },
  { name = 'FromTheOther', text = 'Yes, me.' },
  { name = 'ToNobody', text = 'Over to nobody.', nextConversation = 'Second', nextConversationCharacter = 'Nobody' },
  { name = 'Offer', text = 'Will you help?', replies = {
      { replyText = 'Yes.', replyConvo = 'Thanks', questFile = 'QUESTFILE', questName = 'HelpQuest' },
      { replyText = 'No.' },
      { replyText = 'Let me think.', allowReturnToGameAfterReply = false },
      { replyText = 'Tell me more.', replyConvo = 'Nowhere' } } },
  { name = 'Thanks', text = 'Thank you!' },
  { name = 'Held', text = 'Stay a moment.', holdPlayer = true,
    finishedConversationScript = 'finished = (finished or 0) + 1' },
  { name = 'HeldOn', text = 'Stay.', holdPlayer = true, nextConversation = 'HeldToo',
    finishedConversationScript = 'finished = (finished or 0) + 1' },
  { name = 'HeldToo', text = 'Still here.', holdPlayer = true },
  { name = 'HeldReply', text = 'Choose.', holdPlayer = true,
    finishedConversationScript = 'finished = (finished or 0) + 1', replies = { { replyText = 'Done.' } } },
}
)";

class ConversationPageTest : public HudTest
{
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone, so without this
        // check the lines below would run on a half-built world.
        if (HasFatalFailure())
            return;
        // The character files written below name this type, so the factory has to know it before
        // they are spawned.
        RegisterBlueprint(gameWorld->GetFactory().GetObjectTypes(), "NonPlayerCharacter",
                          &CreateBlueprint<GameObject, NonPlayerCharacter>);
        // The page file's class name is bound to the test's subclass. Otherwise the cast of the
        // loaded page to TestConversationPage would give null.
        RegisterBlueprint(ui->GetPageClasses(), "ConversationPage", &CreateBlueprint<UIPage, TestConversationPage>);
        // The script config and script space may already exist. The flags remember which ones were
        // created here, so that TearDown destroys those and leaves the others alone.
        ownsScriptConfig = !GlobalScriptConfig::Find();
        if (ownsScriptConfig)
            GlobalScriptConfig::Create();
        ownsScriptSpace = !GlobalScriptSpace::Find();
        if (ownsScriptSpace)
            GlobalScriptSpace::Create();
        ConversationManager::Create();
        QuestManager::Create();
        QuestManager::GetInstance()->RegisterQuestKinds();

        const std::string questFile = WideToUtf8(WidePath("Quests.lua"));
        WriteText("Quests.lua", "HelpQuest = { objectType = 'ScriptedQuest', visibleName = 'Help', "
                                "description = 'Help him.', sideQuest = true }\n");
        std::string text = Conversations;
        // The 9 is the length of the word QUESTFILE, which occurs once in the text. The
        // replacement is done on a copy, since the table itself is constant.
        text.replace(text.find("QUESTFILE"), 9, questFile);
        WriteText("Talk.lua", text);
        ConversationManager::GetInstance()->LoadConversationFile(WidePath("Talk.lua").c_str());
        // Stands in for the bracketed word in a line's text: 'Hello [playerName].' is shown as
        // 'Hello Ada.'.
        ConversationManager::GetInstance()->RegisterKeyword(L"playerName", [](const Conversation&) {
            return std::wstring(L"Ada");
        });

        WriteText("Npc.lua", CharacterWorld::CharacterFile("name = 'Pilot'\nCharacterName = 'Pilot'\n"
                                                           "conversations = { { name = 'Hello', weight = 1 } }",
                                                           "NonPlayerCharacter"));
        // The object name and the name people see differ here on purpose. A handover looks for
        // 'OtherSpeaker_2' while the label must read 'Other', so a mix-up of the two shows.
        WriteText("Other.lua", CharacterWorld::CharacterFile("name = 'OtherSpeaker_2'\nCharacterName = 'Other'\n"
                                                             "conversations = { { name = 'Second', weight = 1 } }",
                                                             "NonPlayerCharacter"));
        npc = SpawnNpc("Npc.lua", Vector3(2.0f, 0.0f, 0.0f));
        other = SpawnNpc("Other.lua", Vector3(-2.0f, 0.0f, 0.0f));
        ASSERT_NE(nullptr, npc);
        ASSERT_NE(nullptr, other);

        host.player = player;
        host.world = gameWorld;
        // The host has its player and world before it is registered, and it is registered before
        // the page is loaded and shown, so requests from the page meet a complete host.
        GamePageHost::Register(&host);
        page = dynamic_cast<TestConversationPage*>(ui->GetPage(PagePath));
        ASSERT_NE(nullptr, page) << ReadErrorLog();
        page->OnShow(1280, 720);
        // Messages logged during set-up are dropped, so the tests count what their own steps log.
        ClearErrorLog();
    }

    void TearDown() override
    {
        // Hiding comes first because it ends a talk still on show, which can run its finishing
        // script and give the player's input back. That needs the managers, the script space and
        // the host still in place. The page is null if SetUp stopped early.
        if (page && page->IsVisible())
            page->SetVisible(false);
        // The host is a member of this fixture, so it is unregistered before the fixture goes away
        // and leaves a dangling pointer.
        GamePageHost::Register(nullptr);
        // The Find checks here and below cover a SetUp that returned before creating these.
        if (QuestManager::Find())
            QuestManager::Destroy();
        if (ConversationManager::Find())
            ConversationManager::Destroy();
        if (ownsScriptSpace && GlobalScriptSpace::Find())
            GlobalScriptSpace::Destroy();
        if (ownsScriptConfig && GlobalScriptConfig::Find())
            GlobalScriptConfig::Destroy();
        HudTest::TearDown();
    }

    NonPlayerCharacter* SpawnNpc(const char* file, const Vector3& at)
    {
        // Uses EXPECT and a null return, because Google Test's ASSERT macros cannot be used in a
        // function that returns a value. Callers assert on the result.
        NonPlayerCharacter* character = gameWorld->CreateObjectOfType<NonPlayerCharacter>(WidePath(file), &at, 0.0f);
        EXPECT_NE(nullptr, character) << ReadErrorLog();
        if (character)
        {
            EXPECT_TRUE(gameWorld->AddObject(character));
        }
        return character;
    }

    static Conversation* Find(const wchar_t* name) { return ConversationManager::GetInstance()->FindConversation(name); }

    // The page shown and the conversation begun with the NPC, as the game does it.
    void Open(const wchar_t* conversation, Character* speaker = nullptr)
    {
        // The talk begins inside the update, so Shown() and the labels can be checked as soon as
        // this returns. Ids are passed, not pointers, so the page has to look both characters up
        // in the world.
        page->SetVisible(true);
        page->SetPendingStart(Find(conversation), player->GetId(), (speaker ? speaker : npc)->GetId());
        page->Update(Dt);
    }
    // What the game does after ReturnToPlay: the page is hidden.
    void Leave() { page->SetVisible(false); }

    // With no conversation a readable placeholder is returned, so a test can compare against it
    // and a failed comparison explains itself.
    std::wstring Shown() const { return page->GetConversation() ? page->GetConversation()->GetName() : L"(none)"; }
    std::wstring Label(const wchar_t* name)
    {
        // A missing element and one that is not a label both give the placeholder text, so a
        // broken page file fails a comparison and does not crash the test.
        UILabel* label = dynamic_cast<UILabel*>(page->FindElement(name, false));
        return label ? label->GetText() : L"(no label)";
    }
    std::vector<ConversationReplyElement*> Replies()
    {
        // Collects the reply elements in child order, which the layout test expects to match their
        // reply indexes. Other kinds of children are skipped, and a missing container gives an
        // empty list.
        std::vector<ConversationReplyElement*> replies;
        UIElement* list = page->FindElement(L"ReplyListContainer", false);
        if (list)
            for (UIElement* child : list->GetChildren())
                if (ConversationReplyElement* reply = dynamic_cast<ConversationReplyElement*>(child))
                    replies.push_back(reply);
        return replies;
    }
    void Reply(const char* index)
    {
        // The index travels as text, as action parameters do. A null index sends no parameter at
        // all. The action must count as handled even when the index is bad, since the page reports
        // that through the log.
        Vector<std::string> params;
        if (index)
            params.push_back(index);
        EXPECT_TRUE(page->HandleAction("OnReply", params));
    }
    // The continue input released for a frame, then pressed for one.
    void Continue()
    {
        // The released frame matters: a key that was down when the talk opened is ignored until it
        // has been up. The flag stays true afterwards, so further updates see a held key.
        page->continueDown = false;
        page->Update(Dt);
        page->continueDown = true;
        page->Update(Dt);
    }
    int FinishedScripts()
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*GlobalScriptSpace::GetInstance());
        // Zero stands for a script that has not run yet, when the global is still unset.
        return globals.GetInt("finished", 0, false);
    }
    // The lines whose finishing scripts ran, in order ("Hello;Second;").
    std::string EndedLines()
    {
        ScriptTableAccessor globals;
        globals.InitFromGlobals(*GlobalScriptSpace::GetInstance());
        return globals.GetString("ended", std::string(), false);
    }
    // A player without a controller also counts as not taking input.
    bool PlayerTakesInput() const { return player->GetController() && player->GetController()->IsEnabled(); }

    FakePageHost host;
    TestConversationPage* page = nullptr;
    NonPlayerCharacter* npc = nullptr;
    NonPlayerCharacter* other = nullptr;
    bool ownsScriptConfig = false;
    bool ownsScriptSpace = false;
};
} // namespace

// Checks the panel's parts against the formulas that place them, then the highlighting of replies
// and the scale for two window sizes.
TEST_F(ConversationPageTest, ThePanelShowsTheSpeakerTheTextAndTheRepliesAndScalesWithTheWindow)
{
    Open(L"Offer");
    ASSERT_EQ(L"Offer", Shown());
    EXPECT_EQ(L"Pilot", Label(L"CharacterName"));
    EXPECT_EQ(L"Will you help?", Label(L"ConversationText"));
    const std::vector<ConversationReplyElement*> replies = Replies();
    ASSERT_EQ(4u, replies.size());
    for (size_t i = 0; i < replies.size(); ++i)
    {
        EXPECT_EQ(static_cast<int32_t>(i), replies[i]->GetReplyIndex());
        ASSERT_NE(nullptr, replies[i]->GetTextLabel());
        EXPECT_FALSE(replies[i]->IsSelected());
    }
    EXPECT_EQ(L"Let me think.", replies[2]->GetTextLabel()->GetText());

    // The panel: its top sits a name line above 57 units; the replies hang under the text.
    UILabel* name = dynamic_cast<UILabel*>(page->FindElement(L"CharacterName", false));
    ASSERT_NE(nullptr, name);
    // With a font line height of 20, top would be 77 and the upper limit 384 - 107 - 30 = 247.
    const float top = static_cast<float>(name->GetFontLineHeight()) + 57.0f;
    EXPECT_FLOAT_EQ(384.0f - (top + 30.0f) - 30.0f, page->GetUpperLimit());
    UIElement* middle = page->FindElement(L"UIBackgroundMiddle", false);
    ASSERT_NE(nullptr, middle);
    // The middle piece is stretched by its vertical scale, so that scale is the panel's height in
    // units. It may fall short of GetPanelHeight by less than one unit.
    const float height = middle->GetLocalScale().y;
    EXPECT_GT(height, page->GetPanelHeight() - 1.0f);
    // Continuing with top 77 and a height of 200: the lower limit is 30 - (77 - 200 - 30 + 384) =
    // -201. The middle is centred at 77 - 100 = -23, the upper piece sits at 107 and the bottom
    // piece at -153.
    EXPECT_FLOAT_EQ(30.0f - (top - height - 30.0f + 384.0f), page->GetLowerLimit());
    EXPECT_FLOAT_EQ(top - height / 2.0f, middle->GetLocalPosition().y);
    EXPECT_FLOAT_EQ(top + 30.0f, page->FindElement(L"UIBackground", false)->GetLocalPosition().y);
    EXPECT_FLOAT_EQ(top - height - 30.0f, page->FindElement(L"UIBackgroundBottom", false)->GetLocalPosition().y);

    // Hovering lights one reply at a time; leaving dims it.
    page->SelectReply(1);
    EXPECT_TRUE(replies[1]->IsSelected());
    page->SelectReply(3);
    EXPECT_FALSE(replies[1]->IsSelected());
    EXPECT_TRUE(replies[3]->IsSelected());
    // Minus one stands for no reply, which clears the highlight without lighting another.
    page->SelectReply(-1);
    for (ConversationReplyElement* reply : replies)
        EXPECT_FALSE(reply->IsSelected());

    UIElement* container = page->FindElement(L"ConversationContainer", false);
    ASSERT_NE(nullptr, container);
    // Both windows are 16 by 9, 1280x720 and 2560x1440. Doubling the height doubles the scale on
    // both axes.
    for (const std::pair<int32_t, float>& window : {std::make_pair(720, 1.0f), std::make_pair(1440, 2.0f)})
    {
        page->OnShow(window.first * 16 / 9, window.first);
        EXPECT_FLOAT_EQ(window.second, page->GetLayoutScale());
        EXPECT_FLOAT_EQ(window.second, container->GetLocalScale().x);
        EXPECT_FLOAT_EQ(window.second, container->GetLocalScale().y);
    }
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// The panel hangs over its speaker and follows him; with the speaker near any edge of the
// window (720 and 1440 high) it is moved in by the least that keeps it whole on screen.
TEST_F(ConversationPageTest, ThePanelFollowsItsSpeakerAndStaysWholeOnScreenAtEveryEdge)
{
    const float unitsPerPixel = 0.04f;
    for (const int32_t height : {720, 1440})
    {
        const int32_t width = height * 16 / 9;
        const float halfW = static_cast<float>(width) / 2.0f;
        const float halfH = static_cast<float>(height) / 2.0f;
        // The camera lives for one pass of this loop, so the host's pointer to it is cleared at
        // the end of the pass.
        OrthoCamera camera(static_cast<float>(width), static_cast<float>(height));
        host.camera = &camera;
        page->OnShow(width, height);
        Open(L"Offer");
        ASSERT_EQ(L"Offer", Shown());
        struct Case
        {
            const char* where;
            float x, y; // where the speaker's head shows, as a fraction of half the window
        };
        // Fractions run from the centre of the window, with 1 at its edge, so -1.2 puts the head
        // off screen. The top edge and foot cases use 0.3 sideways so that the panel still fits
        // across: at 1280 wide the head is 192 from the centre, and 192 + 330 is 522, within 640.
        const Case cases[] = {
            {"middle", 0.0f, 0.0f},     {"right edge", 0.98f, 0.0f}, {"left edge", -0.98f, 0.0f},
            {"top edge", 0.3f, 0.98f},  {"foot", -0.3f, -0.98f},     {"top right corner", 0.99f, 0.99f},
            {"off the left foot", -1.2f, -1.2f},
        };
        for (const Case& c : cases)
        {
            SCOPED_TRACE(std::to_string(height) + " " + c.where);
            // The camera placed so that the speaker's head shows where the case says.
            const Vector3 head = npc->GetPosition() + Vector3(0.0f, npc->GetCollisionHeight(), 0.0f);
            Matrix44 placement;
            // Moves the camera the opposite way to the wanted offset. At 1280 wide and 0.98, that
            // is 0.98 * 640 * 0.04 = 25.088 units left of the head, which makes the head show near
            // the right edge.
            placement.m[12] = head.x - c.x * halfW * unitsPerPixel;
            placement.m[13] = head.y - c.y * halfH * unitsPerPixel;
            camera.SetTransform(placement);
            page->Update(Dt);
            ASSERT_EQ(L"Offer", Shown());
            const Vector3 shown = camera.WorldToViewFraction(npc->GetPosition() +
                                                             Vector3(0.0f, npc->GetCollisionHeight(), 0.0f));
            const AABB box = page->GetPanelBox();
            ASSERT_TRUE(box.IsValid());
            // The width follows the layout scale: 660 in the 720 window and 1320 in the 1440 one,
            // to within a pixel.
            EXPECT_NEAR(660.0f * page->GetLayoutScale(), box.max.x - box.min.x, 1.0f);
            EXPECT_GE(box.min.x, -halfW - 0.5f);
            EXPECT_LE(box.max.x, halfW + 0.5f);
            EXPECT_GE(box.min.y, -halfH - 0.5f);
            EXPECT_LE(box.max.y, halfH + 0.5f);
            // Near the middle the panel must be centred on the head. Close to a side it must touch
            // that side exactly, because a panel pushed in further would also be whole on screen
            // and pass the bounds checks above.
            if (std::fabs(c.x) < 0.5f)
            {
                EXPECT_NEAR(shown.x, box.GetCentre().x, 1.0f) << "over its speaker";
            }
            else if (c.x > 0.9f)
            {
                EXPECT_NEAR(halfW, box.max.x, 1.0f) << "moved in by no more than needed";
            }
            else if (c.x < -0.9f)
            {
                EXPECT_NEAR(-halfW, box.min.x, 1.0f) << "moved in by no more than needed";
            }
        }
        Leave();
        host.camera = nullptr;
    }
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

// A frame of a line on show (the panel placed over its speaker and kept on screen, the
// walk-away and continue checks) takes nothing from the heap.
TEST_F(ConversationPageTest, AFrameOfALineOnShowTakesNoHeapBlock)
{
    OrthoCamera camera(1280.0f, 720.0f);
    host.camera = &camera;
    page->OnShow(1280, 720);
    Open(L"Offer");
    ASSERT_EQ(L"Offer", Shown());
    // One more update before counting starts, so that work done once for a new line is not charged
    // to the steady frames.
    page->Update(Dt);
    // Switches counting off in its destructor, so it does not stay on for later tests however this
    // one ends.
    struct ConversationPageBlockCounting
    {
        ConversationPageBlockCounting() { GetMemoryManager().SetBlockCounting(true); }
        ~ConversationPageBlockCounting() { GetMemoryManager().SetBlockCounting(false); }
    } counting;
    SystemMemoryAllocator& heap = GetMemoryManager().GetSystemAllocator();
    const uint64_t before = heap.GetAllocatedBlocks();
    for (int frame = 0; frame < 10; ++frame)
        page->Update(Dt);
    EXPECT_EQ(before, heap.GetAllocatedBlocks());
    EXPECT_EQ(L"Offer", Shown());
    EXPECT_TRUE(page->GetPanelBox().IsValid());
    Leave();
    host.camera = nullptr;
}

TEST_F(ConversationPageTest, AHeldContinueMovesOneLineAndALineLeadsToTheNextOrBackToPlay)
{
    // Created before the talk opens, so that it hears the event of the first line as well as the
    // second.
    GameplayEventLog events;
    // The script space may be one this fixture did not create, so the record is emptied first.
    ASSERT_EQ(0, GlobalScriptSpace::GetInstance()->RunString("ended = ''"));
    // The key that opened the talk is still down: nothing moves until it is released.
    page->continueDown = true;
    Open(L"Hello");
    ASSERT_EQ(L"Hello", Shown());
    EXPECT_EQ(L"Hello Ada.", Label(L"ConversationText"));
    EXPECT_FALSE(page->IsContinueArmed());
    for (int i = 0; i < 5; ++i)
        page->Update(Dt);
    EXPECT_EQ(L"Hello", Shown());

    Continue();
    // The press in Continue ends the line, and the next line begins in the update after it. The
    // key is still down here, which must not move the talk on again.
    page->Update(Dt);
    EXPECT_EQ(L"Second", Shown());
    EXPECT_EQ(L"Pilot", Label(L"CharacterName"));
    // Held on, the key moves no further.
    for (int i = 0; i < 5; ++i)
        page->Update(Dt);
    EXPECT_EQ(L"Second", Shown());
    EXPECT_EQ(0, host.returnsToPlay);

    // Second has no next line, so this press asks for the return to play within the same update.
    Continue();
    EXPECT_EQ(1, host.returnsToPlay);
    Leave();
    // Each line finished once, in order, the page's leaving included.
    EXPECT_EQ("Hello;Second;", EndedLines());
    // Each line begun tells the game the speaker was talked to.
    EXPECT_EQ(2u, events.Of(GameplayEventType::CharacterTalkedTo).size());

    // A reply-less line waits for the continue input even with the key up.
    host.returnsToPlay = 0;
    Open(L"Handover");
    Continue();
    page->Update(Dt);
    EXPECT_EQ(L"FromTheOther", Shown());
    // Found by the object's name, shown by the name people call him.
    EXPECT_EQ(L"Other", Label(L"CharacterName"));
    EXPECT_EQ(other->GetId(), page->GetNpcId());
    Leave();

    // A next speaker nobody can find: logged, and the talk ends.
    host.returnsToPlay = 0;
    Open(L"ToNobody");
    Continue();
    EXPECT_EQ(1, ErrorLogCount("The desired NPC for conversation was not found: Nobody")) << ReadErrorLog();
    // No further update is needed: the failed lookup ends the talk in the frame of the press.
    EXPECT_EQ(1, host.returnsToPlay);
}

TEST_F(ConversationPageTest, RepliesHandOutQuestsLeadOnEndTheTalkOrStay)
{
    Open(L"Offer");
    Reply("0");
    page->Update(Dt);
    EXPECT_EQ(L"Thanks", Shown());
    EXPECT_EQ(L"Thank you!", Label(L"ConversationText"));
    EXPECT_TRUE(Replies().empty());
    // The reply both leads on to Thanks and hands out the quest it names, loaded from the quest
    // file. The giver is the speaker's visible name.
    Quest* quest = QuestManager::GetInstance()->FindQuest(L"HelpQuest");
    ASSERT_NE(nullptr, quest) << ReadErrorLog();
    EXPECT_EQ(L"Pilot", quest->GetGiverName());
    EXPECT_EQ(0, host.returnsToPlay);
    Leave();
    // Offered again (the same line after the job is done), the reply hands out nothing new.
    Open(L"Offer");
    Reply("0");
    page->Update(Dt);
    EXPECT_EQ(L"Thanks", Shown());
    // The same quest object is found, so the repeated offer neither replaced it nor logged an
    // error.
    EXPECT_EQ(quest, QuestManager::GetInstance()->FindQuest(L"HelpQuest"));
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
    Leave();

    struct Case
    {
        const char* index;
        int returns;
        const char* message;
    };
    // Offer has four replies, so 0 to 3 are valid. 4 is one past the end and -1 one before the
    // start. Bad or missing indexes are logged and leave the talk open, while a reply that leads
    // to an unknown conversation is logged and ends it.
    const Case cases[] = {
        {"1", 1, nullptr},  // ends the talk
        {"2", 0, nullptr},  // a script of its own decides: the page stays
        {"3", 1, "Couldn't find conversation Nowhere"},
        {"4", 0, "Reply index 4 is not a reply of the conversation shown"},
        {"-1", 0, "Reply index -1 is not a reply of the conversation shown"},
        {nullptr, 0, "Reply Index not set on reply button"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.index ? c.index : "no index");
        ClearErrorLog();
        host.returnsToPlay = 0;
        Open(L"Offer");
        Reply(c.index);
        page->Update(Dt);
        EXPECT_EQ(c.returns, host.returnsToPlay);
        // The line stays on the page even when the reply ended the talk, because the page has not
        // been hidden yet.
        EXPECT_EQ(L"Offer", Shown());
        if (c.message)
            EXPECT_EQ(1, ErrorLogCount(c.message)) << ReadErrorLog();
        else
            EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
        Leave();
    }
}

TEST_F(ConversationPageTest, WalkingAwayEndsATalkAndAHeldPlayerStandsStill)
{
    Open(L"Second");
    // The player is moved 9.5 units and the talk goes on. A further 1.5, 11 in total, ends it, so
    // the limit is crossed between those two places.
    player->SetPosition(player->GetPosition() + Vector3(9.5f, 0.0f, 0.0f));
    page->Update(Dt);
    EXPECT_EQ(0, host.returnsToPlay);
    player->SetPosition(player->GetPosition() + Vector3(1.5f, 0.0f, 0.0f));
    page->Update(Dt);
    EXPECT_EQ(1, host.returnsToPlay);
    Leave();

    // The player is set moving first, so that the zero velocity checked below is the hold's doing.
    player->SetVelocity(Vector3(3.0f, 0.0f, 0.0f));
    Open(L"Held");
    EXPECT_TRUE(page->IsHoldingPlayer());
    EXPECT_FALSE(PlayerTakesInput());
    EXPECT_FLOAT_EQ(0.0f, player->GetVelocity().x);
    Leave();
    EXPECT_TRUE(PlayerTakesInput());
    EXPECT_EQ(1, FinishedScripts());
}

TEST_F(ConversationPageTest, EveryWayOutGivesTheHeldPlayerItsInputBackAndFinishesOnce)
{
    // The exit is what happens before the page is hidden, and finished is how often the line's
    // script must have run by then and after.
    struct Case
    {
        const char* name;
        const wchar_t* conversation;
        std::function<void()> exit;
        int finished;
    };
    // The cases share one speaker, so their order matters. A destroyed speaker is spawned again
    // for the next case, but a dying one is still in the world and would be kept. HeldToo has no
    // finishing script, so the HeldOn case counts 1 for its first line.
    const Case cases[] = {
        {"a reply", L"HeldReply", [this] { Reply("0"); }, 1},
        {"the continue input", L"Held", [this] { Continue(); }, 1},
        {"the page hidden (pause, game over, menu)", L"Held", [] {}, 1},
        // Held on into a second held line, and hidden before it begins.
        {"hidden between two held lines", L"HeldOn", [this] { Continue(); }, 1},
        {"the speaker gone", L"Held", [this] {
             gameWorld->DestroyObject(npc);
             page->Update(Dt);
         }, 1},
        // Last: the speaker stays dying.
        {"the speaker dying", L"Held", [this] {
             npc->SetMovementState(CharacterState_Dying);
             page->Update(Dt);
         }, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ClearErrorLog();
        // The counter starts from zero for each case, so a script run in an earlier case is not
        // counted again.
        ASSERT_EQ(0, GlobalScriptSpace::GetInstance()->RunString("finished = 0"));
        if (!npc || !gameWorld->FindObjectById(npc->GetId()))
        {
            npc = SpawnNpc("Npc.lua", Vector3(2.0f, 0.0f, 0.0f));
            ASSERT_NE(nullptr, npc);
        }
        Open(c.conversation);
        ASSERT_EQ(c.conversation, Shown());
        // Without this check, a page that did not hold the player at all would pass the checks
        // after the exit.
        ASSERT_FALSE(PlayerTakesInput());
        c.exit();
        Leave();
        EXPECT_TRUE(PlayerTakesInput());
        EXPECT_FALSE(page->IsHoldingPlayer());
        EXPECT_EQ(c.finished, FinishedScripts());
        EXPECT_EQ(L"(none)", Shown());
        // Hidden again, nothing runs twice.
        page->SetVisible(false);
        EXPECT_EQ(c.finished, FinishedScripts());
    }
}

TEST_F(ConversationPageTest, APlayerOrSpeakerThatLeftTheWorldEndsTheTalkWithoutTouchingThem)
{
    // Gone before the talk began: nothing is shown.
    page->SetVisible(true);
    // The id belongs to no object in the world, so the update finds no speaker. It asks for the
    // return to play and leaves the page without a conversation.
    page->SetPendingStart(Find(L"Hello"), player->GetId(), 987654);
    page->Update(Dt);
    EXPECT_EQ(L"(none)", Shown());
    EXPECT_EQ(1, host.returnsToPlay);
    Leave();

    // The player leaves the world (an area change) while the talk shows.
    host.returnsToPlay = 0;
    Open(L"Held");
    // The id is saved while the player still exists, for the lookup at the end.
    const GameObjectId playerId = player->GetId();
    gameWorld->DestroyObject(player);
    // DestroyObject leaves the removal pending. This carries it out, so the page's next update
    // meets a world without the player.
    gameWorld->ProcessPendingDestruction();
    // The fixture and the host both drop their pointers, since the character they pointed to is
    // gone.
    player = nullptr;
    host.player = nullptr;
    page->Update(Dt);
    EXPECT_EQ(1, host.returnsToPlay);
    // Hiding the page would normally give the held player its input back. Here it has to let go of
    // the hold without a player to return it to.
    Leave();
    EXPECT_EQ(nullptr, gameWorld->FindObjectById(playerId));
    EXPECT_FALSE(page->IsHoldingPlayer());
}

TEST_F(ConversationPageTest, TalkingToACharacterPicksItsLineAndStartsThroughTheGame)
{
    // The speaker's file lists a single conversation, so the weighted pick can give nothing but
    // Hello. The page does not show itself: it asks the host to open it and passes the line along.
    page->StartConversationWith(npc, player);
    EXPECT_EQ(1u, host.opened.size());
    EXPECT_EQ(Find(L"Hello"), host.conversation);
    // No pending start is set by the test here, so the line shown must be the one the call above
    // arranged.
    page->SetVisible(true);
    page->Update(Dt);
    EXPECT_EQ(L"Hello", Shown());
    Leave();

    // A script's StartConversation: the page takes the game's start when shown.
    host.conversation = Find(L"Second");
    host.speaker = other->GetId();
    page->SetVisible(true);
    page->Update(Dt);
    EXPECT_EQ(L"Second", Shown());
    EXPECT_EQ(L"Other", Label(L"CharacterName"));
    Leave();

    // Nobody talks while dying.
    host.opened.clear();
    npc->SetMovementState(CharacterState_Dying);
    page->StartConversationWith(npc, player);
    EXPECT_TRUE(host.opened.empty());
}
