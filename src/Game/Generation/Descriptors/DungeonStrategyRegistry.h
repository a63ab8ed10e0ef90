#pragma once
// How the dungeon settings build their strategy objects by class name. The content that
// knows the strategy families registers one builder per family and the maker of the
// default strategies; the game manager does it at start-up, tools and tests through their
// world set-up. Without registered builders nothing is built: settings read then keep
// null strategies, and a default record has none.
//
//   DungeonStrategyRegistry::Register(builders, &MakeDefault);
//   ...
//   DungeonStrategyRegistry::Register(DungeonStrategyRegistry::Builders(), nullptr);

#include <array>
#include <cstdint>
#include <functional>

class DungeonStrategy;
class ScriptTableAccessor;

class DungeonStrategyRegistry
{
public:
    enum Family
    {
        RegionRemover = 0,
        ConnectionPlacer = 1,
        ConnectionAdjuster = 2,
        EntranceSelector = 3,
        FamilyCount = 4
    };

    // Builds the strategy the table's "objectType" names; null (after the builder's
    // report) when the name is not one of the family.
    typedef std::function<DungeonStrategy*(ScriptTableAccessor& table)> Builder;
    typedef std::array<Builder, FamilyCount> Builders;
    // The default strategy of a settings slot (0 before-connection remover, 1
    // after-connection remover, 2 placer, 3 adjuster, 4 entrance selector); null for none.
    typedef DungeonStrategy* (*DefaultMaker)(int slot);

    // Replaces what was registered before; empty builders and a null maker register none.
    static void Register(const Builders& builders, DefaultMaker makeDefault);
    static bool IsRegistered();

    // The caller owns the result; null without a builder for the family.
    static DungeonStrategy* Create(Family family, ScriptTableAccessor& table);
    static DungeonStrategy* CreateDefault(int slot);

    // How many settings records have been copied (their strategies cloned) since the
    // program started: measurements watch that a dungeon copies its settings a few times,
    // not once per region.
    static void CountSettingsCopy();
    static uint64_t GetSettingsCopyCount();
};
