/*
 * Holds the constant table that decides what each sub-state does to the page, world, camera, HUD
 * and keys, together with the lookups that read it. MainGameState finds the row of the sub-state
 * it enters, applies the columns, and then keeps the row's storedAs number as the current one.
 * Lookups for a current sub-state therefore accept only rows that are stored as themselves. The
 * key rules answer from the key columns, either with a sub-state to request or with one of the
 * special request values. The table is constexpr, so its order and length are checked while
 * compiling.
 */
#include "Game/States/MainGameSubStates.h"

#include <cstddef>

namespace
{
using S = MainGameSubState;
using Page = MainGameSubStates::Page;
using World = MainGameSubStates::World;
using Camera = MainGameSubStates::Camera;
using Hud = MainGameSubStates::Hud;
using Work = MainGameSubStates::Work;
using Needs = MainGameSubStates::Needs;
using Row = MainGameSubStates::Row;

// The keys' columns: nothing, back to the previous sub-state, not covered.
constexpr S Nothing = MainGameSubStates::Request_Nothing;
// Used for Escape in Save, Load and Options: the row cannot name the screen to return to, because
// that is known only at run time.
constexpr S Back = MainGameSubStates::Request_Previous;
// Used by the two quest log rows that are stored as QuestLog, whose numbers SetSubState never
// leaves as the current one. The key rules below also return it for a number without a row.
constexpr S Unhandled = MainGameSubStates::Request_Unhandled;

// Shared by three rows. Two of them are stored as QuestLog, so the screen that was asked for
// survives only in the row's own number, which EnterSubState hands to the page in its entry.
constexpr const char* QuestLogPage = "../Data/UI/Pages/QuestLogPage.lua";
// Shared by DockRegister and DockManage, which, unlike the quest log variants, each stay current
// under their own number.
constexpr const char* DockMenuPage = "../Data/UI/Pages/DockMenuPage.lua";

// One row per sub-state, in number order. Each row reads: the sub-state and what it is
// stored as; its page; the world on entering and whether leaving resumes; the camera; the
// HUD on entering and on leaving; its work; then its keys (character pages, Escape, pause,
// quest log and world map); last what its page needs on entering.
constexpr Row Rows[] = {
    {S::Play, S::Play, Page::None, nullptr, World::Running, false, Camera::CharacterShip, Hud::Shown, Hud::Hidden,
     Work::None, S::Clothing, S::PauseMenu, S::PauseMenu, true, Needs::Nothing},
    {S::Crafting, S::Crafting, Page::Own, "../Data/UI/Pages/CraftingPage.lua", World::Paused, false, Camera::Unchanged,
     Hud::Unchanged, Hud::Unchanged, Work::None, S::Play, S::Play, S::PauseMenu, false, Needs::Player},
    {S::Examine, S::Examine, Page::Own, "../Data/UI/Pages/ExaminePage.lua", World::Paused, false, Camera::Unchanged,
     Hud::Unchanged, Hud::Unchanged, Work::None, S::Clothing, S::Play, S::PauseMenu, false, Needs::Nothing},
    {S::Store, S::Store, Page::Own, "../Data/UI/Pages/StorePage.lua", World::Paused, false, Camera::Unchanged,
     Hud::Unchanged, Hud::Unchanged, Work::None, S::Clothing, S::Play, S::PauseMenu, false, Needs::PlayerAndStore},
    {S::PlayerStash, S::PlayerStash, Page::Own, "../Data/UI/Pages/PlayerStashPage.lua", World::Paused, false,
     Camera::Unchanged, Hud::Unchanged, Hud::Unchanged, Work::None, S::Clothing, S::Play, S::PauseMenu, false,
     Needs::Player},
    {S::Clothing, S::Clothing, Page::Own, "../Data/UI/Pages/ClothingPage.lua", World::Paused, false,
     Camera::FixedPosition, Hud::Unchanged, Hud::Unchanged, Work::None, S::Play, S::Play, S::PauseMenu, false,
     Needs::Player},
    {S::CharacterStats, S::CharacterStats, Page::Own, "../Data/UI/Pages/CharacterStatsPage.lua", World::Paused, false,
     Camera::FixedPosition, Hud::Unchanged, Hud::Unchanged, Work::None, S::Play, S::Play, S::PauseMenu, false,
     Needs::Player},
    {S::Conversation, S::Conversation, Page::Own, "../Data/UI/Pages/ConversationPage.lua", World::Unchanged, false,
     Camera::Unchanged, Hud::Shown, Hud::Unchanged, Work::None, S::Clothing, Nothing, S::PauseMenu, false,
     Needs::Nothing},
    {S::QuestLog, S::QuestLog, Page::Own, QuestLogPage, World::Paused, false, Camera::Unchanged, Hud::Unchanged,
     Hud::Unchanged, Work::None, S::Play, S::Play, S::PauseMenu, false, Needs::Nothing},
    {S::QuestLogMainQuests, S::QuestLog, Page::Own, QuestLogPage, World::Paused, false, Camera::Unchanged,
     Hud::Unchanged, Hud::Unchanged, Work::None, Unhandled, Unhandled, S::PauseMenu, false, Needs::Screen},
    {S::QuestLogWorldMap, S::QuestLog, Page::Own, QuestLogPage, World::Paused, false, Camera::Unchanged,
     Hud::Unchanged, Hud::Unchanged, Work::None, Unhandled, Unhandled, S::PauseMenu, false, Needs::Screen},
    {S::Cutscene, S::Cutscene, Page::Own, "../Data/UI/Pages/CutscenePage.lua", World::Paused, false, Camera::Unchanged,
     Hud::Unchanged, Hud::Unchanged, Work::Cutscene, Nothing, Nothing, S::PauseMenu, false, Needs::Cutscene},
    {S::PauseMenu, S::PauseMenu, Page::Own, MainGameSubStates::PausePagePath, World::Paused, false, Camera::Unchanged,
     Hud::Unchanged, Hud::Unchanged, Work::None, S::Clothing, S::Play, S::Play, false, Needs::Nothing},
    {S::Save, S::Save, Page::Own, MainGameSubStates::SavePagePath, World::Paused, false, Camera::Unchanged,
     Hud::Unchanged, Hud::Unchanged, Work::None, Nothing, Back, S::PauseMenu, false, Needs::Nothing},
    {S::Load, S::Load, Page::Own, MainGameSubStates::LoadPagePath, World::Paused, false, Camera::Unchanged,
     Hud::Unchanged, Hud::Unchanged, Work::None, Nothing, Back, S::PauseMenu, false, Needs::Nothing},
    {S::CallForHelp, S::CallForHelp, Page::Own, "../Data/UI/Pages/CallForHelpPage.lua", World::Paused, false,
     Camera::Unchanged, Hud::Unchanged, Hud::Unchanged, Work::None, Nothing, S::Play, S::PauseMenu, false,
     Needs::Nothing},
    {S::PageByPath, S::PageByPath, Page::HeldPath, nullptr, World::Paused, false, Camera::Unchanged, Hud::Unchanged,
     Hud::Unchanged, Work::None, Nothing, S::Play, S::PauseMenu, false, Needs::Nothing},
    {S::TowedToTown, S::TowedToTown, Page::None, nullptr, World::Unchanged, true, Camera::Unchanged, Hud::Unchanged,
     Hud::Unchanged, Work::TowToTown, Nothing, Nothing, S::PauseMenu, false, Needs::Nothing},
    {S::BackToShip, S::BackToShip, Page::None, nullptr, World::Unchanged, true, Camera::Unchanged, Hud::Unchanged,
     Hud::Unchanged, Work::BackToShip, Nothing, Nothing, S::PauseMenu, false, Needs::Nothing},
    {S::GameOver, S::GameOver, Page::Own, MainGameSubStates::GameOverPagePath, World::HeldPaused, true, Camera::Unchanged,
     Hud::Unchanged, Hud::Unchanged, Work::None, Nothing, Nothing, S::PauseMenu, false, Needs::Nothing},
    {S::DockRegister, S::DockRegister, Page::Own, DockMenuPage, World::Paused, true, Camera::Unchanged,
     Hud::Unchanged, Hud::Unchanged, Work::None, S::Play, S::Play, S::PauseMenu, false, Needs::Screen},
    {S::DockManage, S::DockManage, Page::Own, DockMenuPage, World::Paused, true, Camera::Unchanged, Hud::Unchanged,
     Hud::Unchanged, Work::None, S::Play, S::Play, S::PauseMenu, false, Needs::Screen},
    {S::PlayerCustomization, S::PlayerCustomization, Page::ShownByItself, MainGameSubStates::PlayerCustomizationPagePath,
     World::Paused, true, Camera::Unchanged, Hud::Hidden, Hud::Shown, Work::None, Nothing, Nothing, S::PauseMenu,
     false, Needs::Nothing},
    {S::Trainer, S::Trainer, Page::Own, "../Data/UI/Pages/TrainerPage.lua", World::Paused, true, Camera::Unchanged,
     Hud::Unchanged, Hud::Unchanged, Work::None, Nothing, S::Play, S::PauseMenu, false, Needs::Nothing},
    {S::Options, S::Options, Page::Own, "../Data/UI/Pages/OptionsPage.lua", World::Paused, false, Camera::Unchanged,
     Hud::Unchanged, Hud::Unchanged, Work::None, Nothing, Back, S::PauseMenu, false, Needs::Nothing},
};

constexpr size_t RowCount = sizeof(Rows) / sizeof(Rows[0]);

// Number n must stand at index n - 1: PageByPath, for example, is number 17 and has to be
// Rows[16]. A row swapped, repeated or left out in the middle makes this false.
constexpr bool RowsInNumberOrder()
{
    for (size_t i = 0; i < RowCount; ++i)
        if (static_cast<size_t>(Rows[i].subState) != i + 1)
            return false;
    return true;
}
static_assert(RowsInNumberOrder(), "the rows are looked up by number");
// The order check looks only at rows that exist, so it would still pass with the last one missing.
// With 24 rows, Options, number 25, would stop the build here.
static_assert(static_cast<size_t>(S::Options) == RowCount, "every sub-state has a row");
} // namespace

// Gives the row for any number in the table, including those stored as another, which is what
// SetSubState needs to enter them. Null means the number has no row. The row belongs to the
// constant table and stays valid for the whole run.
const MainGameSubStates::Row* MainGameSubStates::Find(MainGameSubState subState)
{
    const int32_t number = static_cast<int32_t>(subState);
    // The lower bound needs its own test: 0 would pass the upper one and then index the element
    // before the first row.
    if (number < 1 || static_cast<size_t>(number) > RowCount)
        return nullptr;
    return &Rows[number - 1];
}

// Stricter than Find: a number that is stored as another can be entered but is not a valid current
// sub-state. QuestLogMainQuests is 10 and stored as 9, so 10 gives null here while 9 gives the
// QuestLog row. Update and LeaveSubStateWork look up the current sub-state this way.
const MainGameSubStates::Row* MainGameSubStates::FindCurrent(MainGameSubState subState)
{
    const Row* row = Find(subState);
    return row && row->storedAs == subState ? row : nullptr;
}

// The key works as a toggle between Play and Clothing: each of the two rows names the other.
// During a cutscene the answer is Request_Nothing.
MainGameSubState MainGameSubStates::ToggleCharacterPagesRule(MainGameSubState current)
{
    const Row* row = Find(current);
    return row ? row->characterPagesKey : Request_Unhandled;
}

// The answer may be a special request value instead of a sub-state, as with Request_Previous from
// Save, so it has to be resolved before it is used as a sub-state to enter.
MainGameSubState MainGameSubStates::EscapeRule(MainGameSubState current)
{
    const Row* row = Find(current);
    return row ? row->escapeKey : Request_Unhandled;
}

MainGameSubState MainGameSubStates::PauseRule(MainGameSubState current)
{
    const Row* row = Find(current);
    // Unlike the two rules above, a number without a row still leads to the pause menu. Within the
    // table, PauseMenu itself is the one row that answers Play, so pressing the key again closes
    // the menu.
    return row ? row->pauseKey : S::PauseMenu;
}
