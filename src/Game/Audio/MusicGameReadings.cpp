/*
 * Keeps a pointer to the registered readings, without owning them, and falls back to the base
 * class's answers.
 */
#include "Game/Audio/MusicGameReadings.h"

namespace
{
const MusicGameReadings g_noGame;
const MusicGameReadings* g_readings = nullptr;
} // namespace

const MusicGameReadings& MusicGameReadings::Get()
{
    return g_readings ? *g_readings : g_noGame;
}

void MusicGameReadings::Register(const MusicGameReadings* readings)
{
    g_readings = readings;
}
