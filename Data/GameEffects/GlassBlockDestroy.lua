-- A block of glass breaks: a burst of debris and dust, the sound of it breaking and a
-- short shake of the view, strongest close by.
dofile("../Data/GameEffects/Parts/BlockEffects.lua")
BlockDestroyEffect("GlassBlockDestroy", { 0.75, 0.9, 1, 0.9 }, { 0.6, 0.8, 0.95 }, { 0.6, 0.72, 0.8, 0.6 }, "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_GLASS_DESTROYED")
