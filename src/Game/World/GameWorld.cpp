/*
 * Holds the live objects in a map by id and carries them from creation to deletion: CreateObject
 * makes and initialises one, AddObject or AddSceneryObject registers it, Update steps it, and
 * DestroyObject queues it for the end of the frame. The scenes, typed lists and serialize id index
 * are filled beside the map, and UnregisterObject has to undo each of them or a dangling pointer
 * stays behind. m_destroyingNow turns DestroyObject from queueing to deleting at once, so that
 * objects taken down by another's Uninitialize go with it. A destroyed object stays in the map
 * until its turn to be deleted, so lookups by id and name test its mark.
 */
#include "Game/World/GameWorld.h"

#include "Core/Memory/MemoryManager.h"
#include "Core/String/StringUtilities.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameEffects/ItemDisplayEffect.h"
#include "Game/GameEffects/PositionalGameEffect.h"
#include "Game/GameEffects/ValueDisplayEffect.h"
#include "Game/GameObject/Island/SelectBlockGridObject.h"
#include "Game/GameObject/Island/SharedBlockInfo.h"
#include "Game/GameObject/Island/WorldArea.h"
#include "Game/GameObject/Island/IslandStamp.h"
#include "Game/GameObject/Placeable/PlaceableObject.h"
#include "Game/GameObject/ParticleEmitterObject.h"
#include "Game/GameObject/SceneryObject.h"
#include "Game/GameObject/SerializeObject.h"
#include "Game/GameObject/SkyObject.h"
#include "Game/GameObject/Spawnpoint.h"
#include "Game/GameObject/TriggerRegion.h"
#include "Game/GameObject/VisiblePhysicalObject.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/ObjectSpawner.h"
#include "Game/World/WorldCreature.h"
#include "Game/World/WorldDocks.h"
#include "Game/World/WorldItems.h"
#include "Game/World/WorldMap.h"
#include "Game/World/WorldPlayer.h"

#include <algorithm>
#include <climits>
#include <cwctype>

namespace
{
// Removes the first occurrence of item; false when it is not there.
template <typename T>
bool RemoveFirst(Vector<T*>& list, T* item)
{
    // Erasing shifts the later entries down and keeps their order. The player list depends on
    // that, since its first entry is the one at the controls.
    typename Vector<T*>::iterator found = std::find(list.begin(), list.end(), item);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}
} // namespace

// The archive, loader and transitions receive a world still being built: m_worldMap is null while
// their constructors run and is filled only in the body.
GameWorld::GameWorld() : m_archive(*this), m_areaLoader(*this), m_transitions(*this)
{
    m_worldMap = ENGINE_NEW WorldMap();
    if (m_worldMap)
        m_worldMap->Generate();
}

GameWorld::GameWorld(const WorldMap& mapToCopy) : m_archive(*this), m_areaLoader(*this), m_transitions(*this)
{
    m_worldMap = ENGINE_NEW WorldMap();
    if (m_worldMap)
        m_worldMap->CopyFrom(mapToCopy);
}

GameWorld::~GameWorld()
{
    // The owner clears the world first; a world deleted without that still deletes its
    // objects rather than leaving them behind.
    Clear();
    // The map and the items go after the objects, because an Uninitialize run by Clear can still
    // reach both through this world.
    delete m_worldMap;
    m_worldMap = nullptr;
    delete m_items;
    m_items = nullptr;
}

void GameWorld::SetItems(WorldItems* items)
{
    // Setting the same items again must not delete them, or m_items would point at freed memory.
    if (items != m_items)
        delete m_items;
    m_items = items;
}

ItemFactory* GameWorld::GetItemFactory() const
{
    return m_items ? m_items->GetItemFactory() : nullptr;
}

void GameWorld::RegisterObjectTypes()
{
    RegisterOwnClasses();
    m_blockInfo.Load();
}

void GameWorld::RegisterObjectTypes(const GameWorld& blockInfoSource)
{
    RegisterOwnClasses();
    m_blockInfo.ShareFrom(blockInfoSource.m_blockInfo);
}

void GameWorld::RegisterOwnClasses()
{
    // Each object class of the world that data may name registers itself here, under the
    // name object files give as "objectType":
    //   RegisterBlueprint(types, "SceneryObject", &CreateBlueprint<GameObject, SceneryObject>);
    // The content registers its own classes into the same registry. Only classes that
    // exist are registered; a file naming any other class yields no object and the
    // registry reports the name.
    BlueprintMap<GameObject>& types = m_factory.GetObjectTypes();
    RegisterBlueprint(types, "VisiblePhysicalObject", &CreateBlueprint<GameObject, VisiblePhysicalObject>);
    RegisterBlueprint(types, "PlaceableObject", &CreateBlueprint<GameObject, PlaceableObject>);
    RegisterBlueprint(types, "IslandStamp", &CreateBlueprint<GameObject, IslandStamp>);
    RegisterBlueprint(types, "PositionalGameEffect", &CreateBlueprint<GameObject, PositionalGameEffect>);
    RegisterBlueprint(types, "ValueDisplayEffect", &CreateBlueprint<GameObject, ValueDisplayEffect>);
    RegisterBlueprint(types, "ItemDisplayEffect", &CreateBlueprint<GameObject, ItemDisplayEffect>);
    RegisterBlueprint(types, "SceneryObject", &CreateBlueprint<GameObject, SceneryObject>);
    RegisterBlueprint(types, "ParticleEmitterObject", &CreateBlueprint<GameObject, ParticleEmitterObject>);
    RegisterBlueprint(types, "SkyObject", &CreateBlueprint<GameObject, SkyObject>);
    RegisterBlueprint(types, "TriggerRegion", &CreateBlueprint<GameObject, TriggerRegion>);
    RegisterBlueprint(types, "Spawnpoint", &CreateBlueprint<GameObject, Spawnpoint>);
    RegisterBlueprint(types, "SelectBlockGridObject", &CreateBlueprint<GameObject, SelectBlockGridObject>);
    RegisterBlueprint(types, "WorldArea", &CreateBlueprint<GameObject, WorldArea>);
}

void GameWorld::AddObjectSpawner(ObjectSpawner* spawner)
{
    if (!spawner)
        return;
    // The reference taken here is given back in ReleaseObjectSpawners. The same spawner added
    // twice is held and updated twice.
    spawner->AddReference();
    m_objectSpawners.push_back(spawner);
}

void GameWorld::ReleaseObjectSpawners()
{
    for (ObjectSpawner* spawner : m_objectSpawners)
    {
        // Whatever the spawner made may still hold it: it must not reach this world.
        spawner->SetWorld(nullptr);
        // This may be the last reference, so the spawner is not touched after it.
        spawner->RemoveReference();
    }
    m_objectSpawners.clear();
}

void GameWorld::Clear()
{
    // Objects go before the block records, so a grid being uninitialised can still look its
    // records up.
    RemoveAllObjects();
    m_blockInfo.Clear();
}

void GameWorld::RemoveAllObjects()
{
    // The effect manager is told while every object still exists, before any pointer it may hold
    // goes stale.
    if (GameEffectManager* effects = GameEffectManager::Find())
        effects->OnWorldCleared(this);
    // The queue is emptied first. Its objects are still in the map, and the loop below would
    // delete them and leave their pointers in the queue.
    ProcessPendingDestruction();
    // From here on a DestroyObject called by an Uninitialize deletes at once, so nothing is left
    // queued when the loop ends.
    m_destroyingNow = true;
    // An object's Uninitialize may destroy others at once (a block grid its placeables),
    // which takes them out of the map: always take the first entry still there.
    while (!m_objects.empty())
    {
        GameObject* object = m_objects.begin()->second;
        if (!object)
        {
            m_objects.erase(m_objects.begin());
            continue;
        }
        // Taking the entry out is what brings the loop to its end. UnregisterObject finds it by
        // GetId, so an object's id must not change while it is registered.
        UnregisterObject(object);
        object->Uninitialize();
        delete object;
    }
    // UnregisterObject has already removed the objects met in the map; this drops whatever else
    // the lists hold. m_nextId keeps its value, so ids go on from where they were unless SetNextId
    // is called.
    m_creatures.clear();
    m_players.clear();
    m_airships.clear();
    m_scenery.clear();
    m_currentArea = nullptr;
    ReleaseObjectSpawners();
    m_destroyingNow = false;
}

// An id given by the caller is used as it stands: it is not checked here and does not move
// m_nextId. A caller that gives its own ids has to keep the counter above them, or RegisterObject
// will later refuse an object whose counted id is taken.
GameObject* GameWorld::CreateObject(const wchar_t* path, const Vector3* position, float rotation, GameObjectId id)
{
    // Ids above the archived range would make a world its own save refuses.
    if (id == InvalidGameObjectId && (m_nextId < 0 || m_nextId > MaxArchivedGameObjectId))
    {
        LogError(L"The world has no object id left to give (next id %d).", m_nextId);
        return nullptr;
    }
    GameObject* object = m_factory.CreateObject(path);
    if (!object)
        return nullptr;
    // The counter moves only once the factory has made the object, so a file that yields none uses
    // up no id. With m_nextId at 12 the object gets 12 and the next one 13. The highest id given
    // this way is MaxArchivedGameObjectId itself; after it the test above refuses.
    if (id == InvalidGameObjectId)
        id = m_nextId++;
    object->Initialize(id, this, position, rotation);
    object->SetObjectFile(path ? path : L"");
    return object;
}

void GameWorld::DiscardObject(GameObject* object)
{
    if (!object)
        return;
    // Nothing is unregistered here, so an object that is in the map must go through DestroyObject
    // instead.
    object->Uninitialize();
    delete object;
}

bool GameWorld::RegisterObject(GameObject* object)
{
    if (!object)
    {
        ASSERT(false, L"Attempting to add NULL object to world");
        return false;
    }
    if (object->GetId() < 0)
    {
        ASSERT(false, L"Trying to add an uninitialized game object: %s", object->GetName());
        return false;
    }
    auto found = m_objects.find(object->GetId());
    if (found != m_objects.end())
    {
        // The object there stays: replacing it would leave it in the scenes and lists
        // with nobody to delete it.
        ASSERT(false, L"Duplicate game object id detected.", object->GetName());
        return false;
    }
    m_objects.emplace(object->GetId(), object);
    // Indexed only after the map took the object, so a refused object leaves no trace in the index
    // and its owner can delete it.
    IndexSerializeId(object);
    return true;
}

std::wstring GameWorld::SerializeIdKey(const std::wstring& serializeId)
{
    // Filing and searching both go through this key, so "Crate_A" and "CRATE_A" meet at "crate_a".
    // An entry filed under an unfolded id would not be found again.
    std::wstring key(serializeId);
    for (wchar_t& c : key)
        c = static_cast<wchar_t>(std::towlower(static_cast<std::wint_t>(c)));
    return key;
}

void GameWorld::IndexSerializeId(GameObject* object)
{
    // The index is a multimap, so several objects may share a serialize id;
    // FindObjectBySerializeId chooses among them. Objects that are not a SerializeObject are
    // passed over.
    if (SerializeObject* saveable = dynamic_cast<SerializeObject*>(object))
        m_serializeIds.emplace(SerializeIdKey(saveable->GetSerializeId()), saveable);
}

void GameWorld::UnindexSerializeId(SerializeObject* object, const std::wstring& serializeId)
{
    // Objects sharing the id share the key, so the pointer decides which entry goes. Erasing
    // invalidates the iterator, which is why the method returns straight away instead of stepping
    // on.
    auto range = m_serializeIds.equal_range(SerializeIdKey(serializeId));
    for (auto it = range.first; it != range.second; ++it)
        if (it->second == object)
        {
            m_serializeIds.erase(it);
            return;
        }
}

void GameWorld::OnSerializeIdChanged(SerializeObject* object, const std::wstring& previous)
{
    if (!object)
        return;
    // Only the object registered under its id is in the index (a clone or an object
    // being checked may share the id of a registered one).
    auto found = m_objects.find(object->GetId());
    if (found == m_objects.end() || found->second != static_cast<GameObject*>(object))
        return;
    // The object already answers with its new id, so the old key can come only from the caller. A
    // wrong previous id would leave the old entry in the index beside the new one.
    UnindexSerializeId(object, previous);
    m_serializeIds.emplace(SerializeIdKey(object->GetSerializeId()), object);
}

bool GameWorld::AddObject(GameObject* object)
{
    // Registration comes first so that a refusal leaves the scene and the lists untouched, and the
    // caller can delete the object without unregistering it.
    if (!RegisterObject(object))
        return false;
    m_objectScene.AddSceneObject(object);
    if (WorldCreature* creature = dynamic_cast<WorldCreature*>(object))
    {
        m_creatures.push_back(creature);
        // A player stands in both lists, so code that walks the creatures meets the players too.
        if (WorldPlayer* player = dynamic_cast<WorldPlayer*>(object))
            m_players.push_back(player);
    }
    BlockGridObject* grid = dynamic_cast<BlockGridObject*>(object);
    if (grid && grid->IsAirship())
        m_airships.push_back(grid);
    return true;
}

bool GameWorld::AddSceneryObject(GameObject* object)
{
    if (!RegisterObject(object))
        return false;
    // Scenery is in the id map like any other object and is updated and found there, but it joins
    // the scenery scene and none of the typed lists.
    m_scenery.push_back(object);
    m_sceneryScene.AddSceneObject(object);
    return true;
}

void GameWorld::RemoveFromCaptains(GameObject* object)
{
    for (BlockGridObject* airship : m_airships)
        airship->ForgetObject(object);
}

// Must run while the object is still whole, before its Uninitialize and delete, because it reads
// the object's id and class to find what to undo.
void GameWorld::UnregisterObject(GameObject* object)
{
    if (!object)
    {
        ASSERT(false, L"Attempting to unregister a NULL object");
        return;
    }
    auto found = m_objects.find(object->GetId());
    // Another object registered under the same id is not this one's entry.
    if (found != m_objects.end() && found->second == object)
    {
        // Update holds an iterator to this entry, and the erase below invalidates it. The flag
        // tells the loop to find its place again by id.
        if (found->first == m_updatingId)
            m_updatingErased = true;
        m_objects.erase(found);
        // Done only when the map entry was this object's own, because the index holds registered
        // objects alone.
        if (SerializeObject* saveable = dynamic_cast<SerializeObject*>(object))
            UnindexSerializeId(saveable, saveable->GetSerializeId());
    }
    // Both scenes are asked, since nothing here records which of the two took the object.
    m_objectScene.RemoveSceneObject(object);
    m_sceneryScene.RemoveSceneObject(object);
    // A scenery object destroyed on its own must not stay behind for the drift.
    RemoveFirst(m_scenery, object);
    if (WorldCreature* creature = dynamic_cast<WorldCreature*>(object))
        RemoveFirst(m_creatures, creature);
    if (WorldPlayer* player = dynamic_cast<WorldPlayer*>(object))
        RemoveFirst(m_players, player);
    // Runs for every kind of object, and before an airship leaves the list, so a departing airship
    // is told about itself as well.
    RemoveFromCaptains(object);
    BlockGridObject* grid = dynamic_cast<BlockGridObject*>(object);
    // IsAirship is asked again here as it was in AddObject, so its answer has to hold while the
    // grid is registered. A grid that changed it would keep its pointer in m_airships after
    // deletion.
    if (grid && grid->IsAirship())
        RemoveFirst(m_airships, grid);
    if (m_currentArea && static_cast<GameObject*>(m_currentArea) == object)
        m_currentArea = nullptr;
}

void GameWorld::DestroyObject(GameObject* object)
{
    if (!object)
    {
        ASSERT(false, L"You are trying to destroy a null object");
        return;
    }
    // The player's active ship is written to the docks once more before it goes (not an
    // object made while a file is checked, which may hold the ship's id).
    if (!object->IsDestroyed() && !m_checkingArchive)
        if (BlockGridObject* grid = dynamic_cast<BlockGridObject*>(object))
            if (grid->IsAirship() && GetDocks())
                GetDocks()->ShipDestroyed(grid);
    // The mark is set after the docks have seen the ship, which until here still counts as live.
    // From now on the lookups by id and name pass the object over, and a second call does not
    // write the ship again.
    object->MarkDestroyed();
    bool queued = std::find(m_pendingDestruction.begin(), m_pendingDestruction.end(), object) !=
                  m_pendingDestruction.end();
    if (m_destroyingNow)
    {
        // A queued object is being deleted by the queue already; deleting it here as well
        // would delete it twice.
        if (queued)
            return;
        // On this path the object is gone when the call returns, so the caller must not use its
        // pointer afterwards. On the queued path it stays valid until the queue is processed.
        UnregisterObject(object);
        object->Uninitialize();
        delete object;
        return;
    }
    if (queued)
    {
        ASSERT(false, L"Trying to delete object %s twice.", object->GetName());
        return;
    }
    m_pendingDestruction.push_back(object);
}

// Works in two passes: all queued objects are unregistered and uninitialised before the first is
// deleted, so one object's Uninitialize can still touch another that is queued with it. The queue
// is cleared only at the end, because DestroyObject searches it to leave these objects alone.
void GameWorld::ProcessPendingDestruction()
{
    if (m_pendingDestruction.empty())
        return;
    // The former value is put back at the end, so a call made during a wider deletion does not
    // return DestroyObject to queueing too early.
    bool wasDestroying = m_destroyingNow;
    m_destroyingNow = true;
    // Indexed: an Uninitialize cannot queue more (it deletes at once), but keep to
    // indices all the same.
    for (size_t i = 0; i < m_pendingDestruction.size(); ++i)
    {
        UnregisterObject(m_pendingDestruction[i]);
        m_pendingDestruction[i]->Uninitialize();
    }
    for (size_t i = 0; i < m_pendingDestruction.size(); ++i)
        delete m_pendingDestruction[i];
    m_pendingDestruction.clear();
    m_destroyingNow = wasDestroying;
}

void GameWorld::Update(float dt)
{
    m_worldTime += dt;

    // Stepped by index because a spawner added during an update may move the vector's storage; it
    // is then reached in this same frame.
    for (size_t i = 0; i < m_objectSpawners.size(); ++i)
        m_objectSpawners[i]->Update(dt);

    if (m_areaLoader.IsSceneryDriftEnabled())
        m_areaLoader.UpdateSceneryDrift(dt);

    // Group 0 (airships) first, so that what rides on them follows their new place.
    for (int32_t group = 0; group < 2; ++group)
    {
        // Each group is a full walk of the map. An object of group 1 added during the first pass
        // is still updated this frame, and one that answers neither 0 nor 1 is updated in no pass.
        Map<GameObjectId, GameObject*>::iterator it = m_objects.begin();
        while (it != m_objects.end())
        {
            GameObjectId id = it->first;
            GameObject* object = it->second;
            m_updatingId = id;
            // Erasing other entries leaves the iterator valid, so only the loss of the current one
            // matters. With ids 3, 5 and 8, if object 5 is unregistered in its own update, the
            // walk goes on from the first id above 5, which is 8.
            m_updatingErased = false;
            if (object && object->GetUpdateGroup() == group)
                object->Update(dt);
            // Objects added meanwhile are reached when their id is higher; an object
            // unregistered during its own update no longer has an entry to step from.
            if (m_updatingErased)
                it = m_objects.upper_bound(id);
            else
                ++it;
        }
    }
    // No entry has the id -1, so an object unregistered outside the passes does not raise the
    // flag.
    m_updatingId = InvalidGameObjectId;
    m_updatingErased = false;

    // Deletion waits until both passes are over, so an object destroyed by another during the
    // frame can still be pointed at safely until here.
    ProcessPendingDestruction();

    // Comes last, when the queue has been processed and this method holds no iterator, so a move
    // between areas may replace the objects in the map.
    m_transitions.Update();
}

GameObject* GameWorld::FindObjectById(GameObjectId id) const
{
    if (id < 0)
        return nullptr;
    // An object destroyed earlier in the frame is still in the map, so finding the entry is not
    // enough and its mark is tested too.
    auto found = m_objects.find(id);
    if (found == m_objects.end() || !found->second || found->second->IsDestroyed())
        return nullptr;
    return found->second;
}

bool GameWorld::IsObjectAlive(const ObjectReference& reference) const
{
    if (!reference.object || reference.id < 0)
        return false;
    auto found = m_objects.find(reference.id);
    // The stored pointer is compared and never followed, so it may be stale. Say {7, p} was taken,
    // object 7 was deleted and p now holds object 31: id 7 is not found and the answer is false,
    // though p points at a live object.
    return found != m_objects.end() && found->second == reference.object && !found->second->IsDestroyed();
}

void GameWorld::ReportConversionFailure(const GameObject* object)
{
    ASSERT(false, L"Could not convert object '%s' to desired type", object ? object->GetName() : L"");
}

GameObject* GameWorld::FindAnyObjectByName(const wchar_t* name) const
{
    std::wstring wanted = name ? name : L"";
    // Walks the whole map on each call, unlike the search by serialize id. The map is ordered by
    // id, so the first match has the lowest one.
    for (const auto& entry : m_objects)
    {
        GameObject* object = entry.second;
        if (object && !object->IsDestroyed() && CaseInsensitiveEqual(object->GetNameString(), wanted))
            return object;
    }
    return nullptr;
}

SerializeObject* GameWorld::FindObjectBySerializeId(const wchar_t* serializeId) const
{
    // Entries of equal key stand in the order they were filed, not by id, so the whole range is
    // looked at. If object 14 was filed before object 9, the answer is still 9, unless 9 is
    // destroyed.
    auto range = m_serializeIds.equal_range(SerializeIdKey(serializeId ? serializeId : L""));
    SerializeObject* first = nullptr;
    for (auto it = range.first; it != range.second; ++it)
    {
        SerializeObject* object = it->second;
        if (object->IsDestroyed())
            continue;
        if (!first || object->GetId() < first->GetId())
            first = object;
    }
    return first;
}

GameObject* GameWorld::FindAreaObjectById(GameObjectId id) const
{
    if (!m_currentArea || id < 0)
        return nullptr;
    // A slot may be empty, hence the null test. Placeables that stand on airships are not searched
    // here, only those of the current area.
    for (PlaceableObject* placeable : m_currentArea->GetPlaceableSlots().GetSlots())
        if (placeable && !placeable->IsDestroyed() && placeable->GetId() == id)
            return placeable;
    return nullptr;
}

GameObject* GameWorld::FindObjectByName(const wchar_t* name) const
{
    if (!m_currentArea)
        return nullptr;
    std::wstring wanted = name ? name : L"";
    for (PlaceableObject* placeable : m_currentArea->GetPlaceableSlots().GetSlots())
        if (placeable && !placeable->IsDestroyed() && CaseInsensitiveEqual(placeable->GetNameString(), wanted))
            return placeable;
    return nullptr;
}

void GameWorld::DropBlockItem(BlockInstance block, const Vector3& position)
{
    const SharedBlockInfo* info = GetSharedBlockInfoForBlock(block);
    // A block without a record, without a named drop, or in a world without items leaves nothing,
    // and this is no error.
    if (!info || info->GetItemToDrop().empty() || !m_items)
        return;
    m_items->MakeItemPickup(this, info->GetItemToDrop(), 1, position);
}

void FindBlockGridsAtPoint(const GameWorld* world, const Vector3& point, BlockCellPredicate predicate,
                           Vector<BlockGridObject*>& out)
{
    if (!world)
        return;
    for (const auto& entry : world->GetObjects())
    {
        BlockGridObject* grid = dynamic_cast<BlockGridObject*>(entry.second);
        if (!grid || grid->IsDestroyed())
            continue;
        IntVector2 cell;
        // The cell is read only when GetCellCoords says the point is inside the grid. Matches are
        // appended, so out keeps what it held before the call.
        if (grid->GetCellCoords(point, cell) && (!predicate || predicate(grid->GetBlockInstance(cell))))
            out.push_back(grid);
    }
}

void FindBlockGridsInRect(const GameWorld* world, const Vector3& min, const Vector3& max,
                          BlockCellPredicate predicate, Vector<BlockGridObject*>& out)
{
    if (!world)
        return;
    for (const auto& entry : world->GetObjects())
    {
        BlockGridObject* grid = dynamic_cast<BlockGridObject*>(entry.second);
        if (!grid || grid->IsDestroyed())
            continue;
        IntVector2 first, last;
        // The results are ignored on purpose: a corner may lie outside a grid that the rectangle
        // still crosses. ClampCellRange below cuts the range to the grid and says whether anything
        // is left.
        grid->GetCellCoords(min, first);
        grid->GetCellCoords(max, last);
        // The end is one past the last cell. Corners in cells 2 and 4 give first 2 and end 5, so
        // cells 2, 3 and 4 are tested.
        IntVector2 end(last.x + 1, last.y + 1);
        bool found = false;
        if (grid->ClampCellRange(first, end))
            for (int32_t y = first.y; y < end.y && !found; ++y)
                for (int32_t x = first.x; x < end.x && !found; ++x)
                    found = !predicate || predicate(grid->GetBlockInstance(IntVector2(x, y)));
        if (found)
            out.push_back(grid);
    }
}

void FindBlockGridsInAABB(const GameWorld* world, const AABB& box, Vector<BlockGridObject*>& out)
{
    if (!world)
        return;
    for (const auto& entry : world->GetObjects())
    {
        BlockGridObject* grid = dynamic_cast<BlockGridObject*>(entry.second);
        // The grid itself judges the overlap, so no cell range or predicate is needed as in
        // FindBlockGridsInRect.
        if (grid && !grid->IsDestroyed() && grid->OverlapsAABB(box))
            out.push_back(grid);
    }
}

Spawnpoint* GameWorld::FindPlayerSpawnPoint() const
{
    for (const auto& entry : m_objects)
    {
        GameObject* object = entry.second;
        // The name is compared exactly, case included, unlike in FindAnyObjectByName.
        if (!object || object->IsDestroyed() || object->GetNameString() != PlayerSpawnPointName)
            continue;
        if (Spawnpoint* point = dynamic_cast<Spawnpoint*>(object))
            return point;
        LogError(L"Invalid spawnpoint");
    }
    return nullptr;
}

GasGrid* GameWorld::GetCurrentAreaGasGrid() const
{
    return m_currentArea ? m_currentArea->GetGas().GetGrid() : nullptr;
}

std::wstring GameWorld::GetCurrentAreaName() const
{
    return m_currentArea ? m_currentArea->GetDescriptor().GetAreaName() : std::wstring();
}

bool GameWorld::IsPositionInsideAnyObject(const Vector3& point, const GameObject* except) const
{
    // The point is widened to a small square: (5, 3) becomes 4.9 to 5.1 by 2.9 to 3.1. A null
    // except leaves no object out.
    const AABB box(Vector3(point.x - 0.1f, point.y - 0.1f, 0.0f), Vector3(point.x + 0.1f, point.y + 0.1f, 0.0f));
    for (const auto& entry : m_objects)
    {
        GameObject* object = entry.second;
        if (object && object != except && object->OverlapsAABB(box))
            return true;
    }
    return false;
}

bool GameWorld::IsSquareBlockedByGrids(const Vector3& centre, float size, const GameObject* except) const
{
    // Size is the full side, so a size of 4 around x = 10 covers 8 to 12.
    const float half = size * 0.5f;
    const AABB box(Vector3(centre.x - half, centre.y - half, 0.0f), Vector3(centre.x + half, centre.y + half, 0.0f));
    // The current area is tested on its own and the airships from their list, which spares a walk
    // over all objects. Between areas m_currentArea is null and only airships can block.
    if (m_currentArea && m_currentArea != except && m_currentArea->OverlapsAABB(box))
        return true;
    for (BlockGridObject* airship : m_airships)
    {
        if (airship && airship != except && airship->OverlapsAABB(box))
            return true;
    }
    return false;
}
