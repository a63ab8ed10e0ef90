-- Mammon: the lightning squid of Mammon's Reach. A giant squid that also hurls bolts of
-- lightning at its target in bursts, from up to 60 units away, aiming anywhere on what it
-- hunts (on a ship it has chosen, the whole ship). Its death is an achievement, and it
-- leaves a hulk of its own.
dofile("../Data/Objects/Creatures/GiantSquid.lua")
name = "Mammon"
CharacterName = "Mammon"
maxHealth = 1500
idleDangerLevel = 4
aggressiveDangerLevel = 9

corpseFile = "../Data/Objects/AirShips/CorpseShips/MammonRightCorpseShip.lua"
corpseFileFlipped = "../Data/Objects/AirShips/CorpseShips/MammonLeftCorpseShip.lua"

-- Its bolts leave from the front of its mantle.
Weapons =
{
    {
        weaponFireOffset = { 4, 0, 0 },
        weapon =
        {
            objectType = "ProjectileCreatureWeapon",
            timeBetweenProjectiles = 0.12,
            timeBetweenBursts = 0,
            chargeTime = 0,
            numProjectilesPerBurst = 1,
            projectileSpeed = 60,
            projectileSpeedVariance = 4,
            accuracyDegs = 2,
            damageDesc = { attackType = "Projectile", physicalDamage = 8, elementalDamage = 6 },
            projectileFile = "../Data/Objects/Projectiles/CreatureShot.lua",
            fireSound = "AUDIO_EVENT_SOUND_CREATURES_GIANT_SQUID_TENTACLE_PROJECTILE",
            onlyOneSoundPerBurst = true,
        },
    },
}

AI.objectType = "MammonAI"
AI.maxLightningRange = 60
AI.firingPattern =
{
    objectType = "BurstFiringPattern",
    minReactTime = 0.5,
    maxReactTime = 1,
    minBurstTime = 1.5,
    maxBurstTime = 2.5,
    minWaitToBurstTime = 2,
    maxWaitToBurstTime = 4,
    waitingTrackingSpeedDegsPerSec = 120,
    firingTrackingSpeedDegsPerSec = 60,
}
