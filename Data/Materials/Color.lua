-- A flat-coloured piece, blended by its alpha.
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/Color.vert",
        fragmentShader = "../Data/Materials/Shaders/Color.frag",
        blendMode = BlendMode.BlendAlpha,
        positionAttrib = "aPosition",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "vec4", name = "uColor", const = false, value = { 1, 1, 1, 1 } },
        },
    },
}
