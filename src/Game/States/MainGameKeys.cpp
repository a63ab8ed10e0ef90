/*
 * Turns the frame's active input events into at most one requested screen and a quick-save flag,
 * and leaves acting on them to the caller. The keys are read in a fixed order and a later one
 * overwrites the request of an earlier one, so Escape has the last word.
 */
#include "Game/States/MainGameKeys.h"

#include "Core/Assert.h"
#include "Game/Input/GameInput.h"

MainGameKeys::Result MainGameKeys::Read(const GameInput& input, MainGameSubState current, MainGameSubState previous)
{
    Result result;
    const MainGameSubStates::Row* row = MainGameSubStates::Find(current);
    if (input.FindActiveEvent(GameAction_ToggleCharacterPages))
    {
        const MainGameSubState request = MainGameSubStates::ToggleCharacterPagesRule(current);
        ASSERT(request != MainGameSubStates::Request_Unhandled,
               L"Substate case is not handled in Toggle Character Pages");
        // Only an answer with a row in the table is a real screen; other values leave the request
        // as it was.
        if (MainGameSubStates::Find(request))
            result.request = request;
    }
    if (input.FindActiveEvent(GameAction_Pause))
        result.request = MainGameSubStates::PauseRule(current);
    // A current sub-state without a row has no quest keys.
    const bool questKeys = row && row->questKeys;
    if (questKeys && input.FindActiveEvent(GameAction_OpenQuestLog))
        result.request = MainGameSubState::QuestLogMainQuests;
    if (questKeys && input.FindActiveEvent(GameAction_OpenWorldMap))
        result.request = MainGameSubState::QuestLogWorldMap;
    if (input.FindActiveEvent(GameAction_Escape))
    {
        const MainGameSubState request = MainGameSubStates::EscapeRule(current);
        if (request == MainGameSubStates::Request_Unhandled)
            LogError(L"Escape press not handled for event: %d", static_cast<int32_t>(current));
        else if (request == MainGameSubStates::Request_Previous)
            result.request = previous;
        else if (MainGameSubStates::Find(request))
            result.request = request;
    }
    result.quickSave = input.FindActiveEvent(GameAction_QuickSave) != nullptr;
    return result;
}
