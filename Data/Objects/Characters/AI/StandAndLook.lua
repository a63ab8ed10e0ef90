-- People with a place to keep (the trainer, the dock master): they never wander off, and
-- look at the player within 50 units unless a wall is between.
objectType = "NPCAI"
minIdleTime = 1
maxIdleTime = 3
minWalkTime = 0
maxWalkTime = 0
maxWanderDistance = 0
maxLookAtDistance = 50
returnToDormantTime = 15
timeBetweenActivateChecks = 1
