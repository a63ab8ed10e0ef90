-- The dismantle tool's cursor: a quad the size of a built block's, with the outline of the
-- cell the tool works on in its middle. Drawn over the blocks with alpha blending.
effects =
{
    {
        objectType = "animatedUV",
        vertexShader = "../Data/Materials/Shaders/Sprite.vert",
        fragmentShader = "../Data/Materials/Shaders/Sprite.frag",
        blendMode = BlendMode.BlendAlpha,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "texture", name = "uColorMap", const = false, value = "../Data/Materials/Textures/Tools/DismantleCursor.tga", useMipmapping = false },
            { objectType = "matrix33", name = "uUVTransform", const = false },
            { objectType = "vec4", name = "uColor", const = false, value = { 1, 1, 1, 1 } },
            { objectType = "float", name = "uAlphaRef", const = false, value = 0.02 },
        },
    },
}
