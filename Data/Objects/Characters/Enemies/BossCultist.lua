-- The cultist who holds a ruin's boss hall: a hulking beast-rider of the cult, the ruin's
-- guardian. It walks and fights as a basilisk does (it is built on the same body, half again
-- as large every way) but is a hostile of the cult, much harder to kill, and cannot be tamed.
-- Dungeon generation creates it at the centre of the boss hall's window.
dofile("../Data/Objects/Creatures/Parts/BasiliskBody.lua")
name = "BossCultist"
CharacterName = "Cultist Warden"
faction = "Cultist"
maxHealth = 400
idleDangerLevel = 3
aggressiveDangerLevel = 5
tameSize = "NoBeastTaming"

-- The basilisk's body made half again as large: every fixture's place and extents, so that
-- its feet stand 1.08 under its centre, where its picture's feet are. The fixtures keep their
-- density, so it weighs two and a quarter times as much; its jump grows with its weight and
-- still rises two units, and its probe for the ground reaches as far past its feet.
local Scale = 1.5
for _, fixture in ipairs(physics.fixtures) do
    fixture.localPosition = { fixture.localPosition[1] * Scale, fixture.localPosition[2] * Scale }
    fixture.halfExtentX = fixture.halfExtentX * Scale
    fixture.halfExtentY = fixture.halfExtentY * Scale
end
groundRaycastLength = groundRaycastLength * Scale
jumpImpulse = jumpImpulse * Scale * Scale
for _, weapon in ipairs(Weapons) do
    weapon.weaponFireOffset = { weapon.weaponFireOffset[1] * Scale, weapon.weaponFireOffset[2] * Scale,
                                weapon.weaponFireOffset[3] }
end

-- Its own look: the black war beast and its hooded rider, drawn at its size.
sprites = CreatureSprites("BossCultist", 2.5 * Scale, 2.0 * Scale)

AI = BasiliskBehaviour()
