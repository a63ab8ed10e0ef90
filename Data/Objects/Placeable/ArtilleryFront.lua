-- The front of a ship's artillery piece: the barrel, two cells wide.
objectType = "PlaceableObject"
name = "ArtilleryFront"
numCellsX = 2
numCellsY = 1
placementMap = "11"
mass = 1
hitPoints = 300
