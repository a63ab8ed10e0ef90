-- The crew of a ship: they take the orders of their captain (or of the player, for the
-- player's own deckhands), walk the ship to their stations, man the panel and the guns, and
-- fight who comes aboard. On foot they see 100 units where nothing stands between; at a gun
-- they aim at anything hostile within 100 units.
objectType = "CrewAI"
minIdleTime = 2
maxIdleTime = 6
minWalkTime = 1
maxWalkTime = 3
maxWanderDistance = 5
maxLookAtDistance = 50
returnToDormantTime = 15
timeBetweenActivateChecks = 1
maxSightRange = 100
maxSightRangeInArtillery = 100
-- On foot: short bursts with the rifle.
onFootFiringPattern =
{
    objectType = "BurstFiringPattern",
    minReactTime = 0.5, maxReactTime = 1,
    minBurstTime = 0.3, maxBurstTime = 0.6,
    minWaitToBurstTime = 1, maxWaitToBurstTime = 2,
    waitingTrackingSpeedDegsPerSec = 90, firingTrackingSpeedDegsPerSec = 45,
}
-- At a gun: the grenade gun lobs its arcs and the minigun its bursts.
turretFiringPattern =
{
    objectType = "BurstFiringPattern",
    minReactTime = 0.5, maxReactTime = 1,
    minBurstTime = 1, maxBurstTime = 2,
    minWaitToBurstTime = 1, maxWaitToBurstTime = 2.5,
    waitingTrackingSpeedDegsPerSec = 60, firingTrackingSpeedDegsPerSec = 30,
}
