/*
 * Holds one running 64-bit total that grows until Reset zeroes it.
 */
#include "Render/DrawCallCounter.h"

namespace
{
uint64_t s_drawCalls = 0;
}

namespace DrawCallCounter
{
void Add(uint32_t calls)
{
    s_drawCalls += calls;
}

uint64_t Get()
{
    return s_drawCalls;
}

void Reset()
{
    s_drawCalls = 0;
}
} // namespace DrawCallCounter
