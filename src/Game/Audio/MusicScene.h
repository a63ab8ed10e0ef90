#pragma once
// One music or ambience scene: a looping event with a rule that says, every frame, how
// much it wants to play (its priority; 0 means not at all). The music manager starts the
// best scene of each list and stops the others; which list a scene is in decides whether
// it is music or ambience. Every kind owns one Sound and fades it with a
// SoundFadeController.

#include <string>

class ScriptTableAccessor;

class MusicScene
{
public:
    MusicScene() {}
    virtual ~MusicScene() {}
    MusicScene(const MusicScene&) = delete;
    MusicScene& operator=(const MusicScene&) = delete;

    // Begins playing (fading in).
    virtual void Start() = 0;
    // Fades out when fade is set, else stops at once.
    virtual void Stop(bool fade) = 0;
    // Refreshes the rule's state, then advances the fade.
    virtual void Update(float dt) = 0;
    virtual float GetPriority() = 0;

    // While this is the current music scene, no ambience plays.
    bool NoAmbience() const { return m_noAmbience; }
    // While this is the current ambience scene, no music plays.
    bool NoMusic() const { return m_noMusic; }

    // Reads "noAmbience" and "noMusic" (optional; anything but a boolean reads as false).
    void Load(ScriptTableAccessor& table);

    // The name of the played world's current area (its descriptor's "areaName"); empty
    // while no game is played or there is no current area.
    static const std::wstring& GetCurrentAreaName();

protected:
    // Loads the base keys and hands the table on: the kinds read these before their own.
    ScriptTableAccessor& Loaded(ScriptTableAccessor& table)
    {
        Load(table);
        return table;
    }

private:
    bool m_noAmbience = false;
    bool m_noMusic = false;
};
