-- A block of glass is struck: chips thrown off the surface, the sound of the hit and a
-- faint jolt of the view when the player is close.
dofile("../Data/GameEffects/Parts/BlockEffects.lua")
BlockHitEffect("GlassBlockHit", { 0.75, 0.9, 1, 0.9 }, { 0.6, 0.8, 0.95 }, "AUDIO_EVENT_SOUND_BLOCKSANDOBJECTS_GLASS_DAMAGED")
