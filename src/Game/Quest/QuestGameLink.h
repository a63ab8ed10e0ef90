#pragma once
// What the quests need of the game's flow, which sits above them: whether the game is in
// play, and an autosave written once the frame's update is done (never in the middle of
// the world's update, a physics callback or a script). The flow implements it and hands it
// to the quest manager at start-up; without it the game is never in play.

class QuestGameLink
{
public:
    virtual ~QuestGameLink() = default;

    // The main game state is the current state and its play sub-state is current.
    virtual bool IsInPlay() const = 0;
    // The world is saved to the autosave file at the end of the main game state's update.
    virtual void RequestAutosave() = 0;
};
