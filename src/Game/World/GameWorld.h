#pragma once
// Owns every live game object. Objects get their unique ids here, are found by id, name
// or class, are updated every frame and are destroyed here.
//
//   GameObject* crate = world->CreateObject(L"../Data/Objects/Crate.lua", &position, 0.0f);
//   if (crate && !world->AddObject(crate))
//   {
//       crate->Uninitialize();     // refused (its id is taken): the caller still owns it
//       delete crate;
//   }
//   ...
//   world->DestroyObject(crate);  // gone for lookups at once, deleted at the frame's end
//
// One world lives from start-up to shutdown, owned by the main game state, which builds
// it, calls RegisterObjectTypes, registers the parts of the game above the world (the
// content's object types, save sections, area builder, docks and items; its own area
// listener and loading tips), updates it each frame and calls Clear before deleting it.
// Each frame the world updates every object of update group 0 (airships) before every
// object of group 1, each pass in ascending id order, and deletes the objects destroyed
// during the frame after both passes.
//
// The world's other jobs are classes of their own that it owns, their operations callable
// here as well: its archives (WorldArchive), the loading of its areas (AreaLoader), the
// moves between areas (AreaTransitions) and the shared block information (BlockInfoTable).

#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Core/Assert.h"
#include "Game/World/AreaFileKind.h"
#include "Game/World/AreaLoader.h"
#include "Game/World/AreaOverhang.h"
#include "Game/World/AreaTransitionRequest.h"
#include "Game/World/AreaTransitions.h"
#include "Game/World/BlockInfoTable.h"
#include "Game/World/GameObjectFactory.h"
#include "Game/World/GameObjectId.h"
#include "Game/World/WorldArchive.h"
#include "Game/GameObject/GameObject.h"
#include "Game/GameObject/Island/BlockInstance.h"
#include "Render/BasicScene.h"

#include <cstdint>
#include <string>

class AreaBuilder;
class AreaLoadListener;
class BlockGridObject;
class ItemFactory;
class LoadingTips;
class ObjectSpawner;
class GasGrid;
class SerializeObject;
class SharedBlockInfo;
class Spawnpoint;
class WorldArea;
class WorldCreature;
class WorldDocks;
class WorldItems;
class WorldMap;
class WorldPlayer;
class WorldSaveSection;

class InputArchive;
class OutputArchive;

class GameWorld
{
public:
    GameWorld();
    // A world whose map is a copy of mapToCopy rather than generated anew: for a program
    // that makes world after world from one map.
    explicit GameWorld(const WorldMap& mapToCopy);
    virtual ~GameWorld();

    // Fills the object-type registry with the world's own classes and loads the shared
    // information of every block type. Called once, right after construction.
    void RegisterObjectTypes();
    // RegisterObjectTypes with the block records of another world (read only, and that
    // world must outlive this one) in place of reading the file again: for a program that
    // makes world after world.
    void RegisterObjectTypes(const GameWorld& blockInfoSource);

    // The parts of the game above the world, registered once when the world is made.
    // The world takes over (and deletes) each but the listener.

    // A section of a full save; sections are written in the order they are added.
    void AddSaveSection(WorldSaveSection* section) { m_archive.AddSection(section); }
    // The builder of generated areas (replacing one before).
    void SetAreaBuilder(AreaBuilder* builder) { m_areaLoader.SetAreaBuilder(builder); }
    // The docks of the player's ships (replacing one before).
    void SetDocks(WorldDocks* docks) { m_areaLoader.SetDocks(docks); }
    WorldDocks* GetDocks() const { return m_areaLoader.GetDocks(); }
    // The world's items (replacing one before).
    void SetItems(WorldItems* items);
    WorldItems* GetItems() const { return m_items; }
    // The tips the loading page shows (replacing one before).
    void SetLoadingTips(LoadingTips* tips) { m_transitions.SetLoadingTips(tips); }
    // Told of area changes; not owned: the listener registers null before it goes.
    void SetAreaLoadListener(AreaLoadListener* listener) { m_areaLoader.SetListener(listener); }

    // Deletes every object, spawner and block record. Used before the world is deleted.
    void Clear();
    // Deletes every object and spawner; the block records stay. Used when one game's world
    // makes way for the next game's.
    void RemoveAllObjects();
    // Lets every spawner go (it no longer reaches this world).
    void ReleaseObjectSpawners();

    // Creating and registering.

    // A new object of the file, initialised with the id (the next free id for -1), this
    // world, the position and the rotation, and with its object file recorded. It is not
    // in the world yet: the caller adds it (or uninitialises and deletes it).
    GameObject* CreateObject(const wchar_t* path, const Vector3* position, float rotation,
                             GameObjectId id = InvalidGameObjectId);
    GameObject* CreateObject(const std::wstring& path, const Vector3* position, float rotation,
                             GameObjectId id = InvalidGameObjectId)
    {
        return CreateObject(path.c_str(), position, rotation, id);
    }
    // CreateObject, then a run-time test for the wanted class; an object of another class
    // is uninitialised and deleted. Null on failure.
    template <typename T>
    T* CreateObjectOfType(const wchar_t* path, const Vector3* position, float rotation);
    template <typename T>
    T* CreateObjectOfType(const std::wstring& path, const Vector3* position, float rotation)
    {
        return CreateObjectOfType<T>(path.c_str(), position, rotation);
    }
    // Uninitialises and deletes an object the world never took (one that was created but
    // not registered, or refused).
    static void DiscardObject(GameObject* object);

    // Pickups.

    // The money pickup's object file (the world's items make money pickups of it).
    static constexpr const wchar_t* MoneyPickupFile = L"../Data/Objects/Money.lua";

    // Puts the object into the id map. Refuses (reports, returns false, changes nothing)
    // a null object, one without an id and one whose id is taken; the caller then still
    // owns the object.
    bool RegisterObject(GameObject* object);
    // RegisterObject, then the object scene and the lists of creatures, players and
    // airships. False when registration refused the object.
    bool AddObject(GameObject* object);
    // RegisterObject, then the scenery list and the scenery scene.
    bool AddSceneryObject(GameObject* object);
    // Takes the object out of the id map (only when the entry is this object), the scenes
    // and the typed lists; the caller then uninitialises and deletes it.
    void UnregisterObject(GameObject* object);

    // Destroying.

    // Marks the object destroyed; it is deleted at the end of the frame, or at once while
    // the world is deleting objects.
    void DestroyObject(GameObject* object);
    // Unregisters and uninitialises every queued object, then deletes them.
    void ProcessPendingDestruction();

    // Once per frame: spawners, objects by update group and id, then the deletion of the
    // objects destroyed during the frame.
    void Update(float dt);

    // Lookups. Destroyed objects are treated as gone.

    GameObject* FindObjectById(GameObjectId id) const;
    bool IsObjectAlive(const ObjectReference& reference) const;
    bool IsObjectAlive(GameObjectId id, const GameObject* object) const
    {
        return IsObjectAlive(ObjectReference(id, const_cast<GameObject*>(object)));
    }
    // The live object of that id as a T; null when there is none or it is another class
    // (reported unless mayFail).
    template <typename T>
    T* GetObjectAs(GameObjectId id, bool mayFail = false) const;
    // The first object, in id order, whose name matches without regard to case.
    GameObject* FindAnyObjectByName(const wchar_t* name) const;
    GameObject* FindAnyObjectByName(const std::wstring& name) const { return FindAnyObjectByName(name.c_str()); }
    template <typename T>
    T* FindObjectByNameAs(const wchar_t* name) const;
    // The saveable object of lowest id whose serialize id matches without regard to case;
    // looked up in an index of the registered objects, so it costs no walk over them.
    SerializeObject* FindObjectBySerializeId(const wchar_t* serializeId) const;
    SerializeObject* FindObjectBySerializeId(const std::wstring& serializeId) const
    {
        return FindObjectBySerializeId(serializeId.c_str());
    }

    // Within the placeables of the current area only; null without a current area.
    GameObject* FindAreaObjectById(GameObjectId id) const;
    GameObject* FindObjectByName(const wchar_t* name) const;
    GameObject* FindObjectByName(const std::wstring& name) const { return FindObjectByName(name.c_str()); }

    // Shared block information (BlockInfoTable).

    SharedBlockInfo* GetSharedBlockInfo(uint8_t blockType, bool background) const
    {
        return m_blockInfo.Get(blockType, background);
    }
    // The record of the cell's foreground when it has one, else of its background.
    SharedBlockInfo* GetSharedBlockInfoForBlock(BlockInstance block) const { return m_blockInfo.GetForBlock(block); }
    // The pickup a destroyed block leaves: one of the item its shared information names as
    // its drop, at the position with no velocity; nothing when the name is empty or the
    // world has no items.
    void DropBlockItem(BlockInstance block, const Vector3& position);
    // Appends the record of the type and those of its numbered variations.
    void GetSharedBlockInfoVariations(uint8_t blockType, bool background, Vector<SharedBlockInfo*>& out) const
    {
        m_blockInfo.GetVariations(blockType, background, out);
    }
    // Adds a record (owned by the world from then on); false, with the record deleted,
    // when the type already has one.
    bool AddSharedBlockInfo(SharedBlockInfo* info) { return m_blockInfo.Add(info); }

    // Object spawners: the world keeps one reference of each and updates them every frame.
    void AddObjectSpawner(ObjectSpawner* spawner);
    const Vector<ObjectSpawner*>& GetObjectSpawners() const { return m_objectSpawners; }

    // Saving and loading (WorldArchive).

    bool Save(const std::wstring& path, bool fullSave, const Vector<GameObject*>* leaveOut = nullptr)
    {
        return m_archive.Save(path, fullSave, leaveOut);
    }
    void WriteArchive(OutputArchive& archive, bool fullSave, const Vector<GameObject*>* leaveOut = nullptr)
    {
        m_archive.WriteArchive(archive, fullSave, leaveOut);
    }
    void WriteSaveHeader(OutputArchive& archive) const { m_archive.WriteSaveHeader(archive); }
    bool Load(const std::wstring& path) { return m_archive.Load(path); }
    // Whether Load would take the file; changes nothing of the world (WorldArchive::Check).
    bool CheckSave(const std::wstring& path) { return m_archive.Check(path); }
    bool LoadFromArchive(InputArchive& archive, const std::wstring& path)
    {
        return m_archive.LoadFromArchive(archive, path);
    }

    // Areas (AreaLoader). The world holds one area at a time: the one the world map calls
    // current.

    void UnloadArea(const Vector<GameObject*>* keep) { m_areaLoader.UnloadArea(keep); }
    bool LoadArea(AreaFileKind kind, const std::wstring& path, const Vector<GameObject*>* keep,
                  const IntVector2& coords)
    {
        return m_areaLoader.LoadArea(kind, path, keep, coords);
    }
    bool LoadCurrentArea() { return m_areaLoader.LoadCurrentArea(); }
    bool GenerateArea(const std::wstring& path, const IntVector2& coords)
    {
        return m_areaLoader.GenerateArea(path, coords);
    }
    bool LoadAreaFromLua(const std::wstring& path) { return m_areaLoader.LoadAreaFromLua(path); }
    void AfterAreaLoad(const IntVector2& coords, const Vector<GameObject*>* keep)
    {
        m_areaLoader.AfterAreaLoad(coords, keep);
    }
    void UpdateSceneryDrift(float dt) { m_areaLoader.UpdateSceneryDrift(dt); }
    bool IsSceneryDriftEnabled() const { return m_areaLoader.IsSceneryDriftEnabled(); }
    const Vector3& GetSceneryDrift() const { return m_areaLoader.GetSceneryDrift(); }
    void SetSceneryDrift(bool enabled, const Vector3& drift) { m_areaLoader.SetSceneryDrift(enabled, drift); }

    // Moves between areas (AreaTransitions).

    static constexpr const char* LoadingNewAreaPagePath = AreaTransitions::LoadingNewAreaPagePath;
    static constexpr float LoadingTipSeconds = AreaTransitions::LoadingTipSeconds;

    void StartAreaTransition(GameObject* player, int32_t kind, bool withShip, int32_t targetX, int32_t targetY)
    {
        m_transitions.StartAreaTransition(player, kind, withShip, targetX, targetY);
    }
    void StartObjectTeleport(GameObject* object, const std::wstring& destination)
    {
        m_transitions.StartObjectTeleport(object, destination);
    }
    bool TransitionBetweenAreas() { return m_transitions.TransitionBetweenAreas(); }
    Vector3 ComputeArrivalPosition(const Vector3& position, int32_t kind, const AABB& oldBounds,
                                   const AABB& newBounds) const
    {
        return m_transitions.ComputeArrivalPosition(position, kind, oldBounds, newBounds);
    }
    void UpdateAreaOverhang() { m_transitions.UpdateAreaOverhang(); }
    void RestoreAreaOverhang() { m_transitions.RestoreAreaOverhang(); }
    const AreaTransitionRequest& GetTransitionRequest() const { return m_transitions.GetRequest(); }
    bool IsTransitionRunning() const { return m_transitions.IsRunning(); }
    const AreaOverhang& GetAreaOverhang() const { return m_transitions.GetAreaOverhang(); }
    AreaTransitions& GetAreaTransitions() { return m_transitions; }

    // The name of the spawn point where the player arrives.
    static constexpr const wchar_t* PlayerSpawnPointName = L"PlayerSpawnPoint";
    // The first object named "PlayerSpawnPoint" that is a spawn point, in id order; an
    // object of that name of another class is reported ("Invalid spawnpoint") and passed
    // over. Null when there is none.
    Spawnpoint* FindPlayerSpawnPoint() const;

    // Members other parts read and write.

    GameObjectId GetNextId() const { return m_nextId; }
    void SetNextId(GameObjectId nextId) { m_nextId = nextId; }
    // Called by a saveable object whose serialize id changed: a registered one is filed
    // under its new id in the lookup index.
    void OnSerializeIdChanged(SerializeObject* object, const std::wstring& previous);
    // True while an archive is being checked before a load (WorldArchive::Check): objects
    // are made with the file's ids beside the world's own and none is kept.
    bool IsCheckingArchive() const { return m_checkingArchive; }
    void SetCheckingArchive(bool checking) { m_checkingArchive = checking; }
    const Map<GameObjectId, GameObject*>& GetObjects() const { return m_objects; }
    const Vector<GameObject*>& GetPendingDestruction() const { return m_pendingDestruction; }
    bool IsDestroyingNow() const { return m_destroyingNow; }
    GameObjectFactory& GetFactory() { return m_factory; }
    // The registered items' factory; null without registered items.
    ItemFactory* GetItemFactory() const;
    WorldArea* GetCurrentArea() const { return m_currentArea; }
    void SetCurrentArea(WorldArea* area) { m_currentArea = area; }
    // The live players in the order they were added; the first is the one at the controls.
    const Vector<WorldPlayer*>& GetPlayers() const { return m_players; }
    const Vector<WorldCreature*>& GetCreatures() const { return m_creatures; }
    // The live grids that are airships (IsAirship).
    const Vector<BlockGridObject*>& GetAirships() const { return m_airships; }
    // The gas grid of the current area; null while there is no current area (during an
    // area change) or when the area has no gas.
    GasGrid* GetCurrentAreaGasGrid() const;
    // The current area's name (its descriptor's "areaName"); empty while there is no
    // current area.
    std::wstring GetCurrentAreaName() const;
    // Whether an object of the world other than except overlaps the box point +/- 0.1.
    bool IsPositionInsideAnyObject(const Vector3& point, const GameObject* except) const;
    // Whether the current area (unless it is except) or an airship other than except
    // overlaps the square of that size centred on the point.
    bool IsSquareBlockedByGrids(const Vector3& centre, float size, const GameObject* except) const;
    const Vector<GameObject*>& GetScenery() const { return m_scenery; }
    // Emptied as a whole when an area is unloaded.
    void ClearSceneryList() { m_scenery.clear(); }
    BasicScene& GetObjectScene() { return m_objectScene; }
    BasicScene& GetSceneryScene() { return m_sceneryScene; }
    bool IsPaused() const { return m_paused; }
    void SetPaused(bool paused) { m_paused = paused; }
    WorldMap* GetWorldMap() const { return m_worldMap; }
    float GetWorldTime() const { return m_worldTime; }
    const Map<uint8_t, SharedBlockInfo*>& GetForegroundBlockInfo() const { return m_blockInfo.GetForeground(); }
    const Map<uint8_t, SharedBlockInfo*>& GetBackgroundBlockInfo() const { return m_blockInfo.GetBackground(); }

private:
    GameWorld(const GameWorld&) = delete;
    GameWorld& operator=(const GameWorld&) = delete;

    // The world's own classes into the object-type registry.
    void RegisterOwnClasses();
    // Reports a failed run-time class test of GetObjectAs and FindObjectByNameAs.
    static void ReportConversionFailure(const GameObject* object);
    // Every airship captain forgets the object.
    void RemoveFromCaptains(GameObject* object);
    // The key of a serialize id in the lookup index: lower case, as the lookups compare.
    static std::wstring SerializeIdKey(const std::wstring& serializeId);
    void IndexSerializeId(GameObject* object);
    void UnindexSerializeId(SerializeObject* object, const std::wstring& serializeId);

    GameObjectId m_nextId = 0;
    Map<GameObjectId, GameObject*> m_objects;
    // The registered saveable objects by the key of their serialize id.
    MultiMap<std::wstring, SerializeObject*> m_serializeIds;
    bool m_checkingArchive = false;
    Vector<GameObject*> m_pendingDestruction;
    GameObjectFactory m_factory;
    bool m_destroyingNow = false;
    WorldArea* m_currentArea = nullptr;
    Vector<WorldPlayer*> m_players;
    Vector<WorldCreature*> m_creatures;
    Vector<BlockGridObject*> m_airships;
    Vector<GameObject*> m_scenery;
    Vector<ObjectSpawner*> m_objectSpawners;
    BasicScene m_objectScene;
    BasicScene m_sceneryScene;
    bool m_paused = false;
    WorldMap* m_worldMap = nullptr;
    float m_worldTime = 0.0f;
    WorldItems* m_items = nullptr;
    BlockInfoTable m_blockInfo;
    WorldArchive m_archive;
    AreaLoader m_areaLoader;
    AreaTransitions m_transitions;

    // The entry the update pass is at, and whether it was unregistered meanwhile.
    GameObjectId m_updatingId = InvalidGameObjectId;
    bool m_updatingErased = false;
};

template <typename T>
T* GameWorld::CreateObjectOfType(const wchar_t* path, const Vector3* position, float rotation)
{
    GameObject* object = CreateObject(path, position, rotation, InvalidGameObjectId);
    if (!object)
    {
        LogError(L"Could not create object:  %s", path ? path : L"");
        return nullptr;
    }
    T* typed = dynamic_cast<T*>(object);
    if (!typed)
    {
        LogError(L"Could convert object to specified type:  %s", path ? path : L"");
        // Initialised, possibly with a live body: it must not outlive the refusal.
        DiscardObject(object);
        return nullptr;
    }
    return typed;
}

template <typename T>
T* GameWorld::GetObjectAs(GameObjectId id, bool mayFail) const
{
    GameObject* object = FindObjectById(id);
    if (!object)
        return nullptr;
    T* typed = dynamic_cast<T*>(object);
    if (!typed && !mayFail)
        ReportConversionFailure(object);
    return typed;
}

template <typename T>
T* GameWorld::FindObjectByNameAs(const wchar_t* name) const
{
    GameObject* object = FindAnyObjectByName(name);
    if (!object)
        return nullptr;
    T* typed = dynamic_cast<T*>(object);
    if (!typed)
        ReportConversionFailure(object);
    return typed;
}

// Block grids of a world.

class BlockGridObject;

// A test of one cell, for the grid lookups below.
typedef bool (*BlockCellPredicate)(BlockInstance cell);

// The live grids whose cell under the point satisfies the predicate (every grid with the
// point inside it when the predicate is null).
void FindBlockGridsAtPoint(const GameWorld* world, const Vector3& point, BlockCellPredicate predicate,
                           Vector<BlockGridObject*>& out);
// The live grids with at least one cell in the rectangle min..max that satisfies the
// predicate (any cell when it is null).
void FindBlockGridsInRect(const GameWorld* world, const Vector3& min, const Vector3& max,
                          BlockCellPredicate predicate, Vector<BlockGridObject*>& out);
// The live grids whose occupied cells overlap the box.
void FindBlockGridsInAABB(const GameWorld* world, const AABB& box, Vector<BlockGridObject*>& out);
