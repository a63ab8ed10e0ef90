-- The bat: a flyer of the caves and the sky that never lands. Woken, it flies straight at
-- the player and bites with its snout; it has no weapon. The sky-bat spawners drop it in
-- from above or from the sides.
dofile("../Data/Objects/Creatures/Parts/CreatureSprites.lua")
objectType = "OnGroundCreature"
name = "Bat"
CharacterName = "Bat"
maxHealth = 20
maxAirSupply = 10
affectedByGas = false
idleDangerLevel = 0.5
aggressiveDangerLevel = 1
faction = "Aggressive"
tameSize = "NoBeastTaming"
painSound = "AUDIO_EVENT_SOUND_CREATURES_BASILISK_TAKE_DAMAGE"
deathSound = "AUDIO_EVENT_SOUND_CREATURES_BASILISK_DEATH"
howlSound = "AUDIO_EVENT_SOUND_CREATURES_BASILISK_HOWL"
jumpSound = ""
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/FleshBlockHit.lua",
    destroyEffect = "../Data/GameEffects/FleshBlockDestroy.lua",
}

-- Its fixtures are boxes: the islands' raster shape meets polygons only.
physics =
{
    objectType = "b2_dynamicBody",
    fixtures =
    {
        { fixtureId = 1, shapeType = "box", halfExtentX = 0.28, halfExtentY = 0.22, density = 10, friction = 0, restitution = 0, collisionCategory = "Character" },
        { fixtureId = 2, shapeType = "box", localPosition = { -0.32, 0.05 }, halfExtentX = 0.12, halfExtentY = 0.18, density = 1, friction = 0, restitution = 0, collisionCategory = "Character" },
        { fixtureId = 3, shapeType = "box", localPosition = { 0.32, 0.05 }, halfExtentX = 0.12, halfExtentY = 0.18, density = 1, friction = 0, restitution = 0, collisionCategory = "Character" },
    },
}

sprites = CreatureSprites("Bat", 2.0, 1.25)

-- It carries itself: no pull while it lives (it hovers when it stops); dead, it falls.
groundRaycastLength = 0.5
aliveGravity = 0
deadGravity = -70
onGroundAccel = 20
onGroundMaxSpeed = 4
inAirAccel = 30
inAirMaxSpeedForControl = 9
inAirMaxSpeed = 9
jumpImpulse = 0
maxJumpHoldTime = 0
maxJumpWindUpTime = 0
canFly = true
lookInAimDir = false
allowOnGround = false
reverseFlip = false
deathRotateSpeed = 6
allowDeathRotation = true
colorTint = { 1, 1, 1, 1 }

damage = { attackType = "Melee", physicalDamage = 4, knockbackMagnitude = 30 }

AI =
{
    objectType = "BasiliskAI",
    allowOnGround = false,
    changeMoveMinTime = 0.3,
    changeMoveMaxTime = 0.8,
    returnToIdleTime = 8,
    maxSightRange = 25,
    moveInAirWhileIdle = true,
    inAirMoveToTargetWeight = 1,
    inAirMoveRandomWeight = 0.35,
    inAirPositionFromTargetHeight = 0,
    inAirMoveMoveMultMin = 0.8,
    inAirMoveMoveMultMax = 1.2,
    -- It never shoots: it only closes in to bite.
    maxFireDist = 0,
    maxGoalFireDist = 0.5,
    minGoalFireDist = 0,
    weaponIndex = 0,
    canSeeThroughWalls = false,
    returnToDormantTime = 3,
    timeBetweenActivateChecks = 0.5,
    idleStopWeight = 1,
    idleMoveWeight = 1,
    moveToTargetStopWeight = 1,
    moveToTargetForwardWeight = 4,
    moveToTargetBackwardWeight = 1,
}
