#pragma once
// The recipes of the upper sky's beasts, made of the tool's building blocks:
//
//   Track t(EffectRate, 0.0f);
//   if (BeastSound(name, random, t)) return t;
//
// The sky whale's sounds are slow, deep and tonal (a song that rises and falls, a bellow
// when angered, a grunt as it rams, a groan when hurt, a long sinking moan when it dies);
// the giant squid's are wet and short (a gurgle, a squelch when hurt, a rattling death, the
// rush of its jet, the slap of its tentacles, and the crackling bolt the lightning squid
// hurls).

#include "SoundBlocks.h"

#include <string>

// Whether name is a beast's sound; then track holds it.
bool BeastSound(const std::string& name, Random& random, Track& track);
