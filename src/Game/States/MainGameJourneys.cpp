/*
 * Carries out a journey in three calls: Begin covers the screen, Update moves the player once the
 * fade has ended, and End uncovers it. No progress is kept here, as the pages are asked each frame
 * whether the fade still runs. An Update without a Begin would therefore move the player at once,
 * in plain view.
 */
#include "Game/States/MainGameJourneys.h"

#include "Core/Assert.h"
#include "Game/Dock/DockManager.h"
#include "Game/GameObject/Character/PlayerCharacter.h"
#include "Game/States/MainGamePages.h"
#include "Game/UI/ScreenFadeSetupInfo.h"
#include "Game/World/GameWorld.h"
#include "Game/World/WorldMap.h"

namespace
{
const float TransitionFadeInTime = 2.0f;
} // namespace

void MainGameJourneys::Begin(MainGameSubStates::Work work, bool rescue)
{
    if (work == MainGameSubStates::Work::TowToTown)
        m_pages.StartTransitionFade(L"A tow ship brings you back to town.");
    else if (work == MainGameSubStates::Work::BackToShip)
        m_pages.StartTransitionFade(rescue ? L"You are carried back to your ship." : L"You return to your ship.");
}

bool MainGameJourneys::Update(MainGameSubStates::Work work, GameWorld* world, PlayerCharacter* player)
{
    if (work == MainGameSubStates::Work::TowToTown && !m_pages.IsScreenFading())
    {
        MoveToNearestTown(world, player);
        // True even when no town was found or there is no player, so that the journey's screen is
        // still left.
        return true;
    }
    if (work == MainGameSubStates::Work::BackToShip)
        return ReturnToActiveShip(player);
    return false;
}

void MainGameJourneys::End(MainGameSubStates::Work work)
{
    if (work != MainGameSubStates::Work::TowToTown && work != MainGameSubStates::Work::BackToShip)
        return;
    // Only the fade-in time is set; the other values stay as ScreenFadeSetupInfo constructs them.
    ScreenFadeSetupInfo fade;
    fade.fadeInTime = TransitionFadeInTime;
    m_pages.StartScreenFade(fade);
}

void MainGameJourneys::MoveToNearestTown(GameWorld* world, PlayerCharacter* player)
{
    WorldMap* map = world ? world->GetWorldMap() : nullptr;
    if (!map)
        return;
    const AreaCoords town = map->FindNearestTown();
    if (town == InvalidAreaCoords)
        return;
    if (player)
        world->StartAreaTransition(player, AreaTransition_ToCoords, false, town.x, town.y);
}

bool MainGameJourneys::ReturnToActiveShip(PlayerCharacter* player)
{
    // Tested before the player and the ship, so that a missing one is reported after the fade and
    // not on every frame of it.
    if (m_pages.IsScreenFading())
        return false;
    if (!player)
    {
        LogError(L"Missing player");
        return true;
    }
    // The ship's last control panel, or the ship itself when it has none.
    DockManager* docks = DockManager::Find();
    Vector3 target;
    if (!docks || !docks->GetReturnPosition(target))
    {
        LogError(L"Player has no active ship.");
        return true;
    }
    player->SetPosition(target);
    return true;
}
