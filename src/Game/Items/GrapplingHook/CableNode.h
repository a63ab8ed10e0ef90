#pragma once
// One point of a rope or strand: the grappling hook's, or a creature's thread. The first
// node follows its owner (the character's hand, the creature's anchor), the last is the
// hook or the thread's tip; nodes between are wrap points fixed to the corners it bends
// around. A node is free (it flies under gravity on a rope of bounded length; only the hook
// collides) or attached to an object, at a point held in the object's own space.
//
// Nodes live in the hook's preallocated array and are reused: Take readies one for a new
// use.

#include "Core/Math/Vector3.h"
#include "Game/World/GameObjectId.h"

#include <cstdint>

class GameObject;
class GameWorld;
class PhysicalObject;
class Sprite;

class CableNode
{
public:
    enum AttachState : int32_t
    {
        Free = 0,
        Attached = 1,
    };
    // The free hook's fall, in units per second squared.
    static constexpr float Gravity = 90.0f;
    // The block-cell kinds the hook strikes: solid cells and see-through solid placeables.
    static constexpr uint8_t HookRayMask = 17;
    // The hook holds this far out from the surface it struck.
    static constexpr float AttachOffset = 0.25f;

    CableNode() {}
    virtual ~CableNode();

    // Readies the node for a rope of the owner: free, at the position, still.
    void Take(PhysicalObject* owner, bool followsAnchor, bool isHead, bool showSprite, const Vector3& position);

    // A free node's step: falls, keeps within maxLength of anchor and, for the hook, strikes
    // what lies between anchor and its new place (attaching there with the latch sound).
    void Update(float dt, const Vector3& anchor, float maxLength);
    // An attached node follows its object; a node whose object is gone becomes free.
    // afterTransition: the previous position is taken after moving (no streak).
    void UpdateAttachedPosition(GameWorld* world, bool afterTransition = false);
    // Fixes the node to the object at the point.
    void AttachTo(GameObject* object, const Vector3& point, float winding);
    // The hook picture's transform follows the node.
    void UpdateSprite();

    // The object the node is fixed to while it is alive in the world; null otherwise.
    GameObject* GetAttachedObject(GameWorld* world) const;

    // Whose body the node's rays look through.
    PhysicalObject* owner = nullptr;
    bool followsAnchor = false;
    bool isHead = false;
    bool showSprite = true;
    int32_t attached = Free;
    ObjectReference attachedObject;
    Vector3 localPosition;
    float winding = 0.0f;
    Vector3 previousPosition;
    Vector3 position;
    Vector3 velocity;
    Vector3 direction = Vector3(0.0f, 1.0f, 0.0f);
    // Made when the node first shows the hook, then kept for every later use.
    Sprite* sprite = nullptr;
    uint16_t ignoredCategories = 0;
    // Where a flying head may stick: every object when null. A refused object is flown
    // through.
    bool (*acceptsAttachment)(const GameObject* object) = nullptr;
    // The hook's latch sound when the head sticks.
    bool playsLatchSound = true;

private:
    CableNode(const CableNode&) = delete;
    CableNode& operator=(const CableNode&) = delete;

    void EnsureSprite();
};
