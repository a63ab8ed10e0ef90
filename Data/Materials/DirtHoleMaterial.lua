-- The dirt rim painted on the island picture around dug-out holes: a soft disc of dirt
-- colour per hole mark, kept inside the painted island by the baked island depth
-- ("uIslandHeightMap", set by the area).
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/CraterMark.vert",
        fragmentShader = "../Data/Materials/Shaders/DirtHole.frag",
        blendMode = BlendMode.BlendAlpha,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "screenSize", name = "uScreenSize", const = true },
            { objectType = "texture", name = "uIslandHeightMap", const = false, value = "../Data/Materials/Textures/White.tga", useMipmapping = false },
            { objectType = "vec4", name = "uColor", const = false, value = { 0.36, 0.25, 0.16, 1 } },
        },
    },
}
