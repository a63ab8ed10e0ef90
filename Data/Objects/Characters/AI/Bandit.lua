-- A bandit of the wild: it shuffles about its camp, sleeps out of view, wakes when it sees
-- the player or is shot, closes in to rifle range, keeps its distance and fires bursts.
objectType = "RandomMoveEnemyAI"
idleChangeMoveMinTime = 0.8
idleChangeMoveMaxTime = 2
returnToIdleTime = 10
maxSightRange = 30
maxFireRange = 25
minFireRange = 8
moveWhileShootingNoSight = false
moveWhileShootingInSight = false
returnToDormantTime = 15
timeBetweenActivateChecks = 1
idleStopWeight = 3
idleMoveWeight = 1
moveToTargetStopWeight = 1
moveToTargetForwardWeight = 4
moveToTargetBackwardWeight = 1
firingPattern =
{
    objectType = "BurstFiringPattern",
    minReactTime = 0.4, maxReactTime = 0.9,
    minBurstTime = 0.5, maxBurstTime = 1.2,
    minWaitToBurstTime = 1, maxWaitToBurstTime = 2.5,
    waitingTrackingSpeedDegsPerSec = 90, firingTrackingSpeedDegsPerSec = 30,
}
