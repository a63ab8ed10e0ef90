/*
 * Animates one sprite of a placed object by rewriting its offset in the sprite set. Placing or
 * restoring the object stores the sprite's own transform as the base; Update then advances a spin
 * angle and a bounce phase and builds the new offset from that base, never from the last offset
 * written, so the movement does not add up.
 */
#include "Game/GameObject/Placeable/Kinds/MagnumOpusObject.h"

#include "Core/Memory/MemoryManager.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/SpriteCollection.h"

#include <algorithm>
#include <cmath>

MagnumOpusObject::MagnumOpusObject(ScriptTableAccessor& table) : PlaceableObject(table)
{
    ScriptTableAccessor setup;
    if (!table.GetTable("hoverObjectSetup", setup))
        return;
    const int32_t id = setup.GetInt("hoverSpriteId", -1, true);
    // Turns the 1-based id into an index: 3 becomes 2, while 1 and anything lower, such as the
    // default -1, become 0.
    m_hoverSpriteIndex = id >= 2 ? id - 1 : 0;
    m_spinVelocity = setup.GetFloat("spinVelocity", 1.0f, true);
    m_bounceVelocity = setup.GetFloat("bounceVelocity", 1.0f, true);
    m_bounceRadius = setup.GetFloat("bounceRadius", 1.0f, true);
}

GameObject* MagnumOpusObject::Clone() const
{
    return ENGINE_NEW MagnumOpusObject(*this);
}

void MagnumOpusObject::PlaceOnGrid(const IntVector2& coords, const Vector2& normal, BlockGridObject* grid, float depth,
                                   bool allowResize)
{
    PlaceableObject::PlaceOnGrid(coords, normal, grid, depth, allowResize);
    TakeBaseTransform();
}

bool MagnumOpusObject::RestoreOnGrid(BlockGridObject* grid)
{
    const bool restored = PlaceableObject::RestoreOnGrid(grid);
    // After a failed restore m_hoverReady is not set here, as there may be no valid placement to
    // take the base from.
    if (restored)
        TakeBaseTransform();
    return restored;
}

void MagnumOpusObject::TakeBaseTransform()
{
    if (SpriteCollection* sprites = GetCurrentSprites())
    {
        // Reports an index outside the set and gives the identity.
        m_baseTransform = sprites->GetSpriteOffset(m_hoverSpriteIndex);
        m_hoverReady = true;
    }
}

Matrix44 MagnumOpusObject::GetHoverTransform() const
{
    const float y = std::max(-m_bounceRadius, std::min(m_bounceRadius, std::sin(m_bouncePhase) * m_bounceRadius));
    Matrix44 bob;
    bob.m[13] = y;
    Matrix44 spin;
    spin.SetRotation('z', m_spinAngle);
    // The spin acts first (about the sprite's own centre), then the bob, then the sprite's
    // own placement.
    Matrix44 transform = m_baseTransform;
    Matrix44::Multiply(transform, bob);
    Matrix44::Multiply(transform, spin);
    return transform;
}

void MagnumOpusObject::Update(float dt)
{
    PlaceableObject::Update(dt);
    if (!m_hoverReady || IsInPausedWorld())
        return;
    // Wrapping at a full turn leaves the pose unchanged and keeps the float small enough to stay
    // precise: 6.2 plus a step of 0.2 becomes about 0.117.
    m_spinAngle = std::fmod(m_spinAngle + dt * m_spinVelocity, TwoPi);
    m_bouncePhase = std::fmod(m_bouncePhase + dt * m_bounceVelocity, TwoPi);
    // An index outside the set (-1 included) is reported by the set every frame.
    if (SpriteCollection* sprites = GetCurrentSprites())
        sprites->SetSpriteOffset(m_hoverSpriteIndex, GetHoverTransform());
}
