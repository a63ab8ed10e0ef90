#pragma once
// Music of a quest: active while the quest "questName" is in progress (neither before it
// starts nor once it is ready to complete or completed). "priority" defaults to 10.

#include "Game/Audio/MusicScene.h"
#include "Game/Audio/MusicSceneSound.h"

#include <string>

class CurrentQuestMusicScene : public MusicScene
{
public:
    explicit CurrentQuestMusicScene(ScriptTableAccessor& table);
    ~CurrentQuestMusicScene() override {}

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
