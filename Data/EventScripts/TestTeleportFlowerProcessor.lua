-- Test event: a flower of iron platforms grows around the world origin of the current
-- area, with the teleporter out of the dreadnaught two cells to the right of its centre.
StartTeleportFlowerBlockProcessor({ 0, 0, 0 },
{
    blockUpdateProb = 0.05,
    ringRadiusSpeed = 2,
    backgroundRadiusSpeed = 1,
    teleporterPlaceOffset = { 2, 0 },
    ringRadius = 60,
    ringThickness = 5,
    innerRingRadius = 10,
    innerRingThickness = 2,
})
