-- A miner at work: long pauses, short walks about his claim.
objectType = "NPCAI"
minIdleTime = 3
maxIdleTime = 8
minWalkTime = 1
maxWalkTime = 3
maxWanderDistance = 8
maxLookAtDistance = 40
returnToDormantTime = 15
timeBetweenActivateChecks = 1
