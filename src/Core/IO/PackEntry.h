#pragma once

#include <cstdint>

// Where one packed file lies: offset from the start of the pack's data area, and size.
struct PackEntry
{
    uint32_t offset = 0;
    uint32_t size = 0;
    uint32_t flag = 0;
};
