/*
 * Turns the main menu's actions into calls on the page host, the platform or the page itself, and
 * fits the button container to the window. HandleAction returns true for the names it knows even
 * when there is no host, so only other names reach UIPage. ShowMenu hides the container for the
 * options and the credits; HideCredits brings it back, while after the options the options page
 * does that itself.
 */
#include "Game/UI/MainMenuPage.h"

#include "Core/String/StringUtilities.h"
#include "Engine/Window/Window.h"
#include "Game/States/MenuState.h"
#include "Game/UI/GamePageHost.h"
#include "Lua/ScriptTableAccessor.h"
#include "Platform/PlatformShell.h"
#include "Platform/PlatformWindow.h"
#include "Render/Renderer/Renderer.h"
#include "UI/UIElement.h"

namespace
{
// Share of the window's height the menu fills.
constexpr float MenuHeightShare = 0.9f;
} // namespace

MainMenuPage::MainMenuPage(ScriptTableAccessor& table) : UIPage(table)
{
    m_socialPageAddress = table.GetString("socialPageAddress", std::string(), false);
}

void MainMenuPage::OnShow(int32_t width, int32_t height)
{
    (void)width;
    UIElement* menu = FindElement(L"MenuContainer", true);
    if (!menu)
        return;
    // Scale and position go back to neutral before measuring; otherwise the box would carry the
    // result of the previous call into the new scale.
    menu->SetLocalScale(Vector2(1.0f, 1.0f));
    menu->SetLocalPosition(Vector3(0.0f, 0.0f, 0.0f));
    const AABB box = menu->GetBoundingBox(true);
    const float boxHeight = box.max.y - box.min.y;
    // Written as a negation so that a NaN height is turned away too.
    if (!(boxHeight > 0.0f))
        return;
    // A box 600 high in a window 1080 high gives 1080 / 600 * 0.9 = 1.62, so it ends up 972 high.
    const float scale = static_cast<float>(height) / boxHeight * MenuHeightShare;
    menu->SetLocalScale(Vector2(scale, scale));
    const float centreY = (box.min.y + box.max.y) * 0.5f;
    // The box need not be centred on the element's origin, so its scaled centre is moved back to
    // 0: a box from -100 to 500 has its centre at 200 and needs -324 at scale 1.62.
    menu->SetLocalPosition(Vector3(0.0f, -centreY * scale, 0.0f));
}

void MainMenuPage::ShowMenu(bool visible)
{
    if (UIElement* menu = FindElement(L"MenuContainer", true))
        menu->SetVisible(visible);
}

bool MainMenuPage::HandleAction(const std::string& action, const Vector<std::string>& params)
{
    GamePageHost* host = GamePageHost::Get();
    if (CaseInsensitiveEqual(action, "NewGameAction"))
    {
        if (host)
            host->StartNewGame();
        return true;
    }
    if (CaseInsensitiveEqual(action, "LoadGameAction"))
    {
        if (host)
            host->ShowLoadPage();
        return true;
    }
    if (CaseInsensitiveEqual(action, "OptionsAction"))
    {
        ShowMenu(false);
        if (host)
            host->ShowOptions();
        return true;
    }
    if (CaseInsensitiveEqual(action, "ExitAction"))
    {
        // Destroying the window ends the frame loop after this frame.
        Renderer* renderer = Renderer::Find();
        if (renderer && renderer->GetWindow())
            Platform::DestroyNativeWindow(renderer->GetWindow()->GetHandle());
        return true;
    }
    if (CaseInsensitiveEqual(action, "ShowCredits"))
    {
        ShowCreditsPage();
        ShowMenu(false);
        return true;
    }
    if (CaseInsensitiveEqual(action, "HideCredits"))
    {
        ShowMenu(true);
        return true;
    }
    if (CaseInsensitiveEqual(action, "FacebookAction"))
    {
        Platform::OpenWebPage(m_socialPageAddress);
        return true;
    }
    return UIPage::HandleAction(action, params);
}
