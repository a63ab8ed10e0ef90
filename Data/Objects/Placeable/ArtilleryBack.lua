-- The back of a ship's artillery piece: the breech and its mount, one cell.
objectType = "PlaceableObject"
name = "ArtilleryBack"
numCellsX = 1
numCellsY = 1
placementMap = "1"
mass = 1
hitPoints = 300
