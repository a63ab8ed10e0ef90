#pragma once
// Music of a town: active while the current area's name equals "townName". Outside a
// game the current area name is empty, so a scene with an empty "townName" plays in the
// menus. "priority" defaults to 999999, above every scene that keeps its default.

#include "Game/Audio/MusicScene.h"
#include "Game/Audio/MusicSceneSound.h"

#include <string>

class TownMusicScene : public MusicScene
{
public:
    explicit TownMusicScene(ScriptTableAccessor& table);
    ~TownMusicScene() override {}

    void Start() override { m_sound.Start(); }
    void Stop(bool fade) override;
    void Update(float dt) override;
    float GetPriority() override { return m_active ? m_priority : 0.0f; }

    bool IsActive() const { return m_active; }
    MusicSceneSound& GetSceneSound() { return m_sound; }

private:
    std::wstring m_townName;
    float m_priority = 999999.0f;
    bool m_active = false;
    MusicSceneSound m_sound;
};
