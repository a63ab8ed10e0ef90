-- The round marks of dug-out holes, drawn into the stencil only (the area turns colour
-- writes off): a disc per mark, kept inside the painted island by the baked island depth
-- ("uIslandHeightMap", set by the area).
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/CraterMark.vert",
        fragmentShader = "../Data/Materials/Shaders/CircularHoleStencil.frag",
        blendMode = BlendMode.BlendDisable,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "screenSize", name = "uScreenSize", const = true },
            { objectType = "texture", name = "uIslandHeightMap", const = false, value = "../Data/Materials/Textures/White.tga", useMipmapping = false },
        },
    },
}
