-- A ship's grinder: a toothed wheel on a frame, two cells square, that grinds what it touches.
objectType = "PlaceableObject"
name = "Grinder"
numCellsX = 2
numCellsY = 2
placementMap = "1111"
mass = 1
hitPoints = 300
