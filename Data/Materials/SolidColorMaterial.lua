-- Untextured quads of one colour (the fully revealed regions of an area, drawn into the
-- stencil with colour writes off).
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/SolidColor.vert",
        fragmentShader = "../Data/Materials/Shaders/SolidColor.frag",
        blendMode = BlendMode.BlendDisable,
        positionAttrib = "aPosition",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "vec4", name = "uColor", const = false, value = { 1, 1, 1, 1 } },
        },
    },
}
