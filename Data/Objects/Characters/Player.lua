-- The player's character: an upright capsule-sized box that does not turn, in the
-- "Player" collision category (it touches the world, pickups and trigger regions). Its
-- one box is the body fixture (id 1): it steps up low ledges and stands on platforms from
-- above.
objectType = "PlayerCharacter"
name = "Player"
CharacterName = "Player"
maxHealth = 100
maxAirSupply = 3
idleDangerLevel = 0
aggressiveDangerLevel = 0
faction = "Player"

physics =
{
    objectType = "b2_dynamicBody",
    allowRotation = false,
    forceOfGravity = -70,
    fixtures =
    {
        { shapeType = "box", fixtureId = 1, halfExtentX = 0.6, halfExtentY = 1.4, density = 1, friction = 0.4, restitution = 0, collisionCategory = "Player" },
    },
}
