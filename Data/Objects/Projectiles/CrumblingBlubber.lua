-- A blob of blubber dripping out of a meat ring's wall: a small falling body drawn with the
-- blubber block's material, that splashes what it hits.
objectType = "Projectile"
name = "CrumblingBlubber"

physics =
{
    objectType = "b2_dynamicBody",
    forceOfGravity = -70,
    fixtures =
    {
        { shapeType = "box", halfExtentX = 0.3, halfExtentY = 0.3, density = 1, friction = 0.8, restitution = 0 },
    },
}

sprite =
{
    material = "../Data/Materials/Blocks/BlubberBlockType.lua",
    width = 0.6,
    height = 0.6,
}

damage =
{
    attackType = "Projectile",
    physicalDamage = 5,
    chemicalDamage = 5,
}
