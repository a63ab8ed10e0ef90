-- Untextured geometry coloured per vertex (the physics debug view).
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/VertexColor.vert",
        fragmentShader = "../Data/Materials/Shaders/VertexColor.frag",
        blendMode = BlendMode.BlendAlpha,
        positionAttrib = "aPosition",
        colorAttrib = "aColor",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
        },
    },
}
