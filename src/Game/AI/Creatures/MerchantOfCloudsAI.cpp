/*
 * Runs two layers of behaviour: a hold at a recorded point, handled here, and a wrapped hunter
 * that takes over after it. While holding, Update steers back to m_home and watches for death or
 * taming, which pass control to the hunter. From then on each update runs the hunter first and
 * copies its state back into m_states, so the hunter's own transitions decide. SetOwner has to
 * reach both layers before either can act.
 */
#include "Game/AI/Creatures/MerchantOfCloudsAI.h"

#include "Core/Memory/MemoryManager.h"
#include "Game/AI/Creatures/BasiliskAI.h"
#include "Game/GameObject/Creatures/OnGroundCreature.h"
#include "Lua/ScriptTableAccessor.h"

MerchantOfCloudsAI::MerchantOfCloudsAI(ScriptTableAccessor& table)
{
    // Comes from the same table, so one "AI" table configures both layers. The SetState below
    // returns before it touches the hunter.
    m_hunter = BasiliskAI::CreateWithFixedSettings(table);
    SetState(HoldPosition);
}

MerchantOfCloudsAI::MerchantOfCloudsAI(const MerchantOfCloudsAI& other)
    : OnGroundCreatureAI(other), m_states(other.m_states), m_home(other.m_home),
      m_homeRecorded(other.m_homeRecorded)
{
    // Each copy needs its own hunter, since each destructor deletes the one it holds.
    if (other.m_hunter)
        m_hunter = static_cast<BasiliskAI*>(other.m_hunter->Clone());
}

MerchantOfCloudsAI::~MerchantOfCloudsAI()
{
    delete m_hunter;
}

OnGroundCreatureAI* MerchantOfCloudsAI::Clone() const
{
    return ENGINE_NEW MerchantOfCloudsAI(*this);
}

void MerchantOfCloudsAI::SetOwner(OnGroundCreature* owner)
{
    OnGroundCreatureAI::SetOwner(owner);
    if (m_hunter)
        m_hunter->SetOwner(owner);
}

// Past Dormant the hunter's numbers lie one lower, having no HoldPosition: Chase 4 becomes 3, and
// FromHunter turns 3 back into 4.
int32_t MerchantOfCloudsAI::ToHunter(int32_t state)
{
    return state == Dormant ? BasiliskAI::Dormant : state - 1;
}

int32_t MerchantOfCloudsAI::FromHunter(int32_t state)
{
    return state == BasiliskAI::Dormant ? Dormant : state + 1;
}

void MerchantOfCloudsAI::SetState(int32_t state)
{
    if (!m_states.Change(state))
        return;
    if (state == HoldPosition)
    {
        m_homeRecorded = false;
        return;
    }
    if (!m_hunter)
        return;
    // The hunter may still be in that state from an earlier hunt: it enters it anew.
    const int32_t hunterState = ToHunter(state);
    if (m_hunter->GetState() == hunterState)
        m_hunter->Reset();
    else
        m_hunter->SetState(hunterState);
}

void MerchantOfCloudsAI::Reset()
{
    // SetState ignores the current state, so entering it again needs its own path.
    if (m_states.Get() == HoldPosition)
        m_homeRecorded = false;
    else if (m_hunter)
        m_hunter->Reset();
}

Creature* MerchantOfCloudsAI::GetTarget() const
{
    return m_hunter ? m_hunter->GetTarget() : nullptr;
}

bool MerchantOfCloudsAI::IsTargeting(const GameObject* object) const
{
    return m_hunter && m_hunter->IsTargeting(object);
}

bool MerchantOfCloudsAI::IsAggressive() const
{
    const int32_t state = m_states.Get();
    return state == Chase || state == Attack;
}

void MerchantOfCloudsAI::Update(float dt)
{
    OnGroundCreature* creature = GetOwner();
    if (!creature)
        return;
    if (m_states.Get() == HoldPosition)
    {
        UpdateHoldPosition(*creature);
        // Only death or taming ends the hold, stored without entry actions.
        int32_t next = HoldPosition;
        // Death is tested first, so a creature both dead and tamed ends as Dead.
        if (BasiliskAI::HasDied(*creature))
            next = Dead;
        else if (creature->IsTamed())
            next = Tamed;
        if (next != HoldPosition)
        {
            m_states.Force(next);
            if (m_hunter)
                m_hunter->SetState(ToHunter(next));
        }
    }
    else
    {
        UpdateHunting(dt);
    }
}

void MerchantOfCloudsAI::UpdateHoldPosition(OnGroundCreature& creature)
{
    creature.SetJumpRequested(false);
    if (!m_homeRecorded)
    {
        m_home = creature.GetPosition();
        m_homeRecorded = true;
        return;
    }
    const Vector3 toHome = m_home - creature.GetPosition();
    const float distance = toHome.Length();
    // The tolerance also keeps the division from a zero length. An offset of (3, 4, 0) has length
    // 5 and gives the unit direction (0.6, 0.8, 0).
    if (distance > HomeTolerance)
        creature.SetMoveDirection(toHome / distance);
}

void MerchantOfCloudsAI::UpdateHunting(float dt)
{
    if (!m_hunter)
        return;
    m_hunter->Update(dt);
    m_states.Force(FromHunter(m_hunter->GetState()));
}
