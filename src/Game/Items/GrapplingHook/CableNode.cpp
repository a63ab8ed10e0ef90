/*
 * Moves the points a rope is strung between. A free node falls under its own speed and is pulled
 * back within a set distance of its anchor; the head then casts a ray from that anchor to its new
 * place and sticks to what it meets. An attached node is worked out anew from a point kept in the
 * object's local space, so it rides along as the object moves or turns. Take must run before a
 * used node is stepped again: it clears what the former use left, except the sprite,
 * acceptsAttachment and playsLatchSound.
 */
#include "Game/Items/GrapplingHook/CableNode.h"

#include "Box2D/Box2DManager.h"
#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector2.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/World/GameWorld.h"
#include "Render/Sprite.h"
#include "Render/Texture/TextureDescription.h"

namespace
{
const wchar_t* const HookMaterial = L"../Data/Materials/TexturedMaterial.lua";
const wchar_t* const HookTexture = L"../Data/Textures/Items/GrapplingHook.dds";
const float HookSize = 1.5f;

uint16_t HookIgnoredCategories()
{
    Box2DManager* physics = Box2DManager::Find();
    if (!physics)
        return 0;
    uint16_t bits = 0;
    for (const char* name : {"Dead", "Pickup", "Grenade"})
        bits |= physics->GetCollisionFilter(name).categoryBits;
    return bits;
}
} // namespace

CableNode::~CableNode()
{
    delete sprite;
    sprite = nullptr;
}

void CableNode::Take(PhysicalObject* nodeOwner, bool follows, bool head, bool show, const Vector3& at)
{
    owner = nodeOwner;
    followsAnchor = follows;
    isHead = head;
    showSprite = show;
    attached = Free;
    attachedObject = ObjectReference();
    localPosition = Vector3();
    winding = 0.0f;
    // Both positions start equal, so a segment that sweeps from the previous to the current one
    // finds no motion left over from the node's last use.
    previousPosition = at;
    position = at;
    velocity = Vector3();
    direction = Vector3(0.0f, 1.0f, 0.0f);
    ignoredCategories = HookIgnoredCategories();
    if (isHead && showSprite)
        EnsureSprite();
}

void CableNode::EnsureSprite()
{
    if (sprite)
        return;
    sprite = ENGINE_NEW Sprite(HookMaterial, Vector3(), HookSize, HookSize, 1.0f, 1.0f);
    if (!sprite)
        return;
    TextureDescription texture(HookTexture);
    texture.minFilter = TextureFilter::LinearMipmapLinear;
    texture.magFilter = TextureFilter::Linear;
    texture.wrapS = TextureWrap::ClampToEdge;
    texture.wrapT = TextureWrap::ClampToEdge;
    texture.format = TextureFormat::RGBA;
    texture.useMipmapping = true;
    sprite->SetColorMap(texture);
    sprite->SetAlphaRef(0.9f);
}

void CableNode::Update(float dt, const Vector3& anchor, float maxLength)
{
    previousPosition = position;
    // Speed changes before position, so this step's fall already counts: with dt 0.1 a still node
    // gains -9 and drops 0.9.
    velocity.y -= Gravity * dt;
    position = position + velocity * dt;

    Vector3 toNode = position - anchor;
    float length = toNode.Normalise();
    // A node lying exactly on its anchor keeps its former direction, which the clamp and the
    // sprite's axes still need.
    if (length > 0.0f)
        direction = toNode;
    if (length > maxLength)
    {
        // Only the part of the speed along the rope goes, so the node swings on: (3, -4) on a rope
        // pointing (0, -1) becomes (3, 0).
        velocity = velocity - direction * Vector3::Dot(velocity, direction);
        length = maxLength;
    }
    position = anchor + direction * length;

    if (isHead)
    {
        Box2DManager* physics = Box2DManager::Find();
        PhysicsController* ownBody = owner ? owner->PhysicalObject::GetController() : nullptr;
        if (physics)
        {
            // The ray starts at the anchor rather than the previous position, so an obstacle that
            // slips in between the two also catches the head.
            ClosestObjectRayCastCallback callback(ownBody, ignoredCategories);
            physics->RayCast(Vector2(anchor.x, anchor.y), Vector2(position.x, position.y), &callback, HookRayMask,
                             false);
            GameObject* object = callback.hitFixture ? PhysicalObject::GetObjectOfFixture(callback.hitFixture) : nullptr;
            if (object && acceptsAttachment && !acceptsAttachment(object))
                object = nullptr;
            if (object)
            {
                const Vector3 point(callback.hitPoint.x + callback.hitNormal.x * AttachOffset,
                                    callback.hitPoint.y + callback.hitNormal.y * AttachOffset, 0.0f);
                AttachTo(object, point, 0.0f);
                AudioManager* audio = playsLatchSound ? AudioManager::Find() : nullptr;
                if (audio)
                    audio->PlayOneShotAtPosition(point, Vector3(), 1.0f,
                                                 AUDIO_EVENT_SOUND_WEAPONSANDITEMS_GRAPPLING_HOOK_IMPACT);
            }
        }
    }
    UpdateSprite();
}

void CableNode::AttachTo(GameObject* object, const Vector3& point, float nodeWinding)
{
    attached = Attached;
    previousPosition = point;
    position = point;
    velocity = Vector3();
    attachedObject = object ? ObjectReference(object->GetId(), object) : ObjectReference();
    localPosition = object ? object->WorldToLocal(point) : point;
    winding = nodeWinding;
}

GameObject* CableNode::GetAttachedObject(GameWorld* world) const
{
    // The stored pointer is handed out only once the world has confirmed the reference as alive;
    // callers should come through here rather than read attachedObject.
    if (attached != Attached || !world || !world->IsObjectAlive(attachedObject))
        return nullptr;
    return attachedObject.object;
}

void CableNode::UpdateAttachedPosition(GameWorld* world, bool afterTransition)
{
    // Normally the old place is saved before the move, so that segments can sweep the stretch
    // between.
    if (!afterTransition)
        previousPosition = position;
    if (GameObject* object = GetAttachedObject(world))
        position = object->LocalToWorld(localPosition);
    else
    {
        attached = Free;
        attachedObject = ObjectReference();
    }
    if (afterTransition)
        previousPosition = position;
    UpdateSprite();
}

void CableNode::UpdateSprite()
{
    if (!isHead || !sprite)
        return;
    // With the rope pointing up, (0, 1, 0), this gives (1, 0, 0), so the picture stands upright.
    const Vector3 across = Vector3::Cross(direction, Vector3(0.0f, 0.0f, 1.0f));
    Matrix44 transform;
    transform.m[0] = across.x;
    transform.m[1] = across.y;
    transform.m[2] = 0.0f;
    transform.m[4] = direction.x;
    transform.m[5] = direction.y;
    transform.m[6] = 0.0f;
    transform.m[12] = position.x;
    transform.m[13] = position.y;
    transform.m[14] = position.z;
    sprite->SetTransform(transform);
}
