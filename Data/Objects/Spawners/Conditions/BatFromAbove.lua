-- A bat dropping in near the top edge of the area.
spawnObjectFilename = "../Data/Objects/Creatures/Bat.lua"
spawnObjectType = "Creature"
sizeRequirements = { 2, 1 }
minCount = 1
maxCount = 1
validSpawnLocations = { "OutsideArea_Top" }
