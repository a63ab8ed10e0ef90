#pragma once
// The main menu's backdrop ("../Data/UI/Pages/MainMenuBasePage.lua"), shown under the main
// menu and under the list of saved games: a sky that covers the window
// ("MainMenuBackground"), cloud layers that drift to the right at 10, 20, 30 ... units a
// second and come back on the left (the image children of "MainMenuClouds"), and the
// program's version ("VersionLabel"), kept in the bottom-left corner of any window at the
// size its page gives it, whatever the clouds' scale.

#include "UI/UIPage.h"

#include <cstdint>
#include <string>

class UILabel;

class MainMenuBasePage : public UIPage
{
public:
    explicit MainMenuBasePage(ScriptTableAccessor& table);
    ~MainMenuBasePage() override {}

    void Update(float dt) override;
    void OnShow(int32_t width, int32_t height) override;

    // "Ver. " and the program's product version.
    const std::wstring& GetVersionText() const { return m_versionText; }
    int32_t GetScreenWidth() const { return m_screenWidth; }
    int32_t GetScreenHeight() const { return m_screenHeight; }

private:
    int32_t m_screenWidth = 1280;
    int32_t m_screenHeight = 1080;
    std::wstring m_versionText;
    UILabel* m_versionLabel = nullptr;
    // The label's scale in the window (its page's local scale).
    float m_versionScale = 1.0f;
};
