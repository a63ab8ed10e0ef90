#pragma once
// Calendar time in milliseconds, for measurements that span a play session (the frame-rate
// monitor, the statistics tracker, the login time). 0 stands for "no time".

#include <cstdint>

// Milliseconds since 1 January 1970 (UTC); 0 when the system clock cannot be read.
uint64_t GetSystemTimeMilliseconds();

// The seconds between two such times, whichever comes first.
double GetElapsedSeconds(uint64_t first, uint64_t second);
