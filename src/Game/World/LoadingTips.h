#pragma once
// The tips the loading page shows while the world changes area. The game's screens own the
// tip files and register a source with the world when they make it; a world without one
// shows no tip.

#include <string>

class LoadingTips
{
public:
    virtual ~LoadingTips() {}

    // The next tip; empty for none.
    virtual std::wstring SelectTip() const = 0;
};
