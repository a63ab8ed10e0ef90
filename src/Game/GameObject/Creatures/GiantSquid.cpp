/*
 * Runs a large swimming creature as a state machine: it swims, winds up and thrusts, strikes with
 * two tentacles, and finally rolls over and leaves a corpse. Update goes through the base
 * creature, weapons, AI, the step of the current state, mouth damage, then animations and sprites.
 * SetMovementState changes the state and runs the entry actions of the new one. The contact
 * callbacks keep a touch list per limb, which StrikeStep and MouthDamageStep read. Initialize must
 * come before the first Update, since it gives the AI its owner and turns gravity off.
 */
#include "Game/GameObject/Creatures/GiantSquid.h"

#include "Box2D/Box2DController.h"
#include "Box2D/Box2DManager.h"
#include "Box2D/ContactReport.h"
#include "Box2D/PhysicsController.h"
#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Matrix44.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/CreatureBehaviourClasses.h"
#include "Game/AI/Creatures/SquidAI.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/GameObject/ClosestBlockGridRayCastCallback.h"
#include "Game/GameObject/Creatures/Weapons/ProjectileCreatureWeapon.h"
#include "Game/GameObject/Explosion/Explosion.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/MaterialAnimController.h"
#include "Render/MaterialAnimation.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

#include <box2d/b2_body.h>
#include <box2d/b2_fixture.h>

#include <algorithm>
#include <cmath>

namespace
{
constexpr float Epsilon = 0.000001f;
constexpr uint8_t RayRasterMask = 17;
constexpr int32_t RestAnimation = 1;
constexpr int32_t StrikeAnimation = 2;
constexpr int32_t DrawnInAnimation = 4;

int32_t FixtureId(b2Fixture* fixture)
{
    return fixture ? static_cast<int16_t>(fixture->GetUserData().pointer & 0xFFFFu) : 0;
}

MaterialAnimController* AnimationsOf(const Sprite* sprite)
{
    return sprite ? sprite->GetAnimationController() : nullptr;
}

// A missing sprite, controller or animation counts as not playing, so StrikeStep lands the blow
// instead of waiting for an end that never comes.
bool IsPlaying(const Sprite* sprite)
{
    MaterialAnimController* player = AnimationsOf(sprite);
    MaterialAnimation* animation = player ? player->GetCurrentAnimation() : nullptr;
    return animation && animation->playing;
}

void PlayAnimation(Sprite* sprite, int32_t index)
{
    if (MaterialAnimController* player = AnimationsOf(sprite))
        player->SetAnimation(index, true);
}

Vector3 Centre(const AABB& box)
{
    return (box.min + box.max) * 0.5f;
}

DamageDesc DefaultDamage(int32_t attackType)
{
    DamageDesc desc;
    desc.attackType = attackType;
    desc.physicalDamage = 0.0f;
    desc.elementalDamage = 0.0f;
    desc.chemicalDamage = 0.0f;
    desc.fallingDamage = 0.0f;
    desc.knockbackMagnitude = 0.0f;
    desc.creatureEffect = NoEffect;
    return desc;
}

// Keeps one entry per object with a count of its contacts. An object touching with two fixtures
// has count 2 and stays listed after the first of them ends.
void AddTouch(Vector<GiantSquid::Touch>& list, GameObjectId id)
{
    for (GiantSquid::Touch& touch : list)
        if (touch.id == id)
        {
            ++touch.contacts;
            return;
        }
    list.push_back(GiantSquid::Touch{id, 1});
}

void RemoveTouch(Vector<GiantSquid::Touch>& list, GameObjectId id)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].id == id)
        {
            if (--list[i].contacts <= 0)
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            return;
        }
}
} // namespace

GiantSquid::GiantSquid(ScriptTableAccessor& table) : Creature(table)
{
    m_setup.tentacleSlapDamage = DefaultDamage(AttackType_Explosion);
    m_setup.mouthTentacleDamage = DefaultDamage(AttackType_HeavyProjectile);
    m_setup.corpseFile = table.GetWString("corpseFile", L"", true);
    m_setup.corpseFileFlipped = table.GetWString("corpseFileFlipped", L"", true);
    ScriptTableAccessor damage;
    if (table.GetTable("tentacleSlapDamageDesc", damage))
        m_setup.tentacleSlapDamage.Load(damage);
    ScriptTableAccessor mouth;
    if (table.GetTable("mouthTentacleDamageDesc", mouth))
        m_setup.mouthTentacleDamage.Load(mouth);
    m_setup.shellChargeMinImpulse = table.GetFloat("shellChargeMinImpuse", m_setup.shellChargeMinImpulse, true);
    m_setup.shellChargeMaxImpulse = table.GetFloat("shellChargeMaxImpuse", m_setup.shellChargeMaxImpulse, true);
    m_setup.shellChargeMaxDamage = table.GetFloat("shellChargeMaxDamage", m_setup.shellChargeMaxDamage, true);
    m_setup.shellChargePercentAlongTail =
        table.GetFloat("shellChargePercentAlongTail", m_setup.shellChargePercentAlongTail, true);
    m_setup.thrustLinearDamping = table.GetFloat("thrustLinearDamping", m_setup.thrustLinearDamping, true);
    m_setup.thrustVelocity = table.GetFloat("thrustVelocity", m_setup.thrustVelocity, true);
    m_setup.maxThrustTime = table.GetFloat("maxThrustTime", m_setup.maxThrustTime, true);
    m_setup.boundaryTurnAroundDist = table.GetFloat("boundaryTurnAroundDist", m_setup.boundaryTurnAroundDist, true);

    ScriptTableAccessor sprites;
    if (table.GetTable("sprites", sprites))
        m_sprites = ENGINE_NEW SpriteCollection(sprites);
    else
        LogError(L"sprites table missing from GiantSquid object definition file.");

    m_headFixtureId = table.GetInt("headFixtureId", 0, true);
    m_shellFixtureId = table.GetInt("shellFixtureId", 0, true);
    m_mouthFixtureId = table.GetInt("mouthTentaclesFixtureId", 0, true);
    m_innerFixtureId = table.GetInt("innerTentacleFixtureId", 0, true);
    m_outerFixtureId = table.GetInt("outerTentacleFixtureId", 0, true);

    FindSprites();
    ASSERT(m_innerSprite && m_outerSprite, L"Could not find tentacle sprite definitions in GiantSquid object file.");

    ScriptTableAccessor weapons;
    if (table.GetTable("Weapons", weapons))
    {
        weapons.ForEachTableEntry(
            [this](ScriptTableAccessor& entryTable) {
                ScriptTableAccessor weapon;
                if (!entryTable.GetTable("weapon", weapon))
                {
                    LogError(L"Error creating creature weapon.");
                    return;
                }
                WeaponEntry entry;
                entry.fireOffset = entryTable.GetVector3("weaponFireOffset", Vector3(), false);
                entry.weapon = ENGINE_NEW ProjectileCreatureWeapon(weapon);
                // Update calls entry.weapon without a null test, so only entries with a weapon may
                // join the list, here and in the copy constructor.
                if (entry.weapon)
                    m_weapons.push_back(entry);
            },
            []() {});
    }
    ScriptTableAccessor ai;
    if (table.GetTable("AI", ai))
        m_ai = CreatureBehaviourClasses::CreateSquidAI(ai);
    else
        LogError(L"Squid AI not defined.");
}

// Copies the settings but makes its own sprites, weapons and AI, as each squid deletes its own.
// Movement state, touches and charge hits are not taken over, and the cloned AI is given this
// squid as owner in Initialize.
GiantSquid::GiantSquid(const GiantSquid& other)
    : Creature(other), m_setup(other.m_setup), m_headFixtureId(other.m_headFixtureId),
      m_shellFixtureId(other.m_shellFixtureId), m_mouthFixtureId(other.m_mouthFixtureId),
      m_innerFixtureId(other.m_innerFixtureId), m_outerFixtureId(other.m_outerFixtureId)
{
    if (other.m_sprites)
    {
        m_sprites = ENGINE_NEW SpriteCollection(*other.m_sprites);
        // The sprite pointers lead into the collection, so they are looked up again in the copy;
        // the other squid's would dangle once it is deleted.
        FindSprites();
    }
    for (const WeaponEntry& source : other.m_weapons)
    {
        WeaponEntry entry = source;
        entry.weapon = source.weapon ? source.weapon->Clone() : nullptr;
        if (entry.weapon)
            m_weapons.push_back(entry);
    }
    if (other.m_ai)
        m_ai = other.m_ai->Clone();
}

GiantSquid::~GiantSquid()
{
    delete m_sprites;
    delete m_ai;
    for (WeaponEntry& entry : m_weapons)
        delete entry.weapon;
    m_weapons.clear();
    m_mouthTouches.clear();
    m_innerTouches.clear();
    m_outerTouches.clear();
    m_chargeHits.clear();
}

void GiantSquid::FindSprites()
{
    m_innerSprite = m_sprites ? m_sprites->FindSprite(L"InnerTentacle") : nullptr;
    m_outerSprite = m_sprites ? m_sprites->FindSprite(L"OuterTentacle") : nullptr;
}

GameObject* GiantSquid::Clone() const
{
    return ENGINE_NEW GiantSquid(*this);
}

void GiantSquid::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    Creature::AddToRenderQueue(frustum, queue);
    if (m_sprites)
        m_sprites->AddToRenderQueue(frustum, queue);
    for (WeaponEntry& entry : m_weapons)
        if (entry.weapon)
            entry.weapon->Render(frustum, queue);
}

void GiantSquid::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    Creature::Initialize(id, world, position, rotation);
    if (PhysicsController* controller = GetController())
        controller->SetAllowRotation(true);
    if (m_ai)
        m_ai->SetOwner(this);
    SetApplyGravity(false);
    const Vector3 at = GetPosition();
    m_innerTentacleReach = std::fabs(GetFixtureAABB(m_innerFixtureId).min.x - at.x);
    m_outerTentacleReach = std::fabs(GetFixtureAABB(m_outerFixtureId).max.x - at.x);
    if (m_sprites)
        if (PhysicsController* controller = GetController())
            m_sprites->transform = controller->GetWorldMatrix();
}

// WindUpStep dereferences the inner controller after this test alone, so it must keep covering
// that sprite.
bool GiantSquid::HasTentacleAnimations() const
{
    return AnimationsOf(m_innerSprite) && AnimationsOf(m_outerSprite);
}

void GiantSquid::PlaySound(const wchar_t* eventName) const
{
    if (AudioManager* audio = AudioManager::Find())
        audio->PlayOneShotAtPosition(GetPosition(), Vector3(), 1.0f, GetAudioGUID(eventName));
}

// Adds or removes whole turns until the angle lies between limit - 2 pi and limit. With limit pi
// an angle of 4 becomes about -2.28; with limit 2 pi an angle of -1 becomes about 5.28. The angle
// must be finite, since the loops end only by reaching the range.
float GiantSquid::WrapAngle(float angle, float limit)
{
    while (angle > limit)
        angle -= TwoPi;
    while (angle < limit - TwoPi)
        angle += TwoPi;
    return angle;
}

Vector3 GiantSquid::GetForward() const
{
    const float angle = WrapAngle(GetRotation(), TwoPi);
    return Vector3(std::cos(angle), std::sin(angle), 0.0f);
}

// Asking for the current state again does nothing, so a repeated request cannot restart an
// animation or push the squid twice.
void GiantSquid::SetMovementState(int32_t state)
{
    if (state == m_movementState)
        return;
    // Death is final: nothing the AI asks of a dying squid takes it out of its death.
    if (m_movementState == GiantSquidMovementState_Dying)
        return;
    if (state < GiantSquidMovementState_Swimming || state > GiantSquidMovementState_Dying)
    {
        LogError(L"Invalid squid movement state: %d", state);
        return;
    }
    // Leaving a thrust forgets whom it hit, so ShellCharge can hurt the same creature again in the
    // next one.
    if (m_movementState == GiantSquidMovementState_Thrusting)
        m_chargeHits.clear();
    m_movementState = state;
    if (!HasTentacleAnimations())
        return;
    PhysicsController* controller = GetController();
    switch (state)
    {
    case GiantSquidMovementState_Swimming:
        m_thrustTimer = 0.0f;
        break;
    case GiantSquidMovementState_WindingUp:
        if (controller)
            controller->SetLinearDamping(m_setup.thrustLinearDamping);
        PlayAnimation(m_innerSprite, StrikeAnimation);
        PlayAnimation(m_outerSprite, StrikeAnimation);
        break;
    case GiantSquidMovementState_Thrusting:
        // The impulse is velocity times mass, so a squid of any weight gains the same speed:
        // thrustVelocity 40 and mass 5 give an impulse of 200 along the forward axis.
        if (controller)
            controller->ApplyLinearImpulse(GetForward() * (m_setup.thrustVelocity * controller->GetMass()),
                                           controller->GetPosition());
        m_thrustTimer = m_setup.maxThrustTime;
        break;
    case GiantSquidMovementState_Striking:
        break;
    case GiantSquidMovementState_Dying:
        GameplayEventChannel::RaiseInGame(
            GameplayEvent(GameplayEventType::Milestone, this, Milestones::GiantSquidKilled));
        // DyingStep compares the angle with 0 and plus or minus pi, so it must start inside that
        // range.
        m_deathAngle = WrapAngle(GetRotation(), Pi);
        break;
    default:
        break;
    }
}

void GiantSquid::TryThrust()
{
    if (m_thrustTimer <= 0.0f && m_movementState != GiantSquidMovementState_Dying)
        SetMovementState(GiantSquidMovementState_WindingUp);
}

void GiantSquid::Update(float dt)
{
    Creature::Update(dt);
    GameWorld* world = GetWorld();
    if (IsDestroyed() || (world && world->IsPaused()))
        return;
    if (GetHealth() <= 0.0f)
        SetMovementState(GiantSquidMovementState_Dying);
    for (WeaponEntry& entry : m_weapons)
        entry.weapon->Update(dt);
    // The AI runs before the switch, so a state it asks for is already acted on in this update.
    if (m_ai)
        m_ai->Update(dt);
    switch (m_movementState)
    {
    case GiantSquidMovementState_Swimming:
        SwimStep(dt);
        break;
    case GiantSquidMovementState_WindingUp:
        WindUpStep(dt);
        break;
    case GiantSquidMovementState_Thrusting:
        SwimStep(dt);
        // The timer is tested before it is lowered, so the thrust ends one update after it runs
        // out. With maxThrustTime 1 and dt 0.25, four updates count down to 0 and the fifth
        // returns to swimming.
        if (m_thrustTimer <= 0.0f)
            SetMovementState(GiantSquidMovementState_Swimming);
        else
            m_thrustTimer -= dt;
        break;
    case GiantSquidMovementState_Striking:
        StrikeStep(dt);
        break;
    case GiantSquidMovementState_Dying:
        DyingStep(dt);
        break;
    default:
        LogError(L"Invalid squid movement state: %d", m_movementState);
        break;
    }
    // DyingStep may just have destroyed the squid, which must not deal mouth damage or animate
    // after that.
    if (IsDestroyed())
        return;
    MouthDamageStep(dt);
    if (HasTentacleAnimations())
    {
        const bool blocked = TentaclesBlocked();
        ChooseTentacleAnimation(m_innerSprite, blocked);
        ChooseTentacleAnimation(m_outerSprite, blocked);
    }
    if (m_sprites)
    {
        m_sprites->SetColor(GetDamageFlasher().GetCurrentTint());
        if (PhysicsController* controller = GetController())
            m_sprites->transform = controller->GetWorldMatrix();
        m_sprites->Update(dt);
    }
}

// Shared by swimming, winding up, thrusting and striking, so the squid can steer in all four.
// Pushing along m_moveDirection and turning by m_facingDirection are independent, and each is
// skipped when its vector is practically zero.
void GiantSquid::SwimStep(float dt)
{
    PhysicsController* controller = GetController();
    if (!controller)
        return;
    const float length = m_moveDirection.Normalise();
    if (length < Epsilon)
        controller->SetLinearDamping(2.0f);
    else
    {
        controller->SetLinearDamping(1.0f);
        // Only the speed along the wished direction counts against the limit of 30, so a squid
        // moving fast sideways or backwards still gets its push.
        if (Vector3::Dot(controller->GetLinearVelocity(), m_moveDirection) < 30.0f)
            ApplyMoveImpulse(m_moveDirection, 15.0f, 50.0f, dt);
    }
    if (m_facingDirection.LengthSquared() < Epsilon)
        return;
    float target = (m_facingDirection.x == 0.0f && m_facingDirection.y == 0.0f)
                       ? 0.0f
                       : std::atan2(m_facingDirection.y, m_facingDirection.x);
    if (target < 0.0f)
        target += TwoPi;
    // The body angle is turned by half a circle before comparing, so the forward axis used by
    // thrusts ends up opposite to m_facingDirection. Facing along +x gives target 0, reached when
    // the body angle is pi.
    const float current = WrapAngle(WrapAngle(controller->GetAngle(), TwoPi) + Pi, TwoPi);
    // The short way round: across the 0 / 2 pi seam the raw difference is nearly a full turn.
    float diff = target - current;
    while (diff > Pi)
        diff -= TwoPi;
    // With target 0.1 and current 6.2 the raw difference of -6.1 becomes about 0.18, a small turn
    // onwards.
    while (diff <= -Pi)
        diff += TwoPi;
    controller->SetAngularDamping(10.0f);
    // The torque has a fixed size and only its sign follows the difference. Scaled by the inertia,
    // it gives an angular acceleration of pi for any body; the test keeps a zero difference out of
    // the division.
    if (std::fabs(diff) >= Epsilon)
        controller->ApplyTorque((diff / std::fabs(diff)) * Pi * controller->GetInertia());
}

void GiantSquid::WindUpStep(float dt)
{
    SwimStep(dt);
    if (!HasTentacleAnimations())
        return;
    MaterialAnimation* animation = AnimationsOf(m_innerSprite)->GetCurrentAnimation();
    bool ready = !animation;
    if (animation)
    {
        // Progress is the time of the finished frames plus the used part of the current one, over
        // the whole length. Ten frames of 0.1 seconds, at frame 5 with 0.05 left on the timer,
        // give (0.5 + 0.1 - 0.05) / 1 = 0.55, past the half that releases the thrust. A length of
        // zero counts as ready and never reaches the division.
        const float length = static_cast<float>(animation->numFrames) * animation->frameTime;
        ready = length <= 0.0f ||
                (static_cast<float>(animation->currentFrame) * animation->frameTime + animation->frameTime -
                 animation->timer) / length >= 0.5f;
    }
    if (!ready)
        return;
    SetMovementState(GiantSquidMovementState_Thrusting);
    PlaySound(L"AUDIO_EVENT_SOUND_CREATURES_GIANT_SQUID_MOVEMENT_THRUST");
}

// Runs a second state machine inside the striking state: choose the tentacles, wait for their
// animations to end, deal each blow, then go back to swimming. The blow falls when the animation
// is over, not when the strike begins.
void GiantSquid::StrikeStep(float dt)
{
    SwimStep(dt);
    switch (m_strikeState)
    {
    case SquidStrikeState_NoStrike:
    {
        // A tentacle joins in when it touches something or its box holds the strike point. When
        // both qualify, the second test finds InnerStriking already set and raises it to
        // BothStriking.
        bool started = false;
        if (!m_innerTouches.empty() || GetFixtureAABB(m_innerFixtureId).Contains(m_strikePoint))
        {
            PlayAnimation(m_innerSprite, StrikeAnimation);
            m_strikeState = SquidStrikeState_InnerStriking;
            started = true;
        }
        if (!m_outerTouches.empty() || GetFixtureAABB(m_outerFixtureId).Contains(m_strikePoint))
        {
            PlayAnimation(m_outerSprite, StrikeAnimation);
            m_strikeState =
                m_strikeState == SquidStrikeState_InnerStriking ? SquidStrikeState_BothStriking : SquidStrikeState_OuterStriking;
            started = true;
        }
        if (started)
            PlaySound(L"AUDIO_EVENT_SOUND_CREATURES_GIANT_SQUID_TENTACLE_STRIKE");
        else
        {
            m_strikeState = SquidStrikeState_NoStrike;
            SetMovementState(GiantSquidMovementState_Swimming);
        }
        break;
    }
    case SquidStrikeState_InnerStriking:
    case SquidStrikeState_OuterStriking:
    {
        const bool inner = m_strikeState == SquidStrikeState_InnerStriking;
        if (IsPlaying(inner ? m_innerSprite : m_outerSprite))
            break;
        TentacleHit(inner ? m_innerFixtureId : m_outerFixtureId);
        m_strikeState = SquidStrikeState_NoStrike;
        SetMovementState(GiantSquidMovementState_Swimming);
        break;
    }
    case SquidStrikeState_BothStriking:
        // The two animations may end in different updates. If the inner one ends first, the state
        // becomes OuterStriking and the single-tentacle case deals the second blow; if both have
        // ended, both blows fall here and the strike is over.
        if (!IsPlaying(m_innerSprite))
        {
            TentacleHit(m_innerFixtureId);
            m_strikeState = SquidStrikeState_OuterStriking;
        }
        if (IsPlaying(m_outerSprite))
            break;
        TentacleHit(m_outerFixtureId);
        // Still BothStriking means the inner animation is running, so the strike goes on with that
        // tentacle alone.
        if (m_strikeState == SquidStrikeState_BothStriking)
            m_strikeState = SquidStrikeState_InnerStriking;
        else
        {
            m_strikeState = SquidStrikeState_NoStrike;
            SetMovementState(GiantSquidMovementState_Swimming);
        }
        break;
    default:
        LogError(L"Invalid TentalceState: %d", m_strikeState);
        break;
    }
}

// Deals the blow as an explosion at the centre of the tentacle's box, with the longer side as
// splash radius: a box 6 wide and 2 high gives 6.
void GiantSquid::TentacleHit(int32_t fixtureId)
{
    GameWorld* world = GetWorld();
    if (!world)
        return;
    const AABB box = GetFixtureAABB(fixtureId);
    const Vector3 centre = Centre(box);
    Explosion* explosion = world->CreateObjectOfType<Explosion>(TentacleStrikeFile, &centre, 0.0f);
    if (!explosion)
        return;
    explosion->SetSplashRadius(std::max(box.max.x - box.min.x, box.max.y - box.min.y));
    explosion->SetDamage(m_setup.tentacleSlapDamage);
    explosion->SetSource(Vector3(0.0f, 1.0f, 0.0f), GetId());
    explosion->Activate();
    world->AddObject(explosion);
}

// The damage is given per second and scaled by dt. An object is hurt once per update whatever its
// number of contacts: a grid through the area of the mouth box, a creature as a whole.
void GiantSquid::MouthDamageStep(float dt)
{
    GameWorld* world = GetWorld();
    if (m_mouthTouches.empty() || !world)
        return;
    const AABB box = GetFixtureAABB(m_mouthFixtureId);
    const DamageDesc damage = ScaleDamageDesc(m_setup.mouthTentacleDamage, dt);
    HitInfo hit;
    hit.attackerId = GetId();
    // A copy: the damage may end contacts and change the list.
    const Vector<Touch> touches = m_mouthTouches;
    for (const Touch& touch : touches)
    {
        // The list holds ids, not pointers, so an object gone since its contact began is simply
        // not found.
        GameObject* object = world->FindObjectById(touch.id);
        if (!object || object->IsDestroyed())
            continue;
        if (BlockGridObject* grid = dynamic_cast<BlockGridObject*>(object))
            grid->DamageBlocksInArea(box, damage, hit, nullptr);
        else if (Creature* creature = dynamic_cast<Creature*>(object))
        {
            hit.hitPosition = Centre(creature->GetAABB());
            creature->ApplyDamage(damage, hit);
        }
    }
}

// Casts a ray from the middle of the inner tentacle's box to the body; a block grid as the hit
// means that blocks lie between the two.
bool GiantSquid::TentaclesBlocked() const
{
    Box2DManager* physics = Box2DManager::Find();
    Box2DController* controller = dynamic_cast<Box2DController*>(GetController());
    if (!physics || !controller)
        return false;
    const Vector3 from = Centre(GetFixtureAABB(m_innerFixtureId));
    const Vector3 to = GetPosition();
    ClosestBlockGridRayCastCallback hit(controller->GetBody(), 0);
    physics->RayCast(Vector2(from.x, from.y), Vector2(to.x, to.y), &hit, RayRasterMask, false);
    return hit.hitFixture && dynamic_cast<BlockGridObject*>(PhysicalObject::GetObjectOfFixture(hit.hitFixture));
}

// Lets a running strike finish before anything else is shown. When blocked, a resting or stopped
// tentacle is drawn in once and then held; when free again, the rest animation starts after the
// current one ends.
void GiantSquid::ChooseTentacleAnimation(Sprite* sprite, bool blocked)
{
    MaterialAnimController* player = AnimationsOf(sprite);
    if (!player)
        return;
    MaterialAnimation* current = player->GetCurrentAnimation();
    const bool idle = !current || !current->playing;
    if (blocked)
    {
        if ((player->GetCurrentIndex() == RestAnimation || idle) && player->GetCurrentIndex() != DrawnInAnimation)
            player->SetAnimation(DrawnInAnimation, true);
    }
    else if (idle)
        player->SetAnimation(RestAnimation, true);
}

// Rolls the body at a quarter turn per second to whichever is nearer, level or upside down. An
// angle of 1.0 falls to 0 in about 0.64 seconds; one of 2.0 rises to pi in about 0.73.
void GiantSquid::DyingStep(float dt)
{
    const float h = Pi * 0.5f;
    float& a = m_deathAngle;
    if ((a > 0.0f && a < h) || a < -h)
        a -= h * dt;
    else
        a += h * dt;
    SetRotation(a);
    if (std::fabs(a) < dt || std::fabs(a) > Pi - dt)
    {
        if (PhysicsController* controller = GetController())
            controller->RemoveFromWorld();
        if (GameWorld* world = GetWorld())
            world->DestroyObject(this);
        SpawnCorpse();
    }
}

void GiantSquid::SpawnCorpse()
{
    GameWorld* world = GetWorld();
    if (!world || !world->GetCurrentArea())
        return;
    const Vector3 position = GetPosition();
    // DyingStep stops near 0 or near plus or minus pi, so the cosine is close to 1 or -1 and its
    // sign tells whether the squid ended upside down.
    const std::wstring& file = std::cos(m_deathAngle) < 0.0f ? m_setup.corpseFileFlipped : m_setup.corpseFile;
    Airship* corpse = world->CreateObjectOfType<Airship>(file, &position, 0.0f);
    if (!corpse)
        return;
    corpse->SetVelocity(GetVelocity());
    world->AddObject(corpse);
}

// Hurts a creature that meets the leading part of a thrusting squid hard enough, at most once per
// thrust; m_chargeHits remembers the ids already hurt.
void GiantSquid::ShellCharge(Creature* other, float impulse)
{
    if (!other || impulse < m_setup.shellChargeMinImpulse ||
        std::find(m_chargeHits.begin(), m_chargeHits.end(), other->GetId()) != m_chargeHits.end())
        return;
    const AABB box = GetAABB();
    const float halfWidth = 0.5f * (box.max.x - box.min.x);
    const Vector3 d = other->GetPosition() - GetPosition();
    // This is the position along the forward axis in units of half the box width: with a half
    // width of 10, a creature 6 ahead of the centre scores 0.6, and one behind it scores below
    // zero.
    const float along = halfWidth > 0.0f ? Vector3::Dot(d, GetForward()) / halfWidth : 0.0f;
    if (along < m_setup.shellChargePercentAlongTail)
        return;
    // Damage grows linearly from nothing at the minimum impulse to the full amount at the maximum:
    // with limits 100 and 300, an impulse of 200 does half, and 500 still only the full damage.
    const float t = Clamp(InverseLerp(impulse, m_setup.shellChargeMinImpulse, m_setup.shellChargeMaxImpulse), 0.0f, 1.0f);
    DamageDesc damage = DefaultDamage(AttackType_Impact);
    damage.physicalDamage = m_setup.shellChargeMaxDamage * t;
    const Vector3 velocity = GetVelocity();
    HitInfo hit;
    hit.impactVelocity = velocity;
    hit.hitPosition = other->GetPosition();
    hit.hitNormal = velocity * -1.0f;
    hit.attackerId = GetId();
    other->ApplyDamage(damage, hit);
    m_chargeHits.push_back(other->GetId());
}

void GiantSquid::OnCreatureCollision(Creature* other, float impulse)
{
    if (m_movementState == GiantSquidMovementState_Thrusting)
        ShellCharge(other, impulse);
    if (m_ai)
        m_ai->OnCreatureCollision(other, impulse);
}

void GiantSquid::ApplyDamage(const DamageDesc& damage, const HitInfo& hit)
{
    // Mouth damage carries the squid's own id, so this test keeps it from hurting the squid or
    // alerting its AI.
    if (hit.attackerId != InvalidGameObjectId && hit.attackerId == GetId())
        return;
    if (m_ai)
        m_ai->OnDamaged(hit);
    // The shell scales the four damage amounts only; knockback and the creature effect are passed
    // on unchanged.
    if (hit.hitFixtureId == m_shellFixtureId)
    {
        DamageDesc shell = damage;
        shell.physicalDamage *= ShellDamageShare;
        shell.elementalDamage *= ShellDamageShare;
        shell.chemicalDamage *= ShellDamageShare;
        shell.fallingDamage *= ShellDamageShare;
        // The shell shrugs the hit off: no flash.
        const DamageFlasher flash = GetDamageFlasher();
        Creature::ApplyDamage(shell, hit);
        // Putting the earlier copy back undoes what the base call did to the flasher, while the
        // health loss stays.
        GetDamageFlasher() = flash;
    }
    else
        Creature::ApplyDamage(damage, hit);
    if (GetHealth() <= 0.0f)
        SetMovementState(GiantSquidMovementState_Dying);
}

bool GiantSquid::IsAggressive() const
{
    return m_ai && m_ai->IsAttacking();
}

void GiantSquid::OnOutsideCurrentArea()
{
    if (IsDestroyed())
        return;
    // A director-spawned squid is removed, but only while out of view; the others stay and are
    // left to the AI to bring back.
    if (IsDirectorSpawned())
    {
        if (!IsInView())
            if (GameWorld* world = GetWorld())
                world->DestroyObject(this);
        return;
    }
    if (m_ai)
        m_ai->KeepInArea();
}

// Null marks a fixture that is none of the three limbs, and OnContactBegin then hands the contact
// to the AI instead of counting it.
Vector<GiantSquid::Touch>* GiantSquid::TouchListOf(int32_t fixtureId)
{
    if (fixtureId == m_innerFixtureId)
        return &m_innerTouches;
    if (fixtureId == m_outerFixtureId)
        return &m_outerTouches;
    if (fixtureId == m_mouthFixtureId)
        return &m_mouthTouches;
    return nullptr;
}

void GiantSquid::OnContactBegin(const ContactReport& report)
{
    Creature::OnContactBegin(report);
    Vector<Touch>* list = TouchListOf(FixtureId(report.thisFixture));
    if (!list)
    {
        if (m_ai)
            m_ai->OnContact(report);
        return;
    }
    if (SerializeObject* other = SerializeObject::OwnerOf(report.otherController))
        AddTouch(*list, other->GetId());
}

void GiantSquid::OnContactEnd(const ContactReport& report)
{
    Creature::OnContactEnd(report);
    Vector<Touch>* list = TouchListOf(FixtureId(report.thisFixture));
    if (!list)
        return;
    // This is the same owner test as in OnContactBegin, so a contact that was never counted is not
    // taken off either.
    if (SerializeObject* other = SerializeObject::OwnerOf(report.otherController))
        RemoveTouch(*list, other->GetId());
}

bool GiantSquid::TentaclesTouchBox(const AABB& box) const
{
    return AABB::Intersects(GetFixtureAABB(m_innerFixtureId), box) || AABB::Intersects(GetFixtureAABB(m_outerFixtureId), box);
}

// Uses the first weapon's offset in the frame of the sprites. Update refreshes that transform near
// its end, so a call made while the AI runs gets the position of the previous update.
Vector3 GiantSquid::GetFirePosition() const
{
    if (m_weapons.empty() || !m_sprites)
        return Vector3();
    return Matrix44::TransformPoint(m_sprites->transform, m_weapons[0].fireOffset);
}
