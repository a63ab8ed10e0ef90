-- Distant scenery (far islands, clouds): a texture with soft edges, tinted by the sprite's
-- colour and hazed towards the sky. The two fog colours are the sky's (its horizon and its
-- zenith), which the area's population writes into every object it places; the haze takes
-- uFogAmount of their blend, weighted by the picture's own height.
effects =
{
    {
        objectType = "animatedUV",
        vertexShader = "../Data/Materials/Shaders/BackgroundScenery.vert",
        fragmentShader = "../Data/Materials/Shaders/BackgroundScenery.frag",
        blendMode = BlendMode.BlendAlpha,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "texture", name = "uColorMap", const = false, value = "../Data/Materials/Textures/White.tga", useMipmapping = false },
            { objectType = "matrix33", name = "uUVTransform", const = false },
            { objectType = "vec4", name = "uColor", const = false, value = { 1, 1, 1, 1 } },
            { objectType = "float", name = "uAlphaRef", const = false, value = 0.02 },
            { objectType = "vec4", name = "uFogColor1", const = false, value = { 0.70, 0.84, 0.93, 1 } },
            { objectType = "vec4", name = "uFogColor2", const = false, value = { 0.14, 0.35, 0.67, 1 } },
            { objectType = "float", name = "uFogAmount", const = false, value = 0.4 },
        },
    },
}
