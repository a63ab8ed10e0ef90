#pragma once
// A physical object with one sprite that follows its body: the sprite is drawn at the
// body's place and turn, turned further by spriteRotation about the object's own origin,
// at the depth positionZ.

#include "Game/GameObject/PhysicalObject.h"

class Sprite;

class VisiblePhysicalObject : public PhysicalObject
{
public:
    // The physical part, then a sprite from the sub-table "sprite" (when there is one),
    // "positionZ" and "spriteRotation" (degrees).
    explicit VisiblePhysicalObject(ScriptTableAccessor& table);
    // The copy gets a sprite of its own, copied from the source's.
    VisiblePhysicalObject(const VisiblePhysicalObject& other);
    ~VisiblePhysicalObject() override;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    GameObject* Clone() const override;
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    void Update(float dt) override;

    // Places the sprite at the body's transform (see the class comment).
    void UpdateSpriteTransform();

    Sprite* GetSprite() const { return m_sprite; }
    float GetPositionZ() const { return m_positionZ; }
    // Radians.
    float GetSpriteRotation() const { return m_spriteRotation; }

private:
    VisiblePhysicalObject& operator=(const VisiblePhysicalObject&) = delete;

    Sprite* m_sprite = nullptr;
    float m_positionZ = 0.0f;
    float m_spriteRotation = 0.0f;
};
