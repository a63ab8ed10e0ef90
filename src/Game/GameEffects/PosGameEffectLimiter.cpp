/*
 * Tracks spawned effects in an unordered list and destroys them through their world when they
 * finish, leave the view or must make room. Call CanSpawn before Register: the first frees a slot,
 * the second only asserts that there is one. Removal moves the last record into the gap, so an
 * index is good only until the next removal.
 */
#include "Game/GameEffects/PosGameEffectLimiter.h"

#include "Core/Assert.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"

#include <cmath>

bool PosGameEffectLimiter::CanSpawn(GameWorld* world, float now)
{
    if (GetCount() < m_maxCount)
        return true;
    int32_t oldest = -1;
    for (int32_t i = 0; i < GetCount(); ++i)
    {
        const float time = m_records[i].spawnTime;
        // Effects spawned at this same moment are passed over, so a burst does not evict its own
        // members. With a limit of 3, spawn times 4, 2 and 5 and now = 5, the record with time 2
        // goes; if all three were 5, the new effect is refused.
        if (std::fabs(time - now) < 1e-6f)
            continue;
        if (oldest < 0 || time < m_records[oldest].spawnTime)
            oldest = i;
    }
    if (oldest < 0)
        return false;
    RemoveAt(world, oldest);
    return true;
}

bool PosGameEffectLimiter::Register(GameWorld* world, const std::wstring& name, PositionalGameEffect* effect,
                                    float now)
{
    if (!effect || !world)
        return false;
    ASSERT(GetCount() < m_maxCount, L"Game Effect Limit has been reached!");
    if (!world->AddObject(effect))
    {
        effect->Uninitialize();
        delete effect;
        return false;
    }
    m_records.push_back(Record{name, effect, now, world, effect->GetId()});
    return true;
}

void PosGameEffectLimiter::RemoveAt(GameWorld* world, int32_t index)
{
    if (!CHECK(index >= 0 && index < GetCount(), L"Invalid index into game effect array"))
        return;
    const Record& record = m_records[index];
    // The stored id and world are checked before the effect is destroyed, because the world may
    // have removed it already.
    if (world && record.world == world && world->IsObjectAlive(record.id, record.effect))
        world->DestroyObject(record.effect);
    m_records[index] = m_records.back();
    m_records.pop_back();
}

void PosGameEffectLimiter::Update(GameWorld* world)
{
    int32_t i = 0;
    while (i < GetCount())
    {
        PositionalGameEffect* effect = m_records[i].effect;
        // An effect the world already destroyed (an area unloaded) is only forgotten.
        if (!world || m_records[i].world != world || !world->IsObjectAlive(m_records[i].id, effect))
        {
            m_records[i] = m_records.back();
            m_records.pop_back();
            // The index stays put after a removal, since the record moved into this slot has not
            // been looked at yet.
            continue;
        }
        if (effect->IsFinished())
        {
            RemoveAt(world, i);
            continue;
        }
        const AABB box = effect->GetAABB();
        // The radius is the box's full diagonal, twice what encloses it; a box of zero size makes
        // this a point test.
        if (GameView::IsSphereInView(box.GetCentre(), (box.max - box.min).Length()))
            ++i;
        else
            RemoveAt(world, i);
    }
}

void PosGameEffectLimiter::Clear(GameWorld* world)
{
    while (GetCount() > 0)
        RemoveAt(world, GetCount() - 1);
}

PositionalGameEffect* PosGameEffectLimiter::GetEffect(int32_t index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    return m_records[index].effect;
}

void PosGameEffectLimiter::ForgetWorld(const GameWorld* world)
{
    size_t i = 0;
    while (i < m_records.size())
    {
        // Only pointers are compared here; neither the world nor the effect is dereferenced.
        if (m_records[i].world == world)
        {
            m_records[i] = m_records.back();
            m_records.pop_back();
        }
        else
        {
            ++i;
        }
    }
}
