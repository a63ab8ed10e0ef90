-- A ruin's guard gun: a mast two cells wide and ten high (a support row on the floor, then
-- nine rows that can be walked through) with the gun head at its top. It needs no power and
-- no operator: it looks for the nearest visible creature of a side hostile to the cultists
-- within its reach, charges (a glow at the muzzle and a rising whine), then fires a burst at
-- it. Its muzzle sits 0.5 right of and 9 above the turret's position on a floor, as the
-- turret's code places it: the picture (four cells wide) reaches right of the mast to it.
-- The pictures sit 2.5 units left of and 0.5 above the cells they cover: over the cells'
-- bodies, which the grids' collision offset puts there, as the blocks of an island are drawn.
objectType = "AutoTurret"
name = "AutoTurret"
numCellsX = 2
numCellsY = 10
placementMap = "22333333333333333333"
-- The placing cursor points at the body of the map's bottom-left cell, as the blocks are drawn.
cursorOffset = { 2.5, -0.5, 0 }
isRotatable = false
isBuildingObject = false
turretTargetingRadius = 12
projectile = "../Data/Objects/Projectiles/Bullet.lua"
faction = "Cultist"
fireSoundType = "PerProjectile"
fireSound = "AUDIO_EVENT_SOUND_CREATURES_AUTO_TURRET_FIRE"
turretInfo =
{
    timeBetweenShots = 0.15,
    timeBetweenBursts = 1.5,
    shotsPerBurst = 4,
    projectileSpeed = 45,
    projectileSpeedVariance = 4,
    accuracyDegrees = 3,
    damageDesc =
    {
        attackType = "Projectile",
        physicalDamage = 4,
    },
}
-- The charge: a glow gathering at the muzzle, growing with the charge (its variation).
chargeEffect =
{
    objectType = "PositionalGameEffect",
    name = "AutoTurretCharge",
    looping = true,
    activateOnInit = false,
    particles =
    {
        {
            startTime = 0,
            duration = 0.3,
            minDuration = 0.3,
            maxDuration = 0.3,
            sizeSpeedMin = 2,
            sizeSpeedMax = 2,
            sizeEndScaleMin = 0.5,
            sizeEndScaleMax = 1,
            particleEmitter =
            {
                material = "../Data/Materials/Particle.lua",
                maxParticles = 12,
                maxLifeTime = 0.3,
                maxLifeTimeVariance = 0.1,
                speed = -3,
                speedVariance = 1,
                drag = 2,
                gravity = 0,
                maxEmissionAngle = 3.14,
                angularVelocity = 0,
                angularVelocityVariance = 4,
                startScale = 0.2,
                endScale = 0.6,
                startColor = { 1, 0.3, 0.2, 0.2 },
                endColor = { 1, 0.6, 0.3, 1 },
                emissionDelay = 0.02,
                emissionDelayVariance = 0.01,
                radialParticles = true,
                use2DVelocity = true,
            },
        },
    },
}
sprites =
{
    {
        name = "AutoTurret",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_autoturret.tga", paramName = "uColorMap", useMipmapping = false },
        width = 4,
        height = 10,
        offset = { -1, 5, 0 },
        alphaRef = 0.5,
    },
}
brokenSprites =
{
    {
        name = "AutoTurretBroken",
        material = "../Data/Materials/Placeable.lua",
        texture = { fileName = "../Data/Materials/Textures/Placeables/Placeable_autoturret_Broken.tga", paramName = "uColorMap", useMipmapping = false },
        width = 4,
        height = 10,
        offset = { -1, 5, 0 },
        alphaRef = 0.5,
    },
}
damageGameEffects =
{
    hitEffect = "../Data/GameEffects/PlaceableHit.lua",
    destroyEffect = "../Data/GameEffects/PlaceableDestroy.lua",
}
