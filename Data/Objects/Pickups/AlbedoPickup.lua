-- The white stage of the great work, floating. Lies on the block grids like every pickup, and
-- merges with touching pickups of the same item.
objectType = "FloatingItemPickupObject"
name = "AlbedoPickup"

-- The body's centre rests this far above the top of the cell it lands on.
restingOffset = { 0, 0.35, 0 }

physics =
{
    objectType = "b2_dynamicBody",
    allowRotation = false,
    fixtures =
    {
        { shapeType = "box", halfExtentX = 0.35, halfExtentY = 0.35, density = 1, friction = 0.8, restitution = 0, collisionCategory = "Pickup" },
    },
}

-- The picture is the item's pickup icon, set when the pickup is given its item.
sprite =
{
    material = "../Data/Materials/Pickup.lua",
    alphaRef = 0.5,
    width = 0.7,
    height = 0.7,
}
