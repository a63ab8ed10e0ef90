-- A textured piece tinted by its colour, blended by its alpha.
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/Textured.vert",
        fragmentShader = "../Data/Materials/Shaders/Textured.frag",
        blendMode = BlendMode.BlendAlpha,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "texture", name = "uTexture", const = false, value = "../Data/Materials/Textures/White.tga", useMipmapping = false },
            { objectType = "vec4", name = "uColor", const = false, value = { 1, 1, 1, 1 } },
        },
    },
}
