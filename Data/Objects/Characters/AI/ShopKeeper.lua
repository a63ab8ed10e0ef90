-- A shopkeeper behind the counter: it looks at the player's head and faces the player.
objectType = "ShopKeeperAI"
minIdleTime = 1
maxIdleTime = 1
maxWanderDistance = 0
maxLookAtDistance = 50
returnToDormantTime = 15
timeBetweenActivateChecks = 1
