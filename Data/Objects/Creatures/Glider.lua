-- The glider of the wild island tops: a broad, flat beast with skin stretched between its
-- legs. It sleeps where nobody sees it, wanders its island when woken and drifts after the
-- player once it sees them, hopping steps and gaps and gliding down slowly after each hop.
-- It has no weapon, only a weak nip of its snout. Worn, the beast master's helmet lets the
-- player tame it (hook it, then stand on its back) and ride it: held on the hook it goes
-- where the mouse points and hops when the mouse points up.
--
-- Its body (fixture 1) is a low, wide box, 0.65 from its centre down to its feet; the
-- fronts (2 on the left, 3 on the right) nip. The player stands on its back (6), a box of
-- its own: what touches the body counts as ground under the beast, and a rider on the body
-- would hold it "on the ground" even as it dropped off a cliff.
dofile("../Data/Objects/Creatures/Parts/CreatureSprites.lua")
objectType = "OnGroundCreature"
name = "Glider"
CharacterName = "Glider"
maxHealth = 45
maxAirSupply = 10
affectedByGas = false
idleDangerLevel = 0.5
aggressiveDangerLevel = 0.75
faction = "Aggressive"
tameSize = "SmallToMediumBeastTaming"
painSound = "AUDIO_EVENT_SOUND_CREATURES_SHAUG_TAKE_DAMAGE"
deathSound = "AUDIO_EVENT_SOUND_CREATURES_SHAUG_DEATH"
ambientSound = "AUDIO_EVENT_SOUND_CREATURES_SHAUG_AMBIENT_NOISE"
minAmbientSoundDelay = 8
maxAmbientSoundDelay = 16
howlSound = "AUDIO_EVENT_SOUND_CREATURES_SHAUG_HOWL"
jumpSound = ""
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/FleshBlockHit.lua",
    destroyEffect = "../Data/GameEffects/FleshBlockDestroy.lua",
}

-- A little heavier than the player (about 20 against 17.6). Its back grips (friction) and
-- keeps a rider on it while it walks; its underside does not: it walks by its own push, and
-- a grip on the ground, pressed by the weight of a rider, would hold it all but still.
physics =
{
    objectType = "b2_dynamicBody",
    fixtures =
    {
        { fixtureId = 1, shapeType = "box", localPosition = { 0, -0.35 }, halfExtentX = 1.1, halfExtentY = 0.3, density = 10, friction = 0, restitution = 0, collisionCategory = "Character" },
        { fixtureId = 2, shapeType = "box", localPosition = { -1.25, -0.2 }, halfExtentX = 0.15, halfExtentY = 0.25, density = 1, friction = 0, restitution = 0, collisionCategory = "Character" },
        { fixtureId = 3, shapeType = "box", localPosition = { 1.25, -0.2 }, halfExtentX = 0.15, halfExtentY = 0.25, density = 1, friction = 0, restitution = 0, collisionCategory = "Character" },
        { fixtureId = 6, shapeType = "box", localPosition = { 0, 0.1 }, halfExtentX = 1.1, halfExtentY = 0.15, density = 10, friction = 0.6, restitution = 0, collisionCategory = "Character" },
    },
}

sprites = CreatureSprites("Glider", 3.0, 1.5)

-- A light pull while it lives, so that a hop (an impulse of 260 on a mass of about 20: 13
-- units a second up) rises some six units and sinks back for a second and more, steered
-- on the way; dead, it falls as anything does.
groundRaycastLength = 1.0
aliveGravity = -14
deadGravity = -70
onGroundAccel = 30
onGroundMaxSpeed = 6
inAirAccel = 18
inAirMaxSpeedForControl = 7
inAirMaxSpeed = 9
jumpImpulse = 260
maxJumpHoldTime = 0
maxJumpWindUpTime = 0.1
canFly = false
lookInAimDir = false
allowOnGround = true
reverseFlip = false
deathRotateSpeed = 6
allowDeathRotation = true
colorTint = { 1, 1, 1, 1 }

damage = { attackType = "Melee", physicalDamage = 3, knockbackMagnitude = 40 }

AI =
{
    objectType = "GlidingCreatureAI",
    changeMoveMinTime = 1,
    changeMoveMaxTime = 3,
    returnToIdleTime = 5,
    maxSightRange = 25,
    returnToDormantTime = 3,
    timeBetweenActivateChecks = 0.5,
    idleStopWeight = 2,
    idleMoveWeight = 1,
    moveToTargetStopWeight = 1,
    moveToTargetForwardWeight = 4,
    moveToTargetBackwardWeight = 1,
    -- Its rays reach past its wide body; its hop clears walls whose top is less than six
    -- units over its middle and gaps up to eight wide.
    obstacleChecker =
    {
        obstacleRaycastX = 2.2,
        unjumpableObstacleYMax = 6,
        jumpablePitWidth = 8,
        pitLookAheadDist = 3,
    },
}
