#pragma once
// One part of a positional game effect (particles, sound, camera shake) that starts, runs
// and ends on its own timers at the effect's place.

#include "Core/Math/Matrix44.h"

class Frustum;
class RenderQueue;

class GameEffectController
{
public:
    GameEffectController() {}
    virtual ~GameEffectController() {}

    virtual GameEffectController* Clone() const = 0;
    virtual void Render(const Frustum&, RenderQueue*) {}
    virtual void Update(float dt) = 0;
    virtual bool IsFinished() const = 0;
    // Back to the state after construction.
    virtual void Restart() = 0;
    // The owning effect's transform.
    virtual void SetTransform(const Matrix44& transform) = 0;
    // Picks a point (0..1) in the controller's configured ranges.
    virtual void SetVariation(float) {}
    virtual void SetActive(bool active) = 0;

protected:
    GameEffectController(const GameEffectController&) = default;

private:
    GameEffectController& operator=(const GameEffectController&) = delete;
};
