-- A block of stone breaks: a burst of debris and dust, the sound of it breaking and a
-- short shake of the view, strongest close by.
dofile("../Data/GameEffects/Parts/BlockEffects.lua")
BlockDestroyEffect("BlockDestroy", { 0.62, 0.58, 0.52, 1 }, { 0.4, 0.38, 0.35 }, { 0.496, 0.464, 0.416, 0.6 }, "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_STONE_DESTROYED")
