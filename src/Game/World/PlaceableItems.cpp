/*
 * Keeps the registered item placer in one global pointer, which it does not own.
 */
#include "Game/World/PlaceableItems.h"

namespace
{
PlaceableItems* g_placeables = nullptr;
} // namespace

PlaceableItems* PlaceableItems::Get()
{
    return g_placeables;
}

void PlaceableItems::Register(PlaceableItems* placeables)
{
    g_placeables = placeables;
}
