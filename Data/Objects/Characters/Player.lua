-- The player's character: the male avatar. An upright body that does not turn, in the
-- "Player" collision category (it touches the world, pickups and trigger regions).
--
-- Seven box fixtures (the fixture ids the character's crouching and the contact rules
-- know), the body's origin at the feet:
--   1  standing feet (0 .. 1.4): its contacts are the ground contacts; steps and platforms
--   0  standing upper body (1.4 .. 2.8): never rests on platforms
--   2, 3  about the hips, contacts reported but never solved, on in both poses
--   5  crouching feet (0 .. 0.7), 4 crouching upper body (0.7 .. 1.4), both switched off
--      while standing
--   6  headroom sensor above the crouched body: while it touches something the
--      character stays crouched
-- The standing body is 2.8 tall (collisionHeight); its density gives a mass of about 17.6.
objectType = "PlayerCharacter"
name = "Player"

-- The creature.
CharacterName = "Player"
maxHealth = 100
maxAirSupply = 3
affectedByGas = true
invulnerable = false
allowBreakingBlocks = true
projectileSpeedMult = 1
faction = "Player"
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
controller = "../Data/Objects/Characters/UserController.lua"
jumpImpulse = 275
legAnimHoldTime = 0.2
useTraitHandler = true
collisionHeight = 2.8
centerSegmentName = "Torso"
characterReverseClimbingDepth = 0.1
groundRaycastLength = 1
-- Every shot takes ammunition from the inventory. There is no "inventory" table: the
-- player starts with the fixed kit, so that keys 1 to 10 hold the shotgun, the drill, the
-- machine gun, the repair tool, the grappling gun, the first aid kits, the knife, the
-- throwing knives, the grenades and the radio, the grappling gun is in the secondary hand,
-- and the hand gun, rifle, minigun and artillery ammunition are carried.
infiniteAmmo = false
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
collisionFilterCategory = "Player"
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
        { shapeType = "box", fixtureId = 0, localPosition = {0, 2.1}, halfExtentX = 0.6, halfExtentY = 0.7, density = 3.5, friction = 0.4, restitution = 0, collisionCategory = "Player" },
        { shapeType = "box", fixtureId = 1, localPosition = {0, 0.7}, halfExtentX = 0.6, halfExtentY = 0.7, density = 3.5, friction = 0.4, restitution = 0, collisionCategory = "Player" },
        { shapeType = "box", fixtureId = 2, localPosition = {0, 0.9}, halfExtentX = 0.4, halfExtentY = 0.4, density = 0, disableCollisionResponse = true, friction = 0.4, restitution = 0, collisionCategory = "Player" },
        { shapeType = "box", fixtureId = 3, localPosition = {0, 0.5}, halfExtentX = 0.4, halfExtentY = 0.4, density = 0, disableCollisionResponse = true, friction = 0.4, restitution = 0, collisionCategory = "Player" },
        { shapeType = "box", fixtureId = 4, localPosition = {0, 1.05}, halfExtentX = 0.6, halfExtentY = 0.35, density = 3.5, disableCollisionResponse = true, friction = 0.4, restitution = 0, collisionCategory = "Player" },
        { shapeType = "box", fixtureId = 5, localPosition = {0, 0.35}, halfExtentX = 0.6, halfExtentY = 0.35, density = 3.5, disableCollisionResponse = true, friction = 0.4, restitution = 0, collisionCategory = "Player" },
        { shapeType = "box", fixtureId = 6, localPosition = {0, 2.1}, halfExtentX = 0.5, halfExtentY = 0.65, density = 0, disableCollisionResponse = true, friction = 0.4, restitution = 0, collisionCategory = "Player" },
    },
}
