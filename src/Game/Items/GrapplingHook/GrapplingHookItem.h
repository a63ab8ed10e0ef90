#pragma once
// The grappling hook: "GrapplingHook" in the catalogue. A held weapon that throws a hook on
// a rope, latches where it strikes and pulls its user towards it.
//
//   { objectType = "GrapplingHook", name = "GrapplingHook", inventorySetupInfo = {...},
//     configFile = "../Data/Objects/Items/Weapons/GrapplingHook.lua",
//     grapplingHookSetupInfo = { latchRange = 50, throwRange = 50,
//                                primaryColorName = "White", secondaryColorName = "White" } }
//
// So far the item keeps the two ranges of its catalogue record and the latched hook that
// its user hangs from: where the hook holds, on what, the rope's length and the lock that
// keeps a jump from letting go until the rope was reeled. Throwing the hook, its flight
// and its drawing come with the hook's behaviour.

#include "Core/Math/Vector3.h"
#include "Game/Items/Weapons/WeaponItem.h"
#include "Game/World/GameObjectId.h"

#include <cstdint>

class GameObject;
class ScriptTableAccessor;

// Where the hook is.
enum GrapplingHookState : int32_t
{
    GrapplingHook_Held = 0,
    GrapplingHook_Flying = 1,
    GrapplingHook_Latched = 2,
};

// The game values of the hook, copied into every item of the definition.
struct GrapplingHookSetupInfo
{
    // The longest rope while latched.
    float latchRange = 50.0f;
    // The longest rope while flying.
    float throwRange = 50.0f;

    // "latchRange", "throwRange" (expected: a missing one is reported and keeps its
    // default).
    void Load(ScriptTableAccessor& table);
};

class GrapplingHookItem : public WeaponItem
{
public:
    GrapplingHookItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    // A copy (for another inventory) keeps the ranges and starts in hand.
    GrapplingHookItem(const GrapplingHookItem& other)
        : WeaponItem(other), m_latchRange(other.m_latchRange), m_throwRange(other.m_throwRange)
    {
    }
    ~GrapplingHookItem() override {}

    // Takes the catalogue's ranges.
    void ApplySetupInfo(const GrapplingHookSetupInfo& setup);
    float GetLatchRange() const { return m_latchRange; }
    float GetThrowRange() const { return m_throwRange; }

    // The latched hook.
    // Rope reeled per second, and the shortest rope.
    static constexpr float ReelSpeed = 20.0f;
    static constexpr float MinRopeLength = 1.0f;

    int32_t GetState() const { return m_state; }
    bool IsLatched() const { return m_state == GrapplingHook_Latched; }
    // Latches the hook at the position, on the object (null for none) of the id, for the
    // user (not owned) that hangs from it; the rope is the distance to the user, at most
    // the latch range. Release stays locked until the rope is reeled.
    void Latch(const Vector3& position, GameObject* object, GameObjectId objectId, GameObject* user);
    float GetRopeLength() const { return m_ropeLength; }
    void SetRopeLength(float length) { m_ropeLength = length; }
    bool IsReleaseLocked() const { return m_releaseLocked; }
    void SetReleaseLocked(bool locked) { m_releaseLocked = locked; }
    // direction -1 reels in, +1 out, at ReelSpeed, between MinRopeLength and the latch
    // range; reeling unlocks the release. Nothing unless latched.
    void ReelRope(float direction, float dt);
    // From the user towards the hook (unit length); zero unless latched or without a user.
    Vector3 GetPullDirection() const;
    const Vector3& GetHookPosition() const { return m_hookPosition; }
    // The object the hook holds on to, while it is alive; null otherwise.
    GameObject* GetLatchedObject() const;
    GameObjectId GetLatchedObjectId() const { return m_latchedObjectId; }
    // Lets go of what the hook holds (the hook comes back to the user).
    void ReleaseWithSound();
    // Back in hand: nothing latched, no rope.
    void Reset() override;

private:
    float m_latchRange = 50.0f;
    float m_throwRange = 50.0f;
    int32_t m_state = GrapplingHook_Held;
    Vector3 m_hookPosition;
    ObjectReference m_latched;
    GameObjectId m_latchedObjectId = InvalidGameObjectId;
    GameObject* m_user = nullptr;
    float m_ropeLength = 0.0f;
    bool m_releaseLocked = false;
};
