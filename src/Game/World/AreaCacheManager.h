#pragma once
// The areas the player has left during this game, each kept as a world archive in the
// cache folder ("Torvellan/AreaCache/" in the application-data folder) under the area's
// map name with ".bin", and indexed by area coordinates. Entering a cached area loads its
// file instead of building it anew. A full save carries every cached file inside itself.
//
//   AreaCacheManager::Create();
//   AreaCacheManager::GetInstance()->Init();           // finds the folder and empties it
//   cache->SaveArea(world, &travellers);                // the area the player leaves
//   if (const std::wstring* path = cache->GetCachePath(coords)) world->Load(*path);

#include "Core/Singleton/Singleton.h"
#include "Core/STL/STLTypes.h"
#include "Game/World/SaveFileNames.h"
#include "Game/World/WorldMap.h"

#include <string>

class GameObject;
class GameWorld;
class InputArchive;
class OutputArchive;

// Orders area coordinates by x, then y.
struct AreaCoordsLess
{
    bool operator()(const AreaCoords& a, const AreaCoords& b) const
    {
        return a.x < b.x || (a.x == b.x && a.y < b.y);
    }
};

class AreaCacheManager : public Singleton<AreaCacheManager>
{
public:
    AreaCacheManager() {}
    ~AreaCacheManager() override {}

    // Builds the cache folder and empties it.
    virtual void Init();
    virtual void Shutdown();
    // Empties the index and deletes every "*.bin" file of the folder.
    void ClearCache();
    // Writes the world's current grid area (never a special area) as an area save,
    // without the objects left out.
    void SaveArea(GameWorld* world, const Vector<GameObject*>* leaveOut);
    bool IsCached(const AreaCoords& coords) const;
    // The cached file of the area, or null.
    const std::wstring* GetCachePath(const AreaCoords& coords) const;

    // The chunk of a full save: tag, count, then each file's name, size and bytes.
    void Serialize(OutputArchive& archive);
    // An empty chunk, for saves made without a cache.
    static void SerializeEmpty(OutputArchive& archive);
    // Reads the chunk after its tag (names must be plain, sizes must fit); false, logged.
    static bool ReadSavedState(InputArchive& archive, Vector<SavedFile>& out);
    // Replaces the cache with the files.
    void ApplySavedState(const Vector<SavedFile>& files);
    bool Unserialize(InputArchive& archive);

    // Indexes every cache file by the area in its header; files whose header cannot be
    // read are left out, and the first file of an area wins.
    void RebuildIndex();

    const std::wstring& GetCacheFolder() const { return m_cacheFolder; }
    // For tests and tools: another folder (with its trailing separator).
    void SetCacheFolder(const std::wstring& folder) { m_cacheFolder = folder; }
    const Map<AreaCoords, std::wstring, AreaCoordsLess>& GetIndex() const { return m_index; }

private:
    AreaCacheManager(const AreaCacheManager&) = delete;
    AreaCacheManager& operator=(const AreaCacheManager&) = delete;

    // The "*.bin" files of the folder, in name order.
    Vector<std::wstring> ListCacheFiles() const;

    std::wstring m_cacheFolder;
    Map<AreaCoords, std::wstring, AreaCoordsLess> m_index;
};
