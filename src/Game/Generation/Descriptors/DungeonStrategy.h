#pragma once
// A strategy object of the dungeon settings (a region remover, connection placer,
// connection adjuster or entrance selector). The settings own theirs and copy them with
// Clone; the families and their kinds belong to the dungeon generator, which builds them
// by class name through DungeonStrategyRegistry.

class DungeonStrategy
{
public:
    virtual ~DungeonStrategy() {}
    // A new object of the same kind with the same parameters; the caller owns it.
    virtual DungeonStrategy* Clone() const = 0;
};
