#pragma once
// A page of a screen of play that is handed what it works on when its screen is entered:
// the sub-state table's "needs" column says what (the screen entered, the player, the
// store being visited), and the main game state hands it over once the page is shown.
// The HUD and the hurt effect are handed the player the same way when they are shown, the
// screen fade its timeline, and the options page, when the main menu opens it, that it
// belongs to the menu.
//
//   class StorePage : public InventoryPage   // an InventoryPage is a PlayPage
//   void StorePage::EnterPlayPage(const PlayPageEntry& entry) { ... entry.store ... }

#include "Game/States/MainGameSubStates.h"

#include <string>

class PlayerCharacter;
class ScreenFadeSetupInfo;
class Store;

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
};

class PlayPage
{
public:
    virtual ~PlayPage() = default;

    virtual void EnterPlayPage(const PlayPageEntry& entry) = 0;
    // After EnterPlayPage: whether the page has something to show with what it was handed.
    // A page without (a cutscene that cannot play) would be an empty screen nothing ends;
    // the screen fade has something to show while its timeline runs.
    virtual bool HasSomethingToShow() const { return true; }

    // The loaded page of the path when it is a play page; null otherwise (a page that
    // could not be loaded has already been reported by its show).
    static PlayPage* FindLoaded(const char* path);
};
