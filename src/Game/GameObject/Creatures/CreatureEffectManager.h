#pragma once
// One prototype of each creature effect kind (0..4), loaded from the effect files at
// start-up and kept for the whole run; creatures clone them (CreatureEffectHandler).
//
//   CreatureEffectManager::Create();
//   CreatureEffectManager::GetInstance()->LoadEffects();     // start-up
//   ...
//   CreatureEffectManager::GetInstance()->DeleteEffects();   // shutdown
//   CreatureEffectManager::Destroy();

#include "Core/Singleton/Singleton.h"
#include "Game/DamageModelling/DamageDesc.h"

#include <string>

class CreatureEffect;

class CreatureEffectManager : public Singleton<CreatureEffectManager>
{
public:
    // Every prototype empty.
    CreatureEffectManager();
    // Deletes the prototypes still held.
    ~CreatureEffectManager() override;

    // Fills the five prototypes from the effect files, in this order: the particle effects
    // "PickupCharacterEffect.lua" (3) and "PotionCharacterEffect.lua" (4), the damage
    // effects "LightPoisonCharacterEffect.lua" (0), "DeadlyPoisonCharacterEffect.lua" (1)
    // and "BurningCharacterEffect.lua" (2), all in "../Data/GameEffects/CharacterEffects/".
    void LoadEffects();
    // A new effect of the kind built from the file's globals, each file in a Lua state of
    // its own. A file that does not run is reported and the effect built from whatever its
    // globals hold; null only when the effect cannot be allocated.
    static CreatureEffect* LoadParticleEffect(CreatureEffectType type, const std::wstring& path);
    static CreatureEffect* LoadDamageEffect(CreatureEffectType type, const std::wstring& path);

    // The prototype of the kind; null for a kind not loaded and for any value outside 0..4
    // (MaxEffects and NoEffect included).
    CreatureEffect* GetPrototype(int32_t type) const;
    // Makes the effect the kind's prototype (owned), deleting the one it replaces. A value
    // outside 0..4 is reported and the effect deleted.
    void SetPrototype(int32_t type, CreatureEffect* effect);
    // Deletes every prototype and clears its slot.
    void DeleteEffects();

private:
    CreatureEffectManager(const CreatureEffectManager&) = delete;
    CreatureEffectManager& operator=(const CreatureEffectManager&) = delete;

    CreatureEffect* m_prototypes[MaxEffects] = {};
};
