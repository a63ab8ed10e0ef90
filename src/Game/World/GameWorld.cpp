#include "Game/World/GameWorld.h"

#include "Core/Archive/CompressedFileInputArchive.h"
#include "Core/Archive/CompressedFileOutputArchive.h"
#include "Core/Containers/ContainerUtils.h"
#include "Core/IO/FileUtilities.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/String/StringUtilities.h"
#include "Game/GameEffects/GameEffectManager.h"
#include "Game/GameEffects/PositionalGameEffect.h"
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
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/GameObject/VisiblePhysicalObject.h"
#include "Game/GameObject/Island/BlockGridObject.h"
#include "Game/World/GameView.h"
#include "Game/World/PlayerMessages.h"
#include "Game/World/AreaCacheManager.h"
#include "Game/World/ArchiveHeader.h"
#include "Game/World/AreaBuilder.h"
#include "Game/World/AreaLoadListener.h"
#include "Game/World/AreaTableEntryLoaders.h"
#include "Game/World/Faction.h"
#include "Game/World/LoadingTips.h"
#include "Game/World/ObjectSpawner.h"
#include "Game/World/WorldCreature.h"
#include "Game/World/WorldDocks.h"
#include "Game/World/WorldItems.h"
#include "Game/World/WorldMap.h"
#include "Game/World/WorldPlayer.h"
#include "Game/World/WorldSaveSection.h"
#include "Game/Audio/AudioGUIDs.h"
#include "Game/Audio/AudioManager.h"
#include "Game/GameObject/PhysicalObject.h"
#include "Game/Generation/Descriptors/AreaDescriptor.h"
#include "Engine/Steam/AchievementManager.h"
#include "Render/Camera.h"
#include "UI/UIManager.h"
#include "UI/UIPage.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

namespace
{
const char* const SharedBlockInfoFile = "..\\Data\\Objects\\SharedBlockInfo.lua";

// Removes the first occurrence of item; false when it is not there.
template <typename T>
bool RemoveFirst(Vector<T*>& list, T* item)
{
    typename Vector<T*>::iterator found = std::find(list.begin(), list.end(), item);
    if (found == list.end())
        return false;
    list.erase(found);
    return true;
}
} // namespace

GameWorld::GameWorld()
{
    m_worldMap = ENGINE_NEW WorldMap();
    if (m_worldMap)
        m_worldMap->Generate();
}

GameWorld::~GameWorld()
{
    // The owner clears the world first; a world deleted without that still deletes its
    // objects rather than leaving them behind.
    Clear();
    delete m_worldMap;
    m_worldMap = nullptr;
    delete m_loadingTips;
    m_loadingTips = nullptr;
    DeleteAllAndClear(m_saveSections);
    delete m_areaBuilder;
    m_areaBuilder = nullptr;
    delete m_docks;
    m_docks = nullptr;
    delete m_items;
    m_items = nullptr;
}

void GameWorld::AddSaveSection(WorldSaveSection* section)
{
    if (section)
        m_saveSections.push_back(section);
}

void GameWorld::SetAreaBuilder(AreaBuilder* builder)
{
    if (builder != m_areaBuilder)
        delete m_areaBuilder;
    m_areaBuilder = builder;
}

void GameWorld::SetDocks(WorldDocks* docks)
{
    if (docks != m_docks)
        delete m_docks;
    m_docks = docks;
}

void GameWorld::SetItems(WorldItems* items)
{
    if (items != m_items)
        delete m_items;
    m_items = items;
}

void GameWorld::SetLoadingTips(LoadingTips* tips)
{
    if (tips != m_loadingTips)
        delete m_loadingTips;
    m_loadingTips = tips;
}

ItemFactory* GameWorld::GetItemFactory() const
{
    return m_items ? m_items->GetItemFactory() : nullptr;
}

void GameWorld::RegisterObjectTypes()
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
    RegisterBlueprint(types, "SceneryObject", &CreateBlueprint<GameObject, SceneryObject>);
    RegisterBlueprint(types, "ParticleEmitterObject", &CreateBlueprint<GameObject, ParticleEmitterObject>);
    RegisterBlueprint(types, "SkyObject", &CreateBlueprint<GameObject, SkyObject>);
    RegisterBlueprint(types, "TriggerRegion", &CreateBlueprint<GameObject, TriggerRegion>);
    RegisterBlueprint(types, "Spawnpoint", &CreateBlueprint<GameObject, Spawnpoint>);
    RegisterBlueprint(types, "SelectBlockGridObject", &CreateBlueprint<GameObject, SelectBlockGridObject>);
    RegisterBlueprint(types, "WorldArea", &CreateBlueprint<GameObject, WorldArea>);

    ScriptSpace space;
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    space.RunFile(SharedBlockInfoFile);

    struct BlockRange
    {
        int first;
        int last;
        bool background;
    };
    static const BlockRange ranges[] = {{1, 15, false}, {19, 62, false}, {1, 28, true}, {65, 89, false}};
    for (const BlockRange& range : ranges)
    {
        for (int type = range.first; type <= range.last; ++type)
        {
            SharedBlockInfo* info = ENGINE_NEW SharedBlockInfo(static_cast<uint8_t>(type), range.background, globals);
            if (info)
                AddSharedBlockInfo(info);
        }
    }

    BlockInstance::SetInfoLookup(&GameWorld::LookUpBlockInfo, this);
}

bool GameWorld::AddSharedBlockInfo(SharedBlockInfo* info)
{
    if (!info)
        return false;
    Map<uint8_t, SharedBlockInfo*>& infos = info->IsBackground() ? m_backgroundBlockInfo : m_foregroundBlockInfo;
    if (!infos.emplace(info->GetType(), info).second)
    {
        delete info;
        return false;
    }
    return true;
}

void GameWorld::DeleteBlockInfo()
{
    BlockInstance::ClearInfoLookup(this);
    DeleteAllAndClear(m_foregroundBlockInfo);
    DeleteAllAndClear(m_backgroundBlockInfo);
}

void GameWorld::AddObjectSpawner(ObjectSpawner* spawner)
{
    if (!spawner)
        return;
    spawner->AddReference();
    m_objectSpawners.push_back(spawner);
}

void GameWorld::ReleaseObjectSpawners()
{
    for (ObjectSpawner* spawner : m_objectSpawners)
    {
        // Whatever the spawner made may still hold it: it must not reach this world.
        spawner->SetWorld(nullptr);
        spawner->RemoveReference();
    }
    m_objectSpawners.clear();
}

void GameWorld::Clear()
{
    RemoveAllObjects();
    DeleteBlockInfo();
}

void GameWorld::RemoveAllObjects()
{
    if (GameEffectManager* effects = GameEffectManager::Find())
        effects->OnWorldCleared(this);
    ProcessPendingDestruction();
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
        UnregisterObject(object);
        object->Uninitialize();
        delete object;
    }
    m_creatures.clear();
    m_players.clear();
    m_airships.clear();
    m_scenery.clear();
    m_currentArea = nullptr;
    ReleaseObjectSpawners();
    m_destroyingNow = false;
}

GameObject* GameWorld::CreateObject(const wchar_t* path, const Vector3* position, float rotation, GameObjectId id)
{
    GameObject* object = m_factory.CreateObject(path);
    if (!object)
        return nullptr;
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
    return true;
}

bool GameWorld::AddObject(GameObject* object)
{
    if (!RegisterObject(object))
        return false;
    m_objectScene.AddSceneObject(object);
    if (WorldCreature* creature = dynamic_cast<WorldCreature*>(object))
    {
        m_creatures.push_back(creature);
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
    m_scenery.push_back(object);
    m_sceneryScene.AddSceneObject(object);
    return true;
}

void GameWorld::RemoveFromCaptains(GameObject* object)
{
    for (BlockGridObject* airship : m_airships)
        airship->ForgetObject(object);
}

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
        if (found->first == m_updatingId)
            m_updatingErased = true;
        m_objects.erase(found);
    }
    m_objectScene.RemoveSceneObject(object);
    m_sceneryScene.RemoveSceneObject(object);
    // A scenery object destroyed on its own must not stay behind for the drift.
    RemoveFirst(m_scenery, object);
    if (WorldCreature* creature = dynamic_cast<WorldCreature*>(object))
        RemoveFirst(m_creatures, creature);
    if (WorldPlayer* player = dynamic_cast<WorldPlayer*>(object))
        RemoveFirst(m_players, player);
    RemoveFromCaptains(object);
    BlockGridObject* grid = dynamic_cast<BlockGridObject*>(object);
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
    object->MarkDestroyed();
    bool queued = std::find(m_pendingDestruction.begin(), m_pendingDestruction.end(), object) !=
                  m_pendingDestruction.end();
    if (m_destroyingNow)
    {
        // A queued object is being deleted by the queue already; deleting it here as well
        // would delete it twice.
        if (queued)
            return;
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

void GameWorld::ProcessPendingDestruction()
{
    if (m_pendingDestruction.empty())
        return;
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

void GameWorld::WriteSaveHeader(OutputArchive& archive) const
{
    ArchiveHeader header;
    header.version = CurrentArchiveVersion;
    header.nextId = m_nextId;
    AreaCoords current = m_worldMap ? m_worldMap->GetCurrentCoords() : AreaCoords();
    header.areaX = current.x;
    header.areaY = current.y;
    header.Write(archive);
}

void GameWorld::WriteArchive(OutputArchive& archive, bool fullSave, const Vector<GameObject*>* leaveOut)
{
    WriteSaveHeader(archive);
    if (fullSave)
    {
        if (m_worldMap)
        {
            m_worldMap->Save(archive);
        }
        else
        {
            WorldMap empty;
            empty.Save(archive);
        }
        for (WorldSaveSection* section : m_saveSections)
            section->Save(archive);
    }

    for (const auto& entry : m_objects)
    {
        GameObject* object = entry.second;
        // An object destroyed this frame is gone for the game already; saving it would
        // bring it back (a collected pickup twice) on reload.
        if (!object || object->IsDestroyed())
            continue;
        if (leaveOut && std::find(leaveOut->begin(), leaveOut->end(), object) != leaveOut->end())
            continue;
        SerializeObject* saveable = dynamic_cast<SerializeObject*>(object);
        if (!saveable || saveable->GetSerializeId().empty() || !saveable->ShouldSerialize(fullSave))
            continue;
        saveable->Serialize(archive, fullSave);
    }
}

bool GameWorld::Save(const std::wstring& path, bool fullSave, const Vector<GameObject*>* leaveOut)
{
    CompressedFileOutputArchive archive(path.c_str());
    if (archive.GetStatus() == ArchiveOk)
        WriteArchive(archive, fullSave, leaveOut);

    // Another failure may still wait to be shown by the game manager: keep it.
    int32_t pending = LastFileError;
    LastFileError = 0;
    bool saved = archive.Close();
    int32_t error = LastFileError;
    LastFileError = pending;
    if (saved)
        return true;

    std::wstring reason;
    GetErrnoString(reason, error != 0 ? error : EIO);
    LogError(L"Error saving file %s: %s", path, reason);
    PlayerMessages::ShowFriendlyError(L"Error saving file %s: %s", path, reason);
    return false;
}

void GameWorld::ReportLoadFailure(const std::wstring& path, const std::wstring& reason)
{
    LogError(L"Error loading file %s: %s", path, reason);
    PlayerMessages::ShowFriendlyError(L"Error loading file %s: %s", path, reason);
}

bool GameWorld::Load(const std::wstring& path)
{
    CompressedFileInputArchive archive(path.c_str());
    int32_t pending = LastFileError;
    LastFileError = 0;
    bool opened = archive.Open();
    int32_t error = LastFileError;
    LastFileError = pending;
    if (!opened)
    {
        // A stream cut or damaged part-way still inflates its beginning; a save that is
        // not whole is never loaded in part.
        std::wstring reason;
        if (error != 0)
            GetErrnoString(reason, error);
        else
            reason = L"the file is damaged or is not a save file.";
        ReportLoadFailure(path, reason);
        return false;
    }
    return LoadFromArchive(archive, path);
}

WorldSaveSection* GameWorld::FindSaveSection(int32_t tag) const
{
    for (WorldSaveSection* section : m_saveSections)
        if (static_cast<int32_t>(section->GetTag()) == tag)
            return section;
    return nullptr;
}

bool GameWorld::LoadFromArchive(InputArchive& archive, const std::wstring& path)
{
    ArchiveHeader header;
    header.nextId = m_nextId;
    AreaCoords current = m_worldMap ? m_worldMap->GetCurrentCoords() : AreaCoords();
    header.areaX = current.x;
    header.areaY = current.y;
    if (!header.Read(archive))
    {
        ReportLoadFailure(path, L"the file is too short to be a save file.");
        return false;
    }
    archive.SetVersion(header.version);
    if (header.version != CurrentArchiveVersion && header.version != OldestKnownArchiveVersion)
    {
        ASSERT(false, L"The archive that we're loading is version %d.  The current version is %d.  Issues may appear during the load",
               header.version, CurrentArchiveVersion);
        PlayerMessages::ShowFriendlyError(L"A save file might be corrupted or out of date.  The game may become unstable or crash.");
    }

    // Everything is read first and taken over only when the whole file was sound.
    WorldMap loadedMap;
    loadedMap.SetMaxGasDepth(m_worldMap ? m_worldMap->GetMaxGasDepth() : 0);
    bool seen[SerialPropertyCount] = {};
    Vector<SerializeObject*> loaded;
    Set<GameObjectId> loadedIds;
    GameObjectId highestId = InvalidGameObjectId;
    bool objectsBegun = false;
    std::wstring failure;

    while (failure.empty() && archive.GetStatus() == ArchiveOk && archive.Tell() < archive.Size())
    {
        int32_t tag = archive.ReadInt32();
        if (archive.GetStatus() != ArchiveOk)
        {
            failure = L"the file ends inside a chunk.";
            break;
        }
        if (tag == static_cast<int32_t>(SerialProperty::GameObject))
        {
            objectsBegun = true;
            SerializedObjectHeader record;
            ReadSerializedObjectHeader(archive, record);
            if (archive.GetStatus() != ArchiveOk || record.id < 0 || record.objectFile.empty())
            {
                failure = L"an object record is damaged.";
                break;
            }
            if (m_objects.find(record.id) != m_objects.end() || loadedIds.count(record.id) != 0)
            {
                LogError(L"Duplicate object id during UnSerializeGameObjectT");
                failure = L"two objects have the same id.";
                break;
            }
            GameObject* object = CreateSerializedObject(this, record);
            if (!object)
            {
                // The record's properties cannot be skipped without their reader: whatever
                // follows would be read as garbage.
                failure = L"an object in it cannot be created.";
                break;
            }
            SerializeObject* saveable = dynamic_cast<SerializeObject*>(object);
            if (!saveable)
            {
                DiscardSerializedObject(object, record);
                failure = L"an object in it cannot be saved.";
                break;
            }
            loaded.push_back(saveable);
            loadedIds.insert(record.id);
            highestId = std::max(highestId, record.id);
            RestoreSerializedObject(saveable, record, archive);
            if (archive.GetStatus() != ArchiveOk)
            {
                failure = L"an object record is cut short.";
                break;
            }
            continue;
        }

        WorldSaveSection* registered = FindSaveSection(tag);
        bool section = tag == static_cast<int32_t>(SerialProperty::WorldMap) || registered;
        if (!section)
        {
            PlayerMessages::ShowFriendlyError(L"Loading error. Your save file might not be valid.");
            LogError(L"Invalid Serial Property: %d", tag);
            failure = L"it holds an unknown chunk.";
            break;
        }
        if (objectsBegun || seen[tag])
        {
            failure = L"its sections are out of order.";
            break;
        }
        seen[tag] = true;
        const bool read = registered ? registered->Read(archive) : loadedMap.Load(archive);
        if (!read)
            failure = L"one of its sections is damaged.";
    }
    if (failure.empty() && archive.GetStatus() != ArchiveOk)
        failure = L"the file ends inside a chunk.";

    if (!failure.empty())
    {
        for (SerializeObject* object : loaded)
            DiscardObject(object);
        for (WorldSaveSection* registered : m_saveSections)
            registered->Discard();
        ReportLoadFailure(path, failure);
        return false;
    }

    if (seen[static_cast<int32_t>(SerialProperty::WorldMap)] && m_worldMap)
        m_worldMap->Swap(loadedMap);
    for (WorldSaveSection* registered : m_saveSections)
        if (seen[static_cast<int32_t>(registered->GetTag())])
            registered->Apply();

    // Ids handed out later must not meet a loaded one.
    m_nextId = std::max(m_nextId, header.nextId);
    if (highestId != InvalidGameObjectId && highestId >= m_nextId)
        m_nextId = highestId + 1;

    for (SerializeObject* object : loaded)
    {
        if (FindObjectBySerializeId(object->GetSerializeId()))
            ASSERT(false, L"Object with serialize ID already exists: '%s'", object->GetSerializeId());
        if (CaseInsensitiveEqual(object->GetSerializeId(), std::wstring(L"WorldArea")))
        {
            WorldArea* area = dynamic_cast<WorldArea*>(object);
            if (m_currentArea && m_currentArea != area && !m_currentArea->IsDestroyed())
                DestroyObject(m_currentArea);
            if (area)
                m_currentArea = area;
        }
        if (!AddObject(object))
            DiscardObject(object);
    }
    for (SerializeObject* object : loaded)
        if (!object->IsDestroyed())
            object->PostLoad();
    return true;
}

void GameWorld::Update(float dt)
{
    m_worldTime += dt;

    for (size_t i = 0; i < m_objectSpawners.size(); ++i)
        m_objectSpawners[i]->Update(dt);

    if (m_sceneryDriftEnabled)
        UpdateSceneryDrift(dt);

    // Group 0 (airships) first, so that what rides on them follows their new place.
    for (int32_t group = 0; group < 2; ++group)
    {
        Map<GameObjectId, GameObject*>::iterator it = m_objects.begin();
        while (it != m_objects.end())
        {
            GameObjectId id = it->first;
            GameObject* object = it->second;
            m_updatingId = id;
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
    m_updatingId = InvalidGameObjectId;
    m_updatingErased = false;

    ProcessPendingDestruction();

    // A transition asked for in one frame runs at the end of the next, after the loading
    // page has been drawn once.
    if (m_transition.IsPending() && m_transitionRunning)
        TransitionBetweenAreas();
    if (m_transition.IsPending())
        m_transitionRunning = true;
    UpdateAreaOverhang();
}

GameObject* GameWorld::FindObjectById(GameObjectId id) const
{
    if (id < 0)
        return nullptr;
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
    return found != m_objects.end() && found->second == reference.object && !found->second->IsDestroyed();
}

void GameWorld::ReportConversionFailure(const GameObject* object)
{
    ASSERT(false, L"Could not convert object '%s' to desired type", object ? object->GetName() : L"");
}

GameObject* GameWorld::FindAnyObjectByName(const wchar_t* name) const
{
    std::wstring wanted = name ? name : L"";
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
    std::wstring wanted = serializeId ? serializeId : L"";
    for (const auto& entry : m_objects)
    {
        if (!entry.second || entry.second->IsDestroyed())
            continue;
        SerializeObject* object = dynamic_cast<SerializeObject*>(entry.second);
        if (object && CaseInsensitiveEqual(object->GetSerializeId(), wanted))
            return object;
    }
    return nullptr;
}

GameObject* GameWorld::FindAreaObjectById(GameObjectId id) const
{
    if (!m_currentArea || id < 0)
        return nullptr;
    for (PlaceableObject* placeable : m_currentArea->GetPlaceables())
        if (placeable && !placeable->IsDestroyed() && placeable->GetId() == id)
            return placeable;
    return nullptr;
}

GameObject* GameWorld::FindObjectByName(const wchar_t* name) const
{
    if (!m_currentArea)
        return nullptr;
    std::wstring wanted = name ? name : L"";
    for (PlaceableObject* placeable : m_currentArea->GetPlaceables())
        if (placeable && !placeable->IsDestroyed() && CaseInsensitiveEqual(placeable->GetNameString(), wanted))
            return placeable;
    return nullptr;
}

SharedBlockInfo* GameWorld::GetSharedBlockInfo(uint8_t blockType, bool background) const
{
    const Map<uint8_t, SharedBlockInfo*>& infos = background ? m_backgroundBlockInfo : m_foregroundBlockInfo;
    auto found = infos.find(blockType);
    if (found == infos.end() || !found->second)
    {
        LogError(L"Couldn't get shared info for block type:  %d, background: %d", static_cast<int>(blockType),
                 background ? 1 : 0);
        return nullptr;
    }
    return found->second;
}

SharedBlockInfo* GameWorld::GetSharedBlockInfoForBlock(BlockInstance block) const
{
    SharedBlockInfo* info = block.HasForeground() ? GetSharedBlockInfo(block.GetForegroundType(), false)
                                                  : GetSharedBlockInfo(block.GetBackgroundType(), true);
    ASSERT(info != nullptr, L"Could not get shared block info for block.");
    return info;
}

void GameWorld::DropBlockItem(BlockInstance block, const Vector3& position)
{
    const SharedBlockInfo* info = GetSharedBlockInfoForBlock(block);
    if (!info || info->GetItemToDrop().empty() || !m_items)
        return;
    m_items->MakeItemPickup(this, info->GetItemToDrop(), 1, position);
}

void GameWorld::GetSharedBlockInfoVariations(uint8_t blockType, bool background, Vector<SharedBlockInfo*>& out) const
{
    const Map<uint8_t, SharedBlockInfo*>& infos = background ? m_backgroundBlockInfo : m_foregroundBlockInfo;
    auto found = infos.find(blockType);
    if (found == infos.end() || !found->second)
    {
        LogError(L"Couldn't get shared info for type: %d, background: %d", static_cast<int>(blockType),
                 background ? 1 : 0);
        return;
    }
    SharedBlockInfo* first = found->second;
    out.push_back(first);
    int32_t count = first->GetNumVariations();
    for (int32_t i = 1; i < count; ++i)
    {
        // Variations are numbered in 8 bits, as the cells store them.
        uint8_t variation = static_cast<uint8_t>(blockType + i);
        auto next = infos.find(variation);
        out.push_back(next == infos.end() ? nullptr : next->second);
    }
}

const SharedBlockInfo* GameWorld::LookUpBlockInfo(void* context, uint8_t type, bool background)
{
    const GameWorld* world = static_cast<const GameWorld*>(context);
    const Map<uint8_t, SharedBlockInfo*>& infos = background ? world->m_backgroundBlockInfo : world->m_foregroundBlockInfo;
    auto found = infos.find(type);
    return found == infos.end() ? nullptr : found->second;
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
        grid->GetCellCoords(min, first);
        grid->GetCellCoords(max, last);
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
        if (grid && !grid->IsDestroyed() && grid->OverlapsAABB(box))
            out.push_back(grid);
    }
}

// Areas and transitions.

namespace
{
bool Contains(const Vector<GameObject*>* list, const GameObject* object)
{
    return list && std::find(list->begin(), list->end(), object) != list->end();
}

// The box lies within the bounds on x and y (shared edges count); a box without extent
// (an object with no body) is inside.
bool IsInside2D(const AABB& box, const AABB& bounds)
{
    if (box.min.x > box.max.x || box.min.y > box.max.y)
        return true;
    return box.min.x >= bounds.min.x && box.max.x <= bounds.max.x && box.min.y >= bounds.min.y &&
           box.max.y <= bounds.max.y;
}

// Where value lies between min and max, as a fraction; the middle when the range has no
// size (an area of zero width or height, or none at all).
float EdgeFraction(float value, float min, float max)
{
    const float size = max - min;
    if (!(size > 0.0f) || !std::isfinite(size))
        return 0.5f;
    return (value - min) / size;
}

// The achievements the transitions unlock, by their index in the achievement table.
const int32_t UpperAtmosphereAchievement = 8;
const int32_t FlyUpAndBackAchievement = 16;
const int32_t UpperAtmosphereLayer = 2;
const int32_t FlyingUpMovementState = 1;

void UnlockAchievementByIndex(int32_t index)
{
    if (AchievementManager* achievements = AchievementManager::Find())
        achievements->UnlockAchievement(index);
}

void SetSoundEffectsPaused(bool paused)
{
    AudioManager* audio = AudioManager::Find();
    if (audio && audio->IsEnabled())
        audio->SetMixerStripPaused(paused, AUDIO_MIXER_SOUNDEFFECTS);
}
} // namespace

Spawnpoint* GameWorld::FindPlayerSpawnPoint() const
{
    for (const auto& entry : m_objects)
    {
        GameObject* object = entry.second;
        if (!object || object->IsDestroyed() || object->GetNameString() != PlayerSpawnPointName)
            continue;
        if (Spawnpoint* point = dynamic_cast<Spawnpoint*>(object))
            return point;
    }
    return nullptr;
}

void GameWorld::UnloadArea(const Vector<GameObject*>* keep)
{
    if (GameEffectManager* effects = GameEffectManager::Find())
        effects->OnWorldCleared(this);
    // Without travellers this is a new or loaded game: a transition asked for in the game
    // before must not run in this one.
    if (!keep && m_transition.IsPending())
        EndTransitionRequest();
    // DestroyObject only queues here, so the map stays as it is during the walk.
    for (const auto& entry : m_objects)
    {
        GameObject* object = entry.second;
        if (!object || Contains(keep, object))
            continue;
        if (std::find(m_pendingDestruction.begin(), m_pendingDestruction.end(), object) != m_pendingDestruction.end())
            continue;
        DestroyObject(object);
    }
    ProcessPendingDestruction();
    ReleaseObjectSpawners();
    if (m_areaLoadListener)
        m_areaLoadListener->OnAreaUnloaded();
    m_scenery.clear();
    // The widened border belonged to the area that is gone.
    m_areaOverhang.Reset();
}

bool GameWorld::LoadArea(AreaFileKind kind, const std::wstring& path, const Vector<GameObject*>* keep,
                         const IntVector2& coords)
{
    SetSceneryDrift(false, Vector3());
    UnloadArea(keep);
    if (m_areaLoadListener)
        m_areaLoadListener->OnAreaLoading();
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
        loaded = LoadAreaArchive(path);
        break;
    default:
        PlayerMessages::ShowFriendlyError(L"Loading error. Your save file might not be valid.");
        LogError(L"Invalid file type %i", static_cast<int32_t>(kind));
        break;
    }
    AfterAreaLoad(coords, keep);
    return loaded;
}

bool GameWorld::LoadAreaArchive(const std::wstring& path)
{
    if (!Load(path))
        return false;
    // What an area holds besides its saved objects (its sky, its spawners) comes from its
    // descriptor again.
    if (m_currentArea && m_areaBuilder)
        m_areaBuilder->PopulateArea(this, m_currentArea, m_currentArea->GetDescriptor());
    return true;
}

bool GameWorld::LoadCurrentArea()
{
    if (!m_worldMap)
        return false;
    const AreaInfo* info = m_worldMap->GetCurrentAreaInfo();
    if (!info)
        return false;
    const AreaCoords current = m_worldMap->GetCurrentCoords();
    AreaCacheManager* cache = AreaCacheManager::Find();
    const std::wstring* cached = cache ? cache->GetCachePath(info->coords) : nullptr;
    if (!cached)
        return LoadArea(static_cast<AreaFileKind>(info->areaType), info->areaFile, nullptr, current);
    const std::wstring path = *cached;
    return LoadArea(AreaFileKind::Archive, path, nullptr, current);
}

bool GameWorld::GenerateArea(const std::wstring& path, const IntVector2& coords)
{
    AreaDescriptor descriptor(path);
    // Each cell of the map gets its own island from the same file; the start of a new
    // game keeps the file's seed.
    if (coords != InvalidAreaCoords)
        descriptor.m_seed = descriptor.m_seed ^ coords.x ^ coords.y;
    if (!m_areaBuilder)
    {
        LogError(L"No area builder to generate '%s'", path);
        return false;
    }
    if (!m_currentArea)
    {
        m_currentArea = m_areaBuilder->CreateWorldArea(this, descriptor);
    }
    else
    {
        m_currentArea->ClearContents();
        m_currentArea->InitFromDescriptor(descriptor);
    }
    const bool made = m_currentArea != nullptr;
    if (made)
    {
        m_areaBuilder->Generate(this, m_currentArea, descriptor);
        m_areaBuilder->PopulateArea(this, m_currentArea, descriptor);
    }
    return made;
}

bool GameWorld::LoadAreaFromLua(const std::wstring& path)
{
    ScriptSpace space;
    ScriptTableAccessor globals;
    globals.InitFromGlobals(space);
    if (!globals.IsInitialized())
    {
        ASSERT(false, L"Could not access environment");
        return false;
    }
    // The script space reports a file that does not run; nothing of it is read then.
    if (!space.RunFile(path))
        return false;

    if (!m_currentArea)
    {
        const std::wstring areaFile = globals.GetWString("Area", std::wstring(), true);
        const Vector3 origin;
        GameObject* object = areaFile.empty() ? nullptr : CreateObject(areaFile, &origin, 0.0f);
        WorldArea* area = dynamic_cast<WorldArea*>(object);
        if (!area || !AddObject(area))
        {
            LogError(L"World area could not be created/added to the game world.");
            DiscardObject(object);
            return false;
        }
        m_currentArea = area;
    }
    else
    {
        m_currentArea->ClearContents();
    }
    WorldArea* area = m_currentArea;
    area->SetBlocksFilePath(path);
    area->ReadFromLua(globals);

    ForEachTableEntry(globals, this, "SceneryObjects", &LoadAreaObjectEntry);
    ForEachTableEntry(globals, this, "Creatures", &LoadAreaCreatureEntry);
    ForEachTableEntry(globals, this, "SpawnPoints", &LoadAreaObjectEntry);
    ForEachTableEntry(globals, this, "TriggerRegions", &LoadAreaObjectEntry);
    ForEachTableEntry(globals, this, "Pickups", &LoadAreaPickupEntry);
    LoadAreaShips(globals);

    if (m_currentArea == area && m_areaBuilder)
        m_areaBuilder->PopulateArea(this, area, area->GetDescriptor());
    return true;
}

void GameWorld::LoadAreaShips(ScriptTableAccessor& globals)
{
    ScriptTableAccessor ships;
    if (!globals.GetTable("Ships", ships))
        return;
    ships.ForEachTableEntry(
        [this](ScriptTableAccessor& entry) {
            const std::wstring configFile = entry.GetWString("configFile", std::wstring(), true);
            const std::wstring saveFile = entry.GetWString("saveFile", std::wstring(), true);
            const Vector3 position = entry.GetVector3("position", Vector3(), true);
            const std::wstring name = entry.GetWString("name", std::wstring(), false);
            const bool active = entry.GetBool("isPlayerActiveShip", false, false);
            const std::wstring faction = entry.GetWString("faction", std::wstring(), false);

            GameObject* object = configFile.empty() ? nullptr : CreateObject(configFile, &position, 0.0f);
            BlockGridObject* ship = dynamic_cast<BlockGridObject*>(object);
            if (!ship || !ship->IsAirship())
            {
                LogError(L"Could not create airship from file '%s'", configFile);
                // Initialised, perhaps with a body in the physics world: it must not stay.
                DiscardObject(object);
                return;
            }
            ship->LoadFromLuaFile(saveFile);
            if (!faction.empty())
                ship->SetFaction(FactionTypeFromName(faction));
            if (!name.empty())
                ship->SetName(name);
            if (!AddObject(ship))
            {
                DiscardObject(ship);
                return;
            }
            if (active && m_docks)
                m_docks->TakeActiveShip(ship);
        },
        [] {});
}

void GameWorld::AfterAreaLoad(const IntVector2& coords, const Vector<GameObject*>* keep)
{
    if (m_areaLoadListener)
        m_areaLoadListener->OnAreaLoaded();
    if (!m_docks)
        return;
    const bool town = m_currentArea && m_currentArea->GetDescriptor().IsTownArea();
    m_docks->ArriveInArea(coords, keep, town);
}

void GameWorld::ShowLoadingNewAreaPage()
{
    UIManager* ui = UIManager::Find();
    if (!ui)
        return;
    UIPage* page = ui->GetPage(LoadingNewAreaPagePath);
    if (page && page->IsVisible())
        return;
    ui->ShowPage(LoadingNewAreaPagePath);
    const std::wstring tip = m_loadingTips ? m_loadingTips->SelectTip() : std::wstring();
    if (!tip.empty())
        PlayerMessages::ShowInformation(tip, LoadingTipSeconds);
}

void GameWorld::StartAreaTransition(GameObject* player, int32_t kind, bool withShip, int32_t targetX, int32_t targetY)
{
    if (!player)
    {
        ASSERT(false, L"Trying to start an area transition without a player.");
        return;
    }
    if (m_currentArea)
        m_currentArea->OnAreaTransition();
    const Vector3 playerPosition = player->GetPosition();
    m_transition.travellers.clear();
    m_transition.playerPosition = playerPosition;
    m_transition.travellers.push_back(AreaTransitionTraveller{player->GetReference(), Vector3()});
    if (withShip)
    {
        auto addTraveller = [this, &playerPosition](GameObject* object) {
            if (object && !m_transition.HasTraveller(object->GetId()))
                m_transition.travellers.push_back(
                    AreaTransitionTraveller{object->GetReference(), object->GetPosition() - playerPosition});
        };
        if (WorldPlayer* rider = dynamic_cast<WorldPlayer*>(player))
        {
            GameObject* ride = FindObjectById(rider->GetRiddenShipId());
            if (ride && !dynamic_cast<WorldArea*>(ride))
                addTraveller(ride);
        }
        if (BlockGridObject* ship = m_docks ? m_docks->GetActiveShip() : nullptr)
        {
            ship->OnAreaTransition();
            addTraveller(ship);
            for (GameObjectId rider : ship->GetRiderIds())
                addTraveller(FindObjectById(rider));
        }
    }
    m_transition.kind = kind;
    m_transition.target = IntVector2(targetX, targetY);
    m_transition.destinationName.clear();
    ShowLoadingNewAreaPage();
}

void GameWorld::StartObjectTeleport(GameObject* object, const std::wstring& destination)
{
    if (!object)
    {
        ASSERT(false, L"Trying to teleport a NULL object.");
        return;
    }
    if (m_currentArea)
        m_currentArea->OnAreaTransition();
    m_transition.travellers.clear();
    m_transition.playerPosition = object->GetPosition();
    m_transition.travellers.push_back(AreaTransitionTraveller{object->GetReference(), Vector3()});
    m_transition.kind = AreaTransition_Teleport;
    m_transition.target = SpecialAreaCoords;
    m_transition.destinationName = destination;
    ShowLoadingNewAreaPage();
}

void GameWorld::EndTransitionRequest()
{
    m_transition.Reset();
    if (UIManager* ui = UIManager::Find())
        ui->HidePage(LoadingNewAreaPagePath);
    m_transitionRunning = false;
    SetSoundEffectsPaused(false);
}

bool GameWorld::TransitionBetweenAreas()
{
    SetSoundEffectsPaused(true);
    const bool moved = PerformTransition();
    EndTransitionRequest();
    // The new area's startup script runs once the request is over, so a transition it
    // asks for is kept for the next frame rather than cleared with this one.
    if (moved && m_currentArea)
        m_currentArea->GetStartupScript().Run();
    return moved;
}

bool GameWorld::PerformTransition()
{
    if (!m_worldMap || !m_transition.IsPending())
        return false;
    WorldMap& map = *m_worldMap;
    const AreaCoords from = map.GetCurrentCoords();
    const int32_t kind = m_transition.kind;
    if (from == InvalidAreaCoords && kind != AreaTransition_Teleport)
    {
        LogError(L"Trying to transition from an invalid area: (%d, %d)", from.x, from.y);
        return false;
    }

    // What travels was chosen a frame ago: whatever went away since stays behind, but
    // the player must still be there.
    Vector<AreaTransitionTraveller> travellers;
    for (size_t i = 0; i < m_transition.travellers.size(); ++i)
    {
        const AreaTransitionTraveller& traveller = m_transition.travellers[i];
        if (IsObjectAlive(traveller.object))
            travellers.push_back(traveller);
        else if (i == 0)
        {
            LogError(L"The player of an area transition is gone: the transition is not made.");
            return false;
        }
    }

    // The destination is found before anything changes: a transition that cannot be
    // made leaves the map, the area cache, the docks and every traveller as they were.
    const std::wstring destinationName = m_transition.destinationName;
    AreaCoords destination = SpecialAreaCoords;
    if (destinationName.empty())
    {
        destination = map.ResolveTransition(from, kind, m_transition.target);
        if (kind < AreaTransition_Up || kind > AreaTransition_ToCoords)
            return false;
        if (!map.IsInGrid(destination))
        {
            LogError(L"Invalid area coords:  (%d, %d)", destination.x, destination.y);
            return false;
        }
    }
    else if (!map.GetSpecialArea(destinationName))
    {
        ASSERT(false, L"areaInfo is NULL");
        return false;
    }

    Vector<GameObject*> keep;
    for (const AreaTransitionTraveller& traveller : travellers)
        keep.push_back(traveller.object.object);

    if (from != InvalidAreaCoords)
    {
        if (m_docks)
            m_docks->LeaveArea(from, keep);
        if (m_areaOverhang.active)
            RestoreAreaOverhang();
        if (AreaCacheManager* cache = AreaCacheManager::Find())
            cache->SaveArea(this, &keep);
    }
    const AABB oldBounds = m_currentArea ? m_currentArea->GetBoundsWithBorder() : AABB();

    for (const AreaTransitionTraveller& traveller : travellers)
        traveller.object.object->BeginTransition();

    if (destinationName.empty())
    {
        map.SetCurrentArea(destination);
        map.CheckRoundTheWorld();
    }
    else
    {
        map.EnterSpecialArea(destinationName);
    }

    const AreaInfo* info = map.GetCurrentAreaInfo();
    if (info)
    {
        const AreaInfo entered = *info;
        AreaCacheManager* cache = AreaCacheManager::Find();
        const std::wstring* cachedPath = cache ? cache->GetCachePath(entered.coords) : nullptr;
        bool cached = false;
        if (cachedPath)
        {
            const std::wstring path = *cachedPath;
            cached = LoadArea(AreaFileKind::Archive, path, &keep, entered.coords);
            // A cache file that cannot be read must not leave the player in an empty
            // world: the area is made again from its own file.
            if (!cached)
                LogError(L"Cached area '%s' could not be read; the area is made again from '%s'", path,
                         entered.areaFile);
        }
        if (!cached && !LoadArea(static_cast<AreaFileKind>(entered.areaType), entered.areaFile, &keep, entered.coords))
            LogError(L"Area could not be loaded: %s", entered.areaFile);
        // A protected area (a town) that the player left gets its blocks back; one read
        // fresh from its file has them already.
        if (m_currentArea)
            m_currentArea->RestoreProtectedBlocks(!cached);
    }

    PlaceTravellers(travellers, oldBounds);

    for (const AreaTransitionTraveller& traveller : travellers)
    {
        if (kind == AreaTransition_Teleport || kind == AreaTransition_ToCoords)
            if (PhysicalObject* physical = dynamic_cast<PhysicalObject*>(traveller.object.object))
                physical->SetVelocity(Vector3());
    }
    for (const AreaTransitionTraveller& traveller : travellers)
        traveller.object.object->EndTransition(1);
    RunTransitionAchievementChecks(from, destination);
    return true;
}

Vector3 GameWorld::ComputeArrivalPosition(const Vector3& position, int32_t kind, const AABB& oldBounds,
                                          const AABB& newBounds) const
{
    const Spawnpoint* spawnPoint = FindPlayerSpawnPoint();
    Vector3 arrival = spawnPoint ? spawnPoint->GetPosition() : Vector3();
    arrival.z = position.z;
    const bool edge = kind >= AreaTransition_Up && kind <= AreaTransition_Right;
    if (edge && !newBounds.IsValid())
        return arrival;
    const float tx = EdgeFraction(position.x, oldBounds.min.x, oldBounds.max.x);
    const float ty = EdgeFraction(position.y, oldBounds.min.y, oldBounds.max.y);
    const float acrossX = newBounds.min.x + tx * (newBounds.max.x - newBounds.min.x);
    const float acrossY = newBounds.min.y + ty * (newBounds.max.y - newBounds.min.y);
    switch (kind)
    {
    case AreaTransition_Up:
        arrival.x = acrossX;
        arrival.y = newBounds.min.y;
        break;
    case AreaTransition_Left:
        arrival.x = newBounds.max.x;
        arrival.y = acrossY;
        break;
    case AreaTransition_Down:
        arrival.x = acrossX;
        arrival.y = newBounds.max.y;
        break;
    case AreaTransition_Right:
        arrival.x = newBounds.min.x;
        arrival.y = acrossY;
        break;
    case AreaTransition_Teleport:
    case AreaTransition_ToCoords:
        break;
    default:
        LogError(L"Invalid transition type sent to GameWorld TransitionBetweenAreas.");
        break;
    }
    return arrival;
}

void GameWorld::PlaceTravellers(const Vector<AreaTransitionTraveller>& travellers, const AABB& oldBounds)
{
    const AABB newBounds = m_currentArea ? m_currentArea->GetBoundsWithBorder() : AABB();
    const Vector3 arrival = ComputeArrivalPosition(m_transition.playerPosition, m_transition.kind, oldBounds, newBounds);
    AABB reach;
    for (const AreaTransitionTraveller& traveller : travellers)
    {
        GameObject* object = traveller.object.object;
        object->SetPosition(arrival + traveller.offset);
        if (!m_currentArea)
            continue;
        const AABB box = object->GetAABB();
        if (IsInside2D(box, newBounds))
            continue;
        if (!m_areaOverhang.active)
        {
            m_areaOverhang.active = true;
            m_areaOverhang.savedBorder = m_currentArea->GetBoundarySize();
            m_areaOverhang.savedBounds = newBounds;
            reach = newBounds;
        }
        m_areaOverhang.objects.push_back(object->GetId());
        reach.Merge(box);
        // The border grows on each axis by what the farthest arrival needs beyond the
        // grid, rounded up so that the whole box is inside.
        const AABB grid = m_currentArea->GetWorldBounds();
        const float needX = std::max(grid.min.x - reach.min.x, reach.max.x - grid.max.x);
        const float needY = std::max(grid.min.y - reach.min.y, reach.max.y - grid.max.y);
        m_currentArea->SetBoundarySize(IntVector2(static_cast<int32_t>(std::ceil(needX)),
                                                  static_cast<int32_t>(std::ceil(needY))));
    }
}

void GameWorld::RestoreAreaOverhang()
{
    if (m_areaOverhang.active && m_currentArea)
        m_currentArea->SetBoundarySize(m_areaOverhang.savedBorder);
    m_areaOverhang.Reset();
}

void GameWorld::UpdateAreaOverhang()
{
    if (!m_areaOverhang.active)
        return;
    const AABB& saved = m_areaOverhang.savedBounds;
    for (GameObjectId id : m_areaOverhang.objects)
    {
        // An object that has gone away no longer holds the widening.
        const GameObject* object = FindObjectById(id);
        if (object && !IsInside2D(object->GetAABB(), saved))
            return;
    }
    // The camera's view: its position plus and minus half of what it shows.
    AABB view;
    if (GameView::GetCameraViewRect(GameView::GetCamera(), view) && !IsInside2D(view, saved))
        return;
    RestoreAreaOverhang();
}

void GameWorld::UpdateSceneryDrift(float dt)
{
    if (!m_currentArea)
        return;
    const AABB bounds = m_currentArea->GetBoundsWithBorder();
    const Vector3 step(m_sceneryDrift.x * dt, m_sceneryDrift.y * dt, 0.0f);
    const float length = std::sqrt(m_sceneryDrift.x * m_sceneryDrift.x + m_sceneryDrift.y * m_sceneryDrift.y);
    const Vector3 direction =
        length > 0.0f ? Vector3(m_sceneryDrift.x / length, m_sceneryDrift.y / length, 0.0f) : Vector3();
    const float width = bounds.max.x - bounds.min.x;
    const float height = bounds.max.y - bounds.min.y;
    const float diagonal = std::sqrt(width * width + height * height);
    for (GameObject* object : m_scenery)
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

void GameWorld::RunTransitionAchievementChecks(const IntVector2& left, const IntVector2& target)
{
    if (m_players.empty() || !m_players[0] || !m_worldMap)
        return;
    WorldPlayer* player = m_players[0];
    const AreaInfo* current = m_worldMap->GetCurrentAreaInfo();
    const AreaInfo* atTarget = m_worldMap->GetAreaInfo(target);
    if (current && current->layerType == UpperAtmosphereLayer && !player->GetControlledShip())
    {
        player->SetRememberedAreaCoords(left);
        player->SetTrackingAchievement(true);
    }
    else if (player->IsTrackingAchievement() && atTarget && atTarget->layerType == UpperAtmosphereLayer &&
             target != player->GetRememberedAreaCoords())
    {
        UnlockAchievementByIndex(UpperAtmosphereAchievement);
        player->SetTrackingAchievement(false);
    }
    if (player->GetMovementState() == FlyingUpMovementState && target.y == left.y - 1)
    {
        if (player->IsTrackingAchievement())
        {
            player->SetTrackingAchievement(false);
            UnlockAchievementByIndex(FlyUpAndBackAchievement);
        }
        else
        {
            player->SetTrackingAchievement(true);
        }
    }
}

GasGrid* GameWorld::GetCurrentAreaGasGrid() const
{
    return m_currentArea ? m_currentArea->GetGasGrid() : nullptr;
}

std::wstring GameWorld::GetCurrentAreaName() const
{
    return std::wstring();
}

bool GameWorld::IsPositionInsideAnyObject(const Vector3& point, const GameObject* except) const
{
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
    const float half = size * 0.5f;
    const AABB box(Vector3(centre.x - half, centre.y - half, 0.0f), Vector3(centre.x + half, centre.y + half, 0.0f));
    if (m_currentArea && m_currentArea != except && m_currentArea->OverlapsAABB(box))
        return true;
    for (BlockGridObject* airship : m_airships)
    {
        if (airship && airship != except && airship->OverlapsAABB(box))
            return true;
    }
    return false;
}
