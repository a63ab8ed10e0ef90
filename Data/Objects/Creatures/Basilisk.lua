-- The basilisk of the wild islands: it sleeps where nobody sees it, wanders its island when
-- woken, howls when it sees the player, runs at them and spits bursts of fireballs from
-- close range, and bites what its snout touches.
dofile("../Data/Objects/Creatures/Parts/BasiliskBody.lua")
name = "Basilisk"
CharacterName = "Basilisk"

AI = BasiliskBehaviour()
