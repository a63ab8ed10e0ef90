-- The round marks of the holes in a ship drawn from one stamp, drawn into the stencil only:
-- a disc per mark, kept inside the painted body by the stamp's height map
-- ("uIslandHeightMap"; "uScreenSize" becomes the stamp's size, both set by the ship).
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/MovingIslandSliver.vert",
        fragmentShader = "../Data/Materials/Shaders/MeatHoleStencil.frag",
        blendMode = BlendMode.BlendDisable,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "screenSize", name = "uScreenSize", const = true },
            { objectType = "bool", name = "uFlipHeightMapHorizontally", const = false, value = false },
            { objectType = "texture", name = "uIslandHeightMap", const = false, value = "../Data/Materials/Textures/White.tga", useMipmapping = false },
        },
    },
}
