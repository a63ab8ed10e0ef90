#pragma once
// An item pickup whose picture drifts smoothly around its body: up to about 0.75 units
// sideways and 1.5 units up and down.

#include "Core/Math/NoiseOverTimeGenerator.h"
#include "Game/GameObject/Pickups/Kinds/ItemPickupObject.h"

class FloatingItemPickupObject : public ItemPickupObject
{
public:
    explicit FloatingItemPickupObject(ScriptTableAccessor& table);
    // Fresh noise and no drift.
    FloatingItemPickupObject(const FloatingItemPickupObject& other);
    ~FloatingItemPickupObject() override {}

    GameObject* Clone() const override;
    void Update(float dt) override;

    const Vector3& GetFloatOffset() const { return m_floatOffset; }

private:
    FloatingItemPickupObject& operator=(const FloatingItemPickupObject&) = delete;

    NoiseOverTimeGenerator m_noiseX;
    NoiseOverTimeGenerator m_noiseY;
    Vector3 m_floatOffset;
};
