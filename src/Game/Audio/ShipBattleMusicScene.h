#pragma once
// Music of a fight between airships: plays while the director's danger of airships that
// threaten the player is at least "aggressionThreshold", and for "coolDownTime" seconds
// after.

#include "Game/Audio/MusicScene.h"
#include "Game/Audio/MusicSceneSound.h"

class ShipBattleMusicScene : public MusicScene
{
public:
    explicit ShipBattleMusicScene(ScriptTableAccessor& table);
    ~ShipBattleMusicScene() override {}

    void Start() override { m_sound.Start(); }
    void Stop(bool fade) override { m_sound.Stop(fade); }
    void Update(float dt) override;
    float GetPriority() override { return m_aggressive || m_coolDownTimer > 0.0f ? m_priority : 0.0f; }

    bool IsAggressive() const { return m_aggressive; }
    float GetCoolDownTimer() const { return m_coolDownTimer; }
    MusicSceneSound& GetSceneSound() { return m_sound; }

private:
    float m_priority = 0.0f;
    float m_coolDownTime = 0.0f;
    float m_aggressionThreshold = 0.0f;
    bool m_aggressive = false;
    float m_coolDownTimer = 0.0f;
    MusicSceneSound m_sound;
};
