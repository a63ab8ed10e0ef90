#pragma once
// The game-over screen (main game sub-state 20): a black veil closes over the scene in two
// seconds behind the choices continue, load and back to the menu. Continuing is offered
// only when the current narrative section sends the player back to town.
// ("../Data/UI/Pages/GameOverPage.lua", elements "GameOverContainer", "BackgroundColor",
// "GameOverContinueButton")

#include "UI/UIPage.h"

class UIButton;
class UIElement;
class UIImage;

class GameOverPage : public UIPage
{
public:
    // The veil's opacity grows by this much per second.
    static constexpr float FadeSpeed = 0.5f;
    // The height the page is designed for.
    static constexpr float DesignHeight = 1080.0f;

    explicit GameOverPage(ScriptTableAccessor& table);
    ~GameOverPage() override {}

    void SetScriptSpace(ScriptSpace* space) override;
    void Update(float dt) override;
    bool HandleAction(const std::string& action, const Vector<std::string>& params) override;
    void SetVisible(bool visible) override;
    void OnShow(int32_t width, int32_t height) override;

    float GetFadeLevel() const { return m_fadeLevel; }

private:
    float m_fadeLevel = 0.0f;
    float m_fadeSpeed = 0.0f;
    UIElement* m_container = nullptr;
    UIImage* m_background = nullptr;
    UIButton* m_continueButton = nullptr;
};
