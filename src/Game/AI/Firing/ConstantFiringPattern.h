#pragma once
// Fires whenever the owner allows it, straight at the target.
//
//   firingPattern = { objectType = "ConstantFiringPattern" }

#include "Game/AI/Firing/FiringPattern.h"

class ScriptTableAccessor;

class ConstantFiringPattern : public FiringPattern
{
public:
    explicit ConstantFiringPattern(ScriptTableAccessor& table) { (void)table; }
    ConstantFiringPattern() {}

    FiringPattern* Clone() const override;
    void Start(const Vector3& target) override { (void)target; }
    void Update(bool allowed, const Vector3& target, const Vector3& shooter, float dt) override;

private:
    ConstantFiringPattern(const ConstantFiringPattern&) = default;
};
