#pragma once
// Battle music: plays while the director's danger of one kind reaches "aggressionThreshold"
// in the area "areaName" (any area when empty), and for "coolDownTime" seconds after. The
// kind is the threat of aggressive characters and threatening airships when
// "humanBattleType" is set, else that of aggressive creatures. Once triggered it holds as
// long as any danger of its kind remains.

#include "Game/Audio/MusicScene.h"
#include "Game/Audio/MusicSceneSound.h"

#include <cstdint>
#include <string>

class BattleMusicScene : public MusicScene
{
public:
    // The threshold that holds a battle once it has begun.
    static constexpr float HoldThreshold = 0.000001f;

    explicit BattleMusicScene(ScriptTableAccessor& table);
    ~BattleMusicScene() override {}

    void Start() override { m_sound.Start(); }
    void Stop(bool fade) override { m_sound.Stop(fade); }
    void Update(float dt) override;
    float GetPriority() override { return (m_inArea && m_aggressive) || m_coolDownTimer > 0.0f ? m_priority : 0.0f; }

    bool IsAggressive() const { return m_aggressive; }
    bool IsInArea() const { return m_inArea; }
    float GetCoolDownTimer() const { return m_coolDownTimer; }
    MusicSceneSound& GetSceneSound() { return m_sound; }

private:
    std::wstring m_areaName;
    float m_priority = 0.0f;
    float m_coolDownTime = 0.0f;
    int32_t m_humanBattleType = 0;
    float m_aggressionThreshold = 0.0f;
    bool m_inArea = false;
    bool m_aggressive = false;
    float m_coolDownTimer = 0.0f;
    MusicSceneSound m_sound;
};
