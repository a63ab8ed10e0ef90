#pragma once
// What the UI needs of the game's audio: the sound event names of page files turned into
// identifiers when a widget is built, and fire-and-forget 2D sounds. The game registers its
// implementation with the UI manager at start-up; without one the UI stays silent.

#include <cstdint>
#include <string>

// A sound event's 16-byte identifier as the audio side gives it; all zero means none.
struct UISoundId
{
    uint8_t bytes[16] = {};
};

class UISoundPlayer
{
public:
    virtual ~UISoundPlayer() {}
    // The identifier of a sound event name; reporting a name that cannot be turned into one
    // is the player's concern.
    virtual UISoundId FindSound(const std::string& name) = 0;
    // Plays the sound once; an all-zero identifier is passed on unchanged.
    virtual void PlayOneShot(const UISoundId& sound) = 0;
};
