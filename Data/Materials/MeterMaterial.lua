-- A meter (progress bar): the texture shows only between the start and end texture
-- coordinates; the rest of the quad is left out.
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/Meter.vert",
        fragmentShader = "../Data/Materials/Shaders/Meter.frag",
        blendMode = BlendMode.BlendAlpha,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "texture", name = "uColorMap", const = false, value = "../Data/Materials/Textures/White.tga", useMipmapping = false },
            { objectType = "vec4", name = "uColor", const = false, value = { 1, 1, 1, 1 } },
            { objectType = "vec2", name = "uStartUV", const = false, value = { 0, 0 } },
            { objectType = "vec2", name = "uEndUV", const = false, value = { 1, 1 } },
        },
    },
}
