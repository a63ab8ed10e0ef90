-- The absorber: sits in the rock and, while it sees the player, tears blocks out of the rock
-- around it and hurls them; dreadnaught blocks it cannot move.
dofile("../Data/Objects/Creatures/Sentinels/Parts/SentinelBody.lua")
name = "AbsorberSentinel"
CharacterName = "Absorber"
sprites = SentinelSprites("Absorber")

Weapons =
{
    {
        weaponFireOffset = { 0, 0, 0 },
        weapon =
        {
            objectType = "AbsorbEnvironmentCreatureWeapon",
            absorbRange = 6,
            minAbsorbDelay = 0.7,
            minProjectileSpeed = 15,
            maxProjectileSpeed = 25,
            damageDesc = { attackType = "Projectile", physicalDamage = 10 },
            projectileFile = "../Data/Objects/Projectiles/ThrownBlock.lua",
        },
    },
}

AI = SentinelAI
{
    objectType = "BasiliskAI",
    maxSightRange = 15,
    maxFireDist = 13,
    weaponIndex = 0,
    canSeeThroughWalls = true,
    firingPattern = { objectType = "ConstantFiringPattern" },
}
