-- A miner fighting back: he goes after who shot him for a while and fires his handgun
-- in short bursts, then calms down.
objectType = "RandomMoveEnemyAI"
idleChangeMoveMinTime = 0.5
idleChangeMoveMaxTime = 1.5
returnToIdleTime = 8
maxSightRange = 25
maxFireRange = 20
minFireRange = 6
moveWhileShootingNoSight = false
moveWhileShootingInSight = false
returnToDormantTime = 15
timeBetweenActivateChecks = 1
idleStopWeight = 2
idleMoveWeight = 1
moveToTargetStopWeight = 1
moveToTargetForwardWeight = 3
moveToTargetBackwardWeight = 1
firingPattern =
{
    objectType = "BurstFiringPattern",
    minReactTime = 0.5, maxReactTime = 1,
    minBurstTime = 0.2, maxBurstTime = 0.5,
    minWaitToBurstTime = 1, maxWaitToBurstTime = 2,
    waitingTrackingSpeedDegsPerSec = 90, firingTrackingSpeedDegsPerSec = 45,
}
