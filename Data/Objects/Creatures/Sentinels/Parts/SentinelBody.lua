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

-- The behaviour every sentinel shares: it never wanders (a sentinel stands where it is put),
-- wakes when it comes into view and watches for the player. Each sentinel's AI table names
-- its sight, fire range, weapon and pattern:
--   AI = SentinelAI { objectType = "BasiliskAI", maxSightRange = 14, maxFireDist = 12, ... }
function SentinelAI(ai)
    local stillness =
    {
        changeMoveMinTime = 1, changeMoveMaxTime = 1, returnToIdleTime = 1,
        moveInAirWhileIdle = false,
        inAirMoveToTargetWeight = 0, inAirMoveRandomWeight = 0,
        inAirMoveMoveMultMin = 0, inAirMoveMoveMultMax = 0,
        maxGoalFireDist = 100, minGoalFireDist = 0,
        returnToDormantTime = 15, timeBetweenActivateChecks = 1,
        idleStopWeight = 1, idleMoveWeight = 0,
        moveToTargetStopWeight = 1, moveToTargetForwardWeight = 0, moveToTargetBackwardWeight = 0,
    }
    for key, value in pairs(stillness) do
        if ai[key] == nil then
            ai[key] = value
        end
    end
    return ai
end
