#pragma once
// The keys of the main game state's screens: the character-pages key, the pause key, the
// quest-log and world-map keys and Escape ask for the screens the sub-state table gives for
// the current screen; the quick-save key asks for a quick save.
//
//   MainGameKeys::Result keys = MainGameKeys::Read(*input, current, previous);
//   if (keys.request != MainGameSubState::None) ... ask for keys.request ...

#include "Game/States/MainGameSubStates.h"

class GameInput;

class MainGameKeys
{
public:
    struct Result
    {
        // The screen asked for (None: none); the last key read wins.
        MainGameSubState request = MainGameSubState::None;
        bool quickSave = false;
    };

    // The keys active this frame, in the current screen; Escape's "back" goes to previous.
    static Result Read(const GameInput& input, MainGameSubState current, MainGameSubState previous);
};
