-- The sky whale of the upper sky: a great, slow beast, 24 units long, that drifts in wavy
-- lines across its area and turns before islands and at the edges. It minds nobody until
-- it is hurt; then it screeches, lines up beside its attacker and rams it, again and again,
-- until it has gone ten seconds without a hit. Killed, it leaves its hulk: a ship of meat
-- and blubber that sinks and can be mined, and crushes what it falls on. A player whose
-- intelligence reaches the large beasts can tame it (hook it, stand on its back) and steer
-- it with the mouse.
objectType = "SkyWhale"
name = "SkyWhale"
CharacterName = "SkyWhale"
maxHealth = 400
maxAirSupply = 10
affectedByGas = false
idleDangerLevel = 0.5
aggressiveDangerLevel = 3
faction = "SkyWhales"
tameSize = "LargeBeastTaming"
painSound = "AUDIO_EVENT_SOUND_CREATURES_SKY_WHALE_TAKE_DAMAGE"
deathSound = "AUDIO_EVENT_SOUND_CREATURES_SKY_WHALE_DEATH"
ambientSound = "AUDIO_EVENT_SOUND_CREATURES_SKY_WHALE_AMBIENT_NOISE"
minAmbientSoundDelay = 10
maxAmbientSoundDelay = 25
angeredSound = "AUDIO_EVENT_SOUND_CREATURES_SKY_WHALE_ANGERED"
attackSound = "AUDIO_EVENT_SOUND_CREATURES_SKY_WHALE_ATTACK"
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/FleshBlockHit.lua",
    destroyEffect = "../Data/GameEffects/FleshBlockDestroy.lua",
}

-- An angry whale forgets its attacker this long after the last hit.
goBackToIdleMaxTime = 10

leftCorpseFile = "../Data/Objects/AirShips/CorpseShips/SkyWhaleLeftCorpseShip.lua"
rightCorpseFile = "../Data/Objects/AirShips/CorpseShips/SkyWhaleRightCorpseShip.lua"

-- The body: a long trunk and a narrower tail. Its back grips a rider (friction).
physics =
{
    objectType = "b2_dynamicBody",
    fixtures =
    {
        { fixtureId = 1, shapeType = "box", localPosition = { 2, -0.2 }, halfExtentX = 8, halfExtentY = 2.6, density = 1, friction = 0.6, restitution = 0, collisionCategory = "Character" },
        { fixtureId = 2, shapeType = "box", localPosition = { -8, 0.2 }, halfExtentX = 3, halfExtentY = 1.2, density = 1, friction = 0.6, restitution = 0, collisionCategory = "Character" },
    },
}

-- One sprite, the whale, drawn by the texture tool: 1 swimming, 2 charging, 3 turning and
-- 6 dying (these two play once), 5 braking.
sprites =
{
    {
        name = "Whale",
        material = "../Data/Materials/Sprite.lua",
        texture =
        {
            fileName = "../Data/Materials/Textures/Creatures/SkyWhale.tga",
            paramName = "uColorMap",
            useMipmapping = false,
        },
        animationConfig = "../Data/Materials/Animations/Creatures/SkyWhale.lua",
        startAnimation = 1,
        alphaRef = 0.5,
        width = 24,
        height = 9,
        offset = { 0, 0, 0 },
    },
}
