/*
 * Runs a grappling hook through its states: held, flying after a throw, and latched, when a damped
 * spring pulls the user along the rope. Update moves the nodes first, then unwraps and wraps the
 * segments, then measures the rope, and only then changes state or applies force. Nodes and
 * segments are parallel lists in which segment i joins node i to node i + 1, with the hand at 0
 * and the hook last, so an insertion or removal must touch both. Reset is the common way back to
 * held, and also lets the user go.
 */
#include "Game/Items/GrapplingHook/GrapplingHookItem.h"

#include "Box2D/PhysicsController.h"
#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/Sound.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/GameObject.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/Items/EquipColours.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Sprite.h"

#include <algorithm>
#include <cmath>

namespace
{
void PlayAt(const Vector3& position, const AudioGUID& event)
{
    if (AudioManager* audio = AudioManager::Find())
        audio->PlayOneShotAtPosition(position, Vector3(), 1.0f, event);
}

int32_t ReadColour(ScriptTableAccessor& table, const char* key, int32_t colour)
{
    // The present colour's name is the fallback, so a table without the key reads that same colour
    // back.
    return EquipColourFromName(table.GetString(key, EquipColourName(colour), true));
}
} // namespace

GrapplingHookSetupInfo::GrapplingHookSetupInfo() : primaryColour(EquipColourWhite), secondaryColour(EquipColourWhite)
{
}

void GrapplingHookSetupInfo::Load(ScriptTableAccessor& table)
{
    // Present values serve as defaults, so a table may name only the settings it changes.
    latchRange = table.GetFloat("latchRange", latchRange, true);
    throwRange = table.GetFloat("throwRange", throwRange, true);
    primaryColour = ReadColour(table, "primaryColorName", primaryColour);
    secondaryColour = ReadColour(table, "secondaryColorName", secondaryColour);
}

GrapplingHookItem::GrapplingHookItem(const std::wstring& name, const InventorySetupInfo& setupInfo)
    : WeaponItem(name, setupInfo), m_nodes(MaxNodes), m_segments(MaxSegments), m_primaryColour(EquipColourWhite),
      m_secondaryColour(EquipColourWhite)
{
}

// Copies the settings but not a rope in use: the clone gets node and segment lists of its own, and
// the other's user, state and lengths are not carried over.
GrapplingHookItem::GrapplingHookItem(const GrapplingHookItem& other)
    : WeaponItem(other), m_nodes(MaxNodes), m_segments(MaxSegments), m_latchRange(other.m_latchRange),
      m_throwRange(other.m_throwRange), m_primaryColour(other.m_primaryColour),
      m_secondaryColour(other.m_secondaryColour), m_characterAnchorOffset(other.m_characterAnchorOffset),
      m_showHook(other.m_showHook), m_stiffness(other.m_stiffness), m_damping(other.m_damping)
{
    // Each item deletes its sounds in its destructor, so the clone needs its own; a shared pointer
    // would be deleted twice.
    if (other.m_extendSound)
        m_extendSound = other.m_extendSound->Clone();
    if (other.m_reelInSound)
        m_reelInSound = other.m_reelInSound->Clone();
}

GrapplingHookItem::~GrapplingHookItem()
{
    // A user still hanging on this hook must not keep it.
    if (m_user && m_user->GetGrapplingHook() == this)
        m_user->SetGrapplingHook(nullptr);
    delete m_extendSound;
    m_extendSound = nullptr;
    delete m_reelInSound;
    m_reelInSound = nullptr;
}

InventoryItem* GrapplingHookItem::Clone() const
{
    return ENGINE_NEW GrapplingHookItem(*this);
}

void GrapplingHookItem::LoadSetup(ScriptTableAccessor& table)
{
    WeaponItem::LoadSetup(table);
    // An absent offset falls back to zero, whereas an absent showHook keeps its present value.
    m_characterAnchorOffset = table.GetVector3("characterAnchorOffset", Vector3(), true);
    m_showHook = table.GetBool("showHook", m_showHook, true);
    // A second load would otherwise leak the sounds of the first.
    delete m_extendSound;
    delete m_reelInSound;
    m_extendSound = ENGINE_NEW Sound(AUDIO_EVENT_SOUND_WEAPONSANDITEMS_GRAPPLING_HOOK_EXTEND);
    m_reelInSound = ENGINE_NEW Sound(AUDIO_EVENT_SOUND_WEAPONSANDITEMS_GRAPPLING_HOOK_REEL_IN);
}

void GrapplingHookItem::ApplySetupInfo(const GrapplingHookSetupInfo& setup)
{
    m_latchRange = setup.latchRange;
    m_throwRange = setup.throwRange;
    m_primaryColour = setup.primaryColour;
    m_secondaryColour = setup.secondaryColour;
    TintSprites(m_primaryColour, m_secondaryColour);
    // Maps a latch range of 1 to 50 onto 0 to 1, so longer ropes are stiffer and more damped:
    // range 1 gives 1000 and 10, range 25.5 gives 5500 and 55, range 50 gives 10000 and 100.
    // Nothing clamps x, so a range outside those ends carries on along the same line.
    const float x = (m_latchRange - 1.0f) / 49.0f;
    m_stiffness = 1000.0f + 9000.0f * x;
    m_damping = 10.0f + 90.0f * x;
}

GameWorld* GrapplingHookItem::GetRopeWorld() const
{
    // The user comes first because a rope made by Latch can have a user while nobody wields the
    // item.
    if (m_user && m_user->GetWorld())
        return m_user->GetWorld();
    if (GetWielder() && GetWielder()->GetWorld())
        return GetWielder()->GetWorld();
    return ActiveWorld::Get();
}

Vector3 GrapplingHookItem::GetCharacterAnchor() const
{
    Vector3 anchor = Matrix44::TransformPoint(GetWeaponSegmentTransform(), m_characterAnchorOffset);
    // The rope is kept in the plane z = 0, like the hit points and wrap points it is compared
    // with.
    anchor.z = 0.0f;
    return anchor;
}

CableNode* GrapplingHookItem::TakeNode(int32_t index)
{
    return m_nodes.InsertAt(index);
}

CableSegment* GrapplingHookItem::TakeSegment(int32_t index, CableNode* a, CableNode* b)
{
    CableSegment* segment = m_segments.InsertAt(index);
    // The segment's owner is m_user, whose body the sweeps ignore, so m_user must be set before
    // this is called.
    if (segment)
        segment->Take(m_user, a, b);
    return segment;
}

void GrapplingHookItem::Use(Character* user, GameWorld* world)
{
    // The base version is asked on purpose: the override below is also true while the rope is out,
    // and would block the second use that releases it.
    if (UsableItem::IsInUse())
        return;
    WeaponItem::Use(user, world);
    if (m_state == GrapplingHook_Held)
        Throw(user);
    else
        ReleaseWithSound();
}

bool GrapplingHookItem::IsInUse() const
{
    return UsableItem::IsInUse() || m_state != GrapplingHook_Held;
}

void GrapplingHookItem::Throw(Character* user)
{
    if (!user)
        return;
    m_user = user;
    m_state = GrapplingHook_Flying;
    const Vector3 anchor = GetCharacterAnchor();
    Vector3 aim = user->GetAimTarget() - anchor;
    aim.z = 0.0f;
    aim.Normalise();
    // The user's own velocity is added, so a hook thrown on the run keeps pace with the thrower.
    const Vector3 launch = aim * ThrowSpeed + user->GetVelocity();

    m_nodes.Reset();
    m_segments.Reset();
    CableNode* hand = TakeNode(0);
    CableNode* hook = TakeNode(1);
    if (!hand || !hook)
    {
        // Reset also undoes the user and state set above, so a failed throw leaves the item held.
        Reset();
        return;
    }
    hand->Take(user, true, false, m_showHook, anchor);
    hook->Take(user, false, true, m_showHook, anchor);
    hook->velocity = launch;
    Vector3 direction = launch;
    // A launch of zero speed keeps the upward direction that Take gave.
    if (direction.Normalise() > 0.0f)
        hook->direction = direction;
    TakeSegment(0, hand, hook);
    m_currentLength = 0.0f;
    m_previousLength = 0.0f;
    PlayAt(anchor, AUDIO_EVENT_SOUND_WEAPONSANDITEMS_GRAPPLING_HOOK_FIRE);
}

// Builds a rope that is already latched, with no flight before it. The user need not be a
// Character: m_user is then null, so no body is pulled, and with no wielder either the hand node
// starts at the user's position.
void GrapplingHookItem::Latch(const Vector3& position, GameObject* object, GameObjectId objectId, GameObject* user)
{
    Character* character = dynamic_cast<Character*>(user);
    m_user = character;
    m_nodes.Reset();
    m_segments.Reset();
    const Vector3 anchor = GetWielder() ? GetCharacterAnchor() : (user ? user->GetPosition() : Vector3());
    CableNode* hand = TakeNode(0);
    CableNode* hook = TakeNode(1);
    if (!hand || !hook)
    {
        Reset();
        return;
    }
    hand->Take(character, true, false, m_showHook, anchor);
    hook->Take(character, false, true, m_showHook, position);
    // Set by hand rather than through AttachTo, so that the reference carries the id passed in
    // instead of one asked from the object.
    hook->attached = CableNode::Attached;
    hook->attachedObject = object ? ObjectReference(objectId, object) : ObjectReference();
    hook->localPosition = object ? object->WorldToLocal(position) : position;
    TakeSegment(0, hand, hook);
    m_state = GrapplingHook_Latched;
    m_currentLength = SumSegmentLengths();
    m_previousLength = m_currentLength;
    m_ropeLength = Clamp(m_currentLength, MinRopeLength, m_latchRange);
    // Starting in the grace period lets the rope hang slack at first instead of jerking the user
    // at once.
    m_groundedGrace = true;
    m_groundedTimer = GroundedGraceTime;
}

float GrapplingHookItem::SumSegmentLengths() const
{
    float sum = 0.0f;
    for (int32_t i = 0; i < m_segments.GetCount(); ++i)
        sum += m_segments[i]->GetLength();
    return sum;
}

// Positive direction lets rope out, negative takes it in. It has to be called before Update, which
// reads m_reeledThisUpdate and clears it at its end.
void GrapplingHookItem::ReelRope(float direction, float dt)
{
    if (m_state != GrapplingHook_Latched)
        return;
    const float length = SumSegmentLengths();
    // During the grace period the rope length stands at the full latch range. Reeling therefore
    // starts from the measured length; otherwise, on a rope 10 long with a range of 50, the first
    // 40 units reeled in would pull nothing.
    if (m_groundedGrace)
    {
        m_groundedGrace = false;
        m_ropeLength = length;
    }
    // The step is capped at MaxReelStep, so one long frame cannot shorten the rope by a great
    // jump.
    m_ropeLength = Clamp(m_ropeLength + direction * std::min(ReelSpeed * dt, MaxReelStep), MinRopeLength, m_latchRange);
    m_reeledThisUpdate = true;
    if (!m_extendSound || !m_reelInSound)
        return;
    if (direction > 0.0f)
    {
        // The flags make each sound start once, though this may be called every frame. A direction
        // of zero leaves both alone; Update stops them when the length settles.
        if (!m_extendPlaying)
        {
            m_extendSound->Start();
            m_extendPlaying = true;
        }
        if (m_reelInPlaying)
        {
            m_reelInSound->Stop(false);
            m_reelInPlaying = false;
        }
    }
    else if (direction < 0.0f)
    {
        if (!m_reelInPlaying)
        {
            m_reelInSound->Start();
            m_reelInPlaying = true;
        }
        if (m_extendPlaying)
        {
            m_extendSound->Stop(false);
            m_extendPlaying = false;
        }
    }
}

void GrapplingHookItem::StopReelSounds()
{
    if (m_extendPlaying && m_extendSound)
        m_extendSound->Stop(false);
    m_extendPlaying = false;
    if (m_reelInPlaying && m_reelInSound)
        m_reelInSound->Stop(false);
    m_reelInPlaying = false;
}

Vector3 GrapplingHookItem::GetHookPosition() const
{
    // Node 1 is the hook itself on a rope without wraps, and otherwise the wrap point next to the
    // hand.
    return m_nodes.GetCount() >= 2 ? m_nodes[1]->position : Vector3();
}

Vector3 GrapplingHookItem::GetPullDirection() const
{
    if (m_nodes.GetCount() < 2)
        return Vector3();
    Vector3 from = m_nodes[0]->position;
    // Close in, a small movement of the hand would swing the direction widely, so within 2 units
    // it is taken from the user's centre segment. m_currentLength is the last measured length, not
    // one worked out here.
    if (m_currentLength <= 2.0f && m_user)
        from = m_user->GetCenterSegmentPosition();
    Vector3 pull = m_nodes[1]->position - from;
    pull.z = 0.0f;
    pull.Normalise();
    return pull;
}

GameObject* GrapplingHookItem::GetLatchedObject() const
{
    if (m_state != GrapplingHook_Latched)
        return nullptr;
    GameWorld* world = GetRopeWorld();
    // The first attached node after the hand decides, wrap nodes included, so on a wrapped rope
    // this can be the block grid it bends around. Nodes that UpdateAttachedPosition has set free
    // are passed over.
    for (int32_t i = 1; i < m_nodes.GetCount(); ++i)
    {
        const CableNode* node = m_nodes[i];
        if (node->attached == CableNode::Attached)
            return node->GetAttachedObject(world);
    }
    return nullptr;
}

GameObjectId GrapplingHookItem::GetLatchedObjectId() const
{
    GameObject* object = GetLatchedObject();
    return object ? object->GetId() : InvalidGameObjectId;
}

void GrapplingHookItem::LetUserGo()
{
    if (!m_user)
        return;
    Character* user = m_user;
    // Cleared before the user is told, so a call that comes back here from the user's side finds
    // nobody and ends at once.
    m_user = nullptr;
    // A user who holds on to a different hook by now is left alone.
    if (user->GetGrapplingHook() == this)
    {
        user->SetGrapplingHook(nullptr);
        // Only a user that hung on the rope falls from it.
        if (user->GetMovementState() == CharacterState_HangingOnHook)
            user->EnterFallingState();
    }
}

void GrapplingHookItem::Reset()
{
    LetUserGo();
    m_nodes.Reset();
    m_segments.Reset();
    m_state = GrapplingHook_Held;
    m_groundedGrace = false;
    m_groundedTimer = 0.0f;
    m_ropeLength = 0.0f;
    m_currentLength = 0.0f;
    m_previousLength = 0.0f;
    StopReelSounds();
}

void GrapplingHookItem::ReleaseWithSound()
{
    Reset();
    // The anchor comes from the weapon's transform and not from the nodes, so it can still be
    // found after Reset has emptied them.
    PlayAt(GetCharacterAnchor(), AUDIO_EVENT_SOUND_WEAPONSANDITEMS_GRAPPLING_HOOK_RELEASE);
}

void GrapplingHookItem::Unequip(Character* character)
{
    WeaponItem::Unequip(character);
    // Only a latched hook is heard letting go; one still in flight vanishes without a sound.
    if (m_state == GrapplingHook_Latched)
        ReleaseWithSound();
    else
        Reset();
}

void GrapplingHookItem::OnTransitionEnd()
{
    if (m_state == GrapplingHook_Flying)
    {
        Reset();
        return;
    }
    if (m_state == GrapplingHook_Latched)
    {
        if (m_nodes.GetCount() > 0)
        {
            m_nodes[0]->position = GetCharacterAnchor();
            // Both positions move together, so the next sweep does not run from the old area to
            // the new one and wrap on blocks in between.
            m_nodes[0]->previousPosition = m_nodes[0]->position;
        }
        GameWorld* world = GetRopeWorld();
        for (int32_t i = 1; i < m_nodes.GetCount(); ++i)
            m_nodes[i]->UpdateAttachedPosition(world, true);
        // What the hook held stayed behind in the area left (a creature, an island): the
        // rope holds nothing in this one and lets go at once, before a frame draws it to
        // where that was or a paused frame keeps it.
        if (!GetLatchedObject())
            Reset();
        return;
    }
    if (m_state != GrapplingHook_Held)
        LogError(L"Invalid Grappling hook state: %d", m_state);
}

void GrapplingHookItem::Update(float dt)
{
    GameWorld* world = GetRopeWorld();
    // A paused world freezes the rope whole: no step is taken, and a reel made meanwhile stays
    // marked for the next running update.
    if (world && world->IsPaused())
        return;
    WeaponItem::Update(dt);
    switch (m_state)
    {
    case GrapplingHook_Flying:
        UpdateThrown(dt);
        break;
    case GrapplingHook_Latched:
        UpdateLatched(dt);
        break;
    case GrapplingHook_Held:
        break;
    default:
        ASSERT(false, L"Invalid State");
        break;
    }
    m_reeledThisUpdate = false;
    // A change below 0.1 in one update counts as standing still: 8.00 to 8.05 silences the reel,
    // 8.0 to 8.3 lets it play on.
    if (std::fabs(m_currentLength - m_previousLength) < 0.1f)
        StopReelSounds();
}

void GrapplingHookItem::UpdateNodes(float dt)
{
    // The limit holds for each free node's distance from the node before it, not for the rope as a
    // whole.
    const float maxLength = m_state == GrapplingHook_Flying ? m_throwRange : m_latchRange;
    GameWorld* world = GetRopeWorld();
    CableNode* hand = m_nodes[0];
    // Saved before the move, so that the first segment can sweep the path the hand took.
    hand->previousPosition = hand->position;
    hand->position = GetCharacterAnchor();
    // Goes from the hand outwards, so each free node is held to the place its neighbour has
    // already reached in this update.
    for (int32_t i = 1; i < m_nodes.GetCount(); ++i)
    {
        CableNode* node = m_nodes[i];
        const Vector3 previous = m_nodes[i - 1]->position;
        if (node->attached == CableNode::Free)
            node->Update(dt, previous, maxLength);
        else if (node->attached == CableNode::Attached)
            node->UpdateAttachedPosition(world);
        else
            LogError(L"Invalid State.");
    }
}

void GrapplingHookItem::UpdateSegments()
{
    // Unwrapping: a wrap node goes once the rope has straightened past its corner.
    int32_t i = 1;
    while (i < m_nodes.GetCount() - 1)
    {
        const Vector3& before = m_nodes[i - 1]->position;
        const Vector3& at = m_nodes[i]->position;
        const Vector3& after = m_nodes[i + 1]->position;
        // The same cross product that InsertWrapNode stored as winding; a changed sign means the
        // rope has passed to the corner's other side. With the corner at (0, 0) and ends at (-2,
        // -1) and (2, -1) it is 4. Raise the first end to (-2, 2) and it is -2, so the product is
        // negative and the node goes.
        const float turn = (after.y - at.y) * (before.x - at.x) - (before.y - at.y) * (after.x - at.x);
        if (turn * m_nodes[i]->winding <= 0.0f)
        {
            m_nodes.RemoveAt(i);
            m_segments.RemoveAt(i);
            // Segment i left with node i, so the one before it now reaches to the next node, which
            // has slid down to index i. For that reason i does not advance, and the new neighbour
            // is tested in turn.
            CableSegment* joined = m_segments[i - 1];
            joined->nodeB = m_nodes[i];
            joined->isNew = true;
            continue;
        }
        ++i;
    }

    // Wrapping: each settled segment sweeps its motion for block corners.
    for (int32_t s = 0; s < m_segments.GetCount(); ++s)
    {
        CableSegment* segment = m_segments[s];
        // InsertWrapNode marks both halves of a split as new, so the growing list does not sweep
        // them again in this pass, and a segment wraps at most once per update.
        if (segment->isNew)
            continue;
        Vector3 wrapPoint;
        BlockGridObject* grid = nullptr;
        if (segment->RayCastBlockGrids(wrapPoint, grid))
            InsertWrapNode(wrapPoint, s, grid);
    }

    // Last, because it clears isNew and so opens the fresh segments to the next update's sweep.
    for (int32_t s = 0; s < m_segments.GetCount(); ++s)
        m_segments[s]->UpdateGeometry();
}

void GrapplingHookItem::InsertWrapNode(const Vector3& point, int32_t segmentIndex, BlockGridObject* grid)
{
    // With either list full the rope gains no more bends and simply runs straight through the
    // block.
    if (m_segments.GetCount() >= MaxSegments || m_nodes.GetCount() >= MaxNodes)
        return;
    if (segmentIndex < 0 || segmentIndex >= m_segments.GetCount())
        return;
    CableSegment* segment = m_segments[segmentIndex];
    CableNode* a = segment->nodeA;
    CableNode* b = segment->nodeB;
    const Vector3 toA = a->position - point;
    const Vector3 toB = b->position - point;
    // A point on top of either end would make a segment of no length, with no direction to draw or
    // pull along.
    if (toA.x * toA.x + toA.y * toA.y <= 1e-6f || toB.x * toB.x + toB.y * toB.y <= 1e-6f)
        return;
    // This motion is used up: a neighbouring segment swept later in the pass sees the shared node
    // standing still.
    a->previousPosition = a->position;
    b->previousPosition = b->position;
    const float winding = (a->position.x - point.x) * (b->position.y - point.y) -
                          (b->position.x - point.x) * (a->position.y - point.y);
    // Three points in a line give no side to bend around, and the unwrap test would remove such a
    // node at the next update.
    if (std::fabs(winding) < 1e-6f)
        return;
    CableNode* node = TakeNode(segmentIndex + 1);
    if (!node)
        return;
    node->Take(m_user, false, false, m_showHook, point);
    node->AttachTo(grid, point, winding);
    CableSegment* added = TakeSegment(segmentIndex + 1, node, b);
    // The insertion went in behind this index, so it still names the half towards the hand, which
    // now ends at the new node.
    segment = m_segments[segmentIndex];
    segment->nodeB = node;
    segment->isNew = true;
    if (!added)
        return;
    ASSERT(segment->GetLength() > 0.0f && added->GetLength() > 0.0f, L"zero segment detected");
}

void GrapplingHookItem::UpdateThrown(float dt)
{
    if (m_nodes.GetCount() < 2)
    {
        ASSERT(false, L"Should always have 2 active nodes in this state.");
        Reset();
        return;
    }
    UpdateNodes(dt);
    UpdateSegments();
    m_previousLength = m_currentLength;
    m_currentLength = SumSegmentLengths();
    CableNode* hook = m_nodes[m_nodes.GetCount() - 1];
    if (hook->attached != CableNode::Attached)
        return;
    m_state = GrapplingHook_Latched;
    // The rope takes the straight distance from hand to hook at the moment of the catch, held
    // within its limits.
    m_ropeLength = Clamp((hook->position - m_nodes[0]->position).Length(), MinRopeLength, m_latchRange);
    if (m_user)
    {
        // The user is tied to the hook only now; during the flight LetUserGo finds no tie to undo.
        // A free-flying user keeps that state, any other starts to fall so the rope can swing it.
        m_user->SetGrapplingHook(this);
        if (m_user->GetMovementState() != CharacterState_FreeFlying)
            m_user->EnterFallingState();
    }
}

float GrapplingHookItem::SpringForce(float currentLength, float ropeLength, float latchRange, float stiffness,
                                     float damping, float speedAlongPull)
{
    // Speed towards the hook lessens the pull. With length 12, rope 10, range 48, stiffness 5000
    // and damping 20, the spring gives 2 * 5000 / 50 = 200; at speed 5 that leaves 100, and at
    // speed 15 it would be -100. The result is cut at zero because a rope cannot push.
    const float force = (currentLength - ropeLength) * stiffness / (latchRange + 2.0f) - speedAlongPull * damping;
    return std::max(force, 0.0f);
}

// True while the rope should hang slack. Standing or free flying refills the timer, and after
// leaving the ground it runs down by dt until it is spent. ReelRope clears m_groundedGrace, which
// ends the wait early for a user in the air.
bool GrapplingHookItem::UpdateGroundedGrace(float dt)
{
    const int32_t state = m_user ? m_user->GetMovementState() : CharacterState_None;
    if (state == CharacterState_OnGround || state == CharacterState_FreeFlying)
    {
        m_groundedTimer = GroundedGraceTime;
        m_groundedGrace = true;
        return true;
    }
    if (m_groundedGrace && m_groundedTimer > 0.0f)
    {
        m_groundedTimer -= dt;
        return true;
    }
    m_groundedGrace = false;
    return false;
}

void GrapplingHookItem::UpdateLatched(float dt)
{
    if (m_nodes.GetCount() < 2)
    {
        ASSERT(false, L"Should always have 2 active nodes in this state.");
        Reset();
        return;
    }
    UpdateNodes(dt);
    // Asked after UpdateNodes, which has by then freed the nodes whose object is gone.
    GameObject* latched = GetLatchedObject();
    if (!latched)
    {
        ReleaseWithSound();
        return;
    }
    UpdateSegments();
    // Taken before the length is measured anew, so its close-range test uses the previous update's
    // length.
    const Vector3 pull = GetPullDirection();
    m_previousLength = m_currentLength;
    m_currentLength = SumSegmentLengths();
    if (m_currentLength <= 0.0f)
        return;
    // A rope stretched beyond twice its range gives way: with a range of 20 it lets go above 40.
    if (m_currentLength > 2.0f * m_latchRange)
    {
        ReleaseWithSound();
        return;
    }
    // Setting the full range makes the spring act only beyond it, so a user on the ground can walk
    // about freely. Reeling in this update skips this, or the length just reeled would be lost.
    if (!m_reeledThisUpdate && UpdateGroundedGrace(dt))
        m_ropeLength = m_latchRange;

    PhysicsController* body = m_user ? m_user->PhysicalObject::GetController() : nullptr;
    if (!body)
        return;
    const float force = SpringForce(m_currentLength, m_ropeLength, m_latchRange, m_stiffness, m_damping,
                                    Vector3::Dot(body->GetLinearVelocity(), pull));
    body->ApplyForce(pull * force, body->GetPosition());
    // The latched object gets the equal and opposite force, so a loose one is drawn towards the
    // user; an object without a physics controller takes none.
    if (PhysicalObject* physical = dynamic_cast<PhysicalObject*>(latched))
        if (PhysicsController* other = physical->GetController())
            other->ApplyForce(pull * -force, other->GetPosition());

    const Vector3 at = body->GetPosition();
    // The reel sounds travel with the user's body while they play.
    Matrix44 place;
    place.m[12] = at.x;
    place.m[13] = at.y;
    place.m[14] = at.z;
    if (m_extendPlaying && m_extendSound)
        m_extendSound->SetPosition(place, Vector3());
    if (m_reelInPlaying && m_reelInSound)
        m_reelInSound->SetPosition(place, Vector3());
}

void GrapplingHookItem::Render(const Frustum& frustum, RenderQueue* queue)
{
    if (m_state != GrapplingHook_Flying && m_state != GrapplingHook_Latched)
        return;
    for (int32_t i = 0; i < m_nodes.GetCount(); ++i)
    {
        CableNode* node = m_nodes[i];
        if (node->isHead && node->showSprite && node->sprite)
            node->sprite->AddToRenderQueue(frustum, queue);
    }
    for (int32_t i = 0; i < m_segments.GetCount(); ++i)
        if (Sprite* sprite = m_segments[i]->sprite)
            sprite->AddToRenderQueue(frustum, queue);
}
