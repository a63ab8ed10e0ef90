#include "Game/GameUtilities.h"

std::wstring GetCurrentAreaName()
{
    // No game world can be played yet: areas arrive with the world, and until then the
    // game is always outside one.
    return std::wstring();
}
