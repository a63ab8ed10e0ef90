-- A floor plate's picture on a sprite quad, in its item's two colours (see Placeable.frag),
-- as Placeable.lua. The plates draw it with the island sliver vertex shader, which has no
-- sprite-sheet UV transform: that parameter is optional here.
effects =
{
    {
        objectType = "animatedUV",
        vertexShader = "../Data/Materials/Shaders/Sprite.vert",
        fragmentShader = "../Data/Materials/Shaders/Placeable.frag",
        blendMode = BlendMode.BlendAlphaRef,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "texture", name = "uColorMap", const = false, value = "../Data/Materials/Textures/White.tga", useMipmapping = false },
            { objectType = "matrix33", name = "uUVTransform", const = false, optional = true },
            { objectType = "vec4", name = "uColor", const = false, value = { 1, 1, 1, 1 } },
            { objectType = "vec4", name = "uPrimaryColor", const = false, value = { 1, 1, 1, 1 } },
            { objectType = "vec4", name = "uSecondaryColor", const = false, value = { 1, 1, 1, 1 } },
            { objectType = "bool", name = "uColorize", const = false, value = true },
            { objectType = "float", name = "uAlphaRef", const = false, value = 0.5 },
        },
    },
}
