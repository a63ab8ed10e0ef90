-- The bright streak of a small shot, shared by the shots that differ only in what they do.
sprite =
{
    material = "../Data/Materials/Pickup.lua",
    alphaRef = 0.5,
    texture =
    {
        fileName = "../Data/Materials/Textures/Weapons/Shot.tga",
        paramName = "uColorMap",
        useMipmapping = false,
    },
    width = 0.3,
    height = 0.12,
}
maxSpeed = 200
collisionWidth = 0.1
numPassThroughs = 0
collisionExtension = 0
