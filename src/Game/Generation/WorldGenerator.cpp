#include "Game/Generation/WorldGenerator.h"

#include "Core/Assert.h"
#include "Core/Math/Random.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/World/GameWorld.h"
#include "Game/World/ObjectSpawner.h"

WorldArea* WorldGenerator::CreateWorldArea(GameWorld* world, const AreaDescriptor& descriptor)
{
    if (!world)
        return nullptr;
    const Vector3 origin;
    GameObject* object = world->CreateObject(WorldArea::ObjectFile, &origin, 0.0f);
    if (!object)
        return nullptr;
    WorldArea* area = dynamic_cast<WorldArea*>(object);
    if (!area)
    {
        LogError(L"World area is not an WorldArea class");
        GameWorld::DiscardObject(object);
        return nullptr;
    }
    area->InitFromDescriptor(descriptor);
    if (!world->AddObject(area))
    {
        GameWorld::DiscardObject(area);
        return nullptr;
    }
    return area;
}

void WorldGenerator::Generate(GameWorld* world, WorldArea* area, const AreaDescriptor& descriptor)
{
    (void)world;
    if (!area)
        return;
    area->SetBuildingsEnabled(false);
    const int32_t width = area->GetWidth();
    const int32_t groundRows = area->GetHeight() / GroundRowsDivisor;
    const BlockInstance empty(BlockInstance::EmptyValue);
    BlockInstance ground = empty;
    ground.SetForegroundType(descriptor.GetPrimaryBlockType());
    for (int32_t y = 0; y < area->GetHeight(); ++y)
        for (int32_t x = 0; x < width; ++x)
            area->WriteCellDirectly(IntVector2(x, y), y < groundRows ? ground : empty);
    // The rebuild also rebuilds the buildings and the reveal state.
    area->RebuildDerivedState();
    area->RestoreBlockHitPoints();
    area->SetBuildingsEnabled(true);
}

void WorldGenerator::PopulateArea(GameWorld* world, WorldArea* area, const AreaDescriptor& descriptor)
{
    if (!world || !area)
        return;
    if (!descriptor.GetSky().empty())
    {
        const Vector3 origin;
        GameObject* sky = world->CreateObject(descriptor.GetSky(), &origin, 0.0f);
        if (sky && !world->AddSceneryObject(sky))
            GameWorld::DiscardObject(sky);
    }
    for (const std::wstring& file : descriptor.GetObjectSpawners())
    {
        ObjectSpawner* spawner = ENGINE_NEW ObjectSpawner(file);
        if (!spawner)
            continue;
        spawner->Activate(world);
        spawner->RemoveReference();
    }
}
