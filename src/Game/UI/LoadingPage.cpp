/*
 * Lays out the loading screen for the window's size and starts the game from its own update. The
 * constructor loads the tips and keeps the tip label, which SetVisible fills and OnShow places.
 * OnShow works with the origin at the window's centre, and the vertical scale it finds for the bar
 * also sizes the corner pieces, so the bar has to be worked out first.
 */
#include "Game/UI/LoadingPage.h"

#include "Game/UI/GamePageHost.h"
#include "Game/UI/MenuLayout.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

namespace
{
// The bar's height as a share of the window's height (250 of 1080).
constexpr float BarHeightShare = 250.0f / 1080.0f;
// Where the tip sits, as a share of the window's height below the centre.
constexpr float TipHeightShare = -0.39f;
} // namespace

LoadingPage::LoadingPage(ScriptTableAccessor& table) : UIPage(table)
{
    m_tips.Load();
    m_tipLabel = FindElementT<UILabel>(L"LoadingInfoLabel", true);
}

void LoadingPage::SetVisible(bool visible)
{
    UIPage::SetVisible(visible);
    if (m_tipLabel)
        m_tipLabel->SetText(m_tips.SelectTip());
}

void LoadingPage::Update(float dt)
{
    UIPage::Update(dt);
    // Starting the game sets the in-game flag, so this happens once per loading.
    GamePageHost* host = GamePageHost::Get();
    if (IsVisible() && host && !host->IsInGame())
        host->StartGame();
}

void LoadingPage::OnShow(int32_t width, int32_t height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    UIElement* background = FindElement(L"Background", true);
    UIImage* backgroundImage = FindElementT<UIImage>(L"BackgroundImage", true);
    if (background && backgroundImage)
    {
        const Vector2 size = ImageTextureSize(backgroundImage);
        const float scale = CoverScale(w, h, size.x, size.y);
        background->SetLocalScale(Vector2(scale, scale));
    }

    float barScaleY = 1.0f;
    if (UIImage* bar = FindElementT<UIImage>(L"BottomBarImage", true))
    {
        const Vector2 size = ImageTextureSize(bar);
        const float barHeight = h * BarHeightShare;
        // At h = 1080 the bar is 250 high, so a texture 125 high gets a scale of 2. A texture
        // without a height keeps 1 instead of dividing by zero.
        barScaleY = size.y > 0.0f ? barHeight / size.y : 1.0f;
        // Only a texture narrower than the window is stretched; a wider one is not shrunk.
        const float barScaleX = size.x > 0.0f && size.x < w ? w / size.x : 1.0f;
        bar->SetLocalScale(Vector2(barScaleX, barScaleY));
        Vector3 position = bar->GetLocalPosition();
        // Half the bar above the bottom edge, which lies at -h / 2: with h = 1080 that is 125 -
        // 540 = -415.
        position.y = barHeight * 0.5f - h * 0.5f;
        bar->SetLocalPosition(position);
    }

    UIImage* left = FindElementT<UIImage>(L"LeftCornerImage", true);
    UIImage* right = FindElementT<UIImage>(L"RightCornerImage", true);
    if (left)
    {
        // The scaled width stands for the height as well, which fits a square picture, and the
        // right piece reuses it.
        const float corner = ImageTextureSize(left).x * barScaleY;
        left->SetLocalScale(Vector2(barScaleY, barScaleY));
        left->SetLocalPosition(Vector3(corner * 0.5f - w * 0.5f, corner * 0.5f - h * 0.5f, 0.0f));
        if (right)
        {
            right->SetLocalScale(Vector2(barScaleY, barScaleY));
            right->SetLocalPosition(Vector3(w * 0.5f - corner * 0.5f, corner * 0.5f - h * 0.5f, 0.0f));
        }
    }

    if (m_tipLabel)
        m_tipLabel->SetLocalPosition(Vector3(0.0f, TipHeightShare * h, 0.0f));
}
