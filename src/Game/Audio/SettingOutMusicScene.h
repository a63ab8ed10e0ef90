#pragma once
// Music for the first area after leaving a town: at every change of area (a change of the
// world map's current coordinates) it notes whether the area left was the town
// "townName"; when it was, the scene wants to play at priority 2 until the manager
// replaces it. Stopping it silences it until the player leaves the town again; out of
// the game it forgets everything.

#include "Game/Audio/MusicScene.h"
#include "Game/Audio/MusicSceneSound.h"
#include "Game/World/WorldMap.h"

#include <string>

class SettingOutMusicScene : public MusicScene
{
public:
    static constexpr float SettingOutPriority = 2.0f;

    explicit SettingOutMusicScene(ScriptTableAccessor& table);
    ~SettingOutMusicScene() override {}

    void Start() override { m_sound.Start(); }
    void Stop(bool fade) override;
    void Update(float dt) override;
    float GetPriority() override { return m_leftTown && m_settingOut ? SettingOutPriority : 0.0f; }

    bool HasLeftTown() const { return m_leftTown; }
    bool IsSettingOut() const { return m_settingOut; }
    MusicSceneSound& GetSceneSound() { return m_sound; }

private:
    std::wstring m_townName;
    AreaCoords m_lastCoords = InvalidAreaCoords;
    std::wstring m_lastAreaName;
    bool m_leftTown = false;
    bool m_settingOut = false;
    MusicSceneSound m_sound;
};
