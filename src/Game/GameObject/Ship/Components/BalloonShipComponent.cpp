/*
 * Supplies a balloon's lift according to its health state, instead of thrust steered by the
 * controls. SetHealthState decides whether a change starts a timed deflation or goes straight to
 * the settled lift, and Update then recomputes m_lift on each unpaused call. The deflation timer
 * links the two, and PostLoad raises a flag so that restoring a state does not start it.
 */
#include "Game/GameObject/Ship/Components/BalloonShipComponent.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/Sound.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/GameWorld.h"

BalloonShipComponent::BalloonShipComponent(ScriptTableAccessor& table)
    : PropulsionShipComponent(table, ShipComponent_Balloon)
{
    SetAxis(Vector2(0.0f, 1.0f));
    m_deflateSound = ENGINE_NEW Sound(AUDIO_EVENT_SOUND_SHIPSANDBUILDINGS_BALLOON_DEFLATE);
}

BalloonShipComponent::BalloonShipComponent(const BalloonShipComponent& other)
    : PropulsionShipComponent(other), m_lift(other.m_lift), m_deflateTimer(other.m_deflateTimer)
{
    // The destructor deletes the sound, so each copy needs its own.
    m_deflateSound = other.m_deflateSound ? other.m_deflateSound->Clone() : nullptr;
}

BalloonShipComponent::~BalloonShipComponent()
{
    delete m_deflateSound;
}

GameObject* BalloonShipComponent::Clone() const
{
    return ENGINE_NEW BalloonShipComponent(*this);
}

float BalloonShipComponent::UpdateThrust(float dt, const Vector2& control)
{
    (void)dt;
    (void)control;
    // No thrust is reported for any control input; the balloon's force is kept in m_lift.
    return 0.0f;
}

float BalloonShipComponent::SettledLift(int32_t state) const
{
    if (state == Intact)
        return GetMaxForce();
    return state == Broken ? LeftoverLift : 0.0f;
}

void BalloonShipComponent::Update(float dt)
{
    PropulsionShipComponent::Update(dt);
    GameWorld* world = GetWorld();
    // Returning here freezes the timer, so a deflation resumes where it stopped.
    if (world && world->IsPaused())
        return;
    switch (GetHealthState())
    {
    case Intact:
        m_lift = GetMaxForce();
        break;
    case Broken:
        if (m_deflateTimer > 0.0f)
        {
            m_deflateTimer -= dt;
            // The lift falls in a straight line from the full force to LeftoverLift; with half of
            // DeflateTime left it is midway between them.
            m_lift = (GetMaxForce() - LeftoverLift) * (m_deflateTimer / DeflateTime) + LeftoverLift;
            if (m_deflateSound)
            {
                if (!m_deflateSound->IsPlaying())
                    m_deflateSound->Start();
                Matrix44 where;
                where.SetIdentity();
                const Vector3 position = GetPictureOrigin();
                where.m[12] = position.x;
                where.m[13] = position.y;
                where.m[14] = position.z;
                BlockGridObject* grid = GetGrid();
                m_deflateSound->SetPosition(where, grid ? grid->GetVelocity() : Vector3());
            }
        }
        // A second test rather than an else, so the update in which the timer runs out also ends
        // here. Otherwise a timer just below zero would leave the lift under LeftoverLift.
        if (m_deflateTimer <= 0.0f)
        {
            if (m_deflateSound && m_deflateSound->IsPlaying())
                m_deflateSound->Stop(false);
            m_lift = LeftoverLift;
        }
        break;
    default:
        m_lift = 0.0f;
        break;
    }
}

void BalloonShipComponent::SetHealthState(int32_t state)
{
    // Only a live change from intact to broken pops the balloon; a state restored from a
    // save is where the balloon already was.
    if (GetHealthState() == Intact && state == Broken && !m_restoringState)
    {
        m_deflateTimer = DeflateTime;
        if (AudioManager* audio = AudioManager::Find())
            audio->PlayOneShotAtPosition(GetPosition(), Vector3(), 1.0f, AUDIO_EVENT_SOUND_SHIPSANDBUILDINGS_BALLOON_POP);
    }
    else
    {
        // Every other change ends a running deflation and takes its final lift at once.
        m_deflateTimer = 0.0f;
        m_lift = SettledLift(state);
    }
    // The base call comes last because the test above needs GetHealthState to still return the old
    // state.
    PropulsionShipComponent::SetHealthState(state);
}

void BalloonShipComponent::PostLoad()
{
    // The flag covers just the base call, during which a saved state may be set.
    m_restoringState = true;
    PropulsionShipComponent::PostLoad();
    m_restoringState = false;
}
