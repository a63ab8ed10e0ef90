#pragma once
// A display object: one of its sprites (the piece on show) spins about its own centre and
// bobs up and down in place, over the sprite's own placement in the set, taken when the
// object is placed. Set up by the optional table "hoverObjectSetup": "hoverSpriteId"
// (1-based), "spinVelocity" (radians a second), "bounceVelocity" (radians of bounce phase
// a second) and "bounceRadius" (the height of the bob), all required there. Without the
// table no sprite moves and every frame reports the bad sprite index: every display
// object file carries the table.

#include "Core/Math/Matrix44.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"

class MagnumOpusObject : public PlaceableObject
{
public:
    static constexpr float TwoPi = 6.2831854820251465f;

    explicit MagnumOpusObject(ScriptTableAccessor& table);
    MagnumOpusObject(const MagnumOpusObject& other) = default;
    ~MagnumOpusObject() override {}

    GameObject* Clone() const override;
    // Once placed, the moving sprite's transform: its own one, bobbed and spun.
    void Update(float dt) override;
    // The placeable's placement, then the moving sprite's own transform is taken (the
    // identity, reported, for an index outside the set).
    void PlaceOnGrid(const IntVector2& coords, const Vector2& normal, BlockGridObject* grid, float depth,
                     bool allowResize) override;

    // The transform the moving sprite gets for the current spin and bounce.
    Matrix44 GetHoverTransform() const;

    int32_t GetHoverSpriteIndex() const { return m_hoverSpriteIndex; }
    float GetSpinAngle() const { return m_spinAngle; }
    float GetBouncePhase() const { return m_bouncePhase; }
    float GetBounceRadius() const { return m_bounceRadius; }
    const Matrix44& GetBaseTransform() const { return m_baseTransform; }
    bool IsHoverReady() const { return m_hoverReady; }

private:
    MagnumOpusObject& operator=(const MagnumOpusObject&) = delete;

    int32_t m_hoverSpriteIndex = -1;
    float m_spinVelocity = 1.0f;
    float m_bounceVelocity = 1.0f;
    float m_bounceRadius = 1.0f;
    float m_spinAngle = 0.0f;
    float m_bouncePhase = 0.0f;
    Matrix44 m_baseTransform;
    bool m_hoverReady = false;
};
