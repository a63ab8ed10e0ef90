#pragma once
// Steers a projectile toward an object: the one named homingObject, or the player when the
// name is empty. Each frame the velocity gains accelAmount per second toward the centre of
// the target's box, capped at maxSpeed.
//
//   behaviourModifier = { objectType = "HomingBehaviourModifier", accelAmount = 50, maxSpeed = 30 }

#include "Game/GameObject/Projectile/ProjectileBehaviourModifier.h"

#include <string>

class ScriptTableAccessor;

class HomingBehaviourModifier : public ProjectileBehaviourModifier
{
public:
    // "homingObject" (empty), "accelAmount" (expected, 50), "maxSpeed" (expected, 30).
    explicit HomingBehaviourModifier(ScriptTableAccessor& table);
    HomingBehaviourModifier(const HomingBehaviourModifier& other);
    ~HomingBehaviourModifier() override {}

    ProjectileBehaviourModifier* Clone() const override;
    void Update(float dt) override;

private:
    std::wstring m_homingObject;
    float m_accelAmount = 50.0f;
    float m_maxSpeed = 30.0f;
};
