/*
 * Finds the Sound behind a plain MusicScene pointer by trying the concrete kinds one after
 * another, since the pointer alone does not tell which kind it has. The tests use it to learn what
 * the manager has chosen.
 */
#pragma once
// The Sound a scene of any of the game's kinds plays (the kinds keep it in their
// MusicSceneSound); null for another kind.

#include "Game/Audio/BattleMusicScene.h"
#include "Game/Audio/CurrentNarrativeSectionMusicScene.h"
#include "Game/Audio/CurrentQuestMusicScene.h"
#include "Game/Audio/CutsceneMusicScene.h"
#include "Game/Audio/ExploreMusicScene.h"
#include "Game/Audio/SettingOutMusicScene.h"
#include "Game/Audio/ShipBattleMusicScene.h"
#include "Game/Audio/TownMusicScene.h"
#include "Game/Audio/UIMusicScene.h"
#include "Game/Audio/WildernessMusicScene.h"

template <typename T>
bool SceneSoundOf(MusicScene* scene, Sound*& sound)
{
    // A match returns true even if its Sound is null, so the search below ends with the kind and
    // not with the first usable sound.
    if (T* kind = dynamic_cast<T*>(scene))
    {
        sound = kind->GetSceneSound().GetSound();
        return true;
    }
    return false;
}

inline Sound* GetSceneSound(MusicScene* scene)
{
    // Stays null when no cast succeeds, which includes a null scene.
    Sound* sound = nullptr;
    SceneSoundOf<TownMusicScene>(scene, sound) || SceneSoundOf<WildernessMusicScene>(scene, sound) ||
        SceneSoundOf<SettingOutMusicScene>(scene, sound) || SceneSoundOf<BattleMusicScene>(scene, sound) ||
        SceneSoundOf<ShipBattleMusicScene>(scene, sound) || SceneSoundOf<ExploreMusicScene>(scene, sound) ||
        SceneSoundOf<CutsceneMusicScene>(scene, sound) || SceneSoundOf<CurrentQuestMusicScene>(scene, sound) ||
        SceneSoundOf<UIMusicScene>(scene, sound) || SceneSoundOf<CurrentNarrativeSectionMusicScene>(scene, sound);
    return sound;
}
