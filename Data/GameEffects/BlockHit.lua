-- A block of stone is struck: chips thrown off the surface, the sound of the hit and a
-- faint jolt of the view when the player is close.
dofile("../Data/GameEffects/Parts/BlockEffects.lua")
BlockHitEffect("BlockHit", { 0.62, 0.58, 0.52, 1 }, { 0.4, 0.38, 0.35 }, "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_STONE_DAMAGED")
