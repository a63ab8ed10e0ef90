-- What every sentinel of the proving ground shares: a creature that stands where it is put
-- (a static body, three units square) and shows one picture. Each sentinel file runs this
-- first, then sets its picture, weapons and AI.
objectType = "OnGroundCreature"
maxHealth = 150
maxAirSupply = 10
affectedByGas = false
idleDangerLevel = 1
aggressiveDangerLevel = 3
faction = "Neutral"

-- It never moves: the movement settings only keep it upright where it stands.
groundRaycastLength = 3
aliveGravity = 0
deadGravity = 0
onGroundAccel = 0
onGroundMaxSpeed = 0
inAirAccel = 0
inAirMaxSpeedForControl = 0
inAirMaxSpeed = 1
jumpImpulse = 0
maxJumpHoldTime = 0
maxJumpWindUpTime = 0
-- No bite.
damage = { attackType = "Melee" }

physics =
{
    objectType = "b2_staticBody",
    fixtures =
    {
        { shapeType = "box", halfExtentX = 1.2, halfExtentY = 1.4, friction = 0.8, restitution = 0 },
    },
}

-- The sprite of the named picture under Textures/Creatures.
function SentinelSprites(picture)
    return
    {
        {
            name = "Default",
            material = "../Data/Materials/Sprite.lua",
            texture =
            {
                fileName = "../Data/Materials/Textures/Creatures/Sentinel_" .. picture .. ".tga",
                paramName = "uColorMap",
                useMipmapping = false,
            },
            width = 3,
            height = 3,
            offset = { 0, 0, 0 },
        },
    }
end
