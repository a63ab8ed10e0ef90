/*
 * Holds the running effects of one creature as owned clones, made from the shared prototypes that
 * CreatureEffectManager keeps. New effects enter through AddEffect or a loaded record, and Update
 * later ages and deletes them. Unserialize builds its clones without an owner, so RelinkEffects
 * has to follow before the next Update; until then a damage effect ages but hurts nobody.
 */
#include "Game/GameObject/Creatures/CreatureEffectHandler.h"

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/OutputArchive.h"
#include "Core/Assert.h"
#include "Core/Containers/ContainerUtils.h"
#include "Game/GameObject/Creatures/CreatureEffect.h"
#include "Game/GameObject/Creatures/CreatureEffectManager.h"

namespace
{
// A missing manager looks the same to the callers as a kind without a prototype, so both end in
// the same report.
CreatureEffect* PrototypeOf(int32_t type)
{
    CreatureEffectManager* manager = CreatureEffectManager::Find();
    return manager ? manager->GetPrototype(type) : nullptr;
}
} // namespace

CreatureEffectHandler::~CreatureEffectHandler()
{
    Clear();
}

void CreatureEffectHandler::Clear()
{
    DeleteAllAndClear(m_effects);
}

void CreatureEffectHandler::AddEffect(CreatureEffectType type)
{
    if (type == NoEffect)
        return;
    // Only the five kinds have prototypes: MaxEffects or a value from data or a save must
    // not index past them.
    CreatureEffect* prototype = PrototypeOf(type);
    if (!prototype)
    {
        LogError(L"CreatureEffectType not initialized: %d", static_cast<int32_t>(type));
        return;
    }
    if (!prototype->IsStackable())
    {
        for (CreatureEffect* effect : m_effects)
        {
            if (effect->GetType() == type)
            {
                effect->Refresh();
                return;
            }
        }
    }
    CreatureEffect* effect = prototype->Clone();
    if (!effect)
        return;
    effect->SetOwner(m_owner);
    m_effects.push_back(effect);
}

void CreatureEffectHandler::Update(float dt)
{
    // By index, the size read on every turn: an effect's update hurts the owner, and what
    // the hurt sets off must not leave this walk on a stale element.
    size_t index = 0;
    while (index < m_effects.size())
    {
        CreatureEffect* effect = m_effects[index];
        if (effect->IsFinished())
        {
            delete effect;
            // The last effect fills the gap and the index stays, so the moved one is still looked
            // at. With A, B, C and A finished, the list becomes C, B and C is tested next.
            m_effects[index] = m_effects.back();
            m_effects.pop_back();
            continue;
        }
        effect->Update(dt);
        ++index;
    }
}

void CreatureEffectHandler::Render(const Frustum& frustum, RenderQueue* queue)
{
    for (CreatureEffect* effect : m_effects)
        effect->Render(frustum, queue);
}

void CreatureEffectHandler::Serialize(OutputArchive& archive) const
{
    archive.WriteUInt32(static_cast<uint32_t>(m_effects.size()));
    for (const CreatureEffect* effect : m_effects)
    {
        archive.WriteInt32(static_cast<int32_t>(effect->GetType()));
        effect->Serialize(archive);
    }
}

bool CreatureEffectHandler::Unserialize(InputArchive& archive)
{
    const uint32_t count = archive.ReadUInt32();
    if (archive.GetStatus() != ArchiveOk)
    {
        LogError(L"Creature effects: the saved record ends early.");
        return false;
    }
    // Every effect's record holds at least its type.
    const int64_t left = static_cast<int64_t>(archive.Size()) - archive.Tell();
    // The product is taken in 64 bits because a damaged count could wrap in 32: 1073741825 times 4
    // would come out as 4 and pass the test.
    if (static_cast<int64_t>(count) * static_cast<int64_t>(sizeof(int32_t)) > left)
    {
        LogError(L"Creature effects: %u saved effects do not fit in the %d bytes left.", count,
                 static_cast<int32_t>(left < 0 ? 0 : left));
        return false;
    }

    // The clones gather in a list of their own, so a record that fails halfway leaves m_effects
    // untouched.
    Vector<CreatureEffect*> loaded;
    bool whole = true;
    for (uint32_t i = 0; i < count && whole; ++i)
    {
        const int32_t type = archive.ReadInt32();
        const int32_t size = CreatureEffect::SavedDataSize(type);
        if (archive.GetStatus() != ArchiveOk || size < 0)
        {
            if (archive.GetStatus() == ArchiveOk)
                LogError(L"Creature effects: the saved effect type %d is not an effect.", type);
            whole = false;
            break;
        }
        CreatureEffect* prototype = PrototypeOf(type);
        if (!prototype)
        {
            // The record's data is passed over all the same, or the rest would be misread.
            LogError(L"CreatureEffectType not initialized: %d", type);
            whole = archive.Skip(size);
            continue;
        }
        CreatureEffect* effect = prototype->Clone();
        if (!effect)
        {
            whole = archive.Skip(size);
            continue;
        }
        const int32_t start = archive.Tell();
        effect->Unserialize(archive);
        // The clone joins the list before the status is tested, so the failure path below deletes
        // it with the others.
        loaded.push_back(effect);
        whole = archive.GetStatus() == ArchiveOk;
        // The kind fixes the record's length, whatever the prototype in its slot reads.
        if (whole && archive.Tell() != start + size)
        {
            // Going back to the start and skipping the fixed size corrects a read that was too
            // short or too long. If a kind 0 prototype reads nothing, this moves on past its 4
            // bytes to the next type.
            archive.Seek(start);
            whole = archive.Skip(size);
        }
    }
    if (!whole)
    {
        LogError(L"Creature effects: the saved record is damaged.");
        DeleteAllAndClear(loaded);
        return false;
    }
    // The old effects are deleted only now that the whole record has been read. After the swap
    // loaded is empty and m_effects owns the clones.
    Clear();
    m_effects.swap(loaded);
    return true;
}

void CreatureEffectHandler::RelinkEffects(Creature* owner)
{
    m_owner = owner;
    for (CreatureEffect* effect : m_effects)
        effect->SetOwner(owner);
}
