#pragma once
// Told when the world's area changes: the game state that plays the world forgets what it
// knew of the old area, has its director drop the old registrations, and readies the new
// area. The state registers itself with its world and unregisters before it lets it go.

class AreaLoadListener
{
public:
    virtual ~AreaLoadListener() {}

    // The old area's objects are gone.
    virtual void OnAreaUnloaded() = 0;
    // The next area is about to be built.
    virtual void OnAreaLoading() = 0;
    // The next area is built, before the docks place the player's ship.
    virtual void OnAreaLoaded() = 0;
};
