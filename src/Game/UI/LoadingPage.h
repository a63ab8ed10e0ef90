#pragma once
// The loading screen ("../Data/UI/Pages/LoadingPage.lua"): a background that covers the
// window ("Background", sized by "BackgroundImage"), a bar along the bottom edge 250/1080
// of the window high ("BottomBarImage") with a piece in each corner ("LeftCornerImage",
// "RightCornerImage"), and a tip for the player's place in the story ("LoadingInfoLabel").
// On its first update while visible and no game is running it starts the game.

#include "Game/UI/TipSelector.h"
#include "UI/UIPage.h"

#include <cstdint>

class UILabel;

class LoadingPage : public UIPage
{
public:
    explicit LoadingPage(ScriptTableAccessor& table);
    ~LoadingPage() override {}

    void Update(float dt) override;
    // Every call, shown or hidden, puts a newly chosen tip on the label.
    void SetVisible(bool visible) override;
    void OnShow(int32_t width, int32_t height) override;

    const TipSelector& GetTipSelector() const { return m_tips; }

private:
    TipSelector m_tips;
    UILabel* m_tipLabel = nullptr;
};
