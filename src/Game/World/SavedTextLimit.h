#pragma once
// The longest free text a save may hold in any of its records (a name, a landmark, a
// description, a ship's name): the game's data and the player's own names are a few
// hundred characters at most, so a longer text is one no writer made, and the reader
// that finds one refuses its record whole.

#include <cstddef>

constexpr size_t MaxSavedTextLength = 4096;
