-- A block of earth, sand or gravel breaks: a burst of debris and dust, the sound of it
-- breaking and a short shake of the view, strongest close by.
dofile("../Data/GameEffects/Parts/BlockEffects.lua")
BlockDestroyEffect("SoilBlockDestroy", { 0.55, 0.42, 0.27, 1 }, { 0.38, 0.3, 0.2 }, { 0.44, 0.336, 0.216, 0.6 }, "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_DIRT_DESTROYED")
