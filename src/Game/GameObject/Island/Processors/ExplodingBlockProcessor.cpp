/*
 * Sets off an explosion effect at randomly drawn cells. The draw comes before the cell is read, so
 * nearly every call ends after one random number.
 */
#include "Game/GameObject/Island/Processors/ExplodingBlockProcessor.h"

#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/World/GameWorld.h"

bool ExplodingBlockProcessor::ProcessCell(BlockGridObject& grid, const IntVector2& coords)
{
    // Only the draws 0 to 3 out of 32767 pass, since 0.0001 * 32767 is about 3.28.
    if (!(Draw() <= ExplodeChance))
        return false;
    const BlockInstance cell = grid.GetBlockInstance(coords);
    if (cell.IsPlaceableCell() || cell.IsEmptyEmpty() || cell.GetForegroundType() == IslandDreadnaughtType)
        return false;
    GameWorld* world = grid.GetWorld();
    // From here on the explosion is due, so even a failure returns true and the grid skips its
    // crumbling test for this cell.
    if (!world)
        return true;
    const Vector3 position = grid.GetCellCentre(coords) + grid.GetCollisionOffset();
    // Created through the world (which initialises it), told it has no source, then set off.
    PositionalGameEffect* explosion = world->CreateObjectOfType<PositionalGameEffect>(ExplosionFile, &position, 0.0f);
    if (!explosion)
        return true;
    explosion->SetSource(Vector3(0.0f, 1.0f, 0.0f), InvalidGameObjectId);
    explosion->Activate();
    if (!world->AddObject(explosion))
        GameWorld::DiscardObject(explosion);
    return true;
}
