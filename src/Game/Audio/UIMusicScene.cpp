/*
 * Looks its page up in the UI manager at each update and offers its priority while that page is
 * visible.
 */
#include "Game/Audio/UIMusicScene.h"

#include "Lua/ScriptTableAccessor.h"
#include "UI/UIManager.h"
#include "UI/UIPage.h"

UIMusicScene::UIMusicScene(ScriptTableAccessor& table) : m_sound(Loaded(table))
{
    m_pageName = table.GetString("pageName", std::string(), true);
    m_priority = table.GetFloat("priority", 10.0f, true);
}

void UIMusicScene::Stop(bool fade)
{
    m_sound.Stop(fade);
    m_active = false;
}

void UIMusicScene::Update(float dt)
{
    // Cleared first, so the scene is inactive when there is no UI manager.
    m_active = false;
    if (UIManager* ui = UIManager::Find())
    {
        const Map<std::string, UIPage*>& pages = ui->GetPageMap();
        auto found = pages.find(m_pageName);
        m_active = found != pages.end() && found->second && found->second->IsVisible();
    }
    m_sound.Update(dt);
}
