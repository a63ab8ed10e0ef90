#pragma once
// Told when the window's client size changes.

#include <cstdint>

class ResizeListener
{
public:
    virtual ~ResizeListener() {}
    // The new client size in pixels.
    virtual void OnResize(int32_t width, int32_t height) = 0;
};
