#pragma once
// The small objects lying in the world that the player collects: items, money, block drops.
// A pickup rests on grids like every ray-cast object, may trail particles while it moves,
// merges with a touching pickup of the same kind, and is collected by the player walking
// over it (as much as the character can carry) or using it (all of it).
//
// A pickup the player drops waits: it goes Dropped -> DroppedTouched (the player's body
// touches it) -> DroppedReleased (the player's body leaves it), and only then can it be
// collected. Collecting everything, or being merged into another pickup, ends in Collected
// and the object's destruction.

#include "Game/GameObject/Pickups/RaycastCollisionObject.h"

#include <cstdint>
#include <string>

class Character;
class PositionalGameEffect;

enum PickupState : int32_t
{
    PickupStateDropped = 0,
    PickupStateDroppedTouched = 1,
    PickupStateDroppedReleased = 2,
    PickupStateCollected = 3,
    PickupStateNormal = 4,
};

enum PickUpResult : int32_t
{
    PickedUpAll = 0,
    PickedUpPart = 1,
    PickedUpNothing = 2,
};

// What the drawn quad of a pickup carries for cursor picking: the object's id and three
// values that stay -1 for pickups.
struct PickupRenderObjectData
{
    GameObjectId id = InvalidGameObjectId;
    int16_t part = -1;
    int32_t first = -1;
    int32_t second = -1;
};

class PickupObject : public RaycastCollisionObject
{
public:
    // The ray-cast part; a tracer effect from this same table when it has "particles"
    // (owned: it never removes itself), "showTracerEffectWhenMoving"; gravity on and the
    // body's rotation fixed.
    explicit PickupObject(ScriptTableAccessor& table);
    // The flags and state; a clone of the tracer; picking data reset.
    PickupObject(const PickupObject& other);
    ~PickupObject() override;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    // Then the tracer in the same world (id -1) and the picking data on the sprite's quad.
    void Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation) override;
    // Starts or stops the tracer with the movement, then the ray-cast update.
    void Update(float dt) override;
    void OnGridHit(BlockGridObject* grid, const Vector2& hitPoint, const Vector2& hitNormal, float dt) override;
    void ClearAnchor() override;
    void OnContactBegin(const ContactReport& report) override;
    void OnContactEnd(const ContactReport& report) override;

    virtual std::wstring GetDisplayName() const = 0;
    virtual bool AbsorbMoney(PickupObject* other) = 0;
    virtual bool AbsorbItem(PickupObject* other) = 0;
    // Hands this pickup's contents to the target; true when the target took them.
    virtual bool MergeInto(PickupObject* target) = 0;
    virtual PickUpResult PickUp(Character* character, bool manual) = 0;

    // Collects what the character may take; a pickup that gave everything leaves the world.
    // Nothing for a collected pickup, or a dropped one the player has not stepped off yet.
    static void TryPickUp(PickupObject* pickup, Character* character, bool manual);

    // Dropped by the player: collected only after the player has stepped off it.
    void SetDroppedByPlayer();
    PickupState GetState() const { return m_state; }
    void SetState(PickupState state) { m_state = state; }
    bool GetWaitForPlayerExit() const { return m_waitForPlayerExit; }
    PositionalGameEffect* GetTracerEffect() const { return m_tracerEffect; }
    bool IsTracerActive() const { return m_tracerActive; }
    bool GetShowTracerEffectWhenMoving() const { return m_showTracerEffectWhenMoving; }
    const PickupRenderObjectData& GetRenderObjectData() const { return m_renderObjectData; }

private:
    PickupObject& operator=(const PickupObject&) = delete;

    // Whether the other side of the report belongs to a player character.
    static bool IsPlayerContact(const ContactReport& report);

    bool m_waitForPlayerExit = false;
    PickupState m_state = PickupStateNormal;
    PickupRenderObjectData m_renderObjectData;
    PositionalGameEffect* m_tracerEffect = nullptr;
    bool m_showTracerEffectWhenMoving = true;
    bool m_tracerActive = true;
};
