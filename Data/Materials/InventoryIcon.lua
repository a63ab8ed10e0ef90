-- An item's icon on a screen: the item's inventory picture, tinted by the image's colour.
-- With uColorize on, a two-colour picture (blue 0) takes the item's primary colour by the
-- weight in its red channel and its secondary colour by the weight in its green channel;
-- with it off the picture keeps its own colours. See InventoryIcon.frag.
effects =
{
    {
        objectType = "animatedUV",
        vertexShader = "../Data/Materials/Shaders/Sprite.vert",
        fragmentShader = "../Data/Materials/Shaders/InventoryIcon.frag",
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
            { objectType = "vec4", name = "uPrimaryColor", const = false, value = { 1, 1, 1, 1 } },
            { objectType = "vec4", name = "uSecondaryColor", const = false, value = { 1, 1, 1, 1 } },
            { objectType = "bool", name = "uColorize", const = false, value = false },
        },
    },
}
