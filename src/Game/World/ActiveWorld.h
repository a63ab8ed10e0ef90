#pragma once
// The world being played. The main game state names its world here while it owns one;
// a test or benchmark that runs game code without a game state installs its own world
// over it. Objects take their world from here when they are built, so nothing of the
// world library asks the game manager or a game state for it.

class GameWorld;
class WorldPlayer;

class ActiveWorld
{
public:
    // The installed world when there is one, else the main game state's world; null
    // without either.
    static GameWorld* Get();
    // The main game state's world alone (objects built by a prototype clone or from data
    // belong to it); null while no game state owns a world.
    static GameWorld* GetMain();
    // The first player of Get()'s world: the one at the controls; null without.
    static WorldPlayer* GetFirstPlayer();
    // Called by the owner of the played world when it makes and before it deletes it.
    static void SetMain(GameWorld* world);
    // Forgets the main world if it is this one.
    static void ClearMain(const GameWorld* world);
    // A world that takes the place of the main one until null is installed again.
    static void SetOverride(GameWorld* world);
};
