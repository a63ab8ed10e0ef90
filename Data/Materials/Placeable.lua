-- A placeable object's picture on a sprite quad, in its item's two colours (see
-- Placeable.frag). Each sprite of a placeable file gives its own picture; the object sets
-- uPrimaryColor and uSecondaryColor from its item, and its health state sets uColor.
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
            { objectType = "matrix33", name = "uUVTransform", const = false },
            { objectType = "vec4", name = "uColor", const = false, value = { 1, 1, 1, 1 } },
            { objectType = "vec4", name = "uPrimaryColor", const = false, value = { 1, 1, 1, 1 } },
            { objectType = "vec4", name = "uSecondaryColor", const = false, value = { 1, 1, 1, 1 } },
            { objectType = "bool", name = "uColorize", const = false, value = true },
            { objectType = "float", name = "uAlphaRef", const = false, value = 0.5 },
        },
    },
}
