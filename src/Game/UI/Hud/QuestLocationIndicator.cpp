/*
 * Aims at the active quest's destination area by turning the difference in map coordinates into a
 * point relative to the camera. Whenever there is nothing to aim at, it returns false and leaves
 * the box empty.
 */
#include "Game/UI/Hud/QuestLocationIndicator.h"

#include "Game/Quest/Quest.h"
#include "Game/Quest/QuestManager.h"
#include "Game/World/ActiveWorld.h"
#include "Game/World/GameView.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"
#include "Render/Camera.h"

bool QuestLocationIndicator::GetTargetBounds(AABB& box)
{
    QuestManager* quests = QuestManager::Find();
    Quest* quest = quests ? quests->GetActiveQuest() : nullptr;
    if (!quest)
        return false;
    const IntVector2 coords = quest->GetDestinationCoords();
    // The pair (-1, -1) means the quest has no destination.
    if (coords == IntVector2(-1, -1))
        return false;
    const Camera* camera = GameView::GetCamera();
    GameWorld* world = ActiveWorld::Get();
    WorldMap* map = world ? world->GetWorldMap() : nullptr;
    if (!camera || !map)
        return false;
    const IntVector2 here = map->GetCurrentCoords();
    if (coords == here)
        return false;
    const IntVector2 d = coords - here;
    // From area (2, 3) to (4, 2), d is (2, -1): two AreaSteps along x and one back along y.
    const Vector3 point =
        camera->GetPosition() + Vector3(static_cast<float>(d.x) * AreaStep, static_cast<float>(d.y) * AreaStep, 0.0f);
    box.AddPoint(point);
    return true;
}
