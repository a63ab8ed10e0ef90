#pragma once
// Music of a cutscene: active while the cutscene page is shown playing the cutscene whose
// "name" equals "cutsceneName" (exactly). "priority" defaults to 10.

#include "Game/Audio/MusicScene.h"
#include "Game/Audio/MusicSceneSound.h"

#include <string>

class CutsceneMusicScene : public MusicScene
{
public:
    explicit CutsceneMusicScene(ScriptTableAccessor& table);
    ~CutsceneMusicScene() override {}

    void Start() override { m_sound.Start(); }
    void Stop(bool fade) override;
    void Update(float dt) override;
    float GetPriority() override { return m_active ? m_priority : 0.0f; }

    bool IsActive() const { return m_active; }
    MusicSceneSound& GetSceneSound() { return m_sound; }

private:
    std::wstring m_name;
    float m_priority = 10.0f;
    bool m_active = false;
    MusicSceneSound m_sound;
};
