/*
 * Carries sound identifiers between the UI's type and the audio manager's by copying their bytes
 * unchanged, so a sound found by name plays under the same GUID.
 */
#include "Game/UI/GameUISoundPlayer.h"

#include "Game/Audio/AudioManager.h"

#include <cstring>

// Both copies take their length from the destination, so arrays of unequal size could be read past
// their end.
static_assert(sizeof(UISoundId::bytes) == sizeof(AudioGUID::bytes), "a UI sound is an audio event GUID");

UISoundId GameUISoundPlayer::FindSound(const std::string& name)
{
    const AudioGUID guid = AudioGuidFromName(name);
    UISoundId sound;
    std::memcpy(sound.bytes, guid.bytes, sizeof(sound.bytes));
    return sound;
}

void GameUISoundPlayer::PlayOneShot(const UISoundId& sound)
{
    AudioManager* audio = AudioManager::Find();
    if (!audio)
        return;
    AudioGUID guid;
    std::memcpy(guid.bytes, sound.bytes, sizeof(guid.bytes));
    audio->PlayOneShot(guid);
}
