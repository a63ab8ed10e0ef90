#pragma once
// The base of the engine's timers.

class Timer
{
public:
    virtual ~Timer() {}
};
