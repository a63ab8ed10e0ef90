-- The shield bearer: lobs slow shots and raises its shield while it fires; shots that reach
-- the raised shield turn round and home on the player.
dofile("../Data/Objects/Creatures/Sentinels/Parts/SentinelBody.lua")
name = "ShieldBearerSentinel"
CharacterName = "Shield bearer"
sprites = SentinelSprites("ShieldBearer")

Weapons =
{
    {
        weaponFireOffset = { 2.8, 0.2, 0 },
        weapon =
        {
            objectType = "CompoundCreatureWeapon",
            weapons =
            {
                {
                    objectType = "ProjectileCreatureWeapon",
                    timeBetweenProjectiles = 0.5,
                    timeBetweenBursts = 1,
                    numProjectilesPerBurst = 2,
                    projectileSpeed = 12,
                    projectileSpeedVariance = 1,
                    accuracyDegs = 4,
                    damageDesc = { attackType = "Projectile", physicalDamage = 5 },
                    projectileFile = "../Data/Objects/Projectiles/CreatureShot.lua",
                    fireSound = "AUDIO_EVENT_SOUND_CREATURES_BASILISK_SHOOT_FIREBALL",
                    onlyOneSoundPerBurst = true,
                },
                {
                    objectType = "ShieldCreatureWeapon",
                    shieldName = "../Data/Objects/Creatures/Sentinels/SentinelShield.lua",
                },
            },
        },
    },
}

AI = SentinelAI
{
    objectType = "BasiliskAI",
    maxSightRange = 14,
    maxFireDist = 12,
    weaponIndex = 0,
    firingPattern =
    {
        objectType = "BurstFiringPattern",
        minReactTime = 0.3,
        maxReactTime = 0.3,
        minBurstTime = 3,
        maxBurstTime = 3,
        minWaitToBurstTime = 2,
        maxWaitToBurstTime = 2,
        waitingTrackingSpeedDegsPerSec = 180,
        firingTrackingSpeedDegsPerSec = 90,
    },
}
