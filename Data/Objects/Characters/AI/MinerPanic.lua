-- A miner in a panic: he runs to and fro with hardly a pause.
objectType = "NPCAI"
minIdleTime = 0.1
maxIdleTime = 0.4
minWalkTime = 1
maxWalkTime = 2
maxWanderDistance = 15
maxLookAtDistance = 50
returnToDormantTime = 15
timeBetweenActivateChecks = 1
