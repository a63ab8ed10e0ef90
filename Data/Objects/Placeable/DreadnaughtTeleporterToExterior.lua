-- The teleporter that the flower of platforms keeps at its centre: two cells wide and
-- three high, all furniture cells, so that characters pass in front of it and it needs
-- no block to rest on.
objectType = "PlaceableObject"
name = "DreadnaughtTeleporterToExterior"
numCellsX = 2
numCellsY = 3
placementMap = "333333"
mass = 0
hitPoints = 1000
