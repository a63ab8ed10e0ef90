-- The thread a hanging creature spins: a thin quad along the thread whose pale strand
-- repeats along its length; uUVScale (set by the thread for each stretch) scales the
-- texture coordinates.
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/Rope.vert",
        fragmentShader = "../Data/Materials/Shaders/Web.frag",
        blendMode = BlendMode.BlendAlpha,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "vec2", name = "uUVScale", const = false, value = { 1, 1 } },
            { objectType = "vec4", name = "uColor", const = false, value = { 0.95, 0.95, 0.9, 0.9 } },
            { objectType = "texture", name = "uColorMap", const = false, value = "../Data/Materials/Textures/Creatures/WebStrand.tga", useMipmapping = false },
        },
    },
}
