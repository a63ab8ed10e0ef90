#pragma once
// The two journeys of the main game state's screens: towed back to the nearest town and
// carried back to the player's ship. Entering one shows its text and fades the screen out;
// once the fade is over the player is moved and play is asked for; leaving fades back in.
// The main game state owns one, over its pages.

#include "Game/States/MainGameSubStates.h"

class GameWorld;
class MainGamePages;
class PlayerCharacter;

class MainGameJourneys
{
public:
    explicit MainGameJourneys(MainGamePages& pages) : m_pages(pages) {}

    // The text and the fade out of the journey (any other work: nothing). The rescue says
    // the player is carried rather than returns.
    void Begin(MainGameSubStates::Work work, bool rescue);
    // A frame of the journey's screen; true when play is to be asked for.
    bool Update(MainGameSubStates::Work work, GameWorld* world, PlayerCharacter* player);
    // The fade back in (any other work: nothing).
    void End(MainGameSubStates::Work work);

    // Starts the player's transition to the world map's nearest town (none: nothing).
    static void MoveToNearestTown(GameWorld* world, PlayerCharacter* player);

private:
    MainGameJourneys(const MainGameJourneys&) = delete;
    MainGameJourneys& operator=(const MainGameJourneys&) = delete;

    // Puts the player at the active ship's return position once the fade is over; true
    // then (play is asked for even when there is no player or no ship, which is reported).
    bool ReturnToActiveShip(PlayerCharacter* player);

    MainGamePages& m_pages;
};
