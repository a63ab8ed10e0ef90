#pragma once
// The game's music and ambience. Held by the game manager, which updates it every frame
// while it is enabled. The scenes themselves come with the sound output; until then the
// manager only keeps its configuration state and counts its updates.

#include <cstdint>

class MusicManager
{
public:
    MusicManager() {}
    virtual ~MusicManager() {}

    // Reads the music configuration; enables the manager.
    void LoadConfig();
    void UpdateMusic(float dt);
    void UpdateAmbience(float dt);

    bool IsEnabled() const { return m_enabled; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool IsConfigLoaded() const { return m_configLoaded; }
    int32_t GetMusicUpdateCount() const { return m_musicUpdates; }
    int32_t GetAmbienceUpdateCount() const { return m_ambienceUpdates; }

private:
    MusicManager(const MusicManager&) = delete;
    MusicManager& operator=(const MusicManager&) = delete;

    bool m_enabled = false;
    bool m_configLoaded = false;
    int32_t m_musicUpdates = 0;
    int32_t m_ambienceUpdates = 0;
};
