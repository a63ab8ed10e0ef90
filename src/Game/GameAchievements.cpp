/*
 * Unlocks achievements by testing gameplay events against a fixed table of rules. Start creates
 * the one listener, whose constructor joins the game's channel, and from then on OnGameplayEvent
 * passes every row to Matches. A row gives an event type and, where wanted, a name, a detail and a
 * condition; null leaves that part open. The conditions look beyond the event, at the first player
 * or the quest manager. Stop deletes the listener, and its base class takes it off the channel.
 */
#include "Game/GameAchievements.h"

#include "Core/Memory/MemoryManager.h"
#include "Engine/Steam/AchievementManager.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/Quest/Quest.h"
#include "Game/Quest/QuestManager.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"

#include <cwchar>

namespace
{
GameAchievements* g_program = nullptr;

// Null without an active world, without players, or when the first player is no PlayerCharacter.
const PlayerCharacter* FirstPlayer()
{
    const GameWorld* world = ActiveWorld::Get();
    return world && !world->GetPlayers().empty() ? dynamic_cast<PlayerCharacter*>(world->GetPlayers()[0]) : nullptr;
}

// The player's food flags: 0 is set once meat was eaten, 1 once a vegetable was.
template <int32_t Flag>
bool PlayerNeverSetFlag(const GameplayEvent&)
{
    // Without a player the answer is false, so a flag that cannot be read does not unlock
    // anything.
    const PlayerCharacter* player = FirstPlayer();
    return player && !player->GetAchievementFlag(Flag);
}

bool QuestCompleted(const GameplayEvent& event)
{
    // The event's count carries the quest's new state. The test for a manager lets the three
    // conditions below use Find() unchecked, as && stops before it when this is false.
    return event.count == QuestState_Completed && QuestManager::Find() != nullptr;
}

// Counted with the quest that was just completed.
bool FirstGiverLineDone(const GameplayEvent& event)
{
    // With three quests done the count is 3 and nothing matches; the fourth makes it 4. Because of
    // >=, every later completed quest matches again.
    return QuestCompleted(event) && QuestManager::Find()->CountCompletedQuestLines().firstGiver >= 4;
}

bool SecondGiverLineDone(const GameplayEvent& event)
{
    return QuestCompleted(event) && QuestManager::Find()->CountCompletedQuestLines().secondGiver >= 5;
}

bool AllTabletsFound(const GameplayEvent& event)
{
    // The row names no quest, so any completed quest leads to this count, not only one for a
    // tablet.
    return QuestCompleted(event) && QuestManager::Find()->CountCompletedQuestLines().tablets >= 8;
}

using Type = GameplayEventType;

// Each row holds the event type, name, detail, condition and achievement. One event may match
// several rows: Chapter7 unlocks ACHIEVEMENT_BEATTHEGAME and also tests both food flags, where
// flag 1 unset (no vegetable eaten) gives ACHIEVEMENT_MEATATARIAN and flag 0 unset (no meat) gives
// ACHIEVEMENT_VEGITARIAN.
const GameAchievements::Rule Rules[] = {
    // Creatures
    {Type::CreatureDied, L"Mammon", nullptr, nullptr, L"ACHIEVEMENT_KILLMAMMON"},
    {Type::CreatureDied, L"Leviathan", nullptr, nullptr, L"ACHIEVEMENT_KILLLEVIATHAN"},
    {Type::Milestone, Milestones::MeleeKill, L"ClubSausage", nullptr, L"ACHIEVEMENT_SAUSAGE"},
    {Type::Milestone, Milestones::CrushedAgainstWhaleShip, nullptr, nullptr, L"ACHIEVEMENT_WHALECRUSH"},
    {Type::Milestone, Milestones::WhaleTamed, nullptr, nullptr, L"ACHIEVEMENT_WHALEFRIEND"},
    {Type::Milestone, Milestones::GiantSquidKilled, nullptr, nullptr, L"ACHIEVEMENT_KILLKRAKEN"},
    // The player
    {Type::Milestone, Milestones::MillionDollars, nullptr, nullptr, L"ACHIEVEMENT_MILLIONDOLLARS"},
    {Type::Milestone, Milestones::StatMastered, L"Strength", nullptr, L"ACHIEVEMENT_STRENGTH"},
    {Type::Milestone, Milestones::StatMastered, L"Vitality", nullptr, L"ACHIEVEMENT_VITALITY"},
    {Type::Milestone, Milestones::StatMastered, L"Agility", nullptr, L"ACHIEVEMENT_AGILITY"},
    {Type::Milestone, Milestones::StatMastered, L"Wisdom", nullptr, L"ACHIEVEMENT_WISDOM"},
    // Travel
    {Type::Milestone, Milestones::AllLandmarksVisited, nullptr, nullptr, L"ACHIEVEMENT_VISITWHOLEWORLD"},
    {Type::Milestone, Milestones::RoundTheWorld, nullptr, nullptr, L"ACHIEVEMENT_ROUNDTHEWORLD"},
    {Type::Milestone, Milestones::ShiplessTravel, nullptr, nullptr, L"ACHIEVEMENT_SHIPLESSTRAVEL"},
    {Type::Milestone, Milestones::FlewUpAndBack, nullptr, nullptr, L"ACHIEVEMENT_FALLTHROUGH"},
    // The story
    {Type::NarrativeSectionStarted, L"Chapter2CanFlyBackToTown", nullptr, nullptr, L"ACHIEVEMENT_TUTORIAL"},
    {Type::NarrativeSectionStarted, L"Chapter7", nullptr, nullptr, L"ACHIEVEMENT_BEATTHEGAME"},
    {Type::NarrativeSectionStarted, L"Chapter7", nullptr, &PlayerNeverSetFlag<1>, L"ACHIEVEMENT_MEATATARIAN"},
    {Type::NarrativeSectionStarted, L"Chapter7", nullptr, &PlayerNeverSetFlag<0>, L"ACHIEVEMENT_VEGITARIAN"},
    {Type::Milestone, Milestones::HarbourDefended, nullptr, nullptr, L"ACHIEVEMENT_DEFENDENGLESTROME"},
    {Type::Milestone, Milestones::ShipRepairedAfterCrash, nullptr, nullptr, L"ACHIEVEMENT_REPAIRSHIPCH2"},
    // Quest lines: the first giver's four side quests, the second's five, eight tablets.
    {Type::QuestStateChanged, nullptr, nullptr, &FirstGiverLineDone, L"ACHIEVEMENT_ORSOLYAQUESTS"},
    {Type::QuestStateChanged, nullptr, nullptr, &SecondGiverLineDone, L"ACHIEVEMENT_HALVARDQUESTS"},
    {Type::QuestStateChanged, nullptr, nullptr, &AllTabletsFound, L"ACHIEVEMENT_ALLTABLETS"},
};

// A null wanted text accepts anything, even a missing one. A wanted text must match exactly, case
// included, so the row for L"ClubSausage" fails on an event without a detail.
bool SameText(const wchar_t* wanted, const wchar_t* given)
{
    return !wanted || (given && std::wcscmp(wanted, given) == 0);
}
} // namespace

GameAchievements::GameAchievements()
{
    GameplayEventChannel::Game().Subscribe(this);
}

// Hands out the static table itself, so the caller must not free it.
const GameAchievements::Rule* GameAchievements::GetRules(int32_t& count)
{
    count = static_cast<int32_t>(sizeof(Rules) / sizeof(Rules[0]));
    return Rules;
}

bool GameAchievements::Matches(const Rule& rule, const GameplayEvent& event)
{
    // The condition comes last, so it runs only for events of the row's own type. The quest
    // conditions need this: count is a quest state there, but a number of items in an ItemCrafted
    // event.
    return rule.event == event.type && SameText(rule.name, event.name) && SameText(rule.detail, event.detail) &&
           (!rule.holds || rule.holds(event));
}

void GameAchievements::OnGameplayEvent(const GameplayEvent& event)
{
    // Looked up for each event, so the manager may come or go while the listener lives. Events
    // raised without one are not kept for later.
    AchievementManager* achievements = AchievementManager::Find();
    if (!achievements)
        return;
    // The loop does not stop at the first match, since one event may unlock several achievements.
    // A rule that matches again asks for its achievement again.
    for (const Rule& rule : Rules)
        if (Matches(rule, event))
            achievements->UnlockAchievement(rule.achievement);
}

void GameAchievements::Start()
{
    // A second Start keeps the existing listener, so there is never a second one asking for the
    // same unlocks.
    if (!g_program)
        g_program = ENGINE_NEW GameAchievements();
}

void GameAchievements::Stop()
{
    // Deleting null does nothing, so Stop may come without a Start. The pointer is reset so that a
    // later Start creates a new listener.
    delete g_program;
    g_program = nullptr;
}
