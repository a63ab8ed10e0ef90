/*
 * Leaves the layout as it came; table, settings and area go unread.
 */
#include "Game/Generation/Dungeon/Strategies/NullRegionRemover.h"

NullRegionRemover::NullRegionRemover(ScriptTableAccessor&) {}

void NullRegionRemover::Apply(const DungeonGenerationSettings&, DungeonLayout&, BlockGridObject*) {}
