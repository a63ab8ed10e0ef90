#pragma once
// Bends a projectile around an obstacle below a point: while the projectile is not above
// flowCenter it is steered sideways away from the point when close and upward when far,
// keeping the speed it was fired at.
//
//   behaviourModifier = { objectType = "FlowAroundObstacleModifier", flowCenter = {0, -20, 0},
//                         minDist = 5, maxDist = 40, influencePower = 2 }

#include "Core/Math/Vector3.h"
#include "Game/GameObject/Projectile/ProjectileBehaviourModifier.h"

class ScriptTableAccessor;

class FlowAroundObstacleModifier : public ProjectileBehaviourModifier
{
public:
    // "flowCenter" (zero), "minDist" (0), "maxDist" (1000), "influencePower" (1), all
    // expected.
    explicit FlowAroundObstacleModifier(ScriptTableAccessor& table);
    FlowAroundObstacleModifier(const FlowAroundObstacleModifier& other);
    ~FlowAroundObstacleModifier() override {}

    ProjectileBehaviourModifier* Clone() const override;
    // Keeps the projectile's speed of the moment.
    void SetProjectile(Projectile* projectile) override;
    void Update(float dt) override;

private:
    Vector3 m_flowCenter;
    float m_minDist = 0.0f;
    float m_maxDist = 1000.0f;
    float m_influencePower = 1.0f;
    float m_speed = 10.0f;
};
