#pragma once
// The UI's sounds through the game's audio manager: a sound name becomes an audio event GUID
// by the manager's name conversion function, and plays as one of its one-shots. Holds no
// state, so one instance serves every UI manager (RegisterGameUIClasses registers it).

#include "UI/UISoundPlayer.h"

class GameUISoundPlayer : public UISoundPlayer
{
public:
    // Logs "guid string conversion function not set" and gives the all-zero identifier when
    // the audio manager has no conversion function.
    UISoundId FindSound(const std::string& name) override;
    // Nothing without an audio manager.
    void PlayOneShot(const UISoundId& sound) override;
};
