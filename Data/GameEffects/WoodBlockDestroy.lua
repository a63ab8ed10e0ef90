-- A block of wood breaks: a burst of debris and dust, the sound of it breaking and a short
-- shake of the view, strongest close by.
dofile("../Data/GameEffects/Parts/BlockEffects.lua")
BlockDestroyEffect("WoodBlockDestroy", { 0.72, 0.53, 0.3, 1 }, { 0.5, 0.36, 0.2 }, { 0.576, 0.424, 0.24, 0.6 }, "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_WOOD_DESTROYED")
