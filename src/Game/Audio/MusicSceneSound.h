#pragma once
// What every scene kind holds besides its rule: the Sound of its "musicName" (owned) and
// the fade controller that ramps it, with "fadeInTime" and "fadeOutTime" (seconds,
// default 0, required keys).

#include "Game/Audio/SoundFadeController.h"

class ScriptTableAccessor;
class Sound;

class MusicSceneSound
{
public:
    explicit MusicSceneSound(ScriptTableAccessor& table);
    ~MusicSceneSound();
    MusicSceneSound(const MusicSceneSound&) = delete;
    MusicSceneSound& operator=(const MusicSceneSound&) = delete;

    void Start() { m_fade.SetState(SoundFadeController::FadingIn); }
    void Stop(bool fade) { m_fade.SetState(fade ? SoundFadeController::FadingOut : SoundFadeController::Stopped); }
    void Update(float dt) { m_fade.Update(dt); }

    Sound* GetSound() const { return m_sound; }
    SoundFadeController& GetFade() { return m_fade; }

private:
    Sound* m_sound = nullptr;
    SoundFadeController m_fade;
};
