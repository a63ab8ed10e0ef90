-- Scenery that brightens as the player comes near (crystals, lamps): the picture on a
-- sprite quad, lit up to half again within four units of the player's centre. The player's
-- position comes from the game every draw ("playerPos"); without a player it is the
-- origin.
effects =
{
    {
        objectType = "animatedUV",
        vertexShader = "../Data/Materials/Shaders/NearPlayerGlow.vert",
        fragmentShader = "../Data/Materials/Shaders/NearPlayerGlow.frag",
        blendMode = BlendMode.BlendAlphaRef,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "texture", name = "uColorMap", const = false, value = "../Data/Materials/Textures/White.tga", useMipmapping = false },
            { objectType = "matrix33", name = "uUVTransform", const = false },
            { objectType = "vec4", name = "uColor", const = false, value = { 1, 1, 1, 1 } },
            { objectType = "float", name = "uAlphaRef", const = false, value = 0.5 },
            { objectType = "playerPos", name = "uPlayerPos", const = false },
            { objectType = "float", name = "uGlowRadius", const = false, value = 4 },
            { objectType = "float", name = "uGlow", const = false, value = 0.5 },
        },
    },
}
