-- Blocks of type WoodSpikedType in a grid's vertex batch (built block quads): the shared wood face
-- tinted for this type, times each vertex's colour (damage, shade, highlight). The texture
-- is generated at build time.
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/Block.vert",
        fragmentShader = "../Data/Materials/Shaders/Block.frag",
        blendMode = BlendMode.BlendAlpha,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        colorAttrib = "aColor",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "texture", name = "uColorMap", const = false, value = "../Data/Materials/Textures/Blocks/BlockBuilt_wood.tga", useMipmapping = false },
            { objectType = "vec4", name = "uColor", const = false, value = { 0.72, 0.50, 0.30, 1 } },
            { objectType = "float", name = "uAlphaRef", const = false, value = 0.05 },
        },
    },
}
