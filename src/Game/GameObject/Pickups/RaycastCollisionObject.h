#pragma once
// A visible physical object that finds the block grid under it each frame with a ray cast
// along its motion, instead of leaving that contact to the physics solver. Landing on a
// solid or platform cell puts it on the surface; where allowed it then anchors to the cell
// (its body kinematic, no gravity) and follows the grid until the cell empties, a force
// pushes it, a ray finds no support or it leaves the world.
//
// The anchored grid is held by id and pointer and checked with GameWorld::IsObjectAlive
// before every use: the grid may leave the world first.

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector2.h"
#include "Game/GameObject/VisiblePhysicalObject.h"

class BlockGridObject;

class RaycastCollisionObject : public VisiblePhysicalObject
{
public:
    // anchorCell while the object rests on no cell.
    static const IntVector2 NoCell;
    // The raster cells the ray stops at: solid, platform and see-through solid.
    static constexpr uint8_t GroundRasterMask = 25;
    // The seconds a pushed object ignores the grid cells it lands on before it anchors.
    static constexpr float PushedAnchorDelay = 0.5f;

    // The visible physical part, then "restingOffset", "allowGravity" and
    // "allowAnchoring" (all optional).
    explicit RaycastCollisionObject(ScriptTableAccessor& table);
    // Every field but the anchor delay, which starts at 0.
    RaycastCollisionObject(const RaycastCollisionObject& other);
    ~RaycastCollisionObject() override;

    GameObject* Clone() const override;
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    // Comes loose, then the body goes.
    void Uninitialize() override;
    // Follows the anchored cell, or casts the ray and lands; then gravity, the speed limit
    // and the sprite. Nothing while the world is paused.
    void Update(float dt) override;
    void UnserializeProperty(InputArchive& archive, SerialProperty property) override;
    // Comes loose and ignores the grid for PushedAnchorDelay seconds, then the force.
    void ApplyForce(const Vector3& force, const Vector3& point) override;

    // The ray found a solid or platform cell (anchorCell) of the grid at hitPoint: the body
    // sits on the surface and, unless anchoring waits or is not allowed, anchors there.
    virtual void OnGridHit(BlockGridObject* grid, const Vector2& hitPoint, const Vector2& hitNormal, float dt);
    // Leaves the anchored grid (the body dynamic again) and forgets the cell; nothing when
    // anchoring is not allowed.
    virtual void ClearAnchor();

    // The anchored grid when it is still in the world; null otherwise.
    BlockGridObject* GetAnchoredGrid() const;
    bool IsAnchored() const { return GetAnchoredGrid() != nullptr; }
    const IntVector2& GetAnchorCell() const { return m_anchorCell; }
    const Vector3& GetAnchorOffset() const { return m_anchorOffset; }
    const Vector3& GetRestingOffset() const { return m_restingOffset; }
    bool GetAllowGravity() const { return m_allowGravity; }
    bool GetAllowAnchoring() const { return m_allowAnchoring; }
    float GetAnchorDelay() const { return m_anchorDelay; }
    const Vector3& GetLastPosition() const { return m_lastPosition; }

protected:
    // Half the larger side of the body's box.
    float GetHalfSize() const;
    // Sets the body type unless it already has it.
    void SetBodyTypeIfChanged(int type);

private:
    RaycastCollisionObject& operator=(const RaycastCollisionObject&) = delete;

    // The anchored step; false when the cell no longer holds the object.
    bool FollowAnchoredCell();
    void CastForGround(float dt);
    void FinishUpdate(float dt);

    BlockGridObject* m_anchoredGrid = nullptr;
    GameObjectId m_anchoredGridId = InvalidGameObjectId;
    Vector3 m_restingOffset;
    bool m_allowGravity = true;
    bool m_allowAnchoring = true;
    Vector3 m_anchorOffset;
    Vector3 m_lastPosition;
    IntVector2 m_anchorCell;
    float m_anchorDelay = 0.0f;
};
