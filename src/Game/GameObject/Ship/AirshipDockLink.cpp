/*
 * Keeps one unowned pointer, null at first, that Register overwrites and Get returns.
 */
#include "Game/GameObject/Ship/AirshipDockLink.h"

namespace
{
AirshipDockLink* g_link = nullptr;
}

AirshipDockLink* AirshipDockLink::Get()
{
    return g_link;
}

void AirshipDockLink::Register(AirshipDockLink* link)
{
    g_link = link;
}
