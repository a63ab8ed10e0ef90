/*
 * Copies the owner's permission into the firing flag and the target into the aim point on each
 * update.
 */
#include "Game/AI/Firing/ConstantFiringPattern.h"

#include "Core/Memory/MemoryManager.h"

FiringPattern* ConstantFiringPattern::Clone() const
{
    return ENGINE_NEW ConstantFiringPattern(*this);
}

void ConstantFiringPattern::Update(bool allowed, const Vector3& target, const Vector3& shooter, float dt)
{
    (void)shooter;
    (void)dt;
    m_firing = allowed;
    m_aimPoint = target;
}
