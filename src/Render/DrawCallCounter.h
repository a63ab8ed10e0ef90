#pragma once
// A running count of the draw calls the quads, meshes, batchers, text and particles issue,
// so that tests and benchmarks can tell how many calls a frame took.

#include <cstdint>

namespace DrawCallCounter
{
void Add(uint32_t calls = 1);
uint64_t Get();
void Reset();
} // namespace DrawCallCounter
