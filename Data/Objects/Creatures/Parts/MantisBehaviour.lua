-- What the leapers share: the mantis's behaviour and its claws. The mantis and the
-- basilisk-mantis run this.

-- A claw stroke, for a leaper's second weapon: it slashes while in the air.
function MantisClawWeapon()
    return
    {
        weaponFireOffset = { 0.8, 0.1, 0 },
        onGroundAnimationIndex = 7,
        inAirAnimationIndex = 6,
        weapon =
        {
            objectType = "ProjectileCreatureWeapon",
            timeBetweenProjectiles = 0.08,
            timeBetweenBursts = 1.0,
            chargeTime = 0,
            numProjectilesPerBurst = 1,
            projectileSpeed = 20,
            projectileSpeedVariance = 2,
            accuracyDegs = 25,
            damageDesc = { attackType = "Projectile", physicalDamage = 3 },
            projectileFile = "../Data/Objects/Projectiles/MantisClaw.lua",
            fireSound = "AUDIO_EVENT_SOUND_CREATURES_HANGING_MANTIS_ATTACK",
            onlyOneSoundPerBurst = true,
        },
    }
end

-- The mantis's own behaviour; the basilisk-mantis runs one under its aggregate. The keys of
-- overrides replace the defaults.
function MantisBehaviour(overrides)
    local ai =
    {
        objectType = "MantisAI",
        changeMoveMinTime = 0.3,
        changeMoveMaxTime = 0.8,
        returnToIdleTime = 6,
        maxSightRange = 24,
        idleMinTimeBetweenJumps = 3,
        idleMaxTimeBetweenJumps = 8,
        aggressiveMinTimeBetweenJumps = 1.2,
        aggressiveMaxTimeBetweenJumps = 2.5,
        returnToDormantTime = 3,
        timeBetweenActivateChecks = 0.5,
        idleStopWeight = 2,
        idleMoveWeight = 1,
        moveToTargetStopWeight = 1,
        moveToTargetForwardWeight = 4,
        moveToTargetBackwardWeight = 1,
        -- Walls up to 5.5 above its centre are for leaping (its hop rises 7).
        obstacleChecker =
        {
            unjumpableObstacleYMax = 5.5,
            wallGapMinSize = 3,
            jumpablePitWidth = 8,
        },
    }
    for key, value in pairs(overrides or {}) do
        ai[key] = value
    end
    return ai
end

