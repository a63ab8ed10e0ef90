-- A hard impact on the ground the player stands on or the ship the player steers: a short
-- shake of the camera, strongest close to the impact.
objectType = "PositionalGameEffect"
name = "ImpactCameraShake"
looping = false
activateOnInit = true

cameraShakes =
{
    {
        timeBeforeStart = 0,
        duration = 0.4,
        minRange = 4,
        maxRange = 40,
        maxMagnitude = 0.6,
        minMagnitude = 0,
        minRangeFalloff = 0,
        minTimeFalloff = 0,
    },
}
