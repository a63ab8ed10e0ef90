-- The floor of the hand-made start scene: a flat static floor, forty units wide and two
-- high, centred on the position it is created at.
objectType = "VisiblePhysicalObject"
name = "StartFloor"

physics =
{
    objectType = "b2_staticBody",
    fixtures =
    {
        { shapeType = "box", halfExtentX = 20, halfExtentY = 1, friction = 0.8 },
    },
}

sprite =
{
    material = "../Data/Materials/Sprite.lua",
    width = 40,
    height = 2,
    color = { 0.35, 0.3, 0.25, 1 },
}
