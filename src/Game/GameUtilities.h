#pragma once
// Small questions about the running game that several subsystems ask.

#include <string>

// The current area's name while a game is being played and there is a current area;
// empty otherwise.
std::wstring GetCurrentAreaName();
