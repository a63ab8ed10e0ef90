#include "Game/Quest/Quest.h"

#include "Game/World/ActiveWorld.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"

namespace
{
IntVector2 LandmarkOrLocation(const std::wstring& landmark, const IntVector2& location)
{
    if (landmark.empty())
        return location;
    GameWorld* world = ActiveWorld::Get();
    WorldMap* map = world ? world->GetWorldMap() : nullptr;
    return map ? map->GetLandmarkCoords(landmark) : IntVector2(-1, -1);
}
} // namespace

IntVector2 Quest::GetDestinationCoords() const
{
    if (m_state == QuestState_NotStarted || m_state == QuestState_InProgress)
        return LandmarkOrLocation(m_inProgressMapLandmark, m_inProgressMapLocation);
    return LandmarkOrLocation(m_readyToCompleteMapLandmark, m_readyToCompleteMapLocation);
}
