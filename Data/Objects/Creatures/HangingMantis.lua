-- The hanging mantis: a pale lurker of cave roofs and island undersides. It spins a thread
-- up to the roof and hangs from it, rising and sinking now and then; when it sees the
-- player it lets go, drops on them and bites, then crawls after them. Out of sight for a
-- while, it wanders, pauses and spins a new thread.
dofile("../Data/Objects/Creatures/Parts/CreatureSprites.lua")
objectType = "HangingCreature"
name = "HangingMantis"
CharacterName = "Hanging mantis"
maxHealth = 30
maxAirSupply = 10
affectedByGas = false
-- It is always after the player, so it weighs the same to the director either way.
idleDangerLevel = 1
aggressiveDangerLevel = 1
faction = "Aggressive"
tameSize = "NoBeastTaming"
painSound = "AUDIO_EVENT_SOUND_CREATURES_HANGING_MANTIS_TAKE_DAMAGE"
deathSound = "AUDIO_EVENT_SOUND_CREATURES_HANGING_MANTIS_DEATH"
ambientSound = "AUDIO_EVENT_SOUND_CREATURES_HANGING_MANTIS_AMBIENT_NOISE"
minAmbientSoundDelay = 8
maxAmbientSoundDelay = 16
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/FleshBlockHit.lua",
    destroyEffect = "../Data/GameEffects/FleshBlockDestroy.lua",
}

-- One box (fixture 1): whatever solid touches it is a surface it crawls on, and a bite
-- lands where it touches the player. Light (about 1), so that one dropping on the player's
-- head does not crush them.
physics =
{
    objectType = "b2_dynamicBody",
    fixtures =
    {
        { fixtureId = 1, shapeType = "box", localPosition = { 0, -0.1 }, halfExtentX = 0.6, halfExtentY = 0.45, density = 0.9, friction = 0.2, restitution = 0, collisionCategory = "Character" },
    },
}

-- Animations: 1 still, 2 on its thread, 3 crawling, 4 falling, 5 the bite (played once), 6
-- still, 7 dead.
sprites = CreatureSprites("HangingMantis", 1.6, 1.4)

-- Pulls are along the down direction (positive down), forces of mass x gravity.
groundRaycastLength = 1.0
aliveGravity = 30
deadGravity = 30
onGroundAccel = 30
onGroundMaxSpeed = 4.5
inAirAccel = 15
inAirMaxSpeedForControl = 3
inAirMaxSpeed = 8
jumpImpulse = 0
timeBetweenHits = 1.0

-- Its thread: it reaches 18 units up (from the proving ground's floor to the steel beam
-- over it), hangs at most 12 below its hold, and climbs 3 units a second. The thread leaves
-- the top of its abdomen.
webRayLength = 18
webMaxLength = 12
anchorOffset = { 0, 0.35, 0 }
hangMaxSpeed = 3

damage = { attackType = "Melee", physicalDamage = 6, knockbackMagnitude = 10 }

AI =
{
    changeMoveMinTime = 1,
    changeMoveMaxTime = 3,
    returnToIdleTime = 6,
    maxSightRange = 16,
    idleMoveWeight = 1,
    moveToTargetStopWeight = 0.2,
    moveToTargetForwardWeight = 5,
    moveToTargetBackwardWeight = 0.5,
    maxLookForwardAmount = 2,
    maxLookUpDownAmount = 2,
    minIdleWaitMoveTime = 1,
    maxIdleWaitMoveTime = 3,
    minHangingMoveTime = 2,
    maxHangingMoveTime = 5,
}
