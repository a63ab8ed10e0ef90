-- The body every person of a town shares: the avatar's creature, character, model and
-- physics keys (as the player's, in the "CharacterNonCollide" collision category: the player
-- walks past them rather than climbing on them, and shots still hit them), without a
-- controller: a person stands where the area puts it unless its own file names one (its
-- behaviour, Controllers/*.lua). A person's own file runs this with dofile and then sets
-- its kind, names, look, controller and what it offers.
objectType = "NonPlayerCharacter"
faction = "Neutral"
controller = ""
shouldInteract = true
removeWhenDead = true
-- Town people carry nothing of the player's kit.
inventory = { }
-- The creature.
maxHealth = 100
maxAirSupply = 3
affectedByGas = true
invulnerable = false
allowBreakingBlocks = true
projectileSpeedMult = 1
collisionDamageSpeedMin = 160
collisionDamageSpeedMax = 400
maxCollisionDamage = 50
deathEvent = ""
idleDangerLevel = 0
aggressiveDangerLevel = 0
useDeadCollisionCategory = true
armour =
{
    physicalMult = 1, elementalMult = 1, chemicalMult = 1, fallingMult = 1,
    physicalReduction = 0, elementalReduction = 0, chemicalReduction = 0, fallingReduction = 0,
}
tameSize = "NoBeastTaming"
minAmbientSoundDelay = 2
maxAmbientSoundDelay = 10

-- The character.
jumpImpulse = 275
legAnimHoldTime = 0.2
useTraitHandler = true
collisionHeight = 2.8
centerSegmentName = "Torso"
characterReverseClimbingDepth = 0.1
groundRaycastLength = 1
runForwardStartFrame = 0
runBackwardStartFrame = 0
runAnimMaxSpeed = 25
runAnimMinSpeedMult = 0.4
runAnimMaxSpeedMult = 1.2
crouchForwardStartFrame = 0
crouchBackwardStartFrame = 0
crouchAnimMaxSpeed = 1
crouchAnimMinSpeedMult = 0.1
crouchAnimMaxSpeedMult = 1
allowAimAngleConstraints = true
collisionFilterCategory = "CharacterNonCollide"
recoilMult = 1
gaspingForAirSound = "AUDIO_EVENT_SOUND_CHARACTER_MALE_GASPING_FOR_AIR"

-- The model.
characterType = "MaleAvatar"
torsoConfig = "../Data/Animations/Avatar/MaleAvatar/Torso.lua"
legsConfig = "../Data/Animations/Avatar/MaleAvatar/Legs.lua"
characterModelOffset = {0, 1.35, 0}
characterDefaultAimOffset = 0.2
skinColour = {1, 0.85, 0.7, 1}
hairColour = {0.35, 0.2, 0.1, 1}
enlargement = 1.4

physics =
{
    objectType = "b2_dynamicBody",
    allowRotation = false,
    forceOfGravity = -70,
    fixtures =
    {
        { shapeType = "box", fixtureId = 0, localPosition = {0, 2.1}, halfExtentX = 0.6, halfExtentY = 0.7, density = 3.5, friction = 0.4, restitution = 0, collisionCategory = "CharacterNonCollide" },
        { shapeType = "box", fixtureId = 1, localPosition = {0, 0.7}, halfExtentX = 0.6, halfExtentY = 0.7, density = 3.5, friction = 0.4, restitution = 0, collisionCategory = "CharacterNonCollide" },
        { shapeType = "box", fixtureId = 2, localPosition = {0, 0.9}, halfExtentX = 0.4, halfExtentY = 0.4, density = 0, disableCollisionResponse = true, friction = 0.4, restitution = 0, collisionCategory = "CharacterNonCollide" },
        { shapeType = "box", fixtureId = 3, localPosition = {0, 0.5}, halfExtentX = 0.4, halfExtentY = 0.4, density = 0, disableCollisionResponse = true, friction = 0.4, restitution = 0, collisionCategory = "CharacterNonCollide" },
        { shapeType = "box", fixtureId = 4, localPosition = {0, 1.05}, halfExtentX = 0.6, halfExtentY = 0.35, density = 3.5, disableCollisionResponse = true, friction = 0.4, restitution = 0, collisionCategory = "CharacterNonCollide" },
        { shapeType = "box", fixtureId = 5, localPosition = {0, 0.35}, halfExtentX = 0.6, halfExtentY = 0.35, density = 3.5, disableCollisionResponse = true, friction = 0.4, restitution = 0, collisionCategory = "CharacterNonCollide" },
        { shapeType = "box", fixtureId = 6, localPosition = {0, 2.1}, halfExtentX = 0.5, halfExtentY = 0.65, density = 0, disableCollisionResponse = true, friction = 0.4, restitution = 0, collisionCategory = "CharacterNonCollide" },
    },
}
