#include "Game/GameObject/Creatures/CreatureEffectManager.h"

#include "Core/Assert.h"
#include "Game/GameObject/Creatures/CreatureEffect.h"

CreatureEffectManager::CreatureEffectManager()
{
}

CreatureEffectManager::~CreatureEffectManager()
{
    DeleteEffects();
}

CreatureEffect* CreatureEffectManager::GetPrototype(int32_t type) const
{
    return IsCreatureEffectKind(type) ? m_prototypes[type] : nullptr;
}

void CreatureEffectManager::SetPrototype(int32_t type, CreatureEffect* effect)
{
    if (!IsCreatureEffectKind(type))
    {
        LogError(L"CreatureEffectType not initialized: %d", type);
        delete effect;
        return;
    }
    if (m_prototypes[type] != effect)
        delete m_prototypes[type];
    m_prototypes[type] = effect;
}

void CreatureEffectManager::DeleteEffects()
{
    for (CreatureEffect*& prototype : m_prototypes)
    {
        delete prototype;
        prototype = nullptr;
    }
}
