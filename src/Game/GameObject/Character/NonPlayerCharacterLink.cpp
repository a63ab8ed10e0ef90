/*
 * Holds the single link pointer, not owned, that Register replaces and Get returns.
 */
#include "Game/GameObject/Character/NonPlayerCharacterLink.h"

namespace
{
NonPlayerCharacterLink* g_link = nullptr;
}

NonPlayerCharacterLink* NonPlayerCharacterLink::Get()
{
    return g_link;
}

void NonPlayerCharacterLink::Register(NonPlayerCharacterLink* link)
{
    g_link = link;
}
