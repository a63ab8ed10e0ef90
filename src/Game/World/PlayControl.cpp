/*
 * Passes requests for pauses and screens on to the one registered implementation, whose pointer is
 * kept here but never deleted. Every static request tests that pointer before calling its virtual
 * counterpart, so each answers false while none is registered.
 */
#include "Game/World/PlayControl.h"

namespace
{
PlayControl* g_control = nullptr;
} // namespace

PlayControl* PlayControl::Get()
{
    return g_control;
}

void PlayControl::Register(PlayControl* control)
{
    g_control = control;
}

bool PlayControl::IsPlayPaused()
{
    return g_control && g_control->DoIsPlayPaused();
}

bool PlayControl::OpenCraftingScreen()
{
    return g_control && g_control->DoOpenCraftingScreen();
}

bool PlayControl::RequestGameOver()
{
    return g_control && g_control->DoRequestGameOver();
}

bool PlayControl::RequestCallForHelp()
{
    return g_control && g_control->DoRequestCallForHelp();
}

bool PlayControl::RequestExamine(PlaceableObject* placeable)
{
    return g_control && g_control->DoRequestExamine(placeable);
}
