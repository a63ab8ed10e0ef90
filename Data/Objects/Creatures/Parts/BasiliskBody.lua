-- What the basilisks share: a squat lizard of the wild islands, 2.5 units long, that walks
-- and hops up single blocks, spits bursts of fireballs at the player and can be tamed. Each
-- basilisk file runs this first, then sets its name and its AI.
--
-- Its body (fixture 1) stands on its feet 0.72 under its centre; the fronts (2 on the left,
-- 3 on the right: the side it faces bites) are solid, since the bite ignores sensors; the
-- crest along its back (4) makes shots glance off. The top of its trunk is a box of its own
-- (6), its back: what touches the body counts as ground under the beast, and a rider on the
-- body would hold it "on the ground" even as it dropped off a ledge.
dofile("../Data/Objects/Creatures/Parts/CreatureSprites.lua")
objectType = "OnGroundCreature"
maxHealth = 60
maxAirSupply = 10
affectedByGas = false
idleDangerLevel = 1
aggressiveDangerLevel = 2
faction = "Aggressive"
tameSize = "SmallToMediumBeastTaming"
painSound = "AUDIO_EVENT_SOUND_CREATURES_BASILISK_TAKE_DAMAGE"
deathSound = "AUDIO_EVENT_SOUND_CREATURES_BASILISK_DEATH"
ambientSound = "AUDIO_EVENT_SOUND_CREATURES_BASILISK_AMBIENT_NOISE"
minAmbientSoundDelay = 6
maxAmbientSoundDelay = 14
howlSound = "AUDIO_EVENT_SOUND_CREATURES_BASILISK_HOWL"
jumpSound = ""
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/FleshBlockHit.lua",
    destroyEffect = "../Data/GameEffects/FleshBlockDestroy.lua",
}

-- Its back and crest grip a rider (friction); its underside does not: it walks by its own
-- push, and a grip on the ground, pressed by the weight of a rider (more than twice its own),
-- would hold it all but still. Standing, it holds itself still.
physics =
{
    objectType = "b2_dynamicBody",
    fixtures =
    {
        { fixtureId = 1, shapeType = "box", localPosition = { 0, -0.36 }, halfExtentX = 0.65, halfExtentY = 0.36, density = 5, friction = 0, restitution = 0, collisionCategory = "Character" },
        { fixtureId = 6, shapeType = "box", localPosition = { 0, 0.14 }, halfExtentX = 0.65, halfExtentY = 0.14, density = 5, friction = 0.6, restitution = 0, collisionCategory = "Character" },
        { fixtureId = 2, shapeType = "box", localPosition = { -0.8, -0.1 }, halfExtentX = 0.15, halfExtentY = 0.3, density = 1, friction = 0, restitution = 0, collisionCategory = "Character" },
        { fixtureId = 3, shapeType = "box", localPosition = { 0.8, -0.1 }, halfExtentX = 0.15, halfExtentY = 0.3, density = 1, friction = 0, restitution = 0, collisionCategory = "Character" },
        { fixtureId = 4, shapeType = "box", localPosition = { -0.05, 0.42 }, halfExtentX = 0.5, halfExtentY = 0.14, density = 1, friction = 0.6, restitution = 0, collisionCategory = "Character" },
    },
}

sprites = CreatureSprites("Basilisk", 2.5, 1.75)

-- It falls as the player does, walks at 7 units a second, and its jump (an impulse on its
-- mass of about 7) rises two units: enough for a block's step.
groundRaycastLength = 1.0
aliveGravity = -70
deadGravity = -70
onGroundAccel = 40
onGroundMaxSpeed = 7
inAirAccel = 20
inAirMaxSpeedForControl = 7
inAirMaxSpeed = 10
jumpImpulse = 120
maxJumpHoldTime = 0
maxJumpWindUpTime = 0.15
canFly = false
lookInAimDir = true
allowOnGround = true
reverseFlip = false
deathRotateSpeed = 10
allowDeathRotation = true
colorTint = { 1, 1, 1, 1 }

-- Its bite, when its front touches what it hunts.
damage = { attackType = "Melee", physicalDamage = 6, knockbackMagnitude = 60 }

Weapons =
{
    {
        weaponFireOffset = { 1.05, 0.1, 0 },
        onGroundAnimationIndex = 7,
        inAirAnimationIndex = 6,
        weapon =
        {
            objectType = "ProjectileCreatureWeapon",
            timeBetweenProjectiles = 0.25,
            timeBetweenBursts = 1.2,
            chargeTime = 0,
            numProjectilesPerBurst = 3,
            projectileSpeed = 22,
            projectileSpeedVariance = 2,
            accuracyDegs = 4,
            damageDesc = { attackType = "Projectile", physicalDamage = 5 },
            projectileFile = "../Data/Objects/Projectiles/Fireball.lua",
            fireSound = "AUDIO_EVENT_SOUND_CREATURES_BASILISK_SHOOT_FIREBALL",
            onlyOneSoundPerBurst = false,
        },
    },
}

-- The basilisk's own behaviour; the kiting basilisk runs two of these under its aggregate.
function BasiliskBehaviour(overrides)
    local ai =
    {
        objectType = "BasiliskAI",
        allowOnGround = true,
        changeMoveMinTime = 1,
        changeMoveMaxTime = 3,
        returnToIdleTime = 6,
        maxSightRange = 30,
        moveInAirWhileIdle = false,
        inAirMoveToTargetWeight = 0.5,
        inAirMoveRandomWeight = 0.5,
        inAirPositionFromTargetHeight = 0,
        inAirMoveMoveMultMin = 1,
        inAirMoveMoveMultMax = 1,
        maxFireDist = 22,
        maxGoalFireDist = 16,
        minGoalFireDist = 6,
        weaponIndex = 0,
        canSeeThroughWalls = false,
        returnToDormantTime = 3,
        timeBetweenActivateChecks = 0.5,
        idleStopWeight = 2,
        idleMoveWeight = 1,
        moveToTargetStopWeight = 1,
        moveToTargetForwardWeight = 4,
        moveToTargetBackwardWeight = 1,
        firingPattern =
        {
            objectType = "BurstFiringPattern",
            minReactTime = 0.3,
            maxReactTime = 0.6,
            minBurstTime = 1.5,
            maxBurstTime = 2.5,
            minWaitToBurstTime = 1.5,
            maxWaitToBurstTime = 3,
            waitingTrackingSpeedDegsPerSec = 120,
            firingTrackingSpeedDegsPerSec = 60,
        },
    }
    for key, value in pairs(overrides or {}) do
        ai[key] = value
    end
    return ai
end
