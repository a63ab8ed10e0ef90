-- A floating mine: it drifts slowly and goes off when a ship's hull touches its sensor (the
-- island it was set out at does not count), or when it is shot to pieces.
objectType = "FloatingExplosive"
name = "FloatingMine"

physics =
{
    objectType = "b2_dynamicBody",
    fixtures =
    {
        { shapeType = "box", halfExtentX = 0.7, halfExtentY = 0.7, density = 1, friction = 0.3, restitution = 0.2, collisionCategory = "World" },
    },
}

explosiveSensor =
{
    objectType = "b2_kinematicBody",
    fixtures =
    {
        { shapeType = "box", halfExtentX = 1.5, halfExtentY = 1.5, sensor = true, fixtureId = 1 },
    },
}
explosiveFixtureId = 1
explosiveEffect = "../Data/GameEffects/MineExplosion.lua"
splashRadius = 5
damage =
{
    attackType = "Explosion",
    physicalDamage = 80,
    knockbackMagnitude = 200,
}
hitpoints = 20
dangerLevel = 1

sprite =
{
    material = "../Data/Materials/Crate.lua",
    width = 1.6,
    height = 1.6,
    color = { 0.45, 0.2, 0.2, 1 },
}
