-- The raw rims around the holes shot or mined into a ship drawn from one stamp: a disc of
-- flesh colour per hole mark, kept inside the painted body by the stamp's height map
-- ("uIslandHeightMap"; "uScreenSize" becomes the stamp's size, both set by the ship).
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/MovingIslandSliver.vert",
        fragmentShader = "../Data/Materials/Shaders/MeatHole.frag",
        blendMode = BlendMode.BlendAlpha,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "screenSize", name = "uScreenSize", const = true },
            { objectType = "bool", name = "uFlipHeightMapHorizontally", const = false, value = false },
            { objectType = "texture", name = "uIslandHeightMap", const = false, value = "../Data/Materials/Textures/White.tga", useMipmapping = false },
            { objectType = "vec4", name = "uColor", const = false, value = { 0.55, 0.12, 0.14, 1 } },
        },
    },
}
