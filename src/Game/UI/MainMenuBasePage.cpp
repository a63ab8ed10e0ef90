#include "Game/UI/MainMenuBasePage.h"

#include "Core/Crash/CrashHandler.h"
#include "Game/UI/MenuLayout.h"
#include "Core/Math/AABB.h"
#include "UI/UIImage.h"
#include "UI/UILabel.h"

namespace
{
// Cloud layers wrap half their width beyond this distance from the centre.
constexpr float CloudWrapDistance = 960.0f;
// Units a second of the first layer; the n-th layer drifts n times as fast.
constexpr float CloudSpeed = 10.0f;
// Window units between the version's text box and the window's left and bottom edges.
constexpr float VersionMargin = 12.0f;
} // namespace

MainMenuBasePage::MainMenuBasePage(ScriptTableAccessor& table) : UIPage(table)
{
    m_versionText = L"Ver. " + GetProductVersion();
    m_versionLabel = FindElementT<UILabel>(L"VersionLabel", true);
    if (m_versionLabel)
    {
        m_versionLabel->SetText(m_versionText);
        m_versionScale = m_versionLabel->GetLocalScale().x;
    }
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
    UIElement* clouds = FindElement(L"MainMenuClouds", true);
    if (clouds)
        clouds->SetLocalScale(Vector2(scale, scale));
    // The label rides with the clouds: its place and size are given in the clouds' units,
    // so that in the window it keeps its own size in the bottom-left corner.
    if (m_versionLabel && scale > 0.0f)
    {
        const AABB box = m_versionLabel->GetBoundingBox(false);
        const Vector2 halfSize((box.max.x - box.min.x) * 0.5f * m_versionScale,
                               (box.max.y - box.min.y) * 0.5f * m_versionScale);
        const Vector2 centre = BottomLeftCornerCentre(static_cast<float>(width), static_cast<float>(height),
                                                      halfSize, VersionMargin);
        const float localScale = clouds ? scale : 1.0f;
        m_versionLabel->SetLocalScale(Vector2(m_versionScale / localScale, m_versionScale / localScale));
        m_versionLabel->SetLocalPosition(Vector3(centre.x / localScale, centre.y / localScale, 0.0f));
    }
    if (clouds)
        clouds->UpdateTransform();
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
