#pragma once
// The dungeon strategy classes of the game under the names data gives as "objectType",
// and their registration with the settings' registry (DungeonStrategyRegistry). The game
// manager owns its four maps, fills them and registers them at start-up; tools and tests
// get the same classes through the content's world set-up (RegisterDefault).

#include "Lua/BlueprintMap.h"

class ConnectionAdjuster;
class ConnectionPlacer;
class DungeonStrategy;
class EntranceSelector;
class PerimeterRegionRemover;
class ScriptTableAccessor;

class DungeonStrategyClasses
{
public:
    static void FillClasses(BlueprintMap<PerimeterRegionRemover>& removers, BlueprintMap<ConnectionPlacer>& placers,
                            BlueprintMap<ConnectionAdjuster>& adjusters, BlueprintMap<EntranceSelector>& selectors);
    // Builds from the maps (not owned; they must outlive the registration) and makes the
    // default strategies.
    static void Register(const BlueprintMap<PerimeterRegionRemover>* removers,
                         const BlueprintMap<ConnectionPlacer>* placers,
                         const BlueprintMap<ConnectionAdjuster>* adjusters,
                         const BlueprintMap<EntranceSelector>* selectors);
    // Registers builders that make the classes by name, unless some are registered already.
    static void RegisterDefault();
    // The strategy of the family (DungeonStrategyRegistry::Family) that the table's
    // "objectType" names; null after "Blueprint for type: %S not found" for another name.
    static DungeonStrategy* CreateByName(int family, ScriptTableAccessor& table);
    // The default strategy of a settings slot: the uniform perimeter remover (0.25, 0.75)
    // before connecting, none after, the random placer (1.0), the ruin adjuster and the
    // ruin entrance selector.
    static DungeonStrategy* MakeDefault(int slot);
};
