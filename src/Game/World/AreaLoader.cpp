/*
 * Replaces the contents of the world's area and moves its drifting scenery. LoadArea is the common
 * path: it unloads, lets one of three builders fill the world by file kind, and finishes with
 * AfterAreaLoad whether or not the builder succeeded. The builders hand their result on through
 * the world's current area, which they reuse when there is one. The area builder and the docks are
 * optional, and the code checks for them before each use.
 */
#include "Game/World/AreaLoader.h"

#include "Core/Assert.h"
#include "Core/Memory/MemoryManager.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Game/World/AreaBuilder.h"
#include "Game/World/AreaCacheManager.h"
#include "Game/World/AreaLoadListener.h"
#include "Game/World/AreaTableEntryLoaders.h"
#include "Game/World/AreaTransitions.h"
#include "Game/World/Faction.h"
#include "Game/World/GameWorld.h"
#include "Game/World/PlayerMessages.h"
#include "Game/World/WorldDocks.h"
#include "Game/World/WorldMap.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <cmath>

namespace
{
// A null list contains nothing, so an unload without travellers spares no object.
bool Contains(const Vector<GameObject*>* list, const GameObject* object)
{
    return list && std::find(list->begin(), list->end(), object) != list->end();
}
} // namespace

AreaLoader::AreaLoader(GameWorld& world) : m_world(world)
{
}

AreaLoader::~AreaLoader()
{
    delete m_builder;
    m_builder = nullptr;
    delete m_docks;
    m_docks = nullptr;
}

void AreaLoader::SetAreaBuilder(AreaBuilder* builder)
{
    // Setting the same builder again must not delete it, or the pointer stored below would dangle.
    // Null drops the present builder.
    if (builder != m_builder)
        delete m_builder;
    m_builder = builder;
}

void AreaLoader::SetDocks(WorldDocks* docks)
{
    if (docks != m_docks)
        delete m_docks;
    m_docks = docks;
}

void AreaLoader::UnloadArea(const Vector<GameObject*>* keep)
{
    if (GameEffectManager* effects = GameEffectManager::Find())
        effects->OnWorldCleared(&m_world);
    // Without travellers this is a new or loaded game: a transition asked for in the game
    // before must not run in this one.
    if (!keep)
        m_world.GetAreaTransitions().CancelRequest();
    // DestroyObject only queues here, so the map stays as it is during the walk.
    const Vector<GameObject*>& pending = m_world.GetPendingDestruction();
    // Map entries without an object are passed over, and so are the travellers.
    for (const auto& entry : m_world.GetObjects())
    {
        GameObject* object = entry.second;
        if (!object || Contains(keep, object))
            continue;
        // An object already waiting for destruction is not queued a second time.
        if (std::find(pending.begin(), pending.end(), object) != pending.end())
            continue;
        m_world.DestroyObject(object);
    }
    // Carries out the queue now, so that the old objects are gone before the listener is told and
    // before anything of the next area is made.
    m_world.ProcessPendingDestruction();
    m_world.ReleaseObjectSpawners();
    if (m_listener)
        m_listener->OnAreaUnloaded();
    // Drops the whole list, since it holds plain pointers that UpdateSceneryDrift would otherwise
    // follow to deleted objects.
    m_world.ClearSceneryList();
    // The widened border belonged to the area that is gone.
    m_world.GetAreaTransitions().ForgetAreaOverhang();
}

bool AreaLoader::LoadArea(AreaFileKind kind, const std::wstring& path, const Vector<GameObject*>* keep,
                         const IntVector2& coords)
{
    SetSceneryDrift(false, Vector3());
    UnloadArea(keep);
    if (m_listener)
        m_listener->OnAreaLoading();
    bool loaded = false;
    switch (kind)
    {
    case AreaFileKind::Generated:
        loaded = GenerateArea(path, coords);
        break;
    case AreaFileKind::LuaText:
        loaded = LoadAreaFromLua(path);
        break;
    case AreaFileKind::Archive:
        loaded = LoadAreaArchive(path, coords);
        break;
    // The kind can come from the map's stored number by a plain cast, so values outside the enum
    // can arrive here. The old area is already unloaded by then.
    default:
        PlayerMessages::ShowFriendlyError(L"Loading error. Your save file might not be valid.");
        LogError(L"Invalid file type %i", static_cast<int32_t>(kind));
        break;
    }
    // Runs after a failed load as well, so each OnAreaLoading is followed by an OnAreaLoaded. The
    // listener and the docks therefore cannot take the call as proof that an area exists.
    AfterAreaLoad(coords, keep);
    return loaded;
}

bool AreaLoader::LoadAreaArchive(const std::wstring& path, const IntVector2& coords)
{
    if (!m_world.Load(path))
        return false;
    // What an area holds besides its saved objects (its sky, its spawners, its background)
    // comes from its descriptor again. The stored area keeps only the descriptor's file: a
    // generated area takes the seed it was generated with again (the file's seed with the
    // map cell's coordinates, as GenerateArea gives it), so that it is populated alike.
    WorldArea* area = m_world.GetCurrentArea();
    // The archive itself was read, so a missing area or builder still counts as success; only the
    // additions are left out.
    if (!area || !m_builder)
        return true;
    // A copy, so that the seed mixed in below stays out of the area's own descriptor.
    AreaDescriptor descriptor = area->GetDescriptor();
    if (WorldMap* map = m_world.GetWorldMap())
    {
        // A caller without a valid cell gets the map's current one.
        const AreaCoords cell = coords != InvalidAreaCoords ? coords : map->GetCurrentCoords();
        const AreaInfo* info = cell != InvalidAreaCoords ? map->GetAreaInfo(cell) : nullptr;
        // The seed is mixed only if the map lists this cell as generated from the very same file.
        // In other cases, such as an area from a Lua file, the descriptor is used as it stands, as
        // LoadAreaFromLua does. Mixing must happen once: a second XOR with the same cell would
        // restore the file's seed.
        if (info && info->areaType == static_cast<int32_t>(AreaFileKind::Generated) &&
            info->areaFile == descriptor.GetFilePath())
            descriptor.m_seed = descriptor.m_seed ^ cell.x ^ cell.y;
    }
    m_builder->PopulateArea(&m_world, area, descriptor);
    return true;
}

bool AreaLoader::LoadCurrentArea()
{
    WorldMap* worldMap = m_world.GetWorldMap();
    if (!worldMap)
        return false;
    const AreaInfo* info = worldMap->GetCurrentAreaInfo();
    if (!info)
        return false;
    const AreaCoords current = worldMap->GetCurrentCoords();
    AreaCacheManager* cache = AreaCacheManager::Find();
    const std::wstring* cached = cache ? cache->GetCachePath(info->coords) : nullptr;
    // No travellers are passed here, so the unload destroys every object and cancels a pending
    // transition.
    if (!cached)
        return LoadArea(static_cast<AreaFileKind>(info->areaType), info->areaFile, nullptr, current);
    // Copied so that the load does not depend on the cache keeping its string in place.
    const std::wstring path = *cached;
    return LoadArea(AreaFileKind::Archive, path, nullptr, current);
}

bool AreaLoader::GenerateArea(const std::wstring& path, const IntVector2& coords)
{
    // The seed is changed before anything reads the descriptor below. With a file seed of 100 and
    // cell (3, 5), 100 ^ 3 is 103 and 103 ^ 5 is 98, so that cell is always built from 98.
    AreaDescriptor descriptor(path);
    // Each cell of the map gets its own island from the same file; the start of a new
    // game keeps the file's seed.
    if (coords != InvalidAreaCoords)
        descriptor.m_seed = descriptor.m_seed ^ coords.x ^ coords.y;
    // Checked before the current area is touched, so that a missing builder does not clear it.
    if (!m_builder)
    {
        LogError(L"No area builder to generate '%s'", path);
        return false;
    }
    if (!m_world.GetCurrentArea())
    {
        m_world.SetCurrentArea(m_builder->CreateWorldArea(&m_world, descriptor));
    }
    else
    {
        m_world.GetCurrentArea()->ClearContents();
        m_world.GetCurrentArea()->InitFromDescriptor(descriptor);
    }
    // The area is asked for again because CreateWorldArea may have given none. Generate and
    // PopulateArea then get the same mixed descriptor, so both work from one seed.
    const bool made = m_world.GetCurrentArea() != nullptr;
    if (made)
    {
        m_builder->Generate(&m_world, m_world.GetCurrentArea(), descriptor);
        m_builder->PopulateArea(&m_world, m_world.GetCurrentArea(), descriptor);
    }
    return made;
}

bool AreaLoader::LoadAreaFromLua(const std::wstring& path)
{
    ScriptSpace space;
    ScriptTableAccessor globals;
    // The accessor is bound to the globals before the file runs; the keys are looked up only
    // afterwards, when the file has set them.
    globals.InitFromGlobals(space);
    if (!globals.IsInitialized())
    {
        ASSERT(false, L"Could not access environment");
        return false;
    }
    // The script space reports a file that does not run; nothing of it is read then.
    if (!space.RunFile(path))
        return false;

    if (!m_world.GetCurrentArea())
    {
        const std::wstring areaFile = globals.GetWString("Area", std::wstring(), true);
        const Vector3 origin;
        GameObject* object = areaFile.empty() ? nullptr : m_world.CreateObject(areaFile, &origin, 0.0f);
        WorldArea* area = dynamic_cast<WorldArea*>(object);
        // One branch takes an empty "Area", a failed creation, an object of another class and a
        // refusal by the world. It discards object, not area, because area is null when the class
        // is wrong.
        if (!area || !m_world.AddObject(area))
        {
            LogError(L"World area could not be created/added to the game world.");
            GameWorld::DiscardObject(object);
            return false;
        }
        m_world.SetCurrentArea(area);
    }
    else
    {
        m_world.GetCurrentArea()->ClearContents();
    }
    WorldArea* area = m_world.GetCurrentArea();
    area->SetBlocksFilePath(path);
    area->ReadFromLua(globals);

    // Objects take the world's next id as they are created, so the order of these lists decides
    // the ids a file's objects get. The loaders cast the user pointer back to GameWorld, so it
    // must be the world.
    ForEachTableEntry(globals, &m_world, "SceneryObjects", &LoadAreaObjectEntry);
    ForEachTableEntry(globals, &m_world, "Creatures", &LoadAreaCreatureEntry);
    ForEachTableEntry(globals, &m_world, "SpawnPoints", &LoadAreaObjectEntry);
    ForEachTableEntry(globals, &m_world, "TriggerRegions", &LoadAreaObjectEntry);
    ForEachTableEntry(globals, &m_world, "Pickups", &LoadAreaPickupEntry);
    LoadAreaShips(globals);

    // The entries above ran with full access to the world, so the builder adds to this area only
    // if it is still the current one.
    if (m_world.GetCurrentArea() == area && m_builder)
        m_builder->PopulateArea(&m_world, area, area->GetDescriptor());
    return true;
}

void AreaLoader::LoadAreaShips(ScriptTableAccessor& globals)
{
    ScriptTableAccessor ships;
    // The list is optional, and a file without it loads normally.
    if (!globals.GetTable("Ships", ships))
        return;
    // A return inside the callback ends only that entry; a ship that fails does not stop the
    // others.
    ships.ForEachTableEntry(
        [this](ScriptTableAccessor& entry) {
            const std::wstring configFile = entry.GetWString("configFile", std::wstring(), true);
            const std::wstring saveFile = entry.GetWString("saveFile", std::wstring(), true);
            const Vector3 position = entry.GetVector3("position", Vector3(), true);
            const std::wstring name = entry.GetWString("name", std::wstring(), false);
            const bool active = entry.GetBool("isPlayerActiveShip", false, false);
            const std::wstring faction = entry.GetWString("faction", std::wstring(), false);

            GameObject* object = configFile.empty() ? nullptr : m_world.CreateObject(configFile, &position, 0.0f);
            BlockGridObject* ship = dynamic_cast<BlockGridObject*>(object);
            if (!ship || !ship->IsAirship())
            {
                LogError(L"Could not create airship from file '%s'", configFile);
                // Initialised, perhaps with a body in the physics world: it must not stay.
                GameWorld::DiscardObject(object);
                return;
            }
            // Lua text, faction and name are all set before AddObject, so the world receives the
            // ship complete. An empty faction or name leaves what the creation gave.
            ship->GetLuaText().LoadFromLuaFile(saveFile);
            if (!faction.empty())
                ship->SetFaction(FactionTypeFromName(faction));
            if (!name.empty())
                ship->SetName(name);
            if (!m_world.AddObject(ship))
            {
                GameWorld::DiscardObject(ship);
                return;
            }
            // Reached only once the world has accepted the ship, so the docks are never handed one
            // that was discarded.
            if (active && m_docks)
                m_docks->TakeActiveShip(ship);
        },
        [] {});
}

void AreaLoader::AfterAreaLoad(const IntVector2& coords, const Vector<GameObject*>* keep)
{
    if (m_listener)
        m_listener->OnAreaLoaded();
    if (!m_docks)
        return;
    const WorldArea* area = m_world.GetCurrentArea();
    // Without a current area the arrival counts as not in a town.
    const bool town = area && area->GetDescriptor().IsTownArea();
    m_docks->ArriveInArea(coords, keep, town);
}

// Does not look at the enabled flag. With zero drift nothing moves, except that an object outside
// the bounds is still clamped to the border.
void AreaLoader::UpdateSceneryDrift(float dt)
{
    const WorldArea* area = m_world.GetCurrentArea();
    if (!area)
        return;
    const AABB bounds = area->GetBoundsWithBorder();
    const Vector3 step(m_sceneryDrift.x * dt, m_sceneryDrift.y * dt, 0.0f);
    const float length = std::sqrt(m_sceneryDrift.x * m_sceneryDrift.x + m_sceneryDrift.y * m_sceneryDrift.y);
    // The check for zero length avoids a division by zero when there is no drift.
    const Vector3 direction =
        length > 0.0f ? Vector3(m_sceneryDrift.x / length, m_sceneryDrift.y / length, 0.0f) : Vector3();
    const float width = bounds.max.x - bounds.min.x;
    const float height = bounds.max.y - bounds.min.y;
    // The diagonal is the longest straight way across the bounds, so stepping back by it carries
    // an object that has just left over to the far side whatever the direction. For bounds of 300
    // by 400 it is 500: drifting right, an object at x 301 goes to -199 and is clamped to 0, its y
    // unchanged.
    const float diagonal = std::sqrt(width * width + height * height);
    for (GameObject* object : m_world.GetScenery())
    {
        if (!object)
            continue;
        Vector3 position = object->GetPosition() + step;
        if (position.x < bounds.min.x || position.x > bounds.max.x || position.y < bounds.min.y ||
            position.y > bounds.max.y)
        {
            // Out on one side, back in from the other.
            position = position - direction * diagonal;
            position.x = std::min(std::max(position.x, bounds.min.x), bounds.max.x);
            position.y = std::min(std::max(position.y, bounds.min.y), bounds.max.y);
        }
        object->SetPosition(position);
    }
}
