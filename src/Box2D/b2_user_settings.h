#pragma once
// Settings of the physics library as this engine builds it: the library's default
// constants and user-data records, with its allocations routed to the memory manager.

#include <stdarg.h>
#include <stdint.h>

#define b2_lengthUnitsPerMeter 1.0f
#define b2_maxPolygonVertices 8

struct b2BodyUserData
{
    b2BodyUserData() { pointer = 0; }
    uintptr_t pointer;
};

struct b2FixtureUserData
{
    b2FixtureUserData() { pointer = 0; }
    uintptr_t pointer;
};

struct b2JointUserData
{
    b2JointUserData() { pointer = 0; }
    uintptr_t pointer;
};

// Every allocation of the library (block allocator chunks, broad-phase buffers, tree
// nodes, stack allocator overflow) goes through these. A size of 0 and a null pointer
// are reported.
void* b2Alloc(int32_t size);
void b2Free(void* mem);

// The library's diagnostic output (body and joint dumps) goes to the error log.
void b2Log(const char* string, ...);
