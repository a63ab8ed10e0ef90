#pragma once
// Chooses the music and the ambience by rule: two lists of scenes read from
// "../Data/Audio/MusicManagerConfig.lua" ("musicScenes" and "ambienceScenes"). Every frame
// each list's scene with the highest positive priority (the first of equals) becomes
// current and fades in while the one it replaces fades out. A current music scene marked
// noAmbience keeps the ambience off; a current ambience scene marked noMusic keeps the
// music off. Held by the game manager, which updates it every frame while it is enabled.

#include "Core/STL/STLTypes.h"
#include "Lua/BlueprintMap.h"

#include <cstdint>

class MusicScene;

class MusicManager
{
public:
    MusicManager();
    virtual ~MusicManager();

    // Builds the scenes from the configuration file (or the file given) and enables the
    // manager. The scenes built before are deleted first.
    void LoadConfig();
    void LoadConfig(const wchar_t* path);
    void UpdateMusic(float dt);
    void UpdateAmbience(float dt);

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }

    // The scene kinds by name ("objectType" of a scene table).
    BlueprintMap<MusicScene>& GetSceneClasses() { return m_sceneClasses; }
    const Vector<MusicScene*>& GetMusicScenes() const { return m_musicScenes; }
    const Vector<MusicScene*>& GetAmbienceScenes() const { return m_ambienceScenes; }
    MusicScene* GetCurrentMusicScene() const { return m_currentMusic; }
    MusicScene* GetCurrentAmbienceScene() const { return m_currentAmbience; }
    // Stops the current music and ambience scenes with their fade and forgets them.
    void StopCurrentScenes();

private:
    MusicManager(const MusicManager&) = delete;
    MusicManager& operator=(const MusicManager&) = delete;

    void DeleteScenes();
    void FillList(ScriptTableAccessor& list, Vector<MusicScene*>& scenes);
    static MusicScene* ChooseBest(const Vector<MusicScene*>& scenes);

    BlueprintMap<MusicScene> m_sceneClasses;
    Vector<MusicScene*> m_musicScenes;
    MusicScene* m_currentMusic = nullptr;
    Vector<MusicScene*> m_ambienceScenes;
    MusicScene* m_currentAmbience = nullptr;
    bool m_enabled = false;
};
