// What the character stands on and rides: the ground probe and the support check, the
// feet contacts, crouching, riding airships, the surface under the feet and the sounds it
// makes, gasping in gas and taming a hooked beast.

#include "Game/GameObject/Character/Character.h"

#include "Box2D/Box2DController.h"
#include "Box2D/Box2DManager.h"
#include "Box2D/CollisionFilters.h"
#include "Box2D/ContactReport.h"
#include "Core/Assert.h"
#include "Core/Math/Matrix44.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/Sound.h"
#include "Game/GameObject/BodyContacts.h"
#include "Game/GameObject/Character/CharacterController.h"
#include "Game/GameObject/Character/CharacterModel.h"
#include "Game/GameObject/Character/CharacterSoundEvents.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Pickups/PickupObject.h"
#include "Game/GameObject/SerializeObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Items/GrapplingHook/GrapplingHookItem.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayerMessages.h"
#include "Render/Animation/Anim2DModel.h"

#include <box2d/b2_body.h>
#include <box2d/b2_collision.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

namespace
{
// The ground probe starts this far above the feet.
const float GroundRayRaise = 0.1f;
// Solid, platform and see-through solid cells.
const uint8_t GroundRasterMask = 0x19;
// The second, short ray tells solid ground (solid and see-through solid cells) from a
// platform.
const float SolidRayLength = 0.25f;
const uint8_t SolidRasterMask = 0x11;
// The surface under the feet is read half a unit below them; an object that is not a
// grid, or a cell outside it, sounds like dirt.
const float SurfaceDepth = 0.5f;
const int32_t DefaultSurface = Surface_Dirt;
// What the character rides or stood on is forgotten once it is farther than the object's
// box diagonal plus this, and this many seconds have passed.
const float ForgetDistance = 50.0f;
const float ForgetTime = 5.0f;
// The taming message stays this long.
const float TameMessageSeconds = 4.0f;

// The distance from a point to a box (0 inside), in x and y.
float DistanceToBox(const Vector3& point, const AABB& box)
{
    const float dx = std::max(std::max(box.min.x - point.x, 0.0f), point.x - box.max.x);
    const float dy = std::max(std::max(box.min.y - point.y, 0.0f), point.y - box.max.y);
    return std::sqrt(dx * dx + dy * dy);
}

float Diagonal(const AABB& box)
{
    const float dx = box.max.x - box.min.x;
    const float dy = box.max.y - box.min.y;
    return std::sqrt(dx * dx + dy * dy);
}

// The world box of an object: a grid's occupied cells, else the object's own box.
AABB WorldBoxOf(const GameObject* object)
{
    if (const BlockGridObject* grid = dynamic_cast<const BlockGridObject*>(object))
        return grid->GetWorldAABB();
    return object->GetAABB();
}

int32_t FixtureIdOf(b2Fixture* fixture)
{
    return static_cast<int32_t>(fixture->GetUserData().pointer & 0xFFFFu);
}

// A contact whose normal, from the character towards the other side, points this far down
// holds the character up; a wall beside the feet does not.
const float FloorNormalY = -0.5f;

// Whether a touching contact holds the character up (mine is the character's fixture).
bool IsFloorContact(b2Contact* contact, bool mineIsA)
{
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    // The manifold's normal points from A to B.
    const float down = mineIsA ? world.normal.y : -world.normal.y;
    return down < FloorNormalY;
}

bool IsFixtureDisabled(b2Fixture* fixture)
{
    return (fixture->GetUserData().pointer >> 16) != 0;
}

// Whether a report is of the feet against something that can hold them up: both fixtures
// known, the feet the ones in use, the other one live. A sensor (a trigger region) holds
// nobody up: counted as ground, it kept a character that came into it in the air hanging
// there.
bool FeetAgainstSolid(const ContactReport& report, int32_t feetFixtureId)
{
    return report.thisFixture && report.otherFixture && FixtureIdOf(report.thisFixture) == feetFixtureId &&
           !IsFixtureDisabled(report.otherFixture) && !report.otherFixture->IsSensor();
}
} // namespace

// ---------------------------------------------------------------------------------------
// Ground probe and support

bool Character::ProbeGround()
{
    m_groundVelocity = Vector3();
    m_groundGap = m_groundRaycastLength;
    PhysicsController* controller = PhysicalObject::GetController();
    Box2DManager* physics = Box2DManager::Find();
    SetStandingOnSolid(false);
    if (!controller || !physics)
        return false;
    const Vector3 feet = GetFeetPosition();
    const Vector2 from(feet.x, feet.y + GroundRayRaise);

    bool found = false;
    // Pickups are walked through, so the probe looks past them.
    ClosestObjectRayCastCallback ground(controller, static_cast<uint16_t>(1u << CollisionCategoryPickup));
    physics->RayCast(from, Vector2(from.x, from.y - m_groundRaycastLength), &ground, GroundRasterMask, false);
    if (ground.hitFixture)
    {
        if (PhysicalObject* object = dynamic_cast<PhysicalObject*>(PhysicalObject::GetObjectOfFixture(ground.hitFixture)))
        {
            m_groundVelocity = object->GetVelocity();
            m_groundGap = feet.y - ground.hitPoint.y;
            if (Airship* ship = dynamic_cast<Airship*>(object))
                SetRidingShip(ship);
            RecordGroundObject(object->GetId());
            found = true;
        }
    }

    ClosestObjectRayCastCallback solid(controller);
    physics->RayCast(from, Vector2(from.x, from.y - SolidRayLength), &solid, SolidRasterMask, false);
    if (solid.hitFixture)
    {
        if (BlockGridObject* grid = dynamic_cast<BlockGridObject*>(PhysicalObject::GetObjectOfFixture(solid.hitFixture)))
        {
            const Vector3 middle(0.5f * (from.x + solid.hitPoint.x), 0.5f * (from.y + solid.hitPoint.y), 0.0f);
            IntVector2 cell;
            const bool inside = grid->GetCellCoords(middle, cell);
            if (!inside || !grid->GetBlockInstance(cell).IsPlatform())
                SetStandingOnSolid(true);
        }
    }
    return found;
}

Vector3 Character::GetFeetPosition() const
{
    // The body's box bottom, as measured when the character was placed in the world: a
    // body whose origin is at its feet has the offset 0.
    const Vector3 position = GetPosition();
    return Vector3(position.x, position.y + GetFootOffset(), position.z);
}

bool Character::ShouldFall() const
{
    if (m_jumpBoostTime > 0.0f)
        return true;
    if (WantsDropThrough() && !IsStandingOnSolid())
        return true;
    return m_groundContacts.GetContacts().empty();
}

bool Character::KeepsFooting(float dt)
{
    if (m_movementState != CharacterState_OnGround || m_jumpBoostTime > 0.0f || !(dt > 0.0f) || WantsDropThrough() ||
        !m_groundContacts.GetContacts().empty())
        return false;
    PhysicsController* controller = PhysicalObject::GetController();
    if (!controller)
        return false;
    // The vertical speed of the ground the character stood on last frame, as the probe of
    // that frame found it: what carried the character into this step.
    const float carried = m_groundVelocity.y;
    if (!ProbeGround())
        return false;
    // Standing weighs nothing, so the feet let go of ground that drops away under them by
    // the least amount (a deck sinking, or slowing its climb). Ground that leaves them no
    // faster than the character's own pull would follow it, and no farther below than that
    // pull carries it in the frame, is still stood on; else the character falls. A character
    // going up faster than its ground carried it was pushed off the ground (it bounced, or a
    // spring or a blast threw it up) and is in the air, however gently it rises.
    const float pull = std::max(AirGravity - m_extraGravity, 0.0f);
    const float velocity = controller->GetLinearVelocity().y;
    if (velocity > carried + FootingPushSpeed)
        return false;
    const float rise = velocity - m_groundVelocity.y;
    return m_groundGap <= FootingSkin + 0.5f * pull * dt * dt && rise <= pull * dt;
}

void Character::RecordGroundObject(GameObjectId id)
{
    SetGroundObjectId(id);
    // The ground-object check measures the time since the object was last under the feet.
    m_timeAwayFromGroundObject = 0.0f;
}

// ---------------------------------------------------------------------------------------
// Feet contacts and crouching

void Character::OnContactBegin(const ContactReport& report)
{
    Creature::OnContactBegin(report);
    if (!FeetAgainstSolid(report, GetFeetFixtureId()))
        return;
    // Nor does a pickup: creatures walk through them (their contacts are never solved, so
    // only their beginning is reported), and a dug chip under the feet held its digger a
    // block above the floor.
    if (dynamic_cast<PickupObject*>(PhysicalObject::GetObjectOfFixture(report.otherFixture)))
        return;
    // Only what is under the feet: a wall touched in the air would otherwise hold the
    // character there. A report without a normal is taken as it comes.
    const bool hasNormal = report.normal.x != 0.0f || report.normal.y != 0.0f;
    if (hasNormal && report.normal.y >= FloorNormalY)
        return;
    m_groundContacts.AddContact(ContactTracker::FromReport(report));
}

void Character::OnContactPreSolve(const ContactReport& report)
{
    Creature::OnContactPreSolve(report);
    // A contact begins once: one that the feet began against the side of what they then
    // stepped up onto (the top of a door) holds the character up without beginning again,
    // and is counted as ground once its normal does.
    if (report.pointCount <= 0 || !FeetAgainstSolid(report, GetFeetFixtureId()) || !(report.normal.y < FloorNormalY))
        return;
    GameObject* other = SerializeObject::OwnerOf(report.otherController);
    if (other && !m_groundContacts.FindContact(other))
        m_groundContacts.AddContact(ContactTracker::FromReport(report));
}

void Character::OnContactEnd(const ContactReport& report)
{
    Creature::OnContactEnd(report);
    GameObject* other = SerializeObject::OwnerOf(report.otherController);
    if (!other)
        return;
    // A grid touches the feet cell by cell: the object stays under the feet while another
    // of its contacts still touches a feet fixture.
    if (!StillTouchesFeet(other))
        m_groundContacts.RemoveContact(other);
}

bool Character::StillTouchesFeet(const GameObject* other) const
{
    // A sensor's contact has no manifold to take a normal from, and holds nobody up.
    return BodyContacts::StillTouches(*this, other, [](b2Contact* contact, b2Fixture* mine, b2Fixture* theirs) {
        const int32_t id = FixtureIdOf(mine);
        return (id == StandingFeetFixture || id == CrouchingFeetFixture) && !theirs->IsSensor() &&
               IsFloorContact(contact, mine == contact->GetFixtureA());
    });
}

void Character::SetCrouching(bool crouch, bool force)
{
    if (crouch == m_crouching && !force)
        return;
    m_crouching = crouch;
    Box2DController* controller = dynamic_cast<Box2DController*>(PhysicalObject::GetController());
    if (!CHECK(controller != nullptr, L"character actor must be a Box2DController"))
        return;
    b2Body* body = controller->GetBody();
    for (b2Fixture* fixture = body ? body->GetFixtureList() : nullptr; fixture; fixture = fixture->GetNext())
    {
        const int32_t id = FixtureIdOf(fixture);
        bool disabled;
        if (id == 0 || id == 1)
            disabled = crouch;
        else if (id == 4 || id == 5)
            disabled = !crouch;
        else
            continue;
        const uintptr_t low = fixture->GetUserData().pointer & 0xFFFFu;
        fixture->GetUserData().pointer = low | (disabled ? (static_cast<uintptr_t>(1) << 16) : 0);
    }
}

// ---------------------------------------------------------------------------------------
// Riding and the ground object

void Character::SetRidingShip(Airship* ship)
{
    // A ship on its way out of the world (destroyed, deleted at the end of the frame) is
    // no ride: the world no longer finds it by its id, so every frame's ground probe would
    // list the rider on it once more.
    if (ship && ship->IsDestroyed())
        ship = nullptr;
    GameWorld* world = GetWorld();
    Airship* old = nullptr;
    if (world && m_ridingShipId != InvalidGameObjectId)
        old = world->GetObjectAs<Airship>(m_ridingShipId, true);
    if (old == ship)
    {
        m_timeAwayFromShip = 0.0f;
        return;
    }
    if (old)
        old->RemoveRider(GetId());
    if (ship)
    {
        ship->AddRider(GetId());
        m_ridingShipId = ship->GetId();
    }
    else
    {
        m_ridingShipId = InvalidGameObjectId;
    }
    m_timeAwayFromShip = 0.0f;
}

void Character::UpdateRiding(float dt)
{
    GameWorld* world = GetWorld();
    if (!world || m_ridingShipId == InvalidGameObjectId)
        return;
    Airship* ship = world->GetObjectAs<Airship>(m_ridingShipId, true);
    if (!ship)
        return;
    m_timeAwayFromShip += dt;
    // (The time first: the distance needs the model's centre segment.)
    if (m_timeAwayFromShip <= ForgetTime)
        return;
    const AABB box = ship->GetWorldAABB();
    if (DistanceToBox(GetCenterSegmentPosition(), box) > Diagonal(box) + ForgetDistance)
        SetRidingShip(nullptr);
}

void Character::UpdateGroundObject(float dt)
{
    GameWorld* world = GetWorld();
    if (!world || m_groundObjectId == InvalidGameObjectId)
        return;
    GameObject* object = world->FindObjectById(m_groundObjectId);
    if (object && !object->IsDestroyed())
    {
        m_timeAwayFromGroundObject += dt;
        if (m_timeAwayFromGroundObject <= ForgetTime)
            return;
        const AABB box = WorldBoxOf(object);
        if (DistanceToBox(GetCenterSegmentPosition(), box) <= Diagonal(box) + ForgetDistance)
            return;
    }
    SetGroundObjectId(InvalidGameObjectId);
}

// ---------------------------------------------------------------------------------------
// Surface and sounds

int32_t Character::UpdateSurfaceType()
{
    const Vector<TrackedContact>& contacts = m_groundContacts.GetContacts();
    if (contacts.empty())
        return 0;
    GameWorld* world = GetWorld();
    const ObjectReference& first = contacts.front().other;
    if (world && !world->IsObjectAlive(first))
        return DefaultSurface;
    const BlockGridObject* grid = dynamic_cast<const BlockGridObject*>(first.object);
    if (!grid)
        return DefaultSurface;
    IntVector2 cell;
    if (!grid->GetCellCoords(GetFeetPosition() - Vector3(0.0f, SurfaceDepth, 0.0f), cell))
        return DefaultSurface;
    return GetCellSurfaceType(*grid, cell);
}

void Character::PlaySurfaceSound(AudioGUID (*table)(int32_t surface)) const
{
    AudioManager* audio = AudioManager::Find();
    if (!audio)
        return;
    const AudioGUID event = m_surfaceType >= 0 && m_surfaceType < SurfaceTypeCount ? table(m_surfaceType) : AudioGUID();
    audio->PlayOneShotAtPosition(GetPosition(), Vector3(), 1.0f, event);
}

void Character::PlayJumpSound()
{
    PlaySurfaceSound(&GetJumpSoundGUID);
}

void Character::PlayLandingSound()
{
    PlaySurfaceSound(&GetLandSoundGUID);
}

void Character::PlayFootstepSound()
{
    PlaySurfaceSound(&GetSurfaceSoundGUID);
}

void Character::PlayCrawlingSound()
{
    PlaySurfaceSound(&GetCrawlSoundGUID);
}

void Character::RegisterSoundEvents()
{
    Anim2DModel* legs = m_model ? m_model->GetLegs() : nullptr;
    if (!legs)
        return;
    struct Entry
    {
        const wchar_t* segment;
        float time;
    };
    static const Entry footsteps[] = {
        {L"L_lower_boot", 0.25f}, {L"R_lower_boot", 0.75f}, {L"L_lower_boot", 0.65f}, {L"R_lower_boot", 0.15f}};
    static const Entry crawling[] = {
        {L"L_lower_boot", 0.45f}, {L"R_lower_boot", 0.01f}, {L"L_lower_boot", 0.8f}, {L"R_lower_boot", 0.01f}};
    // The walking and the crawling animations of the legs; a look without one of them
    // (the crawl is not drawn for every look) simply makes no sound in it.
    static const wchar_t* const walks[] = {L"Run", L"Backwards_Run"};
    static const wchar_t* const crawls[] = {L"Crawl_forward", L"Crawl_backward"};
    for (const wchar_t* animation : walks)
        if (legs->GetAnimationFrameCount(animation) > 0)
            for (const Entry& entry : footsteps)
                if (AnimationSegmentEvent* event = ENGINE_NEW FootstepSoundEvent(entry.time, this))
                    legs->AddSegmentEvent(animation, entry.segment, event);
    for (const wchar_t* animation : crawls)
        if (legs->GetAnimationFrameCount(animation) > 0)
            for (const Entry& entry : crawling)
                if (AnimationSegmentEvent* event = ENGINE_NEW CrawlingSoundEvent(entry.time, this))
                    legs->AddSegmentEvent(animation, entry.segment, event);
}

// ---------------------------------------------------------------------------------------
// Gas and taming

void Character::ApplyGasExposure(float dt, bool hasAir)
{
    Creature::ApplyGasExposure(dt, hasAir);
    if (!m_gaspingSound)
        return;
    // The sound reports its own failures and then stays as it was.
    if (!hasAir)
    {
        if (m_gaspingSound->GetPlaybackState() != AUDIO_PLAYBACK_PLAYING)
            m_gaspingSound->Start();
        Matrix44 transform;
        transform.SetIdentity();
        const Vector3 position = GetPosition();
        transform.m[12] = position.x;
        transform.m[13] = position.y;
        transform.m[14] = position.z;
        m_gaspingSound->SetPosition(transform, Vector3());
    }
    else
    {
        m_gaspingSound->Stop(false);
    }
}

void Character::UpdateBeastTaming(float dt)
{
    Creature* beast = nullptr;
    if (m_beastTamingLevel != NoBeastTaming && m_grapplingHook && m_grapplingHook->IsLatched())
        beast = dynamic_cast<Creature*>(m_grapplingHook->GetLatchedObject());
    if (!beast || beast->GetId() != m_groundObjectId || !beast->CanBeTamedBy(m_beastTamingLevel))
    {
        m_tameTimer = TameTime;
        return;
    }
    if (m_tameTimer > 0.0f)
        m_tameTimer -= dt;
    if (m_tameTimer <= 0.0f && !beast->IsTamed())
    {
        const wchar_t* text = L"Beast Tamed!";
        if (beast->GetFaction().GetFactionId() == FactionType::SkyWhales)
            text = L"Whale Friend!";
        else if (m_beastTamingLevel == LargeBeastTaming)
            text = L"Beast Master!";
        PlayerMessages::ShowInformation(text, TameMessageSeconds);
        beast->SetTamed(true);
    }
}
