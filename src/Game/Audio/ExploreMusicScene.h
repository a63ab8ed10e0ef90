#pragma once
// What the exploring scenes (a cave, a ruin, flying) share: the scene wants to play at
// "priority" once the director's scenario of its kind has been active, without a break,
// for longer than "startDelayTime", and stops wanting to once it has been inactive for
// longer than "stopDelayTime" (at least one update each way, even with delays of 0). A
// break restarts the delay at the next change.

#include "Game/Audio/MusicGameReadings.h"
#include "Game/Audio/MusicScene.h"
#include "Game/Audio/MusicSceneSound.h"

class ExploreMusicScene : public MusicScene
{
public:
    ExploreMusicScene(ScriptTableAccessor& table, MusicGameReadings::Scenario scenario);
    ~ExploreMusicScene() override {}

    void Start() override { m_sound.Start(); }
    void Stop(bool fade) override { m_sound.Stop(fade); }
    void Update(float dt) override;
    float GetPriority() override { return m_active ? m_priority : 0.0f; }

    bool IsActive() const { return m_active; }
    float GetDelayTimer() const { return m_delayTimer; }
    MusicSceneSound& GetSceneSound() { return m_sound; }

private:
    MusicGameReadings::Scenario m_scenario;
    float m_priority = 0.0f;
    float m_startDelayTime = 0.0f;
    float m_stopDelayTime = 0.0f;
    bool m_lastCondition = false;
    bool m_active = false;
    float m_delayTimer = 0.0f;
    MusicSceneSound m_sound;
};
