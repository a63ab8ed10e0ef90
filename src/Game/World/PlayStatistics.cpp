#include "Game/World/PlayStatistics.h"

namespace
{
PlayStatistics* g_statistics = nullptr;
} // namespace

PlayStatistics* PlayStatistics::Get()
{
    return g_statistics;
}

void PlayStatistics::Register(PlayStatistics* statistics)
{
    g_statistics = statistics;
}
