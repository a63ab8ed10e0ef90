#pragma once
// Shakes the game camera for a while after a start delay: each frame a random offset whose
// length falls off with the player's distance from the effect and, when configured, with
// the time left.
//
//   cameraShakes = { { duration = 0.4, minRange = 4, maxRange = 40, maxMagnitude = 0.6,
//                      minTimeFalloff = 0 } }

#include "Core/Math/Vector3.h"
#include "Game/GameEffects/GameEffectController.h"

class ScriptTableAccessor;

class CameraShakeController : public GameEffectController
{
public:
    // Every key is optional: "timeBeforeStart" (0), "duration" (1), "minRange" (0),
    // "maxRange" (1), "maxMagnitude" (1), "minMagnitude" (0), "minRangeFalloff" (0),
    // "minTimeFalloff" (1: no fall-off with time).
    explicit CameraShakeController(ScriptTableAccessor& table);
    ~CameraShakeController() override {}

    GameEffectController* Clone() const override;
    // While active: the delay counts down first; then, while time is left, one shake a
    // frame.
    void Update(float dt) override;
    bool IsFinished() const override;
    void Restart() override;
    void SetTransform(const Matrix44& transform) override;
    void SetActive(bool active) override { m_active = active; }

    // The length of this frame's offset for a player at that distance, with the time
    // still left before this frame's share is taken off.
    float GetMagnitude(float distance) const;
    float GetRemainingDelay() const { return m_remainingDelay; }
    float GetRemainingDuration() const { return m_remainingDuration; }

private:
    CameraShakeController(const CameraShakeController& other) = default;

    // One random offset of this frame's length to the camera; nothing without a world, a
    // player or a camera controller.
    void Shake();

    float m_timeBeforeStart = 0.0f;
    float m_duration = 1.0f;
    float m_minRange = 0.0f;
    float m_maxRange = 1.0f;
    float m_maxMagnitude = 1.0f;
    float m_minMagnitude = 0.0f;
    float m_minRangeFalloff = 0.0f;
    float m_minTimeFalloff = 1.0f;
    float m_remainingDelay = 0.0f;
    float m_remainingDuration = 1.0f;
    Vector3 m_position;
    bool m_active = false;
};
