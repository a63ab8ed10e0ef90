#pragma once
// A participant of the engine's frame loop. The start-up and shutdown code calls Init and
// Shutdown of each manager in its own order; the Engine only calls Update.

class Component
{
public:
    // Set-up once every singleton exists.
    virtual void Init() {}
    // Tear-down before the singletons are destroyed.
    virtual void Shutdown() {}
    // Per-frame work; dt is the frame time in seconds.
    virtual void Update(float dt) = 0;

protected:
    // Components are owned and destroyed by their managers, never through this interface.
    ~Component() {}
};
