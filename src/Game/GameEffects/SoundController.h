#pragma once
// Plays one sound event at the effect's place after a start delay, and carries it along
// while it plays. It is finished as soon as the sound has started; the sound itself plays
// to its end even when the effect goes away first.
//
//   sounds = { { sound = "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_STONE_DAMAGED", startTime = 0 } }

#include "Core/Math/Vector3.h"
#include "Game/GameEffects/GameEffectController.h"

class ScriptTableAccessor;
class Sound;

class SoundController : public GameEffectController
{
public:
    // "sound" (the audio name of the event; a name the audio table lacks gives a sound that
    // plays nothing) and "startTime", both required.
    explicit SoundController(ScriptTableAccessor& table);
    // A sound this controller started and nobody stopped is left to play out.
    ~SoundController() override;

    // A new sound of the same event, not started.
    GameEffectController* Clone() const override;
    void Update(float dt) override;
    // Started, and no delay left; the sound may still be playing.
    bool IsFinished() const override;
    // The delay again, not started; a playing sound is stopped with its fade-out.
    void Restart() override;
    void SetTransform(const Matrix44& transform) override;
    // Switching off stops the sound with its fade-out, but only while it is playing.
    void SetActive(bool active) override;

    Sound* GetSound() const { return m_sound; }
    bool IsStarted() const { return m_started; }

private:
    SoundController(const SoundController& other);

    Sound* m_sound = nullptr;
    float m_startTime = 0.0f;
    float m_remainingDelay = 0.0f;
    Vector3 m_position;
    bool m_started = false;
    bool m_active = false;
};
