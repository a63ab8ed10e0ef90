#pragma once
// The class-by-name registries of the creatures' behaviour objects (creature weapons,
// firing patterns, on-ground creature AIs), as seen from the creatures that build them from
// their tables. The game owns the registries and installs them here at start-up; tests
// install their own:
//
//   CreatureBehaviourClasses::RegisterClasses(weapons, patterns, ais);
//   CreatureBehaviourClasses::Install(&weapons, &patterns, &ais);
//   CreatureWeapon* weapon = CreatureBehaviourClasses::CreateWeapon(table);   // owned
//   ...
//   CreatureBehaviourClasses::Install(nullptr, nullptr, nullptr);

#include "Lua/BlueprintMap.h"

class CreatureWeapon;
class FiringPattern;
class OnGroundCreatureAI;
class ScriptTableAccessor;
class SquidAI;

class CreatureBehaviourClasses
{
public:
    // Fills the registries with every class of the three families.
    static void RegisterClasses(BlueprintMap<CreatureWeapon>& weapons, BlueprintMap<FiringPattern>& patterns,
                                BlueprintMap<OnGroundCreatureAI>& ais);
    // The registries the Create functions read (not owned); null forgets them.
    static void Install(BlueprintMap<CreatureWeapon>* weapons, BlueprintMap<FiringPattern>* patterns,
                        BlueprintMap<OnGroundCreatureAI>* ais);

    // The object of the table's "objectType", owned by the caller; null when the class is
    // unknown ("Blueprint for type: %S not found") or nothing is installed ("No creature
    // behaviour classes are installed").
    static CreatureWeapon* CreateWeapon(ScriptTableAccessor& table);
    static FiringPattern* CreateFiringPattern(ScriptTableAccessor& table);
    static OnGroundCreatureAI* CreateOnGroundCreatureAI(ScriptTableAccessor& table);

    // The giant squids' AIs ("NormalSquidAI", "MammonAI"): registered, installed and made
    // as the other families are.
    static void RegisterSquidClasses(BlueprintMap<SquidAI>& ais);
    static void InstallSquidAIs(BlueprintMap<SquidAI>* ais);
    static SquidAI* CreateSquidAI(ScriptTableAccessor& table);

    // The file the table was read from, for reports; "Lua text" for a table not read from a file.
    static const char* SourceNameOf(ScriptTableAccessor& table);
};
