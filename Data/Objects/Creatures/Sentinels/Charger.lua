-- The charger: glows and hums for a second, then fires a burst of five shots at the player
-- while it sees the player.
dofile("../Data/Objects/Creatures/Sentinels/Parts/SentinelBody.lua")
dofile("../Data/Objects/Creatures/Sentinels/Parts/ChargeGlow.lua")
name = "ChargerSentinel"
CharacterName = "Charger"
sprites = SentinelSprites("Charger")

Weapons =
{
    {
        weaponFireOffset = { 1.9, 0.05, 0 },
        weapon =
        {
            objectType = "ProjectileCreatureWeapon",
            timeBetweenProjectiles = 0.12,
            timeBetweenBursts = 1.5,
            chargeTime = 1,
            numProjectilesPerBurst = 5,
            projectileSpeed = 30,
            projectileSpeedVariance = 2,
            accuracyDegs = 3,
            damageDesc = { attackType = "Projectile", physicalDamage = 4 },
            projectileFile = "../Data/Objects/Projectiles/CreatureShot.lua",
            chargeEffect = chargeGlow,
            chargeSound = "AUDIO_EVENT_SOUND_CREATURES_AUTO_TURRET_CHARGE_UP",
            fireSound = "AUDIO_EVENT_SOUND_CREATURES_AUTO_TURRET_FIRE",
            onlyOneSoundPerBurst = false,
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
        maxReactTime = 0.5,
        minBurstTime = 2.5,
        maxBurstTime = 2.5,
        minWaitToBurstTime = 1,
        maxWaitToBurstTime = 1.5,
        waitingTrackingSpeedDegsPerSec = 120,
        firingTrackingSpeedDegsPerSec = 60,
    },
}
