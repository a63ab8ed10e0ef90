#pragma once
// The grappling hook: "GrapplingHook" in the catalogue. A held weapon that throws a hook on
// a rope; the hook latches to the first physical object it strikes and the rope then pulls
// its user toward it like a one-sided spring (it never pushes). The user reels the rope in
// and out with its climbing inputs; a second press (or a jump once reeled) lets go.
//
//   { objectType = "GrapplingHook", name = "GrapplingGun", inventorySetupInfo = {...},
//     configFile = "../Data/Objects/Items/Weapons/GrapplingGun.lua",
//     grapplingHookSetupInfo = { latchRange = 50, throwRange = 50,
//                                primaryColorName = "White", secondaryColorName = "White" } }
//
// The configuration file adds "characterAnchorOffset" (the hand point in the weapon
// segment's space) and "showHook".
//
// The rope is a chain of nodes (first the hand, last the hook) joined by segments. Where a
// segment sweeps across the corner of a solid block it wraps around it with an extra node
// fixed there, and unwraps once the rope straightens past the corner. Nodes and segments
// come from arrays made once per item (11 and 10): throwing, wrapping and releasing
// allocate nothing.

#include "Core/Containers/PreallocArray.h"
#include "Core/Math/Vector3.h"
#include "Game/Items/GrapplingHook/CableNode.h"
#include "Game/Items/GrapplingHook/CableSegment.h"
#include "Game/Items/Weapons/WeaponItem.h"
#include "Game/World/GameObjectId.h"

#include <cstdint>

class BlockGridObject;
class GameObject;
class ScriptTableAccessor;
class Sound;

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
    GrapplingHookSetupInfo();

    // The longest rope while latched.
    float latchRange = 50.0f;
    // The longest rope while flying.
    float throwRange = 50.0f;
    // EquipColour values.
    int32_t primaryColour;
    int32_t secondaryColour;

    // "latchRange", "throwRange", "primaryColorName", "secondaryColorName" (expected: a
    // missing one is reported and keeps its default).
    void Load(ScriptTableAccessor& table);
};

class GrapplingHookItem : public WeaponItem
{
public:
    static constexpr int32_t MaxNodes = 11;
    static constexpr int32_t MaxSegments = 10;
    // The hook leaves the hand at this speed (plus the user's own).
    static constexpr float ThrowSpeed = 120.0f;
    // Rope reeled per second, and at most per update.
    static constexpr float ReelSpeed = 50.0f;
    static constexpr float MaxReelStep = 15.0f;
    // The shortest rope the reel allows.
    static constexpr float MinRopeLength = -2.0f;
    // How long after leaving the ground (or flying) the rope still rests slack.
    static constexpr float GroundedGraceTime = 0.25f;

    GrapplingHookItem(const std::wstring& name, const InventorySetupInfo& setupInfo);
    // A copy (for another inventory) keeps the setup and starts in hand.
    GrapplingHookItem(const GrapplingHookItem& other);
    ~GrapplingHookItem() override;

    InventoryItem* Clone() const override;
    // Back in hand: the user lets go of the hook, nothing latched, no rope.
    void Reset() override;
    void Update(float dt) override;
    void Render(const Frustum& frustum, RenderQueue* queue) override;
    // Lets go first (with the release sound when latched).
    void Unequip(Character* character) override;
    // One press throws, the next lets go.
    void Use(Character* user, GameWorld* world) override;
    // Thrown or latched, or the button still held.
    bool IsInUse() const override;
    bool CanAimAtBackground() const override { return false; }
    float GetRange() const override { return m_throwRange; }
    // After an area change: a flying hook comes back; a latched rope snaps to its objects.
    void OnTransitionEnd() override;
    // The weapon keys, then "characterAnchorOffset" and "showHook" (both expected); makes
    // the reel sounds.
    void LoadSetup(ScriptTableAccessor& table) override;

    // Takes the catalogue's ranges and colours; the spring follows the latch range.
    void ApplySetupInfo(const GrapplingHookSetupInfo& setup);
    float GetLatchRange() const { return m_latchRange; }
    float GetThrowRange() const { return m_throwRange; }
    float GetStiffness() const { return m_stiffness; }
    float GetDamping() const { return m_damping; }
    const Vector3& GetCharacterAnchorOffset() const { return m_characterAnchorOffset; }
    void SetCharacterAnchorOffset(const Vector3& offset) { m_characterAnchorOffset = offset; }
    bool GetShowHook() const { return m_showHook; }

    int32_t GetState() const { return m_state; }
    bool IsLatched() const { return m_state == GrapplingHook_Latched; }
    // Throws the hook from the user's hand toward its aim target.
    void Throw(Character* user);
    // Latches the hook at once at the position, on the object (null for none) of the id,
    // for the user: a rope of two nodes, as long as the distance (at most the latch range),
    // resting slack until it is reeled.
    void Latch(const Vector3& position, GameObject* object, GameObjectId objectId, GameObject* user);
    // The rest length the rope pulls toward.
    float GetRopeLength() const { return m_ropeLength; }
    void SetRopeLength(float length) { m_ropeLength = length; }
    // The rope rests slack while the user is on the ground (and shortly after); jumping
    // lets go of the hook only once that has cleared (a reel clears it).
    bool IsReleaseLocked() const { return m_groundedGrace; }
    void SetReleaseLocked(bool locked) { m_groundedGrace = locked; }
    bool IsGroundedGrace() const { return m_groundedGrace; }
    // direction -1 shortens, +1 lengthens: 50 per second, at most 15 per update, between
    // -2 and the latch range. Starts from the rope's real length while it rested slack.
    void ReelRope(float direction, float dt);
    // From the hand toward the hook (unit length); from the user's centre while the rope is
    // shorter than 2; zero without a rope.
    Vector3 GetPullDirection() const;
    // Node 1 (the hook, or the first wrap node); zero without a rope.
    Vector3 GetHookPosition() const;
    // The object the first attached node holds, while latched and alive; null otherwise.
    GameObject* GetLatchedObject() const;
    GameObjectId GetLatchedObjectId() const;
    // The hand point in the world.
    Vector3 GetCharacterAnchor() const;
    // Lets go, with the release sound at the hand.
    void ReleaseWithSound();

    int32_t GetNodeCount() const { return m_nodes.GetCount(); }
    int32_t GetSegmentCount() const { return m_segments.GetCount(); }
    const CableNode* GetNode(int32_t index) const { return m_nodes[index]; }
    const CableSegment* GetSegment(int32_t index) const { return m_segments[index]; }
    float GetCurrentLength() const { return m_currentLength; }
    Character* GetUser() const { return m_user; }

    // Whether the user is on the ground or flying now, or was within the grace time; sets
    // and clears the grace.
    bool UpdateGroundedGrace(float dt);
    // The rope's pull on its user: the stretch beyond the rest length as a spring, damped
    // by the user's speed along the pull; never below 0 (a rope does not push).
    static float SpringForce(float currentLength, float ropeLength, float latchRange, float stiffness, float damping,
                             float speedAlongPull);

    // Inserts a node fixed to the grid at the point, splitting segment i; nothing when the
    // segments are full, the point lies on an end or in line with both ends.
    void InsertWrapNode(const Vector3& point, int32_t segmentIndex, BlockGridObject* grid);

private:
    GrapplingHookItem& operator=(const GrapplingHookItem&) = delete;

    void UpdateThrown(float dt);
    void UpdateLatched(float dt);
    void UpdateNodes(float dt);
    void UpdateSegments();
    float SumSegmentLengths() const;
    void StopReelSounds();
    // The world the rope lives in: the user's, else the wielder's.
    GameWorld* GetRopeWorld() const;
    // The user falls from the rope (unless it flies) and forgets it.
    void LetUserGo();
    CableNode* TakeNode(int32_t index);
    CableSegment* TakeSegment(int32_t index, CableNode* a, CableNode* b);

    PreallocArray<CableNode> m_nodes;
    PreallocArray<CableSegment> m_segments;
    float m_latchRange = 50.0f;
    float m_throwRange = 50.0f;
    int32_t m_primaryColour;
    int32_t m_secondaryColour;
    int32_t m_state = GrapplingHook_Held;
    bool m_groundedGrace = false;
    float m_groundedTimer = 0.0f;
    bool m_reeledThisUpdate = false;
    float m_ropeLength = 0.0f;
    float m_currentLength = 0.0f;
    float m_previousLength = 0.0f;
    Character* m_user = nullptr;
    Vector3 m_characterAnchorOffset;
    bool m_showHook = false;
    float m_stiffness = 10000.0f;
    float m_damping = 100.0f;
    Sound* m_extendSound = nullptr;
    Sound* m_reelInSound = nullptr;
    bool m_extendPlaying = false;
    bool m_reelInPlaying = false;
};
