/*
 * Builds one effect object per kind from a Lua file and hands out pointers to them as prototypes,
 * which this manager goes on owning. LoadEffects passes each new effect to SetPrototype, which
 * replaces and deletes the former one, so loading again does not leak. Callers of GetPrototype
 * must clone what they get and never delete it.
 */
#include "Game/GameObject/Creatures/CreatureEffectManager.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Creatures/DamageCreatureEffect.h"
#include "Game/GameObject/Creatures/ParticleCreatureEffect.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
const wchar_t* const PickupEffectFile = L"../Data/GameEffects/CharacterEffects/PickupCharacterEffect.lua";
const wchar_t* const PotionEffectFile = L"../Data/GameEffects/CharacterEffects/PotionCharacterEffect.lua";
const wchar_t* const LightPoisonEffectFile = L"../Data/GameEffects/CharacterEffects/LightPoisonCharacterEffect.lua";
const wchar_t* const DeadlyPoisonEffectFile = L"../Data/GameEffects/CharacterEffects/DeadlyPoisonCharacterEffect.lua";
const wchar_t* const BurningEffectFile = L"../Data/GameEffects/CharacterEffects/BurningCharacterEffect.lua";

// Runs the file in a state of its own and builds the effect from its globals; the state
// closes with the space.
template <typename Effect>
CreatureEffect* LoadEffect(CreatureEffectType type, const std::wstring& path)
{
    // The space is declared before the accessor, so the accessor is destroyed first, while the Lua
    // state still exists. The effect has to read its settings from the globals in its constructor.
    ScriptSpace space;
    ScriptTableAccessor globals;
    globals.InitFromFile(space, path);
    return ENGINE_NEW Effect(type, globals);
}
} // namespace

CreatureEffectManager::CreatureEffectManager()
{
}

CreatureEffectManager::~CreatureEffectManager()
{
    DeleteEffects();
}

void CreatureEffectManager::LoadEffects()
{
    SetPrototype(PickupEffect, LoadParticleEffect(PickupEffect, PickupEffectFile));
    SetPrototype(PotionEffect, LoadParticleEffect(PotionEffect, PotionEffectFile));
    SetPrototype(LightPoisonEffect, LoadDamageEffect(LightPoisonEffect, LightPoisonEffectFile));
    SetPrototype(DeadlyPoisonEffect, LoadDamageEffect(DeadlyPoisonEffect, DeadlyPoisonEffectFile));
    SetPrototype(BurningEffect, LoadDamageEffect(BurningEffect, BurningEffectFile));
}

CreatureEffect* CreatureEffectManager::LoadParticleEffect(CreatureEffectType type, const std::wstring& path)
{
    return LoadEffect<ParticleCreatureEffect>(type, path);
}

CreatureEffect* CreatureEffectManager::LoadDamageEffect(CreatureEffectType type, const std::wstring& path)
{
    return LoadEffect<DamageCreatureEffect>(type, path);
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
    // Setting the same pointer again must not delete it, as the slot would then keep a dead
    // object. A null effect empties the slot.
    if (m_prototypes[type] != effect)
        delete m_prototypes[type];
    m_prototypes[type] = effect;
}

void CreatureEffectManager::DeleteEffects()
{
    for (CreatureEffect*& prototype : m_prototypes)
    {
        delete prototype;
        // The cleared slot makes GetPrototype return null and lets the destructor call this
        // function a second time without deleting twice.
        prototype = nullptr;
    }
}
