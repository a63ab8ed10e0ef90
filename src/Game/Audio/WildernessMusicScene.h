#pragma once
// Music of a wild area: active while the played world's current area is named "areaName".
// "priority" defaults to 0 (a scene that keeps it never plays). Stopping it leaves the
// active flag as it is.

#include "Game/Audio/MusicScene.h"
#include "Game/Audio/MusicSceneSound.h"

#include <string>

class WildernessMusicScene : public MusicScene
{
public:
    explicit WildernessMusicScene(ScriptTableAccessor& table);
    ~WildernessMusicScene() override {}

    void Start() override { m_sound.Start(); }
    void Stop(bool fade) override { m_sound.Stop(fade); }
    void Update(float dt) override;
    float GetPriority() override { return m_active ? m_priority : 0.0f; }

    bool IsActive() const { return m_active; }
    MusicSceneSound& GetSceneSound() { return m_sound; }

private:
    std::wstring m_areaName;
    float m_priority = 0.0f;
    bool m_active = false;
    MusicSceneSound m_sound;
};
