/*
 * Drives a flying creature through a state machine: it wanders, and once hurt it pursues its
 * attacker, brakes beside it and charges. Update picks the tamed or untamed step, which runs the
 * method of the current state, and then tilts and animates the sprites. Damage and contacts arrive
 * between steps and change the state or the one a turn will lead to. SetState prepares each
 * state's timers, animation and speed, so states are entered through it, save for the last step
 * from dying to dead. Facing is a flag that flips only when a turn animation ends.
 */
#include "Game/GameObject/Creatures/SkyWhale.h"

#include "Box2D/Box2DManager.h"
#include "Box2D/ContactReport.h"
#include "Box2D/PhysicsController.h"
#include "Core/Math/MathUtils.h"
#include "Core/Math/Matrix44.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/AI/AIQueries.h"
#include "Game/AI/Creatures/Mechanics/TamedSteering.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Events/GameplayEventChannel.h"
#include "Game/GameObject/Character/Character.h"
#include "Game/GameObject/ClosestObjectRayCastCallback.h"
#include "Game/GameObject/Creatures/SkyWhaleDamageEffectQueryCallback.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Ship/Airship.h"
#include "Game/Items/GrapplingHook/GrapplingHookItem.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/MaterialAnimController.h"
#include "Render/MaterialAnimation.h"
#include "Render/Sprite.h"
#include "Render/SpriteCollection.h"

#include <algorithm>
#include <cmath>

namespace
{
constexpr float Epsilon = 0.000001f;
// The raster cells the charge push stops at.
constexpr uint8_t PushRayRasterMask = 17;
// The animations of the whale's sprites.
constexpr int32_t SwimAnimation = 1;
constexpr int32_t ChargeAnimation = 2;
constexpr int32_t TurnAnimation = 3;
constexpr int32_t BrakeAnimation = 5;
constexpr int32_t DeathAnimation = 6;

float Draw()
{
    return static_cast<float>(RandomNext()) / static_cast<float>(RandomMax);
}

// Brings an angle into the range above -Pi up to and including Pi. For example, 1.5 Pi becomes
// -0.5 Pi, while -Pi itself becomes Pi.
float WrapPi(float angle)
{
    while (angle > Pi)
        angle -= TwoPi;
    while (angle <= -Pi)
        angle += TwoPi;
    return angle;
}

// Gives null if the sprite, its animation controller or a current animation is missing, so callers
// need just one check.
MaterialAnimation* CurrentAnimation(const Sprite* sprite)
{
    MaterialAnimController* player = sprite ? sprite->GetAnimationController() : nullptr;
    return player ? player->GetCurrentAnimation() : nullptr;
}
} // namespace

SkyWhale::SkyWhale(ScriptTableAccessor& table) : Creature(table)
{
    ScriptTableAccessor sprites;
    if (table.GetTable("sprites", sprites))
    {
        m_sprites = ENGINE_NEW SpriteCollection(sprites);
        // This pointer leads into m_sprites, which owns the sprite; the destructor deletes only
        // the collection.
        if (m_sprites)
            m_whaleSprite = m_sprites->FindSprite(L"Whale");
    }
    m_goBackTime = table.GetFloat("goBackToIdleMaxTime", m_goBackTime, true);
    m_goBackTimer = m_goBackTime;
    m_leftCorpseFile = table.GetWString("leftCorpseFile", L"", true);
    m_rightCorpseFile = table.GetWString("rightCorpseFile", L"", true);
    m_angeredSound = GetAudioGUIDField(table, "angeredSound", true);
    m_attackSound = GetAudioGUIDField(table, "attackSound", true);
    // The table gives degrees and the code works in radians: 90 becomes about 1.57.
    m_baseSpriteRotation = table.GetFloat("baseSpriteRotation", 0.0f, false) * (Pi / 180.0f);
}

SkyWhale::SkyWhale(const SkyWhale& other)
    : Creature(other), m_state(other.m_state), m_stateTime(other.m_stateTime),
      m_baseSpriteRotation(other.m_baseSpriteRotation), m_facingLeft(other.m_facingLeft),
      m_swimDirection(other.m_swimDirection), m_turnCheckDelay(other.m_turnCheckDelay),
      m_swimChangeTimer(other.m_swimChangeTimer), m_brakeTimer(other.m_brakeTimer),
      m_turnFlipped(other.m_turnFlipped), m_chargeHit(other.m_chargeHit), m_chargeTime(other.m_chargeTime),
      m_target(other.m_target), m_stateAfterTurn(other.m_stateAfterTurn),
      m_velocityAtTurnStart(other.m_velocityAtTurnStart), m_tilt(other.m_tilt), m_swimSpeed(other.m_swimSpeed),
      m_goBackTime(other.m_goBackTime), m_goBackTimer(other.m_goBackTimer),
      m_leftCorpseFile(other.m_leftCorpseFile), m_rightCorpseFile(other.m_rightCorpseFile),
      m_angeredSound(other.m_angeredSound), m_attackSound(other.m_attackSound),
      m_chargePushPending(other.m_chargePushPending)
{
    if (other.m_sprites)
    {
        m_sprites = ENGINE_NEW SpriteCollection(*other.m_sprites);
        // The copy looks up the sprite in its own collection. Copying the other whale's pointer
        // would leave it hanging once that whale is deleted.
        if (m_sprites)
            m_whaleSprite = m_sprites->FindSprite(L"Whale");
    }
}

SkyWhale::~SkyWhale()
{
    delete m_sprites;
}

GameObject* SkyWhale::Clone() const
{
    return ENGINE_NEW SkyWhale(*this);
}

void SkyWhale::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    Creature::AddToRenderQueue(frustum, queue);
    if (m_sprites)
        m_sprites->AddToRenderQueue(frustum, queue);
}

void SkyWhale::Initialize(GameObjectId id, GameWorld* world, const Vector3* position, float rotation)
{
    Creature::Initialize(id, world, position, rotation);
    // Physics may neither turn the whale nor pull it down: UpdateSprites sets its angle from the
    // tilt, and the move impulses alone hold its course.
    if (PhysicsController* controller = GetController())
        controller->SetAllowRotation(false);
    SetApplyGravity(false);
    if (m_sprites)
        m_sprites->transform = GetFacingTransform();
}

Matrix44 SkyWhale::GetFacingTransform() const
{
    Matrix44 transform;
    if (PhysicsController* controller = GetController())
        transform = controller->GetWorldMatrix();
    // A whale facing left has its body turned by an extra Pi, which would show it upside down.
    // Mirroring the local y axis puts it upright again: with no tilt, the local point (1, 1) ends
    // at (-1, 1) from the body's position.
    if (m_facingLeft)
    {
        Matrix44 mirror;
        mirror.SetDiagonal(1.0f, -1.0f, 1.0f, 1.0f);
        Matrix44::Multiply(transform, mirror);
    }
    return transform;
}

Vector3 SkyWhale::LocalToWorld(const Vector3& point) const
{
    return Matrix44::TransformPoint(GetFacingTransform(), point);
}

Vector3 SkyWhale::WorldToLocal(const Vector3& point) const
{
    Matrix44 inverse = GetFacingTransform();
    // A matrix that can't be inverted gives the point back unchanged, still in world coordinates.
    if (!Matrix44::Invert(inverse))
        return point;
    return Matrix44::TransformPoint(inverse, point);
}

void SkyWhale::ReportUnknownState() const
{
    LogError(L"Unknown SkyWhale state '%d'", m_state);
}

void SkyWhale::PlaySound(const AudioGUID& sound) const
{
    if (AudioManager* audio = AudioManager::Find())
        audio->PlayOneShotAtPosition(GetPosition(), Vector3(0.0f, 0.0f, 0.0f), 1.0f, sound);
}

// Sets up the new state before m_state changes, so the cases can still compare with the old one.
// An unknown state is logged and leaves both the state and its clock as they were.
void SkyWhale::SetState(int32_t state)
{
    PhysicsController* controller = GetController();
    switch (state)
    {
    case SkyWhaleState_Wander:
        m_swimChangeTimer = RandomRange(2.0f, 5.0f);
        if (m_sprites)
            m_sprites->SetAnimation(SwimAnimation, true);
        m_turnCheckDelay = 2.0f;
        // No chance to turn here: a turn started inside this call would set m_state to Turn, and
        // the assignment at the end would overwrite it with Wander.
        ChooseSwimDirection(false);
        // Wandering forgets the attacker, which also stops the countdown in UntamedStep until the
        // next one is remembered.
        m_target = InvalidGameObjectId;
        break;
    case SkyWhaleState_Turn:
        if (m_sprites)
            m_sprites->SetAnimation(TurnAnimation, true);
        m_turnFlipped = false;
        // UpdateTurn slows the whale down from this velocity, so it has to be taken once, at the
        // start.
        m_velocityAtTurnStart = controller ? controller->GetLinearVelocity() : Vector3();
        break;
    case SkyWhaleState_Brake:
        m_brakeTimer = BrakeTime;
        if (m_sprites)
            m_sprites->SetAnimation(BrakeAnimation, true);
        break;
    case SkyWhaleState_Charge:
        if (m_state != SkyWhaleState_Charge)
            PlaySound(m_attackSound);
        if (m_sprites)
            m_sprites->SetAnimation(ChargeAnimation, true);
        m_chargeTime = 0.0f;
        m_chargeHit = false;
        // The charge starts at full speed. UpdateCharge ends it when the speed falls too low, so a
        // start from the standstill of braking would end it on its first step.
        if (controller)
            controller->SetLinearVelocity(Vector3(m_facingLeft ? -ChargeSpeed : ChargeSpeed, 0.0f, 0.0f));
        // Arms the single push that UpdateCharge gives in each charge.
        m_chargePushPending = true;
        break;
    case SkyWhaleState_Pursue:
        if (m_sprites)
            m_sprites->SetAnimation(SwimAnimation, true);
        break;
    case SkyWhaleState_Dying:
        if (m_sprites)
            m_sprites->SetAnimation(DeathAnimation, true);
        Die();
        break;
    case SkyWhaleState_Dead:
        break;
    default:
        LogError(L"Unknown SkyWhale state '%d'", state);
        return;
    }
    m_state = state;
    m_stateTime = 0.0f;
}

// The following state must be stored before the turn runs out, as UpdateTurn enters whatever
// m_stateAfterTurn then holds. Damage or a run-out grudge may replace it in the meantime.
void SkyWhale::StartTurn(int32_t stateAfterTurn)
{
    m_stateAfterTurn = stateAfterTurn;
    SetState(SkyWhaleState_Turn);
}

// Picks a nearly level course the way the whale faces, with a slope of at most 0.25 (about 14
// degrees), and a speed from 12.5 to 17.5. Draws of 0.8 would give a slope of 0.15 and a speed of
// 16.5.
void SkyWhale::ChooseSwimDirection(bool chanceToTurn)
{
    Vector3 direction(m_facingLeft ? -1.0f : 1.0f, Draw() * 0.5f - 0.25f, 0.0f);
    direction.Normalise();
    m_swimDirection = direction;
    m_swimSpeed = Draw() * 5.0f + 12.5f;
    if (chanceToTurn && Draw() < WanderTurnChance)
        StartTurn(SkyWhaleState_Wander);
}

void SkyWhale::Update(float dt)
{
    Creature::Update(dt);
    GameWorld* world = GetWorld();
    if (IsDestroyed() || (world && world->IsPaused()))
        return;
    // A whale saved while dying comes back dead: it finishes its death (the death itself,
    // its event and kill, happened before the save).
    if (IsDead() && m_state != SkyWhaleState_Dying && m_state != SkyWhaleState_Dead)
        SetState(SkyWhaleState_Dying);
    // A dying or dead tamed whale takes the untamed step too, because only that one carries the
    // death through to the corpse.
    if (IsTamed() && m_state != SkyWhaleState_Dying && m_state != SkyWhaleState_Dead)
        TamedStep(dt);
    else
        UntamedStep(dt);
    // The step may have destroyed the whale in UpdateDead, and its sprites then need no more work.
    if (IsDestroyed())
        return;
    if (m_sprites)
        m_sprites->SetColor(GetDamageFlasher().GetCurrentTint());
    UpdateSprites(dt);
}

void SkyWhale::UntamedStep(float dt)
{
    m_stateTime += dt;
    switch (m_state)
    {
    case SkyWhaleState_Wander:
        UpdateWander(dt);
        break;
    case SkyWhaleState_Turn:
        UpdateTurn(dt);
        break;
    case SkyWhaleState_Brake:
        UpdateBrake(dt);
        break;
    case SkyWhaleState_Charge:
        UpdateCharge(dt);
        break;
    case SkyWhaleState_Pursue:
        UpdatePursue(dt);
        break;
    case SkyWhaleState_Dying:
        UpdateDying();
        break;
    case SkyWhaleState_Dead:
        UpdateDead();
        break;
    default:
        ReportUnknownState();
        break;
    }
    // A dying whale has no more grudges to forget: its death must not turn into a swim.
    if (m_target == InvalidGameObjectId || IsDestroyed() || m_state == SkyWhaleState_Dying ||
        m_state == SkyWhaleState_Dead)
        return;
    // The grudge lasts m_goBackTime after the latest damage, since ApplyDamage refills the timer.
    // When it runs out, a whale in a turn finishes the turn first: entering Wander at once would
    // drop it before the facing flips.
    if (m_goBackTimer > 0.0f)
        m_goBackTimer -= dt;
    else if (m_state != SkyWhaleState_Turn)
        SetState(SkyWhaleState_Wander);
    else
        m_stateAfterTurn = SkyWhaleState_Wander;
}

// The player steers only while the grappling hook is latched to this whale and it has no target.
// Otherwise a tamed whale acts as an untamed one, but without a player character it skips the
// step.
void SkyWhale::TamedStep(float dt)
{
    // The flag is set before the event is raised, so the milestone is reported once for this
    // whale.
    if (!m_befriendReported)
    {
        m_befriendReported = true;
        GameplayEventChannel::RaiseInGame(GameplayEvent(GameplayEventType::Milestone, this, Milestones::WhaleTamed));
    }
    if (m_target == InvalidGameObjectId)
    {
        Character* character = AIQueries::GetPlayerCharacter();
        if (!character)
            return;
        GrapplingHookItem* hook = character->GetGrapplingHook();
        if (hook && hook->GetLatchedObject() == this)
        {
            SteerByMouse(dt);
            return;
        }
    }
    UntamedStep(dt);
}

void SkyWhale::SteerByMouse(float dt)
{
    Vector3 steering;
    Vector3 mouse;
    // Without a mouse position the steering stays as it was constructed, and without an area an
    // empty-handed AABB goes along with a false flag to say so.
    if (GameView::GetMouseWorldPosition(mouse))
    {
        GameWorld* world = GetWorld();
        WorldArea* area = world ? world->GetCurrentArea() : nullptr;
        steering = TamedSteering::MouseDirection(GetPosition(), mouse, area ? area->GetBoundsWithBorder() : AABB(),
                                                 area != nullptr);
    }
    SteerTowards(steering, dt);
}

void SkyWhale::SteerTowards(const Vector3& direction, float dt)
{
    // An expired timer makes UpdateWander choose a new course on its first step after the steering
    // ends, instead of keeping the player's last direction.
    m_swimChangeTimer = 0.0f;
    // A turn can't be steered. It runs on to its end, and steering takes hold again afterwards.
    if (m_state == SkyWhaleState_Turn)
    {
        UpdateTurn(dt);
        return;
    }
    m_swimDirection = Vector3(direction.x, direction.y, 0.0f);
    PhysicsController* controller = GetController();
    const float vx = controller ? controller->GetLinearVelocity().x : 0.0f;
    // The whale turns only once it already moves the new way at TamedTurnSpeed or more. Until then
    // it slows and drifts backwards, so brief mouse movements across it don't start a turn.
    if ((direction.x > 0.0f && m_facingLeft && vx >= TamedTurnSpeed) ||
        (direction.x < 0.0f && !m_facingLeft && vx <= -TamedTurnSpeed))
        StartTurn(SkyWhaleState_Wander);
    ApplyMoveImpulse(direction, SwimAcceleration, TamedSpeed, dt);
}

BlockGridObject* SkyWhale::GetAreaGrid() const
{
    GameWorld* world = GetWorld();
    // The area itself serves as the block grid. Null, without a world or an area, counts as not
    // blocked in IsBlockedAhead.
    return world ? world->GetCurrentArea() : nullptr;
}

// Looks at a strip in front of the body, a tenth of its width deep and covering the middle half of
// its height, and counts the solid foreground blocks that still stand there.
bool SkyWhale::IsBlockedAhead(const BlockGridObject* grid) const
{
    if (!grid)
        return false;
    const AABB body = GetAABB();
    const Vector3 centre = (body.min + body.max) * 0.5f;
    const Vector3 size = body.max - body.min;
    const float front = m_facingLeft ? centre.x - size.x * 0.5f : centre.x + size.x * 0.5f;
    const float beyond = m_facingLeft ? front - 0.1f * size.x : front + 0.1f * size.x;
    const Vector3 low(std::min(front, beyond), centre.y - size.y * 0.25f, 0.0f);
    const Vector3 high(std::max(front, beyond), centre.y + size.y * 0.25f, 0.0f);
    IntVector2 first;
    IntVector2 end;
    grid->GetCellCoords(low, first);
    grid->GetCellCoords(high, end);
    const int64_t cells = static_cast<int64_t>(end.x - first.x) * static_cast<int64_t>(end.y - first.y);
    // A tenth of the strip's cells, rounded down but at least one, must be solid. A strip of 5 by
    // 7 cells has 35, so 3 solid ones block the way.
    const int64_t needed = std::max<int64_t>(1, static_cast<int64_t>(0.1 * static_cast<double>(cells)));
    // The clamping comes after the count of needed cells, so the part of a strip beyond the grid
    // still counts as open space. The end coordinates are exclusive, which makes the grid's width
    // and height valid limits.
    first.x = std::max(0, std::min(first.x, grid->GetWidth()));
    first.y = std::max(0, std::min(first.y, grid->GetHeight()));
    end.x = std::max(0, std::min(end.x, grid->GetWidth()));
    end.y = std::max(0, std::min(end.y, grid->GetHeight()));
    int64_t count = 0;
    for (int32_t x = first.x; x < end.x; ++x)
        for (int32_t y = first.y; y < end.y; ++y)
        {
            const BlockInstance cell = grid->GetBlockInstanceOrEmpty(IntVector2(x, y));
            // The count goes up last in the condition, so only solid, undestroyed blocks raise it.
            if (IsSolidBlockType(cell.GetForegroundType()) && !cell.IsForegroundDestroyed() && ++count >= needed)
                return true;
        }
    return false;
}

void SkyWhale::UpdateWander(float dt)
{
    if (IsBlockedAhead(GetAreaGrid()))
    {
        StartTurn(SkyWhaleState_Wander);
        return;
    }
    m_turnCheckDelay = std::max(0.0f, m_turnCheckDelay - dt);
    GameWorld* world = GetWorld();
    WorldArea* area = world ? world->GetCurrentArea() : nullptr;
    // The border check waits two seconds after Wander is entered.
    if (m_turnCheckDelay == 0.0f && area)
    {
        const AABB bounds = area->GetBoundsWithBorder();
        const Vector3 position = GetPosition();
        // Only a whale outside the bounds and still heading outwards turns; one on its way back in
        // is left alone. Bounds with min above max are empty and are ignored.
        if (bounds.min.x <= bounds.max.x &&
            ((m_swimDirection.x > 0.0f && position.x > bounds.max.x) ||
             (m_swimDirection.x < 0.0f && position.x < bounds.min.x)))
        {
            StartTurn(SkyWhaleState_Wander);
            return;
        }
    }
    m_swimChangeTimer -= dt;
    if (m_swimChangeTimer <= 0.0f)
    {
        ChooseSwimDirection(true);
        // Adding to the timer, rather than setting it, carries the overshoot of this step into the
        // next interval of 2 to 5 seconds.
        m_swimChangeTimer += 2.0f + 3.0f * Draw();
    }
    ApplyMoveImpulse(Vector3(m_swimDirection.x, m_swimDirection.y, 0.0f), SwimAcceleration, m_swimSpeed, dt);
}

// Follows the progress of the turn animation: the whale first loses its old speed, then gains
// speed the other way, and flips its facing when the animation stops.
void SkyWhale::UpdateTurn(float dt)
{
    MaterialAnimController* player = m_whaleSprite ? m_whaleSprite->GetAnimationController() : nullptr;
    if (!player)
        return;
    MaterialAnimation* animation = player->GetCurrentAnimation();
    if (!animation || !animation->playing)
    {
        // The flip must come before SetState, because Wander and Charge take their direction from
        // the facing.
        m_facingLeft = !m_facingLeft;
        // An animation that stopped before the second part was reached has not yet reversed the
        // swim direction, so that is made up here.
        if (!m_turnFlipped)
            m_swimDirection = Vector3(m_facingLeft ? -1.0f : 1.0f, 0.0f, 0.0f);
        SetState(m_stateAfterTurn);
        return;
    }
    const float total = static_cast<float>(animation->numFrames) * animation->frameTime;
    // The timer is read as the time left in the current frame. With 10 frames of 0.1, frame 3 and
    // 0.04 left, 0.36 of 1.0 has been played.
    const float played =
        static_cast<float>(animation->currentFrame) * animation->frameTime + animation->frameTime - animation->timer;
    const float progress = total > 0.0f ? played / total : 1.0f;
    if (progress < TurnSlowShare)
    {
        const float share = Clamp(1.0f - progress / TurnSlowShare, 0.0f, 1.0f);
        // Squaring makes the speed fall quickly at first: halfway through the slowing part a
        // quarter of the starting speed remains.
        const float speed = m_velocityAtTurnStart.Length() * share * share;
        Vector3 direction(1.0f, 0.0f, 0.0f);
        // A zero vector has no direction to normalise, so a whale that is almost still uses the x
        // axis.
        if (speed > Epsilon)
        {
            direction = m_velocityAtTurnStart;
            direction.Normalise();
        }
        ApplyMoveImpulse(direction, SwimAcceleration, speed, dt);
        return;
    }
    if (!m_turnFlipped)
    {
        // The facing has not flipped yet, so the new direction is the opposite of the one it
        // names.
        m_swimDirection = Vector3(m_facingLeft ? 1.0f : -1.0f, 0.0f, 0.0f);
        m_turnFlipped = true;
    }
    const float limit = TurnSpeed * Clamp((progress - TurnSlowShare) / (1.0f - TurnSlowShare), 0.0f, 1.0f);
    ApplyMoveImpulse(Vector3(m_swimDirection.x, m_swimDirection.y, 0.0f), SwimAcceleration, limit, dt);
}

void SkyWhale::UpdateBrake(float dt)
{
    if (PhysicsController* controller = GetController())
        controller->SetLinearVelocity(Vector3());
    // UpdatePursue brakes only when facing the target, or after a turn towards it, and so the
    // charge that follows goes its way.
    m_brakeTimer -= dt;
    if (m_brakeTimer <= 0.0f)
        SetState(SkyWhaleState_Charge);
}

Creature* SkyWhale::FindTarget() const
{
    GameWorld* world = GetWorld();
    if (!world || m_target == InvalidGameObjectId)
        return nullptr;
    // The target is kept as an id and looked up on each use, so a creature that has left the world
    // gives null instead of a stale pointer.
    return world->GetObjectAs<Creature>(m_target, true);
}

void SkyWhale::UpdateCharge(float dt)
{
    Creature* target = FindTarget();
    if (!target || target->GetHealth() <= 0.0f)
    {
        SetState(SkyWhaleState_Wander);
        return;
    }
    const float dx = target->GetPosition().x - GetPosition().x;
    const bool ahead = m_facingLeft ? dx <= 0.0f : dx >= 0.0f;
    // The charge gives way to pursuit when the target is passed, the speed drops below
    // ChargeEndSpeed, or ChargeAfterStrikeTime has gone by since the charge hit something. Until a
    // hit, m_chargeTime stands still.
    bool goOn = false;
    if (ahead)
    {
        ApplyMoveImpulse(Vector3(m_facingLeft ? -1.0f : 1.0f, 0.0f, 0.0f), ChaseAcceleration, ChargeSpeed, dt);
        if (m_chargePushPending)
        {
            m_chargePushPending = false;
            ChargePush();
        }
        if (m_chargeHit)
            m_chargeTime += dt;
        PhysicsController* controller = GetController();
        const float speed = controller ? controller->GetLinearVelocity().Length() : 0.0f;
        goOn = speed >= ChargeEndSpeed && (!m_chargeHit || m_chargeTime < ChargeAfterStrikeTime);
    }
    if (!goOn)
        SetState(SkyWhaleState_Pursue);
}

// Casts a ray from the middle of the body's lower edge downwards. If the closest thing hit is the
// target, the whale is pushed forwards and up in equal parts, about 0.71 each.
void SkyWhale::ChargePush()
{
    PhysicsController* controller = GetController();
    Box2DManager* physics = Box2DManager::Find();
    if (!controller || !physics)
        return;
    const AABB body = GetAABB();
    const Vector2 from((body.min.x + body.max.x) * 0.5f, body.min.y);
    const Vector2 to(from.x, from.y - ChargePushReach);
    ClosestObjectRayCastCallback hit(controller, 0);
    physics->RayCast(from, to, &hit, PushRayRasterMask, false);
    if (!hit.hitFixture)
        return;
    const GameObject* struck = PhysicalObject::GetObjectOfFixture(hit.hitFixture);
    if (!struck || m_target == InvalidGameObjectId || struck->GetId() != m_target)
        return;
    Vector3 direction(m_facingLeft ? -1.0f : 1.0f, 1.0f, 0.0f);
    direction.Normalise();
    controller->ApplyForce(direction * ChargePushForce, controller->GetPosition());
}

// Steers for a spot beside the target, far enough off that the two bodies don't overlap. Near that
// spot the whale brakes for a charge, after a turn if it faces away.
void SkyWhale::UpdatePursue(float dt)
{
    Creature* target = FindTarget();
    if (!target || target->GetHealth() <= 0.0f)
    {
        SetState(SkyWhaleState_Wander);
        return;
    }
    const Vector3 targetPosition = target->GetPosition();
    const Vector3 t = targetPosition - GetPosition();
    const AABB body = GetAABB();
    const float w = (body.max.x - body.min.x) * 0.5f;
    float h;
    const Character* character = dynamic_cast<const Character*>(target);
    const Airship* ship = character ? character->GetControlledAirship() : nullptr;
    if (ship)
    {
        const AABB shipBox = ship->GetWorldAABB();
        // The character may stand anywhere aboard, so the distance runs from the character to the
        // ship's edge on the whale's side, not half the ship's width.
        h = t.x >= 0.0f ? targetPosition.x - shipBox.min.x : shipBox.max.x - targetPosition.x;
    }
    else
    {
        const AABB targetBox = target->GetAABB();
        h = (targetBox.max.x - targetBox.min.x) * 0.5f;
    }
    const float offset = h + w + PursueGap;
    const float sideLimit = m_facingLeft ? -2.5f : 2.5f;
    // The spot lies on the side the whale comes from. When nearly level with the target it swims
    // on the way it faces instead of backing off: facing right with an offset of 20, a target 30
    // ahead gives 10, but one 1 ahead gives 21.
    const float o = t.x >= sideLimit ? t.x - offset : t.x + offset;
    Vector3 direction(o, t.y, t.z);
    direction.Normalise();
    ApplyMoveImpulse(direction, ChaseAcceleration, PursueSpeed, dt);
    // Compares squares, so this means within 10 units of the spot.
    if (o * o + t.y * t.y + t.z * t.z <= 100.0f)
    {
        if ((t.x >= 0.0f && !m_facingLeft) || (t.x < 0.0f && m_facingLeft))
            SetState(SkyWhaleState_Brake);
        else
            StartTurn(SkyWhaleState_Brake);
    }
    else if ((o < 0.0f && !m_facingLeft) || (o > 0.0f && m_facingLeft))
        StartTurn(SkyWhaleState_Pursue);
}

void SkyWhale::UpdateDying()
{
    // The state is set directly because death was already handled on entering Dying. Without
    // sprites there is nothing to wait for.
    if (!m_sprites || m_sprites->AreAnimationsStopped())
        m_state = SkyWhaleState_Dead;
}

void SkyWhale::UpdateDead()
{
    if (!m_whaleSprite || !m_whaleSprite->GetAnimationController())
        return;
    MaterialAnimation* animation = CurrentAnimation(m_whaleSprite);
    if (animation && animation->playing)
        return;
    GameWorld* world = GetWorld();
    // Velocity and position are read before the body leaves the world, as the corpse needs both.
    const Vector3 velocity = GetVelocity();
    const Vector3 position = GetPosition();
    if (PhysicsController* controller = GetController())
        controller->RemoveFromWorld();
    // The lines below, and Update after them, still read members, so this relies on the whale
    // staying in memory until the step is over.
    if (world)
        world->DestroyObject(this);
    // The hulk takes the whale's place and its speed.
    if (!world || !world->GetCurrentArea())
        return;
    const std::wstring& file = m_facingLeft ? m_leftCorpseFile : m_rightCorpseFile;
    Airship* corpse = world->CreateObjectOfType<Airship>(file, &position, 0.0f);
    if (!corpse)
        return;
    corpse->SetVelocity(velocity);
    world->AddObject(corpse);
}

// Damage that lowers the health angers the whale and renews its grudge. A wandering whale pursues
// at once and a turning one after its turn; braking and charging go on undisturbed. If no target
// was set, as with a tamed whale, pursuit falls back to Wander on its next step.
void SkyWhale::ApplyDamage(const DamageDesc& damage, const HitInfo& hit)
{
    if (m_state == SkyWhaleState_Dying || m_state == SkyWhaleState_Dead)
        return;
    const float before = GetHealth();
    Creature::ApplyDamage(damage, hit);
    if (GetHealth() < before)
    {
        AngerAt(hit.attackerId);
        if (m_state == SkyWhaleState_Wander)
            SetState(SkyWhaleState_Pursue);
        else if (m_state == SkyWhaleState_Turn)
            m_stateAfterTurn = SkyWhaleState_Pursue;
        m_goBackTimer = m_goBackTime;
    }
    // Checked last, so a fatal hit overrides the pursuit just begun.
    if (GetHealth() <= 0.0f)
        SetState(SkyWhaleState_Dying);
}

void SkyWhale::AngerAt(GameObjectId attacker)
{
    if (attacker == InvalidGameObjectId || IsTamed())
        return;
    GameWorld* world = GetWorld();
    Creature* creature = world ? world->GetObjectAs<Creature>(attacker, true) : nullptr;
    if (!creature)
        return;
    // Repeated hits from the same attacker don't repeat the sound.
    if (m_target != attacker)
        PlaySound(m_angeredSound);
    m_target = attacker;
    // Hostility is set on both sides, as each faction keeps its own relation to the other.
    GetFaction().SetRelation(static_cast<int32_t>(creature->GetFaction().GetFactionId()), RelationHostile);
    creature->GetFaction().SetRelation(static_cast<int32_t>(GetFaction().GetFactionId()), RelationHostile);
}

void SkyWhale::OnCreatureCollision(Creature* other, float impulse)
{
    if (!other)
        return;
    if (m_state == SkyWhaleState_Charge)
    {
        const Vector3 velocity = GetVelocity();
        DamageDesc damage;
        damage.attackType = AttackType_Impact;
        // A quarter of the impulse, at most 90: an impulse of 200 does 50 damage, and from 360
        // upwards it stays at 90.
        damage.physicalDamage = Clamp(impulse * 0.25f, 0.0f, 90.0f);
        damage.creatureEffect = NoEffect;
        const AABB box = other->GetAABB();
        HitInfo hit;
        hit.impactVelocity = velocity;
        hit.hitPosition = (box.min + box.max) * 0.5f;
        hit.hitNormal = velocity * -1.0f;
        hit.attackerId = GetId();
        hit.effectOverride = this;
        // GetEffectFile reads m_struck, and this whale is the hit's effect override, so the victim
        // is known only while its damage is applied. Clearing it afterwards leaves no pointer to a
        // creature that may be gone.
        m_struck = other;
        other->ApplyDamage(damage, hit);
        m_struck = nullptr;
        m_chargeHit = true;
    }
    else if (m_state == SkyWhaleState_Pursue)
        StartTurn(SkyWhaleState_Brake);
}

std::wstring SkyWhale::GetEffectFile(const DamageDesc* damage, bool destroyed) const
{
    return SkyWhaleDamageEffectQueryCallback(this, m_struck).GetEffectFile(damage, destroyed);
}

void SkyWhale::OnContactBegin(const ContactReport& report)
{
    Creature::OnContactBegin(report);
    // Only contact with a block grid matters here. The grid need not be the area's own, which is
    // the one UpdateWander checks at each step.
    BlockGridObject* grid = dynamic_cast<BlockGridObject*>(SerializeObject::OwnerOf(report.otherController));
    if (!grid || !GetController())
        return;
    // Striking blocks starts the after-strike clock just as striking a creature does. A wandering
    // whale turns only if enough blocks lie ahead, so a touch from below or behind doesn't turn
    // it.
    if (m_state == SkyWhaleState_Charge)
        m_chargeHit = true;
    else if (m_state == SkyWhaleState_Wander && IsBlockedAhead(grid))
        StartTurn(SkyWhaleState_Wander);
}

void SkyWhale::UpdateSprites(float dt)
{
    PhysicsController* controller = GetController();
    if (!controller || !m_sprites)
        return;
    const Vector3 velocity = controller->GetLinearVelocity();
    const float speed = velocity.Length();
    // Below a speed of 10 the tilt fades in proportion, so a slow whale lies nearly level. At
    // speed 5 it takes half the angle.
    const float k = Clamp(speed / 10.0f, 0.0f, 1.0f);
    float wanted = 0.0f;
    if (speed > Epsilon && m_state != SkyWhaleState_Dying && m_state != SkyWhaleState_Dead)
    {
        float angle = SafeAtan2(velocity.x, velocity.y);
        // With the heading measured from the x axis, straight left is Pi; adding Pi and wrapping
        // gives 0, so level swimming means no tilt in either direction.
        if (velocity.x < 0.0f)
            angle += Pi;
        wanted = WrapPi(angle) * k;
    }
    // The tilt moves by at most TiltRate times dt in a step, which smooths sudden changes of
    // course. A dying whale wants 0 and so levels out.
    const float step = TiltRate * dt;
    m_tilt += Clamp(wanted - m_tilt, -step, step);
    m_tilt = Clamp(m_tilt, -MaxTilt, MaxTilt);
    // The angle must be set before the facing transform is taken, or the sprites would lag one
    // step behind the body.
    controller->SetAngle(m_facingLeft ? m_tilt + Pi : m_tilt);
    Matrix44 transform = GetFacingTransform();
    if (m_baseSpriteRotation != 0.0f)
    {
        Matrix44 rotation;
        rotation.SetRotation('z', m_baseSpriteRotation);
        Matrix44::Multiply(transform, rotation);
    }
    m_sprites->transform = transform;
    m_sprites->Update(dt);
}
