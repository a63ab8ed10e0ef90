-- A ship's propeller: one cell wide and two high, pushing the ship it is built on.
objectType = "PlaceableObject"
name = "Propeller"
numCellsX = 1
numCellsY = 2
placementMap = "11"
mass = 0.5
hitPoints = 200
