/*
 * Keeps one program-wide table of strategy builders and a default maker, and passes creation
 * requests on to them. The count of settings copies beside them is independent, and a new
 * registration leaves it alone.
 */
#include "Game/Generation/Descriptors/DungeonStrategyRegistry.h"

namespace
{
DungeonStrategyRegistry::Builders s_builders;
DungeonStrategyRegistry::DefaultMaker s_makeDefault = nullptr;
uint64_t s_settingsCopies = 0;
} // namespace

void DungeonStrategyRegistry::Register(const Builders& builders, DefaultMaker makeDefault)
{
    s_builders = builders;
    s_makeDefault = makeDefault;
}

bool DungeonStrategyRegistry::IsRegistered()
{
    return s_makeDefault != nullptr;
}

DungeonStrategy* DungeonStrategyRegistry::Create(Family family, ScriptTableAccessor& table)
{
    // The range test comes first because family indexes the array; an empty std::function would
    // throw when called.
    if (family < 0 || family >= FamilyCount || !s_builders[family])
        return nullptr;
    return s_builders[family](table);
}

DungeonStrategy* DungeonStrategyRegistry::CreateDefault(int slot)
{
    return s_makeDefault ? s_makeDefault(slot) : nullptr;
}

void DungeonStrategyRegistry::CountSettingsCopy()
{
    ++s_settingsCopies;
}

uint64_t DungeonStrategyRegistry::GetSettingsCopyCount()
{
    return s_settingsCopies;
}
