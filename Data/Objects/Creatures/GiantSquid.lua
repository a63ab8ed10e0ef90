-- The giant squid of the upper sky: a mantle 16 units long behind a horny shell, trailing
-- its tentacles. It wanders until it sees the player, then hunts them: from afar it rams
-- shell first in a long jet, close by it turns its tentacles on them and slams them down
-- (a blast that holes a deck), and its mouth chews whatever its short tentacles hold.
-- Shots on its shell barely scratch it. Killed, it turns level and leaves its hulk hanging
-- in the sky, to be mined for its meat and blubber. A player whose intelligence reaches the
-- large beasts can tame it.
--
-- Fixtures: 1 the head, 2 the shell (the forward end, local +x), 3 the mouth's tentacles,
-- 4 the inner and 5 the outer tentacle (the last three sensors, trailing behind).
objectType = "GiantSquid"
name = "GiantSquid"
CharacterName = "GiantSquid"
maxHealth = 300
maxAirSupply = 10
affectedByGas = false
idleDangerLevel = 2
aggressiveDangerLevel = 5
faction = "Aggressive"
tameSize = "LargeBeastTaming"
painSound = "AUDIO_EVENT_SOUND_CREATURES_GIANT_SQUID_TAKE_DAMAGE"
deathSound = "AUDIO_EVENT_SOUND_CREATURES_GIANT_SQUID_DEATH"
ambientSound = "AUDIO_EVENT_SOUND_CREATURES_GIANT_SQUID_AMBIENT_NOISE"
minAmbientSoundDelay = 8
maxAmbientSoundDelay = 20
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/FleshBlockHit.lua",
    destroyEffect = "../Data/GameEffects/FleshBlockDestroy.lua",
}

corpseFile = "../Data/Objects/AirShips/CorpseShips/SquidShip.lua"
corpseFileFlipped = "../Data/Objects/AirShips/CorpseShips/SquidShipFlip.lua"

-- The tentacles' slam, and the mouth's chewing each second.
tentacleSlapDamageDesc = { attackType = "Explosion", physicalDamage = 25, knockbackMagnitude = 150 }
mouthTentacleDamageDesc = { attackType = "HeavyProjectile", physicalDamage = 30 }

-- The shell charge: a ram of impulse 400 or more does the full 40.
shellChargeMinImpuse = 50
shellChargeMaxImpuse = 400
shellChargeMaxDamage = 40
shellChargePercentAlongTail = 0.9

thrustLinearDamping = 0.6
thrustVelocity = 45
maxThrustTime = 3
boundaryTurnAroundDist = 10

headFixtureId = 1
shellFixtureId = 2
mouthTentaclesFixtureId = 3
innerTentacleFixtureId = 4
outerTentacleFixtureId = 5

physics =
{
    objectType = "b2_dynamicBody",
    allowRotation = true,
    fixtures =
    {
        { fixtureId = 1, shapeType = "box", localPosition = { -1, 0 }, halfExtentX = 5, halfExtentY = 3.5, density = 1, friction = 0.3, restitution = 0, collisionCategory = "Character" },
        { fixtureId = 2, shapeType = "box", localPosition = { 6, 0 }, halfExtentX = 2, halfExtentY = 3, density = 1, friction = 0.3, restitution = 0, collisionCategory = "Character" },
        { fixtureId = 3, shapeType = "box", localPosition = { -8, 0 }, halfExtentX = 2, halfExtentY = 2.5, density = 0, sensor = true, collisionCategory = "Character" },
        { fixtureId = 4, shapeType = "box", localPosition = { -14, 0 }, halfExtentX = 5, halfExtentY = 2.5, density = 0, sensor = true, collisionCategory = "Character" },
        { fixtureId = 5, shapeType = "box", localPosition = { -18, 0 }, halfExtentX = 8, halfExtentY = 3.5, density = 0, sensor = true, collisionCategory = "Character" },
    },
}

local function TentacleSprite(spriteName, width, height, x, depth)
    return
    {
        name = spriteName,
        material = "../Data/Materials/Sprite.lua",
        texture =
        {
            fileName = "../Data/Materials/Textures/Creatures/GiantSquid_Tentacles.tga",
            paramName = "uColorMap",
            useMipmapping = false,
        },
        animationConfig = "../Data/Materials/Animations/Creatures/GiantSquid_Tentacles.lua",
        startAnimation = 1,
        alphaRef = 0.5,
        width = width,
        height = height,
        offset = { x, 0, depth },
    }
end

sprites =
{
    TentacleSprite("OuterTentacle", 20, 8, -16, 0.002),
    TentacleSprite("InnerTentacle", 15, 6, -13, 0.001),
    {
        name = "Body",
        material = "../Data/Materials/Sprite.lua",
        texture =
        {
            fileName = "../Data/Materials/Textures/Creatures/GiantSquid_Body.tga",
            paramName = "uColorMap",
            useMipmapping = false,
        },
        alphaRef = 0.5,
        width = 16,
        height = 10,
        offset = { 0, 0, 0 },
    },
}

AI =
{
    objectType = "NormalSquidAI",
    changeMoveMinTime = 3,
    changeMoveMaxTime = 8,
    returnToIdleTime = 20,
    maxSightRange = 90,
    moveRandomWeight = 0.5,
    minThrustDist = 40,
    maxGoalAttackDist = 10,
    minGoalAttackDist = 1,
    minTimeBetweenTentacleStrikes = 1,
    maxTimeBetweenTentacleStrikes = 2,
}
