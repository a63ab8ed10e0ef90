#pragma once
// The pages of the main game state's screens: the page a sub-state shows on entering and
// hides on leaving (its own, the one whose path is held, or one that shows itself), what
// the page is handed on entering (the table's "needs"), the HUD and the hurt effect bound
// to the player, and the screen fade. The main game state owns one.
//
//   pages.Enter(*row, entry);   // the row's page shown, the HUD as the row says, the page handed entry
//   pages.Leave(*row);

#include "Game/States/MainGameSubStates.h"

#include <string>

class PlayerCharacter;
class ScreenFadeSetupInfo;
struct PlayPageEntry;

class MainGamePages
{
public:
    MainGamePages() {}

    // The HUD as the row says on entering, the row's page shown, then handed what the
    // row's page needs.
    // False when the row's page needs an entry but is not loaded, or has nothing to show
    // with the entry it was handed.
    bool Enter(const MainGameSubStates::Row& row, const PlayPageEntry& entry);
    // The HUD as the row says on leaving, then the row's page hidden (a page that showed
    // itself is also unloaded).
    void Leave(const MainGameSubStates::Row& row, PlayerCharacter* player);

    // Show (when the HUD is enabled) or hide the page; a shown page is bound to the player.
    void ShowHud(bool show, PlayerCharacter* player);
    void ShowHurtEffect(bool show, PlayerCharacter* player);
    // Shows the screen-fade page and starts its fade.
    void StartScreenFade(const ScreenFadeSetupInfo& setup);
    // The journey's text on the information bar, then a fade to black.
    void StartTransitionFade(const wchar_t* text);
    // Whether the screen-fade page still fades (false when it is missing).
    bool IsScreenFading() const;

    void Show(const char* path);
    void Hide(const char* path);

    bool IsHudEnabled() const { return m_hudEnabled; }
    void SetHudEnabled(bool enabled) { m_hudEnabled = enabled; }
    // The page of the "page by path" screen.
    const std::string& GetHeldPath() const { return m_heldPath; }
    void SetHeldPath(const std::string& path) { m_heldPath = path; }

private:
    MainGamePages(const MainGamePages&) = delete;
    MainGamePages& operator=(const MainGamePages&) = delete;

    // Shows the page and binds it to the player when it is a play page.
    void ShowBound(const char* path, PlayerCharacter* player);

    bool m_hudEnabled = true;
    std::string m_heldPath;
};
