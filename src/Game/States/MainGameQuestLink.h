#pragma once
// The quests' view of the game's flow: in play is the main game state being current in its
// play sub-state (the sub-state alone stays at play between games, in the menu too), and
// an autosave asked for is written by the main game state at the end of its update.

#include "Game/Quest/QuestGameLink.h"

class MainGameQuestLink : public QuestGameLink
{
public:
    MainGameQuestLink() {}
    ~MainGameQuestLink() override {}

    bool IsInPlay() const override;
    // Nothing without a main game state.
    void RequestAutosave() override;

private:
    MainGameQuestLink(const MainGameQuestLink&) = delete;
    MainGameQuestLink& operator=(const MainGameQuestLink&) = delete;
};
