-- A block of wood is struck: chips thrown off the surface, the sound of the hit and a
-- faint jolt of the view when the player is close.
dofile("../Data/GameEffects/Parts/BlockEffects.lua")
BlockHitEffect("WoodBlockHit", { 0.72, 0.53, 0.3, 1 }, { 0.5, 0.36, 0.2 }, "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_WOOD_DAMAGED")
