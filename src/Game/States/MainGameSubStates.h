#pragma once
// The screens of play and what each of them does. The main game state is always in one
// of the sub-states below; it asks this table, row by row, what entering, leaving and
// staying in a sub-state involves:
//
//   page    the page shown on entering and hidden on leaving
//   world   whether play is paused or resumed on entering and resumed on leaving, and
//           whether the game director runs
//   camera  the camera controller made current on entering, if any
//   HUD     what happens to the HUD on entering and on leaving
//   work    what the cutscene and the two journeys do besides
//   keys    what the character-pages key, Escape and the pause key ask for in it, and
//           whether the quest-log and world-map keys open those screens
//   needs   what the row's page is handed on entering (see PlayPage)
//
// The numbers are what pages, objects and scripts write into the requested sub-state;
// they never change. The quest log's two tabs are requests only: either enters the quest
// log, and the quest log is what becomes current.
//
//   const MainGameSubStates::Row* row = MainGameSubStates::Find(MainGameSubState::Store);
//   if (row && row->world == MainGameSubStates::World::Paused) ...

#include <cstdint>

enum class MainGameSubState : int32_t
{
    None = 0, // no request
    Play = 1,
    Crafting = 2,
    Examine = 3,
    Store = 4,
    PlayerStash = 5,
    Clothing = 6,
    CharacterStats = 7,
    Conversation = 8,
    QuestLog = 9,
    QuestLogMainQuests = 10, // entered as 9 on its first tab
    QuestLogWorldMap = 11,   // entered as 9 on its map tab
    Cutscene = 12,
    PauseMenu = 13,
    Save = 14,
    Load = 15,
    CallForHelp = 16,
    PageByPath = 17,
    TowedToTown = 18,
    BackToShip = 19,
    GameOver = 20,
    DockRegister = 21,
    DockManage = 22,
    PlayerCustomization = 23,
    Trainer = 24,
    Options = 25,
};

class MainGameSubStates
{
public:
    // The pages of the main game's screens.
    static constexpr const char* HudPagePath = "../Data/UI/Pages/HUDPage.lua";
    static constexpr const char* HurtEffectPagePath = "../Data/UI/Pages/HurtEffectPage.lua";
    static constexpr const char* PausePagePath = "../Data/UI/Pages/PausePage.lua";
    static constexpr const char* SavePagePath = "../Data/UI/Pages/SavePage.lua";
    static constexpr const char* LoadPagePath = "../Data/UI/Pages/LoadPage.lua";
    static constexpr const char* GameOverPagePath = "../Data/UI/Pages/GameOverPage.lua";
    static constexpr const char* ScreenFadePagePath = "../Data/UI/Pages/ScreenFadePage.lua";
    static constexpr const char* InformationPagePath = "../Data/UI/Pages/InformationPage.lua";
    static constexpr const char* ConversationPagePath = "../Data/UI/Pages/ConversationPage.lua";
    static constexpr const char* PlayerCustomizationPagePath = "../Data/UI/Pages/PlayerCustomizationPage.lua";

    // What entering a sub-state does to play (the game manager's, the world's and the
    // physics' paused flags).
    enum class World : uint8_t
    {
        Running,    // resumed on entering; the game director runs every frame
        Paused,     // paused on entering
        Unchanged,  // left as it was
        HeldPaused, // left as it was on entering, then paused again every frame
    };

    // The camera controller a sub-state makes current on entering.
    enum class Camera : uint8_t
    {
        Unchanged,
        CharacterShip, // follows the player and the player's ship
        FixedPosition, // stays where it is put (the clothing and statistics screens)
    };

    enum class Hud : uint8_t
    {
        Unchanged,
        Shown, // as far as the HUD is enabled
        Hidden,
    };

    enum class Page : uint8_t
    {
        None,
        Own,          // the row's page: shown on entering, hidden on leaving
        HeldPath,     // the page whose path the state holds: shown on entering, hidden on leaving
        ShownByItself, // the row's page shows itself and enters the sub-state; leaving
                       // hides it and has it unloaded
    };

    enum class Work : uint8_t
    {
        None,
        // Entering hides the information page; leaving forgets the cutscene's name.
        Cutscene,
        // Journeys: entering shows the journey's text and fades the screen out; once the
        // fade is over the player is moved and play is requested; leaving fades back in.
        TowToTown,
        BackToShip,
    };

    // What the row's page is handed on entering, once it is shown.
    enum class Needs : uint8_t
    {
        Nothing,
        Screen,         // the sub-state entered (the dock page opens on the panel it names)
        Player,         // the player character, whose items the page works on
        PlayerAndStore, // the player and the store being visited
        Cutscene,       // the cutscene a script asked for
    };

    struct Row
    {
        MainGameSubState subState;
        // What becomes current on entering; another number for a request that is never
        // current itself.
        MainGameSubState storedAs;
        Page pageUse;
        const char* page; // for Own and ShownByItself
        World world;
        bool resumesOnLeaving;
        Camera camera;
        Hud hudOnEntering;
        Hud hudOnLeaving;
        Work work;
        // The keys: a sub-state to request, or one of the requests below.
        MainGameSubState characterPagesKey;
        MainGameSubState escapeKey;
        MainGameSubState pauseKey;
        bool questKeys; // the quest-log and world-map keys open them
        Needs needs;
    };

    // What a key asks for besides a sub-state: nothing, the sub-state before the current
    // one, or nothing known (a sub-state the rule does not cover, reported by the caller).
    static constexpr MainGameSubState Request_Nothing = MainGameSubState::None;
    static constexpr MainGameSubState Request_Previous = static_cast<MainGameSubState>(-1);
    static constexpr MainGameSubState Request_Unhandled = static_cast<MainGameSubState>(-2);

    // The row of a sub-state; null for None and for numbers outside 1 to 25.
    static const Row* Find(MainGameSubState subState);
    // The row of a sub-state that can be current; null also for the quest log's tabs.
    static const Row* FindCurrent(MainGameSubState subState);

    // The key rules, as functions of the current sub-state alone: the sub-state to request,
    // Request_Nothing, Request_Previous or Request_Unhandled.
    static MainGameSubState ToggleCharacterPagesRule(MainGameSubState current);
    static MainGameSubState EscapeRule(MainGameSubState current);
    static MainGameSubState PauseRule(MainGameSubState current);
};
