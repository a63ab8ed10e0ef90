-- The merchant of clouds: a trader of the upper sky who rides a puff of cloud and keeps its
-- station. It hangs where it was put and, pushed away (blasts knock it about), flies
-- straight back there; only taming or death ends that. Tamed and let go again, it hunts
-- like a basilisk: it sleeps out of view, drifts, gives chase and sends sweeping bursts of
-- shots at the player, each shot aimed at the player while the sweep times the bursts.
dofile("../Data/Objects/Creatures/Parts/CreatureSprites.lua")
objectType = "OnGroundCreature"
name = "MerchantOfClouds"
CharacterName = "Merchant of Clouds"
maxHealth = 80
maxAirSupply = 10
affectedByGas = false
idleDangerLevel = 0.5
aggressiveDangerLevel = 2
faction = "Aggressive"
tameSize = "SmallToMediumBeastTaming"
painSound = "AUDIO_EVENT_SOUND_CREATURES_BASILISK_TAKE_DAMAGE"
deathSound = "AUDIO_EVENT_SOUND_CREATURES_BASILISK_DEATH"
howlSound = ""
jumpSound = ""
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/FleshBlockHit.lua",
    destroyEffect = "../Data/GameEffects/FleshBlockDestroy.lua",
}

-- The cloud is its body (fixture 1), the trader's head in front of it its front (3 on the
-- right, 2 on the left); boxes only, as the islands' raster shape meets polygons only.
physics =
{
    objectType = "b2_dynamicBody",
    fixtures =
    {
        { fixtureId = 1, shapeType = "box", localPosition = { 0, -0.05 }, halfExtentX = 0.85, halfExtentY = 0.4, density = 4, friction = 0, restitution = 0, collisionCategory = "Character" },
        { fixtureId = 2, shapeType = "box", localPosition = { -0.62, 0.2 }, halfExtentX = 0.25, halfExtentY = 0.25, density = 1, friction = 0, restitution = 0, collisionCategory = "Character" },
        { fixtureId = 3, shapeType = "box", localPosition = { 0.62, 0.2 }, halfExtentX = 0.25, halfExtentY = 0.25, density = 1, friction = 0, restitution = 0, collisionCategory = "Character" },
    },
}

sprites = CreatureSprites("MerchantOfClouds", 2.6, 2.2)

-- It carries itself: no pull while it lives (it hovers when it stops) and it never lands;
-- dead, it falls. It steers hard but only while it drifts slower than 1.5 units a second
-- sideways, so that, thrown off its station, it drifts back and settles there instead of
-- swinging to and fro across it.
groundRaycastLength = 0.5
aliveGravity = 0
deadGravity = -70
onGroundAccel = 20
onGroundMaxSpeed = 4
inAirAccel = 40
inAirMaxSpeedForControl = 1.5
inAirMaxSpeed = 5
jumpImpulse = 0
maxJumpHoldTime = 0
maxJumpWindUpTime = 0
canFly = true
lookInAimDir = true
allowOnGround = false
reverseFlip = false
deathRotateSpeed = 4
allowDeathRotation = true
colorTint = { 1, 1, 1, 1 }

-- It does not bite: a brush with it only stings.
damage = { attackType = "Melee", physicalDamage = 1, knockbackMagnitude = 10 }

Weapons =
{
    {
        weaponFireOffset = { 0.9, 0.2, 0 },
        onGroundAnimationIndex = 7,
        inAirAnimationIndex = 6,
        weapon =
        {
            objectType = "ProjectileCreatureWeapon",
            timeBetweenProjectiles = 0.2,
            timeBetweenBursts = 0.8,
            chargeTime = 0,
            numProjectilesPerBurst = 4,
            projectileSpeed = 24,
            projectileSpeedVariance = 2,
            accuracyDegs = 5,
            damageDesc = { attackType = "Projectile", physicalDamage = 4 },
            projectileFile = "../Data/Objects/Projectiles/CreatureShot.lua",
            fireSound = "AUDIO_EVENT_SOUND_CREATURES_AUTO_TURRET_FIRE",
            onlyOneSoundPerBurst = false,
        },
    },
}

AI =
{
    objectType = "MerchantOfCloudsAI",
    changeMoveMinTime = 0.5,
    changeMoveMaxTime = 1.5,
    returnToIdleTime = 6,
    maxSightRange = 30,
    inAirMoveToTargetWeight = 0.7,
    inAirMoveRandomWeight = 0.4,
    maxFireDist = 24,
    maxGoalFireDist = 18,
    minGoalFireDist = 8,
    returnToDormantTime = 3,
    timeBetweenActivateChecks = 0.5,
    idleStopWeight = 2,
    idleMoveWeight = 1,
    moveToTargetStopWeight = 1,
    moveToTargetForwardWeight = 3,
    moveToTargetBackwardWeight = 1,
    -- The sweep only times the bursts: 1.5 to 2.5 s of shooting, 2 to 3 s of rest.
    firingPattern =
    {
        objectType = "SpiralFiringPattern",
        minBurstTime = 1.5,
        maxBurstTime = 2.5,
        minWaitToBurstTime = 2,
        maxWaitToBurstTime = 3,
        shootingRadsPerSec = 180,
    },
}
