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
    if (removers)
        builders[DungeonStrategyRegistry::RegionRemover] = [removers](ScriptTableAccessor& table) -> DungeonStrategy* {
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

void DungeonStrategyClasses::RegisterDefault()
{
    if (DungeonStrategyRegistry::IsRegistered())
        return;
    static BlueprintMap<PerimeterRegionRemover> removers;
    static BlueprintMap<ConnectionPlacer> placers;
    static BlueprintMap<ConnectionAdjuster> adjusters;
    static BlueprintMap<EntranceSelector> selectors;
    if (removers.empty())
        FillClasses(removers, placers, adjusters, selectors);
    Register(&removers, &placers, &adjusters, &selectors);
}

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
    default:
        return nullptr;
    }
}
