#pragma once
// A page the game hands what it works on: a page of a screen of play when its screen is
// entered (the sub-state table's "needs" column says what: the screen entered, the player,
// the store being visited), and the pages the game's flow reaches otherwise. The main game
// state hands the entry over once the page is shown, without knowing the page's class.
// The HUD and the hurt effect are handed the player the same way when they are shown, the
// screen fade its timeline, the options page, when the main menu opens it, that it belongs
// to the menu, the examine page the placeable to describe before its screen opens, and the
// error page, while it shows, where closing it leads.
//
//   class StorePage : public InventoryPage   // an InventoryPage is a PlayPage
//   void StorePage::EnterPlayPage(const PlayPageEntry& entry) { ... entry.store ... }
//
// The flow finds a loaded play page by its path (FindLoaded) or from the page the UI
// manager holds (Of): every play page is known from its construction to its destruction.

#include "Game/States/MainGameSubStates.h"
#include "UI/UIPage.h"

#include <string>

class Cutscene;
class PlaceableObject;
class PlayerCharacter;
class ScreenFadeSetupInfo;
class Store;
struct FriendlyErrorClose;

// What a page is handed on entering; what its row does not need is left null.
struct PlayPageEntry
{
    MainGameSubState subState = MainGameSubState::None;
    PlayerCharacter* player = nullptr;
    Store* store = nullptr;
    // The cutscene a script asked for, as the script named it.
    std::string cutscene;
    // The fade the screen-fade page starts (null: none).
    const ScreenFadeSetupInfo* fade = nullptr;
    // The page was opened by the main menu rather than from a screen of play.
    bool openedFromMenu = false;
    // The placeable the examine page describes (null: none).
    PlaceableObject* examined = nullptr;
    // Where closing the error page leads (null: it only closes, as set before).
    const FriendlyErrorClose* errorClose = nullptr;
};

class PlayPage : public UIPage
{
public:
    explicit PlayPage(ScriptTableAccessor& table);
    ~PlayPage() override;

    virtual void EnterPlayPage(const PlayPageEntry& entry) = 0;
    // After EnterPlayPage: whether the page has something to show with what it was handed.
    // A page without (a cutscene that cannot play) would be an empty screen nothing ends;
    // the screen fade has something to show while its timeline runs.
    virtual bool HasSomethingToShow() const { return true; }
    // For the music: false for a page that plays no cutscenes; otherwise true, with the
    // cutscene the page holds (null when none).
    virtual bool FindCutscene(const Cutscene*& cutscene) const
    {
        cutscene = nullptr;
        return false;
    }

    // The loaded page of the path when it is a play page; null otherwise (a page that
    // could not be loaded has already been reported by its show).
    static PlayPage* FindLoaded(const char* path);
    // The page as a play page; null for a page of another kind (and for null).
    static PlayPage* Of(const UIPage* page);

private:
    // The play pages alive, newest first.
    PlayPage* m_newer = nullptr;
    PlayPage* m_older = nullptr;
};
