/*
 * Turns the objectType name in a data table into a strategy object, by either of two routes that
 * know the same names. In one, FillClasses fills four maps owned by the caller and Register gives
 * the registry builders that look names up in them. In the other, RegisterDefault installs
 * builders that call CreateByName, which compares the names itself and needs no map. Both routes
 * register MakeDefault for the slots. The registry is the shared state: RegisterDefault leaves an
 * earlier registration alone, while Register does not check for one.
 */
#include "Game/Generation/Dungeon/Strategies/DungeonStrategyClasses.h"

#include "Game/Generation/Descriptors/DungeonGenerationSettings.h"
#include "Game/Generation/Descriptors/DungeonStrategyRegistry.h"
#include "Game/Generation/Dungeon/Strategies/BuildingRegionRemover.h"
#include "Game/Generation/Dungeon/Strategies/DungeonConnectionAdjuster.h"
#include "Game/Generation/Dungeon/Strategies/DungeonEntranceSelector.h"
#include "Game/Generation/Dungeon/Strategies/InaccessibleRegionRemover.h"
#include "Game/Generation/Dungeon/Strategies/MineConnectionAdjuster.h"
#include "Game/Generation/Dungeon/Strategies/MineTunnelConnectionPlacer.h"
#include "Game/Generation/Dungeon/Strategies/NonIslandRegionRemover.h"
#include "Game/Generation/Dungeon/Strategies/NullConnectionAdjuster.h"
#include "Game/Generation/Dungeon/Strategies/NullRegionRemover.h"
#include "Game/Generation/Dungeon/Strategies/OpenPerimeterRegionMaker.h"
#include "Game/Generation/Dungeon/Strategies/RandomConnectionPlacer.h"
#include "Game/Generation/Dungeon/Strategies/TempleOfCordeusEntranceSelector.h"
#include "Game/Generation/Dungeon/Strategies/TunnelDungeonRegionRemover.h"
#include "Game/Generation/Dungeon/Strategies/UniformPerimeterRegionRemover.h"

// Fills each map with creators whose first template argument is the map's own base class. The
// names are the same as those in CreateByName, so a class added to one list only would be found by
// one route and not by the other.
void DungeonStrategyClasses::FillClasses(BlueprintMap<PerimeterRegionRemover>& removers,
                                         BlueprintMap<ConnectionPlacer>& placers,
                                         BlueprintMap<ConnectionAdjuster>& adjusters,
                                         BlueprintMap<EntranceSelector>& selectors)
{
    typedef PerimeterRegionRemover R;
    RegisterBlueprint(removers, "UniformPerimeterRegionRemover", &CreateBlueprint<R, UniformPerimeterRegionRemover>);
    RegisterBlueprint(removers, "BuildingRegionRemover", &CreateBlueprint<R, BuildingRegionRemover>);
    RegisterBlueprint(removers, "TunnelDungeonRegionRemover", &CreateBlueprint<R, TunnelDungeonRegionRemover>);
    RegisterBlueprint(removers, "NonIslandRegionRemover", &CreateBlueprint<R, NonIslandRegionRemover>);
    RegisterBlueprint(removers, "InaccessibleRegionRemover", &CreateBlueprint<R, InaccessibleRegionRemover>);
    RegisterBlueprint(removers, "NullRegionRemover", &CreateBlueprint<R, NullRegionRemover>);
    RegisterBlueprint(removers, "OpenPerimeterRegionMaker", &CreateBlueprint<R, OpenPerimeterRegionMaker>);

    RegisterBlueprint(placers, "RandomConnectionPlacer", &CreateBlueprint<ConnectionPlacer, RandomConnectionPlacer>);
    RegisterBlueprint(placers, "MineTunnelConnectionPlacer",
                      &CreateBlueprint<ConnectionPlacer, MineTunnelConnectionPlacer>);

    typedef ConnectionAdjuster A;
    RegisterBlueprint(adjusters, "DungeonConnectionAdjuster", &CreateBlueprint<A, DungeonConnectionAdjuster>);
    // Two names lead to one class: data asking for the building adjuster gets the ruin rules.
    // CreateByName pairs them the same way.
    RegisterBlueprint(adjusters, "BuildingConnectionAdjuster", &CreateBlueprint<A, DungeonConnectionAdjuster>);
    RegisterBlueprint(adjusters, "MineConnectionAdjuster", &CreateBlueprint<A, MineConnectionAdjuster>);
    RegisterBlueprint(adjusters, "NullConnectionAdjuster", &CreateBlueprint<A, NullConnectionAdjuster>);

    RegisterBlueprint(selectors, "DungeonEntranceSelector",
                      &CreateBlueprint<EntranceSelector, DungeonEntranceSelector>);
    RegisterBlueprint(selectors, "TempleOfCordeusEntranceSelector",
                      &CreateBlueprint<EntranceSelector, TempleOfCordeusEntranceSelector>);
}

void DungeonStrategyClasses::Register(const BlueprintMap<PerimeterRegionRemover>* removers,
                                      const BlueprintMap<ConnectionPlacer>* placers,
                                      const BlueprintMap<ConnectionAdjuster>* adjusters,
                                      const BlueprintMap<EntranceSelector>* selectors)
{
    DungeonStrategyRegistry::Builders builders;
    // A null map leaves its family's entry in builders unset, so a caller can register just some
    // of the families.
    if (removers)
        builders[DungeonStrategyRegistry::RegionRemover] = [removers](ScriptTableAccessor& table) -> DungeonStrategy* {
            // The builder holds the pointer and reads the map at each call, so classes added to
            // the map after registration are found as well.
            return CreateFromBlueprint(*removers, table);
        };
    if (placers)
        builders[DungeonStrategyRegistry::ConnectionPlacer] = [placers](ScriptTableAccessor& table) -> DungeonStrategy* {
            return CreateFromBlueprint(*placers, table);
        };
    if (adjusters)
        builders[DungeonStrategyRegistry::ConnectionAdjuster] =
            [adjusters](ScriptTableAccessor& table) -> DungeonStrategy* {
            return CreateFromBlueprint(*adjusters, table);
        };
    if (selectors)
        builders[DungeonStrategyRegistry::EntranceSelector] =
            [selectors](ScriptTableAccessor& table) -> DungeonStrategy* {
            return CreateFromBlueprint(*selectors, table);
        };
    DungeonStrategyRegistry::Register(builders, &MakeDefault);
}

// Picks the class by family first and by name second, so a name counts only within its own family:
// "RandomConnectionPlacer" asked for as a region remover ends in the error below. Each successful
// call makes a new object.
DungeonStrategy* DungeonStrategyClasses::CreateByName(int family, ScriptTableAccessor& table)
{
    const std::string name = table.GetString("objectType", std::string(), true);
    switch (family)
    {
    case DungeonStrategyRegistry::RegionRemover:
        // The constructor receives the same table that held the name, so a class finds its own
        // settings beside objectType. BuildingRegionRemover, for one, reads removalProbability,
        // maxRemovalPasses and upwardBuildings from it.
        if (name == "UniformPerimeterRegionRemover")
            return ENGINE_NEW UniformPerimeterRegionRemover(table);
        if (name == "BuildingRegionRemover")
            return ENGINE_NEW BuildingRegionRemover(table);
        if (name == "TunnelDungeonRegionRemover")
            return ENGINE_NEW TunnelDungeonRegionRemover(table);
        if (name == "NonIslandRegionRemover")
            return ENGINE_NEW NonIslandRegionRemover(table);
        if (name == "InaccessibleRegionRemover")
            return ENGINE_NEW InaccessibleRegionRemover(table);
        if (name == "NullRegionRemover")
            return ENGINE_NEW NullRegionRemover(table);
        if (name == "OpenPerimeterRegionMaker")
            return ENGINE_NEW OpenPerimeterRegionMaker(table);
        break;
    case DungeonStrategyRegistry::ConnectionPlacer:
        if (name == "RandomConnectionPlacer")
            return ENGINE_NEW RandomConnectionPlacer(table);
        if (name == "MineTunnelConnectionPlacer")
            return ENGINE_NEW MineTunnelConnectionPlacer(table);
        break;
    case DungeonStrategyRegistry::ConnectionAdjuster:
        if (name == "DungeonConnectionAdjuster" || name == "BuildingConnectionAdjuster")
            return ENGINE_NEW DungeonConnectionAdjuster(table);
        if (name == "MineConnectionAdjuster")
            return ENGINE_NEW MineConnectionAdjuster(table);
        if (name == "NullConnectionAdjuster")
            return ENGINE_NEW NullConnectionAdjuster(table);
        break;
    case DungeonStrategyRegistry::EntranceSelector:
        if (name == "DungeonEntranceSelector")
            return ENGINE_NEW DungeonEntranceSelector(table);
        if (name == "TempleOfCordeusEntranceSelector")
            return ENGINE_NEW TempleOfCordeusEntranceSelector(table);
        break;
    default:
        break;
    }
    // Both an unknown name and a family without a case arrive here, so callers have to be ready
    // for null.
    LogError(L"Blueprint for type: %S not found", name);
    return nullptr;
}

void DungeonStrategyClasses::RegisterDefault()
{
    // An earlier registration wins, so calling this after the game's maps are registered does not
    // replace them, and calling it twice changes nothing.
    if (DungeonStrategyRegistry::IsRegistered())
        return;
    // No maps of its own (no containers outlive the program's memory manager): the
    // builders make the classes by name directly.
    DungeonStrategyRegistry::Builders builders;
    // The family is captured by value because each builder runs long after the loop variable is
    // gone. The index is also the number CreateByName switches on, so a family added to the
    // registry without a case there would get a builder that logs the error and returns null.
    for (int family = 0; family < DungeonStrategyRegistry::FamilyCount; ++family)
        builders[family] = [family](ScriptTableAccessor& table) { return CreateByName(family, table); };
    DungeonStrategyRegistry::Register(builders, &MakeDefault);
}

// Takes a slot of the settings, not a family number as CreateByName does, so the two are not
// interchangeable. Each default is a new object built from fixed values, with no table read.
DungeonStrategy* DungeonStrategyClasses::MakeDefault(int slot)
{
    switch (slot)
    {
    case DungeonGenerationSettings::BeforeConnectionRemoverSlot:
        return ENGINE_NEW UniformPerimeterRegionRemover(0.25f, 0.75f);
    case DungeonGenerationSettings::ConnectionPlacerSlot:
        return ENGINE_NEW RandomConnectionPlacer(1.0f);
    case DungeonGenerationSettings::ConnectionAdjusterSlot:
        return ENGINE_NEW DungeonConnectionAdjuster();
    case DungeonGenerationSettings::EntranceSelectorSlot:
        return ENGINE_NEW DungeonEntranceSelector();
    // A slot without a default, such as the remover after connecting, gets null rather than an
    // error, so here null means no strategy.
    default:
        return nullptr;
    }
}
