#pragma once
// Told when a page asked to be shown cannot be loaded (its file is missing or does not make
// a page), so the game can say so to the player and offer a way back. Registered with the
// UI manager by the game; the UI manager has already logged the failure.

#include <string>

class UIPageFailureHandler
{
public:
    virtual ~UIPageFailureHandler() {}
    virtual void OnPageUnavailable(const std::string& path) = 0;
};
