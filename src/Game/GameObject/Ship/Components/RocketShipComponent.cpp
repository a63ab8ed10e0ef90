/*
 * Turns the steering input into a rocket's thrust and shows a flame to match. Mounting or
 * restoring sets the thrust axis from the normal, so it comes before UpdateThrust. UpdateThrust
 * works out the thrust from that axis and the available force and hands the signed level to
 * SetFlame, which picks the animation and the direction. Both Update and SetFlame then place the
 * flame sprite through UpdateFlameTransform.
 */
#include "Game/GameObject/Ship/Components/RocketShipComponent.h"

#include "Core/Assert.h"
#include "Core/Math/AABB.h"
#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/MaterialAnimController.h"
#include "Render/Sprite.h"

#include <cmath>

namespace
{
constexpr float Tolerance = 1e-6f;

bool Same(const Vector2& a, const Vector2& b)
{
    return std::fabs(a.x - b.x) < Tolerance && std::fabs(a.y - b.y) < Tolerance;
}
} // namespace

RocketShipComponent::RocketShipComponent(ScriptTableAccessor& table)
    : PropulsionShipComponent(table, ShipComponent_Rocket)
{
    // Without a flame table m_flameSprite stays null and the rocket still thrusts; each use of the
    // sprite checks for that.
    ScriptTableAccessor flame;
    if (table.IsTable("flameSprite") && table.GetTable("flameSprite", flame))
        m_flameSprite = ENGINE_NEW Sprite(flame);
    m_flameOffsetLeft = table.GetVector2("flameOffsetLeft", m_flameOffsetLeft, true);
    m_flameOffsetRight = table.GetVector2("flameOffsetRight", m_flameOffsetRight, true);
    m_leftWallFlameOffsetUp = table.GetVector2("leftWallFlameOffsetUp", m_leftWallFlameOffsetUp, true);
    m_leftWallFlameOffsetDown = table.GetVector2("leftWallFlameOffsetDown", m_leftWallFlameOffsetDown, true);
    m_rightWallFlameOffsetUp = table.GetVector2("rightWallFlameOffsetUp", m_rightWallFlameOffsetUp, true);
    m_rightWallFlameOffsetDown = table.GetVector2("rightWallFlameOffsetDown", m_rightWallFlameOffsetDown, true);
    m_ceilingFlameOffsetLeft = table.GetVector2("ceilingFlameOffsetLeft", m_ceilingFlameOffsetLeft, true);
    m_ceilingFlameOffsetRight = table.GetVector2("ceilingFlameOffsetRight", m_ceilingFlameOffsetRight, true);
}

RocketShipComponent::RocketShipComponent(const RocketShipComponent& other)
    : PropulsionShipComponent(other), m_flameDirection(other.m_flameDirection),
      m_flameAnimation(other.m_flameAnimation), m_isFiring(other.m_isFiring),
      m_flameOffsetLeft(other.m_flameOffsetLeft), m_flameOffsetRight(other.m_flameOffsetRight),
      m_leftWallFlameOffsetUp(other.m_leftWallFlameOffsetUp), m_leftWallFlameOffsetDown(other.m_leftWallFlameOffsetDown),
      m_rightWallFlameOffsetUp(other.m_rightWallFlameOffsetUp),
      m_rightWallFlameOffsetDown(other.m_rightWallFlameOffsetDown),
      m_ceilingFlameOffsetLeft(other.m_ceilingFlameOffsetLeft), m_ceilingFlameOffsetRight(other.m_ceilingFlameOffsetRight)
{
    // The copy needs its own sprite: each rocket deletes its flame, so a shared pointer would be
    // freed twice.
    m_flameSprite = other.m_flameSprite ? ENGINE_NEW Sprite(*other.m_flameSprite) : nullptr;
}

RocketShipComponent::~RocketShipComponent()
{
    delete m_flameSprite;
}

GameObject* RocketShipComponent::Clone() const
{
    return ENGINE_NEW RocketShipComponent(*this);
}

void RocketShipComponent::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    PropulsionShipComponent::AddToRenderQueue(frustum, queue);
    if (m_isFiring && m_flameSprite)
        m_flameSprite->AddToRenderQueue(frustum, queue);
}

void RocketShipComponent::Update(float dt)
{
    PropulsionShipComponent::Update(dt);
    GameWorld* world = GetWorld();
    if ((world && world->IsPaused()) || !m_isFiring)
        return;
    UpdateFlameTransform();
    if (m_flameSprite)
        m_flameSprite->Update(dt);
}

// Absolute values make opposite surfaces share an axis: normals (-1, 0) and (1, 0) both give (0,
// 1), while (0, 1) and (0, -1) give (1, 0). For (0.7, 0.7) neither test holds and the error is
// logged.
bool RocketShipComponent::SetAxisFromNormal(const Vector2& normal)
{
    if (std::fabs(std::fabs(normal.x) - 1.0f) < Tolerance)
        SetAxis(Vector2(0.0f, 1.0f));
    else if (std::fabs(std::fabs(normal.y) - 1.0f) < Tolerance)
        SetAxis(Vector2(1.0f, 0.0f));
    else
    {
        LogError(L"Invalid normal for rocket: (%f, %f)", normal.x, normal.y);
        return false;
    }
    return true;
}

void RocketShipComponent::PlaceOnGrid(const IntVector2& coords, const Vector2& normal, BlockGridObject* grid,
                                      float depth, bool allowResize)
{
    // The placeable's own placement: a rocket has no force field to build.
    PoweredShipComponent::PlaceOnGrid(coords, normal, grid, depth, allowResize);
    SetAxisFromNormal(normal);
}

bool RocketShipComponent::RestoreOnGrid(BlockGridObject* grid)
{
    // As placed: the axis across the stored normal and no force field, so a reloaded
    // rocket is never obstructed when the placed one was not.
    SetAxisFromNormal(GetNormal());
    return PoweredShipComponent::RestoreOnGrid(grid);
}

// The thrust comes back unsigned, and the network restores the sign from the steering. With 50
// available of a maximum of 100 and input -0.5, the flame level is -0.25 and the answer 25.
float RocketShipComponent::UpdateThrust(float dt, const Vector2& control)
{
    (void)dt;
    const Vector2& axis = GetAxis();
    const float input = axis.x != 0.0f ? control.x : (axis.y != 0.0f ? control.y : 0.0f);
    const float available = GetAvailableForce();
    const float maxForce = GetMaxForce();
    // Measured against the maximum, not the available force, so a rocket short of power burns
    // lower. The test guards the division when the maximum is 0.
    SetFlame(maxForce > 0.0f ? available * input / maxForce : 0.0f);
    return std::fabs(available * input);
}

void RocketShipComponent::SetFlame(float level)
{
    m_isFiring = true;
    // Stopping leaves direction and animation index untouched, so firing again at the same stage
    // does not set the animation anew.
    if (std::fabs(level) < Tolerance)
    {
        m_isFiring = false;
        return;
    }
    const float magnitude = std::fabs(level);
    // A level of -0.25 gives 1, 0.5 gives 2 and 0.9 gives 3.
    const int32_t index = magnitude <= 0.33f ? 1 : (magnitude <= 0.66f ? 2 : 3);
    // Setting the animation only on a change lets it run on between updates. NoFlameAnimation
    // differs from 1, 2 and 3, so the first firing sets one.
    if (index != m_flameAnimation)
    {
        if (MaterialAnimController* animation = m_flameSprite ? m_flameSprite->GetAnimationController() : nullptr)
            animation->SetAnimation(index, true);
        m_flameAnimation = index;
    }
    // On axis (0, 1) a level of 0.5 gives (0, -0.5), normalised below to (0, -1): thrust up, flame
    // down.
    Vector2 direction = GetAxis() * -level;
    if (direction.LengthSquared() > 0.0f)
    {
        direction.Normalise();
        m_flameDirection = direction;
    }
    UpdateFlameTransform();
}

// The normal selects the surface and the flame direction selects the side. A flame that points
// along the normal, or a slanted vector, matches no pair and gives no offset.
Vector2 RocketShipComponent::GetFlameOffset() const
{
    const Vector2& n = GetNormal();
    const Vector2& f = m_flameDirection;
    const Vector2 up(0.0f, 1.0f), down(0.0f, -1.0f), right(1.0f, 0.0f), left(-1.0f, 0.0f);
    if (Same(n, left))
        return Same(f, up) ? m_leftWallFlameOffsetUp : (Same(f, down) ? m_leftWallFlameOffsetDown : Vector2());
    if (Same(n, right))
        return Same(f, up) ? m_rightWallFlameOffsetUp : (Same(f, down) ? m_rightWallFlameOffsetDown : Vector2());
    if (Same(n, up))
        return Same(f, right) ? m_ceilingFlameOffsetRight : (Same(f, left) ? m_ceilingFlameOffsetLeft : Vector2());
    if (Same(n, down))
        return Same(f, right) ? m_flameOffsetRight : (Same(f, left) ? m_flameOffsetLeft : Vector2());
    return Vector2();
}

void RocketShipComponent::UpdateFlameTransform()
{
    if (!m_isFiring || !m_flameSprite)
        return;
    const Vector2 offset = GetFlameOffset();
    const float angle =
        m_flameDirection.LengthSquared() > 0.0f ? std::atan2(m_flameDirection.y, m_flameDirection.x) : 0.0f;
    Matrix44 transform;
    transform.SetIdentity();
    // Flame direction (0, -1) gives an angle of -pi/2, so a picture drawn towards +x points down.
    transform.SetRotation('z', angle);
    const Vector3 position = GetPosition();
    transform.m[12] = position.x + offset.x;
    transform.m[13] = position.y + offset.y;
    transform.m[14] = position.z;
    m_flameSprite->SetTransform(transform);
}
