#pragma once
// Music of a page: active while the UI manager holds the page "pageName" (a page path such
// as "../Data/UI/Pages/OptionsPage.lua") and it is visible. A page the manager has not
// loaded is never loaded for this. "priority" defaults to 10.

#include "Game/Audio/MusicScene.h"
#include "Game/Audio/MusicSceneSound.h"

#include <string>

class UIMusicScene : public MusicScene
{
public:
    explicit UIMusicScene(ScriptTableAccessor& table);
    ~UIMusicScene() override {}

    void Start() override { m_sound.Start(); }
    void Stop(bool fade) override;
    void Update(float dt) override;
    float GetPriority() override { return m_active ? m_priority : 0.0f; }

    bool IsActive() const { return m_active; }
    MusicSceneSound& GetSceneSound() { return m_sound; }

private:
    std::string m_pageName;
    float m_priority = 10.0f;
    bool m_active = false;
    MusicSceneSound m_sound;
};
