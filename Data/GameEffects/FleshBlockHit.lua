-- A block of meat or blubber is struck: chips thrown off the surface, the sound of the hit
-- and a faint jolt of the view when the player is close.
dofile("../Data/GameEffects/Parts/BlockEffects.lua")
BlockHitEffect("FleshBlockHit", { 0.72, 0.2, 0.22, 1 }, { 0.45, 0.1, 0.12 }, "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_MEAT_DAMAGED")
