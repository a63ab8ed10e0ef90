#pragma once
// What the content's objects take from the game manager when a tool or a test makes them
// without one (generating an area whose dungeon places creatures, its boss among them):
// the creatures' behaviour classes (weapons, firing patterns, on-ground and squid AIs) and
// the audio names' table behind the sound manager's lookup. Install after the managers are
// brought up (the sound manager, when there is one, may be created only); Uninstall, or the
// destructor, takes the classes away again, and the sound manager's conversion when Install
// gave it.
//
//   StandaloneContentClasses classes;
//   classes.Install();
//   generator.Generate(world, area, descriptor);
//   classes.Uninstall();

#include "Lua/BlueprintMap.h"

class CreatureWeapon;
class FiringPattern;
class OnGroundCreatureAI;
class SquidAI;

class StandaloneContentClasses
{
public:
    StandaloneContentClasses() {}
    ~StandaloneContentClasses() { Uninstall(); }

    void Install();
    void Uninstall();
    bool IsInstalled() const { return m_installed; }

private:
    StandaloneContentClasses(const StandaloneContentClasses&) = delete;
    StandaloneContentClasses& operator=(const StandaloneContentClasses&) = delete;

    BlueprintMap<CreatureWeapon> m_weapons;
    BlueprintMap<FiringPattern> m_patterns;
    BlueprintMap<OnGroundCreatureAI> m_ais;
    BlueprintMap<SquidAI> m_squidAIs;
    bool m_installed = false;
    // Whether Install gave the sound manager its conversion (it had none).
    bool m_gaveConversion = false;
};
