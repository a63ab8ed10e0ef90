-- Text: glyphs of a font page, tinted by the text's colour.
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/Font.vert",
        fragmentShader = "../Data/Materials/Shaders/Font.frag",
        blendMode = BlendMode.BlendAlpha,
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "texture", name = "uColorMap", const = false, value = "../Data/Materials/Textures/White.tga", useMipmapping = false },
            { objectType = "vec4", name = "uColor", const = false, value = { 1, 1, 1, 1 } },
        },
    },
}
