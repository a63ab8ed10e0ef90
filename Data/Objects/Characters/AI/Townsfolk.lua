-- The people of a town: they stand about for a few seconds, stroll a few units either side
-- of where they stood first, turn at walls and edges, and look at the player within 50
-- units unless a wall is between.
objectType = "NPCAI"
minIdleTime = 2
maxIdleTime = 6
minWalkTime = 1
maxWalkTime = 2.5
maxWanderDistance = 5
maxLookAtDistance = 50
returnToDormantTime = 15
timeBetweenActivateChecks = 1
