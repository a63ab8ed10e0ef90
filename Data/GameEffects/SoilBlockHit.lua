-- A block of earth, sand or gravel is struck: chips thrown off the surface, the sound of
-- the hit and a faint jolt of the view when the player is close.
dofile("../Data/GameEffects/Parts/BlockEffects.lua")
BlockHitEffect("SoilBlockHit", { 0.55, 0.42, 0.27, 1 }, { 0.38, 0.3, 0.2 }, "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_DIRT_DAMAGED")
