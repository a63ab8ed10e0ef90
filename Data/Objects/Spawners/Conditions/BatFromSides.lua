-- A bat flying in from the left or the right edge of the area.
spawnObjectFilename = "../Data/Objects/Creatures/Bat.lua"
spawnObjectType = "Creature"
sizeRequirements = { 2, 1 }
minCount = 1
maxCount = 2
spawnFaction = "Aggressive"
validSpawnLocations = { "OutsideArea_Left", "OutsideArea_Right" }
