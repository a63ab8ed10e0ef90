/*
 * Builds creature weapons, firing patterns and creature AIs by the class name in their tables,
 * using four registries reached through file-wide pointers. A registry is filled by a Register
 * function and made current by an Install function; the Create functions then look their classes
 * up in it. The registries belong to the caller, who must keep them alive while installed and
 * install null before destroying them.
 */
#include "Game/AI/CreatureBehaviourClasses.h"

#include "Core/Assert.h"
#include "Game/AI/Creatures/AggregateOnGroundCreatureAI.h"
#include "Game/AI/Creatures/BasiliskAI.h"
#include "Game/AI/Creatures/MantisAI.h"
#include "Game/AI/Creatures/MerchantOfCloudsAI.h"
#include "Game/AI/Creatures/GlidingCreatureAI.h"
#include "Game/AI/Creatures/MammonAI.h"
#include "Game/AI/Creatures/NormalSquidAI.h"
#include "Game/AI/Firing/BurstFiringPattern.h"
#include "Game/AI/Firing/ConstantFiringPattern.h"
#include "Game/AI/Firing/SpiralFiringPattern.h"
#include "Game/GameObject/Creatures/Weapons/AbsorbEnvironmentCreatureWeapon.h"
#include "Game/GameObject/Creatures/Weapons/CompoundCreatureWeapon.h"
#include "Game/GameObject/Creatures/Weapons/CreateBlockRingCreatureWeapon.h"
#include "Game/GameObject/Creatures/Weapons/ProjectileCreatureWeapon.h"
#include "Game/GameObject/Creatures/Weapons/ShieldCreatureWeapon.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

namespace
{
// Install only stores the address, so a class registered in a map after it was installed is found
// too.
BlueprintMap<CreatureWeapon>* g_weapons = nullptr;
BlueprintMap<FiringPattern>* g_patterns = nullptr;
BlueprintMap<OnGroundCreatureAI>* g_ais = nullptr;
BlueprintMap<SquidAI>* g_squidAIs = nullptr;

template <typename Base>
Base* CreateFrom(BlueprintMap<Base>* map, ScriptTableAccessor& table)
{
    // A table read before the registries are installed ends here with an error in the log and a
    // null result, which callers must expect.
    if (!map)
    {
        LogError(L"No creature behaviour classes are installed");
        return nullptr;
    }
    return CreateFromBlueprint(*map, table);
}
} // namespace

void CreatureBehaviourClasses::RegisterClasses(BlueprintMap<CreatureWeapon>& weapons,
                                               BlueprintMap<FiringPattern>& patterns,
                                               BlueprintMap<OnGroundCreatureAI>& ais)
{
    // Each name is what a table gives as its objectType, so renaming one breaks the scripts that
    // use it.
    RegisterBlueprint(weapons, "ProjectileCreatureWeapon", &CreateBlueprint<CreatureWeapon, ProjectileCreatureWeapon>);
    RegisterBlueprint(weapons, "ShieldCreatureWeapon", &CreateBlueprint<CreatureWeapon, ShieldCreatureWeapon>);
    RegisterBlueprint(weapons, "CompoundCreatureWeapon", &CreateBlueprint<CreatureWeapon, CompoundCreatureWeapon>);
    RegisterBlueprint(weapons, "AbsorbEnvironmentCreatureWeapon",
                      &CreateBlueprint<CreatureWeapon, AbsorbEnvironmentCreatureWeapon>);
    RegisterBlueprint(weapons, "CreateBlockRingCreatureWeapon",
                      &CreateBlueprint<CreatureWeapon, CreateBlockRingCreatureWeapon>);
    RegisterBlueprint(patterns, "BurstFiringPattern", &CreateBlueprint<FiringPattern, BurstFiringPattern>);
    RegisterBlueprint(patterns, "ConstantFiringPattern", &CreateBlueprint<FiringPattern, ConstantFiringPattern>);
    RegisterBlueprint(patterns, "SpiralFiringPattern", &CreateBlueprint<FiringPattern, SpiralFiringPattern>);
    RegisterBlueprint(ais, "BasiliskAI", &CreateBlueprint<OnGroundCreatureAI, BasiliskAI>);
    // The aggregate builds its sub-AIs through CreateOnGroundCreatureAI in its own constructor, so
    // this registry must be installed, not just filled, before such a table is read. A sub-AI may
    // itself be an aggregate.
    RegisterBlueprint(ais, "AggregateOnGroundCreatureAI",
                      &CreateBlueprint<OnGroundCreatureAI, AggregateOnGroundCreatureAI>);
    RegisterBlueprint(ais, "MantisAI", &CreateBlueprint<OnGroundCreatureAI, MantisAI>);
    RegisterBlueprint(ais, "MerchantOfCloudsAI", &CreateBlueprint<OnGroundCreatureAI, MerchantOfCloudsAI>);
    RegisterBlueprint(ais, "GlidingCreatureAI", &CreateBlueprint<OnGroundCreatureAI, GlidingCreatureAI>);
}

void CreatureBehaviourClasses::Install(BlueprintMap<CreatureWeapon>* weapons, BlueprintMap<FiringPattern>* patterns,
                                       BlueprintMap<OnGroundCreatureAI>* ais)
{
    // The three are replaced together, so a null for one clears that family even if it was
    // installed before. The squid registry is separate and stays in place until InstallSquidAIs is
    // called.
    g_weapons = weapons;
    g_patterns = patterns;
    g_ais = ais;
}

CreatureWeapon* CreatureBehaviourClasses::CreateWeapon(ScriptTableAccessor& table)
{
    return CreateFrom(g_weapons, table);
}

FiringPattern* CreatureBehaviourClasses::CreateFiringPattern(ScriptTableAccessor& table)
{
    return CreateFrom(g_patterns, table);
}

OnGroundCreatureAI* CreatureBehaviourClasses::CreateOnGroundCreatureAI(ScriptTableAccessor& table)
{
    return CreateFrom(g_ais, table);
}

const char* CreatureBehaviourClasses::SourceNameOf(ScriptTableAccessor& table)
{
    ScriptSpace* space = table.GetSpace();
    // A table without a space and a space without a name are reported alike, so a message has some
    // text for its source in both cases.
    if (!space || space->GetSourceName().empty())
        return "Lua text";
    return space->GetSourceName().c_str();
}

void CreatureBehaviourClasses::RegisterSquidClasses(BlueprintMap<SquidAI>& ais)
{
    RegisterBlueprint(ais, "NormalSquidAI", &CreateBlueprint<SquidAI, NormalSquidAI>);
    RegisterBlueprint(ais, "MammonAI", &CreateBlueprint<SquidAI, MammonAI>);
}

void CreatureBehaviourClasses::InstallSquidAIs(BlueprintMap<SquidAI>* ais)
{
    g_squidAIs = ais;
}

SquidAI* CreatureBehaviourClasses::CreateSquidAI(ScriptTableAccessor& table)
{
    return CreateFrom(g_squidAIs, table);
}
