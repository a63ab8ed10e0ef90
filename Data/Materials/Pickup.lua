-- A pickup's picture on a sprite quad: the item's pickup icon in the item's two icon
-- colours (see Pickup.frag). Each pickup file gives its own default picture.
effects =
{
    {
        objectType = "animatedUV",
        vertexShader = "../Data/Materials/Shaders/Sprite.vert",
        fragmentShader = "../Data/Materials/Shaders/Pickup.frag",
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
            { objectType = "vec4", name = "uPrimaryColor", const = false, value = { 0, 0, 0, 0 } },
            { objectType = "vec4", name = "uSecondaryColor", const = false, value = { 0, 0, 0, 0 } },
            { objectType = "float", name = "uAlphaRef", const = false, value = 0.5 },
        },
    },
}
