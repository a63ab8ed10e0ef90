-- A stretch of rope: a thin quad along the rope whose braided stripes repeat along its
-- length; uUVScale (set by the rope for each stretch) scales the texture coordinates.
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/Rope.vert",
        fragmentShader = "../Data/Materials/Shaders/Rope.frag",
        blendMode = BlendMode.BlendAlpha,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "vec2", name = "uUVScale", const = false, value = { 1, 1 } },
            { objectType = "vec4", name = "uColor", const = false, value = { 0.62, 0.5, 0.33, 1 } },
        },
    },
}
