-- A baked picture laid back over the whole view with its own depth: "uColorMap" and
-- "uHeightMap" are the colour and depth textures it was baked into (set in code), and
-- pixels below "uAlphaRef" are left out.
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/ScreenTexturedDepth.vert",
        fragmentShader = "../Data/Materials/Shaders/ScreenTexturedDepth.frag",
        blendMode = BlendMode.BlendAlphaRef,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "texture", name = "uColorMap", const = false, value = "../Data/Materials/Textures/White.tga", useMipmapping = false },
            { objectType = "texture", name = "uHeightMap", const = false, value = "../Data/Materials/Textures/White.tga", useMipmapping = false },
            { objectType = "float", name = "uAlphaRef", const = false, value = 0.9 },
        },
    },
}
