-- Bats come in from the sides of the area now and then, at most three at a time; a bat
-- now and then comes from above instead.
minInitialWaitTime = 5
maxInitialWaitTime = 10
minRespawnWaitTime = 15
maxRespawnWaitTime = 30
failedSpawnRetryTime = 2
maxSpawnCount = 3

spawnConditions =
{
    { filename = "../Data/Objects/Spawners/Conditions/BatFromSides.lua", weight = 3 },
    { filename = "../Data/Objects/Spawners/Conditions/BatFromAbove.lua", weight = 1 },
}
