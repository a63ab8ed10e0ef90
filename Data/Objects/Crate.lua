-- A wooden crate, two units on a side: a dynamic box body and the crate sprite.
objectType = "VisiblePhysicalObject"
name = "Crate"

physics =
{
    objectType = "b2_dynamicBody",
    forceOfGravity = -70,
    fixtures =
    {
        { shapeType = "box", halfExtentX = 1, halfExtentY = 1, density = 1, friction = 0.6, restitution = 0.05 },
    },
}

sprite =
{
    material = "../Data/Materials/Crate.lua",
    width = 2,
    height = 2,
}
