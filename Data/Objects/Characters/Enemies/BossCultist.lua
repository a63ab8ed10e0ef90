-- The cultist who holds a ruin's boss hall: a hulking beast-rider of the cult, the ruin's
-- guardian. It walks and fights as a basilisk does (it is built on the same body) but is a
-- hostile of the cult, much harder to kill, and cannot be tamed. Dungeon generation creates
-- it at the centre of the boss hall's window.
dofile("../Data/Objects/Creatures/Parts/BasiliskBody.lua")
name = "BossCultist"
CharacterName = "Cultist Warden"
faction = "Cultist"
maxHealth = 400
idleDangerLevel = 3
aggressiveDangerLevel = 5
tameSize = "NoBeastTaming"
-- Its own look on the basilisk's frame: the black war beast and its hooded rider.
sprites = CreatureSprites("BossCultist", 2.5, 1.75)

AI = BasiliskBehaviour()
