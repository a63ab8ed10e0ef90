// Quests in the running program: a new game hands out the start island's quest, whose
// arrow points east; walking onto the east island completes it (loot at the player's feet,
// money shown and counted, the event's text, the next chapter and the road's next quest)
// and an autosave is there at once (<build>/Testing/StartIslandQuestComplete.png shows the
// moment); loading it keeps
// all that without running the events again, and a new game starts afresh. Rewards of
// quest files in play, and the last chapter's achievements.

#include "../UI/MenuProgramFixture.h"

#include "Engine/Steam/AchievementManager.h"
#include "Engine/Steam/SteamManager.h"
#include "Game/Events/ScriptedEvent.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"
#include "Game/Items/Inventory.h"
#include "Game/Items/InventoryItem.h"
#include "Game/Quest/NarrativeSection.h"
#include "Game/Quest/Quest.h"
#include "Game/Quest/QuestManager.h"
#include "Game/States/MainGameState.h"
#include "Game/UI/Hud/HUDPage.h"
#include "Game/UI/Hud/InformationPage.h"
#include "Game/UI/Hud/LandmarkIndicator.h"
#include "Game/UI/Saving/LoadPage.h"
#include "Game/UI/Saving/SaveEntry.h"
#include "Game/World/GameWorld.h"
#include "Game/World/SaveManager.h"
#include "Game/World/WorldMap.h"
#include "UI/UIContainer.h"
#include "UI/UILabel.h"
#include "UI/UIScrollableList.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>

namespace
{
const wchar_t* const StartQuest = L"StartIslandQuest";

class QuestGameTest : public MenuProgramTest
{
protected:
    MainGameState* Play() const { return game->GetMainGameState(); }
    GameWorld* World() const { return Play()->GetWorld(); }
    QuestManager* Quests() const { return QuestManager::GetInstance(); }
    std::wstring Section() const
    {
        const NarrativeSection* section = Quests()->GetCurrentNarrativeSection();
        return section ? section->GetName() : L"(none)";
    }
    bool Visible(const char* page)
    {
        UIPage* loaded = Page(page);
        return loaded && loaded->IsVisible();
    }
    void NewGame()
    {
        ClickOn(Element(MenuState::MainMenuPagePath, L"NewGameButton"));
        ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
        Frames(30);
    }
    void LeaveForTheMenu()
    {
        Press("Escape");
        ASSERT_TRUE(RunUntil([&] { return Visible(MainGameSubStates::PausePagePath); }));
        ClickOn(Element(MainGameSubStates::PausePagePath, L"ExitButton"));
        ASSERT_TRUE(RunUntil([&] {
            return game->GetCurrentState() == game->GetMenuState() && Visible(MenuState::MainMenuPagePath);
        }));
    }
    const LandmarkIndicator* Arrow()
    {
        HUDPage* hud = dynamic_cast<HUDPage*>(Page(MainGameSubStates::HudPagePath));
        return hud ? hud->GetLandmarks().GetQuestLocationIndicator() : nullptr;
    }
    // The item pickups of that item in the world.
    Vector<ItemPickupObject*> Pickups(const wchar_t* item) const
    {
        Vector<ItemPickupObject*> found;
        for (const auto& entry : World()->GetObjects())
        {
            ItemPickupObject* pickup = dynamic_cast<ItemPickupObject*>(entry.second);
            if (pickup && !pickup->IsDestroyed() && pickup->GetItem() && pickup->GetItem()->GetName() == item)
                found.push_back(pickup);
        }
        return found;
    }
    int32_t Money() const
    {
        PlayerCharacter* player = Play()->GetPlayerCharacter();
        return player && player->GetInventory() ? player->GetInventory()->GetMoney() : -1;
    }
};
} // namespace

TEST_F(QuestGameTest, TheStartIslandQuestLeadsEastAndItsAutosaveKeepsTheStory)
{
    NewGame();
    Quest* quest = Quests()->FindQuest(StartQuest);
    ASSERT_NE(nullptr, quest) << ReadErrorLog();
    EXPECT_EQ(QuestState_InProgress, quest->GetState());
    EXPECT_EQ(StartQuest, Quests()->GetActiveQuestName());
    // Making the new character moved the story on from "Default".
    EXPECT_EQ(L"Chapter1", Section());
    // The arrow points at the east island, one area to the east.
    WorldMap* map = World()->GetWorldMap();
    const IntVector2 here = map->GetCurrentCoords();
    EXPECT_EQ(IntVector2(here.x + 1, here.y), quest->GetDestinationCoords());
    ASSERT_NE(nullptr, Arrow());
    EXPECT_EQ(1.0f, Arrow()->GetTargetAlpha());
    EXPECT_GT(Arrow()->GetTargetPosition().x, 0.0f);
    EXPECT_NEAR(0.0f, Arrow()->GetTargetPosition().y, 1.0f);

    // Walk east until the east island's trigger completes the quest.
    const int32_t moneyBefore = Money();
    // The money on the way is picked up too: what the player had just before the quest.
    int32_t moneyOnArrival = moneyBefore;
    // Where the player was in the frame the quest was completed and in the one before (the
    // reward falls at the body as it was drawn last; a slow frame moves the player far).
    Vector3 completedAt;
    Vector3 frameBefore;
    const std::string autosave = AppFolder() + "Saves/Autosave.bin";
    ASSERT_FALSE(std::ifstream(autosave).good());
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", true));
    const bool completed = RunUntil(
        [&] {
            if (quest->GetState() == QuestState_Completed)
            {
                completedAt = Play()->GetPlayerCharacter()->GetCenterSegmentPosition();
                return true;
            }
            moneyOnArrival = Money();
            if (Play()->GetPlayerCharacter())
                frameBefore = Play()->GetPlayerCharacter()->GetCenterSegmentPosition();
            return false;
        },
        900);
    ASSERT_TRUE(Platform::Test::PushKey(window->GetHandle(), "d", false));
    ASSERT_TRUE(completed) << ReadErrorLog();
    EXPECT_TRUE(std::ifstream(autosave).good()) << "written at the end of the frame that completed the quest";
    EXPECT_EQ(L"Chapter1", Section());
    EXPECT_EQ(IntVector2(here.x + 1, here.y), map->GetCurrentCoords());

    // The rewards: three lanterns at the player's feet, the money shown and counted.
    PlayerCharacter* player = Play()->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    const Vector<ItemPickupObject*> lanterns = Pickups(L"Lantern");
    ASSERT_EQ(1u, lanterns.size());
    EXPECT_EQ(3, lanterns[0]->GetItem()->GetCount());
    const float lanternX = lanterns[0]->GetPosition().x;
    EXPECT_GT(lanternX, std::min(frameBefore.x, completedAt.x) - 0.5f) << frameBefore.x << " " << completedAt.x;
    EXPECT_LT(lanternX, std::max(frameBefore.x, completedAt.x) + 0.5f) << frameBefore.x << " " << completedAt.x;
    EXPECT_LT(std::fabs(lanterns[0]->GetPosition().y - completedAt.y), 2.0f);
    const int32_t rewarded = moneyOnArrival + 50;
    EXPECT_EQ(rewarded, Money());
    bool moneyShown = false;
    for (const GameEffectManager::ValueDisplayRecord& record : GameEffectManager::GetInstance()->GetValueRecords())
        moneyShown = moneyShown || record.isMoney;
    EXPECT_TRUE(moneyShown);
    InformationPage* info = dynamic_cast<InformationPage*>(Page(MainGameSubStates::InformationPagePath));
    ASSERT_NE(nullptr, info);
    // A picture for people: <build>/Testing/StartIslandQuestComplete.png.
    probe->savePath = TestSupport::BuildDir() + "/Testing/StartIslandQuestComplete.png";
    Frame();
    EXPECT_TRUE(info->IsVisible());
    EXPECT_NE(std::wstring::npos, info->GetLabel()->GetText().find(L"east island")) << WideToUtf8(info->GetLabel()->GetText());
    Frames(10);
    // The road's next step, handed out by the completion: the camp the player walked into.
    EXPECT_EQ(L"Chapter1KillBandits", Quests()->GetActiveQuestName());
    ASSERT_NE(nullptr, Quests()->FindQuest(L"Chapter1KillBandits"));
    EXPECT_EQ(QuestState_InProgress, Quests()->FindQuest(L"Chapter1KillBandits")->GetState());

    // The inventory's money label.
    Play()->SetRequestedSubState(MainGameSubState::Clothing);
    ASSERT_TRUE(RunUntil([&] { return InPlay(MainGameSubState::Clothing); }));
    Frame();
    UILabel* label = dynamic_cast<UILabel*>(Element("../Data/UI/Pages/ClothingPage.lua", L"MoneyValueLabel"));
    ASSERT_NE(nullptr, label);
    EXPECT_EQ(L"$" + std::to_wstring(rewarded), label->GetText());
    Play()->SetRequestedSubState(MainGameSubState::Play);
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));

    // From the menu, the autosave: the quest done, its money kept, the chapter, no arrow, and
    // its events quiet even when completed again.
    LeaveForTheMenu();
    ClickOn(Element(MenuState::MainMenuPagePath, L"LoadGameButton"));
    ASSERT_TRUE(RunUntil([&] { return Visible(MainGameSubStates::LoadPagePath); }));
    SaveEntry* row = Row(L"Autosave.bin");
    ASSERT_NE(nullptr, row);
    const AABB box = row->GetBoundingBox(true);
    ClickAt((box.min.x + box.max.x) * 0.5f, (box.min.y + box.max.y) * 0.5f);
    ClickOn(Element(MainGameSubStates::LoadPagePath, L"LoadButton"));
    ASSERT_TRUE(RunUntil([&] { return InPlay(); }));
    Frames(30);
    quest = Quests()->FindQuest(StartQuest);
    ASSERT_NE(nullptr, quest);
    EXPECT_EQ(QuestState_Completed, quest->GetState());
    EXPECT_EQ(L"Chapter1", Section());
    // The camp's quest, on the island the player stands on: no arrow.
    EXPECT_EQ(L"Chapter1KillBandits", Quests()->GetActiveQuestName());
    EXPECT_EQ(0.0f, Arrow()->GetTargetAlpha());
    EXPECT_EQ(rewarded, Money());
    ASSERT_NE(nullptr, quest->GetOnCompleteEvent());
    EXPECT_TRUE(quest->GetOnCompleteEvent()->HasRun());
    Quests()->StartNarrativeSection(L"Chapter2");
    EXPECT_TRUE(quest->Complete(true));
    EXPECT_EQ(L"Chapter2", Section()) << "the completion event ran again";

    // A new game starts afresh (in "Default" until its character is made), with its own
    // first quest and nothing of the last game.
    LeaveForTheMenu();
    NewGame();
    EXPECT_EQ(L"Chapter1", Section());
    ASSERT_EQ(1u, Quests()->GetQuests().size());
    quest = Quests()->FindQuest(StartQuest);
    ASSERT_NE(nullptr, quest);
    EXPECT_EQ(QuestState_InProgress, quest->GetState());
    EXPECT_EQ(moneyBefore, Money());
    EXPECT_TRUE(ErrorLogMessages().empty()) << ReadErrorLog();
}

// In play: a loot reward above the item's stack maximum gives one full stack, an item the
// factory does not know gives nothing (reported), the third reward of a quest file is
// refused; the last chapter unlocks the achievements of each run flag left clear.
// A quest completed the moment the player was put somewhere else (a trigger's script after a
// teleport, the first step in a new area), before his next update, pays its loot where he is
// now, not where he stood: there he takes it at once.
TEST_F(QuestGameTest, ALootRewardPaidRightAfterThePlayerWasMovedFallsWhereHeIsNow)
{
    NewGame();
    PlayerCharacter* player = Play()->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    const std::string file = TempRoot() + "/Moved.lua";
    TestSupport::WriteFileBytes(
        file, "Moved = { objectType = 'ScriptedQuest', visibleName = 'Moved', description = '', sideQuest = true,\n"
              "  autoMakeActive = false, rewards = { { objectType = 'LootReward', itemName = 'Lantern', amount = 1 } } }\n");
    Quests()->AddQuestFromFile(NarrowToWide(file), L"Moved");
    Quest* quest = Quests()->FindQuest(L"Moved");
    ASSERT_NE(nullptr, quest);
    const Vector3 before = player->GetPosition();
    player->SetPosition(before + Vector3(0.0f, 8.0f, 0.0f));
    EXPECT_TRUE(quest->Complete(true));
    const Vector<ItemPickupObject*> lanterns = Pickups(L"Lantern");
    ASSERT_EQ(1u, lanterns.size());
    const Vector3 paidAt = lanterns[0]->GetPosition();
    const Vector3 now = player->GetPosition();
    EXPECT_NEAR(now.x, paidAt.x, 1.0f);
    EXPECT_NEAR(now.y, paidAt.y, 2.0f) << "paid at " << paidAt.y << ", the player stood at " << before.y
                                         << " and is at " << now.y;
    const int carried = player->GetInventory()->GetItemCount(L"Lantern");
    EXPECT_TRUE(RunUntil([&] { return Pickups(L"Lantern").empty(); }, 10));
    EXPECT_EQ(carried + 1, player->GetInventory()->GetItemCount(L"Lantern"));
    EXPECT_TRUE(ErrorLogMessagesOutsideDrawing().empty()) << ReadErrorLog();
}

TEST_F(QuestGameTest, RewardsAndTheLastChaptersAchievementsInPlay)
{
    NewGame();
    PlayerCharacter* player = Play()->GetPlayerCharacter();
    ASSERT_NE(nullptr, player);
    const std::string file = TempRoot() + "/Rewards.lua";
    TestSupport::WriteFileBytes(
        file, "Plenty = { objectType = 'ScriptedQuest', visibleName = 'Plenty', description = '', sideQuest = true,\n"
              "  autoMakeActive = false,\n"
              "  rewards = { { objectType = 'LootReward', itemName = 'Lantern', amount = 50 },\n"
              "              { objectType = 'LootReward', itemName = 'Moonstone', amount = 2 },\n"
              "              { objectType = 'MoneyReward', amount = 5 } } }\n");
    ClearErrorLog();
    Quests()->AddQuestFromFile(NarrowToWide(file), L"Plenty");
    Quest* quest = Quests()->FindQuest(L"Plenty");
    ASSERT_NE(nullptr, quest);
    EXPECT_EQ(2u, quest->GetRewards().size());
    EXPECT_EQ(1, ErrorLogCountStartingWith("There are already 2 rewards set for quest Plenty")) << ReadErrorLog();
    ClearErrorLog();
    EXPECT_TRUE(quest->Complete(true));
    const Vector<ItemPickupObject*> lanterns = Pickups(L"Lantern");
    ASSERT_EQ(1u, lanterns.size());
    EXPECT_EQ(20, lanterns[0]->GetItem()->GetCount());
    EXPECT_TRUE(Pickups(L"Moonstone").empty());
    EXPECT_EQ(1, ErrorLogCountStartingWith("Create info for item doesn't exist:  Moonstone")) << ReadErrorLog();
    // The reward falls where the player stands, whose starting kit weighs more than a
    // hundred: the pack, which holds three hundred, takes it at the first touch.
    const int carried = player->GetInventory()->GetItemCount(L"Lantern");
    EXPECT_TRUE(RunUntil([&] { return Pickups(L"Lantern").empty(); }, 10));
    EXPECT_EQ(carried + 20, player->GetInventory()->GetItemCount(L"Lantern"));

    // Chapter 7 with each pair of run flags: "beat the game", and one achievement for each
    // flag left clear (the second flag's comes first in the table).
    AchievementManager* achievements = AchievementManager::GetInstance();
    SteamManager* steam = SteamManager::GetInstance();
    struct Case
    {
        bool first;
        bool second;
        bool vegetarian;
        bool meatatarian;
    };
    const Case cases[] = {
        {false, false, true, true},
        {true, false, false, true},
        {false, true, true, false},
        {true, true, false, false},
    };
    const std::string record = AppFolder() + "Achievements.txt";
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "flags " << c.first << " " << c.second);
        // The service starts again from an empty record, and its statistics arrive.
        TestSupport::WriteFileBytes(record, "");
        steam->Shutdown();
        steam->Init();
        Frame();
        for (int32_t i = 0; i < AchievementCount; ++i)
            ASSERT_FALSE(achievements->GetEntries()[i].unlocked);
        player->SetAchievementFlag(0, c.first);
        player->SetAchievementFlag(1, c.second);
        Quests()->StartNarrativeSection(L"Chapter7");
        const std::string after = TestSupport::ReadFileBytes(record);
        EXPECT_NE(std::string::npos, after.find("ACHIEVEMENT_BEATTHEGAME")) << after;
        EXPECT_EQ(c.vegetarian, after.find("ACHIEVEMENT_VEGITARIAN") != std::string::npos) << after;
        EXPECT_EQ(c.meatatarian, after.find("ACHIEVEMENT_MEATATARIAN") != std::string::npos) << after;
        Quests()->StartNarrativeSection(L"Chapter6");
    }
    // Names are compared with their case.
    ClearErrorLog();
    Quests()->StartNarrativeSection(L"chapter7");
    EXPECT_EQ(L"Chapter6", Section());
    EXPECT_TRUE(ErrorLogHas("Error finding narrative section: 'chapter7'"));
}
