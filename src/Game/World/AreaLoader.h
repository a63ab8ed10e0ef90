#pragma once
// Loads a world's areas. The world holds one area at a time, the one the world map calls
// current; loading another empties the world but for the objects kept (the travellers of a
// transition), builds the next area from its file by kind, and then lets the area load
// listener and the docks do their part. The area's scenery drift lives here as well: an
// area turns it on as it is built, and a load turns it off first.
//
//   loader.LoadCurrentArea();   // the cached file when the area cache has one, else its own

#include "Core/Math/IntVector2.h"
#include "Core/Math/Vector3.h"
#include "Core/STL/STLTypes.h"
#include "Game/World/AreaFileKind.h"

#include <string>

class AreaBuilder;
class AreaLoadListener;
class GameObject;
class GameWorld;
class ScriptTableAccessor;
class WorldDocks;

class AreaLoader
{
public:
    explicit AreaLoader(GameWorld& world);
    ~AreaLoader();

    // The builder of generated areas and the docks, owned from then on (replacing any
    // before); the listener is not owned.
    void SetAreaBuilder(AreaBuilder* builder);
    void SetDocks(WorldDocks* docks);
    WorldDocks* GetDocks() const { return m_docks; }
    void SetListener(AreaLoadListener* listener) { m_listener = listener; }

    // Empties the world for another area: every object but those kept is destroyed and
    // deleted at once, the spawners are released and the scenery list is emptied. Without
    // travellers a pending transition is dropped.
    void UnloadArea(const Vector<GameObject*>* keep);
    // Unloads the area (keeping keep) and builds the next one from its file by kind
    // (generated from a descriptor, Lua text, a world archive); then AfterAreaLoad. False
    // when the kind is unknown or the file could not be read (reported).
    bool LoadArea(AreaFileKind kind, const std::wstring& path, const Vector<GameObject*>* keep,
                  const IntVector2& coords);
    // The world map's current area: its cached file when the area cache has one, else its
    // own file.
    bool LoadCurrentArea();
    // Builds the current area from its descriptor file with the area builder; a valid cell
    // mixes its coordinates into the descriptor's seed. False without a builder.
    bool GenerateArea(const std::wstring& path, const IntVector2& coords);
    // Builds the area from a Lua area file: the world area (created from the file's "Area"
    // when the world has none), then its lists of objects, creatures, spawn points,
    // trigger regions, pickups and ships. False when the file does not run or gives no
    // world area.
    bool LoadAreaFromLua(const std::wstring& path);
    // Tells the listener, then the docks put the player's active ship where it belongs.
    void AfterAreaLoad(const IntVector2& coords, const Vector<GameObject*>* keep);

    // Moves every scenery object of the world by the drift, wrapping it around the area's
    // bounds.
    void UpdateSceneryDrift(float dt);
    bool IsSceneryDriftEnabled() const { return m_sceneryDriftEnabled; }
    const Vector3& GetSceneryDrift() const { return m_sceneryDrift; }
    void SetSceneryDrift(bool enabled, const Vector3& drift)
    {
        m_sceneryDriftEnabled = enabled;
        m_sceneryDrift = drift;
    }

private:
    AreaLoader(const AreaLoader&) = delete;
    AreaLoader& operator=(const AreaLoader&) = delete;

    // Reads a world archive holding an area (a cached area or a save), then puts in what
    // its descriptor adds to it.
    bool LoadAreaArchive(const std::wstring& path, const IntVector2& coords);
    // The Lua area file's "Ships" list.
    void LoadAreaShips(ScriptTableAccessor& globals);

    GameWorld& m_world;
    AreaBuilder* m_builder = nullptr;
    WorldDocks* m_docks = nullptr;
    AreaLoadListener* m_listener = nullptr;
    bool m_sceneryDriftEnabled = false;
    Vector3 m_sceneryDrift;
};
