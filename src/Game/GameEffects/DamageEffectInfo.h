#pragma once
// Where and how a damage effect is shown: the hit's position and turn, whether the damaged
// thing was destroyed by the hit, the attack, and an effect to show in place of the
// target's own.

#include "Core/Math/Vector3.h"

#include <string>

class DamageDesc;
struct HitInfo;

// Names the effect file to show for a hit in place of the target's own.
class DamageGameEffectQueryCallback
{
public:
    virtual ~DamageGameEffectQueryCallback() {}
    virtual std::wstring GetEffectFile(const DamageDesc* damage, bool destroyed) const = 0;
};

struct DamageEffectInfo
{
    // The effect of a hit on a thing: at the hit's position, turned along its normal (0
    // for no normal), with the hit's override.
    static DamageEffectInfo AtHit(const HitInfo& hit, const DamageDesc& damage, bool destroyed);

    Vector3 position;
    // Radians about z.
    float rotation = 0.0f;
    bool destroyed = false;
    const DamageDesc* damage = nullptr;
    const DamageGameEffectQueryCallback* effectOverride = nullptr;
};
