-- The art of the sky whale hulk's stamp, cut out by its alpha. Its "uHeightMap" (painted body
-- below 1.0) is handed to the ship's hole shaders; this effect does not read it.
-- The textures are generated at build time.
effects =
{
    {
        objectType = "animatedUV",
        vertexShader = "../Data/Materials/Shaders/Sprite.vert",
        fragmentShader = "../Data/Materials/Shaders/Sprite.frag",
        blendMode = BlendMode.BlendAlphaRef,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "texture", name = "uColorMap", const = false, value = "../Data/Materials/Textures/Ships/SkyWhaleShip.tga", useMipmapping = false },
            { objectType = "texture", name = "uHeightMap", const = false, value = "../Data/Materials/Textures/Ships/SkyWhaleShipHeight.tga", useMipmapping = false, optional = true },
            { objectType = "matrix33", name = "uUVTransform", const = false },
            { objectType = "vec4", name = "uColor", const = false, value = { 1, 1, 1, 1 } },
            { objectType = "float", name = "uAlphaRef", const = false, value = 0.5 },
        },
    },
}
