#pragma once
// A ship's rocket: it thrusts along the surface it is mounted on (a wall rocket up and
// down, a floor or ceiling rocket to the sides), delivering its available force at once
// for the pilot's input on that axis, unaffected by obstruction. Its flame points away
// from the thrust and grows with it: animation 1 up to a third of full thrust, 2 up to two
// thirds, 3 above. It has no force field and no spin.
//
//   objectType = "ShipRocket"
//   flameSprite = { ... }                 -- optional: the flame, pointing right (+x)
//   ceilingFlameOffsetLeft/Right = {x, y} -- required: on a floor, normal (0, 1)
//   flameOffsetLeft/Right = {x, y}        -- required: under a ceiling, normal (0, -1)
//   leftWallFlameOffsetUp/Down = {x, y}   -- required: normal (-1, 0)
//   rightWallFlameOffsetUp/Down = {x, y}  -- required: normal (1, 0)
// The offsets place the flame's centre from the rocket's position for the mounting and
// the way the flame points.

#include "Game/GameObject/Ship/Components/PropulsionShipComponent.h"

class Sprite;

class RocketShipComponent : public PropulsionShipComponent
{
public:
    // The flame animation of a rocket that has not fired yet.
    static constexpr int32_t NoFlameAnimation = 4;

    explicit RocketShipComponent(ScriptTableAccessor& table);
    RocketShipComponent(const RocketShipComponent& other);
    ~RocketShipComponent() override;

    // The placeable's sprites, and the flame while firing.
    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    GameObject* Clone() const override;
    // The propulsion update, then the flame follows the rocket (while the world runs).
    void Update(float dt) override;
    // The axis lies across the normal: up for a wall, sideways for a floor or ceiling; a
    // slanted normal reports "Invalid normal for rocket: (%f, %f)" and keeps the axis.
    // No force field is built.
    void PlaceOnGrid(const IntVector2& coords, const Vector2& normal, BlockGridObject* grid, float depth,
                     bool allowResize) override;
    // The same axis from the stored normal; no force field either.
    bool RestoreOnGrid(BlockGridObject* grid) override;

    float UpdateThrust(float dt, const Vector2& control) override;
    float GetChopStrength() const override { return 1.0f; }
    float GetForceFieldStrength() const override { return 0.0f; }

    // Fires at the signed level (-1..1) or stops firing at 0.
    void SetFlame(float level);
    bool IsFiring() const { return m_isFiring; }
    int32_t GetFlameAnimation() const { return m_flameAnimation; }
    const Vector2& GetFlameDirection() const { return m_flameDirection; }
    const Sprite* GetFlameSprite() const { return m_flameSprite; }
    // The offset of the flame for the mounting and the flame's direction; (0, 0) for none.
    Vector2 GetFlameOffset() const;

private:
    RocketShipComponent& operator=(const RocketShipComponent&) = delete;

    // The axis across the normal; false (reported) for a slanted one.
    bool SetAxisFromNormal(const Vector2& normal);
    void UpdateFlameTransform();

    Vector2 m_flameDirection;
    int32_t m_flameAnimation = NoFlameAnimation;
    Sprite* m_flameSprite = nullptr;
    bool m_isFiring = false;
    Vector2 m_flameOffsetLeft;
    Vector2 m_flameOffsetRight;
    Vector2 m_leftWallFlameOffsetUp;
    Vector2 m_leftWallFlameOffsetDown;
    Vector2 m_rightWallFlameOffsetUp;
    Vector2 m_rightWallFlameOffsetDown;
    Vector2 m_ceilingFlameOffsetLeft;
    Vector2 m_ceilingFlameOffsetRight;
};
