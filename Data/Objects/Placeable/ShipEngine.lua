-- A ship's engine: two cells wide and one high, powering the ship's propellers.
objectType = "PlaceableObject"
name = "ShipEngine"
numCellsX = 2
numCellsY = 1
placementMap = "11"
mass = 1.5
hitPoints = 400
