-- A loose GravelType block that crumbled out of its grid: a falling one-cell body drawn with the
-- block's sprite material.
objectType = "VisiblePhysicalObject"
name = "CrumbleGravelType"

physics =
{
    objectType = "b2_dynamicBody",
    forceOfGravity = -70,
    fixtures =
    {
        { shapeType = "box", halfExtentX = 0.45, halfExtentY = 0.45, density = 1, friction = 0.8, restitution = 0 },
    },
}

sprite =
{
    material = "../Data/Materials/Crumble/GravelType.lua",
    width = 1,
    height = 1,
}
