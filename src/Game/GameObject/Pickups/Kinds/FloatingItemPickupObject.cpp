/*
 * Adds a wandering offset to the picture of an item pickup while leaving its body where physics
 * has it. Each update steps two noise generators, eases the stored offset towards their values and
 * places the sprite at the body's position plus that offset. Contacts, merging and collecting
 * still work from the body.
 */
#include "Game/GameObject/Pickups/Kinds/FloatingItemPickupObject.h"

#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Render/Quad.h"
#include "Render/Sprite.h"

namespace
{
const float NoiseXPeriod = 4.0f;
const float NoiseXAmplitude = 0.75f;
const float NoiseYPeriod = 2.0f;
const float NoiseYAmplitude = 1.5f;
} // namespace

FloatingItemPickupObject::FloatingItemPickupObject(ScriptTableAccessor& table)
    : ItemPickupObject(table), m_noiseX(NoiseXPeriod, NoiseXAmplitude), m_noiseY(NoiseYPeriod, NoiseYAmplitude),
      m_floatOffset(0.0f, 0.0f, 0.0f)
{
}

FloatingItemPickupObject::FloatingItemPickupObject(const FloatingItemPickupObject& other)
    : ItemPickupObject(other), m_noiseX(NoiseXPeriod, NoiseXAmplitude), m_noiseY(NoiseYPeriod, NoiseYAmplitude),
      m_floatOffset(0.0f, 0.0f, 0.0f)
{
}

GameObject* FloatingItemPickupObject::Clone() const
{
    return ENGINE_NEW FloatingItemPickupObject(*this);
}

void FloatingItemPickupObject::Update(float dt)
{
    PickupObject::Update(dt);
    m_noiseX.Update(dt);
    m_noiseY.Update(dt);
    const Vector3 target(m_noiseX.GetValue(), m_noiseY.GetValue(), 0.0f);
    // Covers a share of the remaining gap, twice the time step: at dt 0.05 an offset of 0 heading
    // for 1 becomes 0.1, then 0.19. The clamp makes a step of half a second or more land on the
    // target instead of overshooting it.
    m_floatOffset = m_floatOffset + (target - m_floatOffset) * Clamp(2.0f * dt, 0.0f, 1.0f);
    Sprite* sprite = GetSprite();
    if (!sprite)
        return;
    const Vector3 position = GetPosition();
    const Vector3 drawn(position.x + m_floatOffset.x, position.y + m_floatOffset.y, GetPositionZ());
    Matrix44 world;
    world.m[12] = drawn.x;
    world.m[13] = drawn.y;
    world.m[14] = drawn.z;
    sprite->SetTransform(world);
    sprite->SetPosition(drawn);
}
