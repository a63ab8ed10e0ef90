#include "Game/GameObject/Island/Processors/ExplodingBlockProcessor.h"

#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/BlockType.h"
#include "Game/World/GameWorld.h"

bool ExplodingBlockProcessor::ProcessCell(BlockGridObject& grid, const IntVector2& coords)
{
    if (!(Draw() <= ExplodeChance))
        return false;
    const BlockInstance cell = grid.GetBlockInstance(coords);
    if (cell.IsPlaceableCell() || cell.IsEmptyEmpty() || cell.GetForegroundType() == IslandDreadnaughtType)
        return false;
    GameWorld* world = grid.GetWorld();
    if (!world)
        return true;
    const Vector3 position = grid.GetCellCentre(coords) + grid.GetCollisionOffset();
    GameObject* explosion = world->CreateObject(ExplosionFile, &position, 0.0f);
    if (!explosion)
        return true;
    explosion->Activate();
    if (!world->AddObject(explosion))
    {
        explosion->Uninitialize();
        delete explosion;
    }
    return true;
}
