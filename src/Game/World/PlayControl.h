#pragma once
// What the world's objects and the game's content ask of the game's flow, which sits above
// them: whether play is paused, and the screens of play they open (the crafting screen,
// game over, the call for help, the examine screen). The game manager implements it and registers itself while it lives; without
// it play is never paused and no screen opens.

class PlaceableObject;

class PlayControl
{
public:
    virtual ~PlayControl() = default;

    // The registered implementation, or null. Registering replaces the one before; the
    // owner registers null before it goes.
    static PlayControl* Get();
    static void Register(PlayControl* control);

    // Whether the game is paused; false without an implementation.
    static bool IsPlayPaused();
    // Asks for the crafting screen. False when nothing can show it now: no implementation,
    // or the game is not in its main game state.
    static bool OpenCraftingScreen();
    // Asks the main game state for the game-over screen (the dead player does, every
    // frame). False without an implementation or a main game state.
    static bool RequestGameOver();
    // Asks the main game state for the call-for-help screen (the radio does). False
    // without an implementation or a main game state.
    static bool RequestCallForHelp();
    // Asks the main game state to show the placeable on the examine screen. False without
    // an implementation or when the main game state is not the current one.
    static bool RequestExamine(PlaceableObject* placeable);

protected:
    virtual bool DoIsPlayPaused() const = 0;
    virtual bool DoOpenCraftingScreen() = 0;
    virtual bool DoRequestGameOver() = 0;
    virtual bool DoRequestCallForHelp() { return false; }
    virtual bool DoRequestExamine(PlaceableObject*) { return false; }
};
