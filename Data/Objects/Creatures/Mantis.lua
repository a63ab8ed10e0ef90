-- The mantis of the caves: a tall, thin hunter that gets about by leaps. Woken, it crouches,
-- spits acid at the player while it winds up, then leaps at them along an arc and slashes
-- with its claws in the air. It jumps the walls it can clear and turns back from pits too
-- wide for it. Shots glance off the plates along its back.
dofile("../Data/Objects/Creatures/Parts/CreatureSprites.lua")
dofile("../Data/Objects/Creatures/Parts/MantisBehaviour.lua")
objectType = "OnGroundCreature"
name = "Mantis"
CharacterName = "Mantis"
maxHealth = 45
maxAirSupply = 10
affectedByGas = false
idleDangerLevel = 1
aggressiveDangerLevel = 2
faction = "Aggressive"
tameSize = "NoBeastTaming"
painSound = "AUDIO_EVENT_SOUND_CREATURES_HANGING_MANTIS_TAKE_DAMAGE"
deathSound = "AUDIO_EVENT_SOUND_CREATURES_HANGING_MANTIS_DEATH"
ambientSound = "AUDIO_EVENT_SOUND_CREATURES_HANGING_MANTIS_AMBIENT_NOISE"
minAmbientSoundDelay = 6
maxAmbientSoundDelay = 14
howlSound = "AUDIO_EVENT_SOUND_CREATURES_HANGING_MANTIS_ATTACK"
jumpSound = "AUDIO_EVENT_SOUND_CREATURES_HANGING_MANTIS_JUMP"
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/FleshBlockHit.lua",
    destroyEffect = "../Data/GameEffects/FleshBlockDestroy.lua",
}

-- Its body (fixture 1) stands on its feet 0.9 under its centre; the fronts (2 on the left,
-- 3 on the right) are solid, since the bite ignores sensors; the plates along its back (4)
-- make shots glance off. Boxes only: the islands' raster shape meets polygons only. It is
-- light for its size (about 1.9), so that one that lands on the player's head does not
-- crush them.
physics =
{
    objectType = "b2_dynamicBody",
    fixtures =
    {
        { fixtureId = 1, shapeType = "box", localPosition = { 0, -0.2 }, halfExtentX = 0.5, halfExtentY = 0.7, density = 1, friction = 0.2, restitution = 0, collisionCategory = "Character" },
        { fixtureId = 2, shapeType = "box", localPosition = { -0.65, 0.1 }, halfExtentX = 0.15, halfExtentY = 0.3, density = 1, friction = 0, restitution = 0, collisionCategory = "Character" },
        { fixtureId = 3, shapeType = "box", localPosition = { 0.65, 0.1 }, halfExtentX = 0.15, halfExtentY = 0.3, density = 1, friction = 0, restitution = 0, collisionCategory = "Character" },
        { fixtureId = 4, shapeType = "box", localPosition = { -0.15, 0.58 }, halfExtentX = 0.35, halfExtentY = 0.12, density = 1, friction = 0, restitution = 0, collisionCategory = "Character" },
    },
}

sprites = CreatureSprites("Mantis", 2.4, 2.2)

-- Its leaps follow the arc its AI aims: the launch speed is the jump impulse over its mass
-- (about 1.9, so some 26.5 units a second), nothing holds the jump up (maxJumpHoldTime 0),
-- the air steering only acts below 4 units a second (far below any leap, so it never bends
-- an arc but still carries a straight-up hop over a wall) and the body has no damping. A
-- leap reaches some 14 units on the level and rises up to 7.
groundRaycastLength = 1.2
aliveGravity = -50
deadGravity = -70
onGroundAccel = 40
onGroundMaxSpeed = 5
inAirAccel = 30
inAirMaxSpeedForControl = 4
inAirMaxSpeed = 30
jumpImpulse = 51
maxJumpHoldTime = 0
maxJumpWindUpTime = 0.4
canFly = false
lookInAimDir = false
allowOnGround = true
reverseFlip = false
deathRotateSpeed = 8
allowDeathRotation = true
colorTint = { 1, 1, 1, 1 }

-- Its bite, when its front touches what it hunts.
damage = { attackType = "Melee", physicalDamage = 3, knockbackMagnitude = 20 }

Weapons =
{
    -- 0: a gob of acid, spat once while it winds up a leap.
    {
        weaponFireOffset = { 0.75, 0.55, 0 },
        onGroundAnimationIndex = 7,
        inAirAnimationIndex = 6,
        weapon =
        {
            objectType = "ProjectileCreatureWeapon",
            timeBetweenProjectiles = 0.1,
            timeBetweenBursts = 1.0,
            chargeTime = 0,
            numProjectilesPerBurst = 1,
            projectileSpeed = 20,
            projectileSpeedVariance = 1,
            accuracyDegs = 3,
            damageDesc = { attackType = "Projectile", physicalDamage = 2 },
            projectileFile = "../Data/Objects/Projectiles/MantisSpit.lua",
            fireSound = "AUDIO_EVENT_SOUND_CREATURES_HANGING_MANTIS_SHOOTING_WEB",
            onlyOneSoundPerBurst = true,
        },
    },
    -- 1: a claw stroke now and then in the leap.
    MantisClawWeapon(),
}

AI = MantisBehaviour()
