#include "Game/UI/MainMenuBasePage.h"

#include "Core/Crash/CrashHandler.h"
#include "Game/UI/MenuLayout.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

namespace
{
// Cloud layers wrap half their width beyond this distance from the centre.
constexpr float CloudWrapDistance = 960.0f;
// Units a second of the first layer; the n-th layer drifts n times as fast.
constexpr float CloudSpeed = 10.0f;
} // namespace

MainMenuBasePage::MainMenuBasePage(ScriptTableAccessor& table) : UIPage(table)
{
    m_versionText = L"Ver. " + GetProductVersion();
    m_versionLabel = FindElementT<UILabel>(L"VersionLabel", true);
    if (m_versionLabel)
        m_versionLabel->SetText(m_versionText);
}

void MainMenuBasePage::OnShow(int32_t width, int32_t height)
{
    m_screenWidth = width;
    m_screenHeight = height;
    float scale = 1.0f;
    if (UIImage* background = FindElementT<UIImage>(L"MainMenuBackground", true))
    {
        background->SetLocalScale(Vector2(1.0f, 1.0f));
        const Vector2 size = ImageTextureSize(background);
        scale = CoverScale(static_cast<float>(width), static_cast<float>(height), size.x, size.y);
        background->SetLocalScale(Vector2(scale, scale));
    }
    if (UIElement* clouds = FindElement(L"MainMenuClouds", true))
        clouds->SetLocalScale(Vector2(scale, scale));
}

void MainMenuBasePage::Update(float dt)
{
    UIPage::Update(dt);
    UIElement* clouds = FindElement(L"MainMenuClouds", false);
    if (!clouds)
        return;
    const Vector<UIElement*>& layers = clouds->GetChildren();
    for (size_t i = 0; i < layers.size(); ++i)
    {
        UIImage* cloud = dynamic_cast<UIImage*>(layers[i]);
        if (!cloud)
            continue;
        Vector3 position = cloud->GetLocalPosition();
        position.x += static_cast<float>(i + 1) * dt * CloudSpeed;
        const float limit = ImageTextureSize(cloud).x * 0.5f + CloudWrapDistance;
        if (position.x > limit)
            position.x -= 2.0f * limit;
        cloud->SetLocalPosition(position);
    }
}
