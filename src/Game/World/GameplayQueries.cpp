/*
 * Holds the single registered pointer and falls back to the base class's default answers while
 * null.
 */
#include "Game/World/GameplayQueries.h"

namespace
{
const GameplayQueries g_noQuests;
const GameplayQueries* g_queries = nullptr;
} // namespace

const GameplayQueries& GameplayQueries::Get()
{
    return g_queries ? *g_queries : g_noQuests;
}

void GameplayQueries::Register(const GameplayQueries* queries)
{
    g_queries = queries;
}
