/*
 * Turns two script tables into close-key events and a list of page paths, then polls for the close
 * event from Update. The constructor does the binding once; Update runs down the delay, hides the
 * page and shows the listed pages. Both reach the input through GamePageHost, and without it the
 * page stays open.
 */
#include "Game/UI/PopupPage.h"

#include "Engine/Input/Keyboard/WindowsKeyboard.h"
#include "Game/Input/GameInput.h"
#include "Game/Input/GameInputDeviceManager.h"
#include "Game/UI/GamePageHost.h"
#include "Lua/ScriptTableAccessor.h"
#include "UI/UIManager.h"
#include "UI/UIScriptUtils.h"

#include <cstdlib>

PopupPage::PopupPage(ScriptTableAccessor& table) : UIPage(table)
{
    GamePageHost* host = GamePageHost::Get();
    GameInput* input = host ? host->GetGameInput() : nullptr;
    WindowsKeyboard* keyboard = host && host->GetInputDevices() ? host->GetInputDevices()->GetKeyboard() : nullptr;
    {
        ScriptTableAccessor keys;
        if (table.GetTable("closeKeys", keys))
        {
            ScriptTableIterator entry(keys);
            while (entry.Next())
            {
                // Keys are written as decimal text: "27" gives 27, while text with no leading
                // number gives 0.
                const int32_t key =
                    static_cast<int32_t>(std::strtol(entry.GetString(std::string(), true).c_str(), nullptr, 10));
                if (input && keyboard)
                    input->AddInputEvent(GameAction_ClosePopup, keyboard->CreateKeyReleasedCondition(key));
            }
        }
    }
    {
        ScriptTableAccessor pages;
        if (table.GetTable("pagesToOpenOnClose", pages))
        {
            ScriptTableIterator entry(pages);
            while (entry.Next())
                m_pagesToOpen.push_back(entry.GetString(std::string(), true));
        }
    }
}

void PopupPage::Update(float dt)
{
    UIPage::Update(dt);
    if (m_closeDelay > 0.0f)
        m_closeDelay -= dt;
    // The frame that uses up the delay goes on to the key test: 0.1 left and a dt of 0.2 give
    // -0.1, after which the delay is no longer counted down.
    if (m_closeDelay > 0.0f)
        return;
    GamePageHost* host = GamePageHost::Get();
    GameInput* input = host ? host->GetGameInput() : nullptr;
    if (!input || !input->FindActiveEvent(GameAction_ClosePopup))
        return;
    SetVisible(false);
    UIManager* ui = UIManager::Find();
    if (!ui)
        return;
    for (const std::string& path : m_pagesToOpen)
        ui->ShowPage(path);
}
