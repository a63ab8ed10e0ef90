-- The cover over a hidden ruin room: ruin wall art repeated every five world units across
-- the cover (uMaxUVSize holds the repeats), faded by the colour's alpha.
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/RuinRoomOccluder.vert",
        fragmentShader = "../Data/Materials/Shaders/RuinRoomOccluder.frag",
        blendMode = BlendMode.BlendAlpha,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "texture", name = "uColorMap", const = false, value = "../Data/Materials/Textures/RuinRoomCover.tga", useMipmapping = false },
            { objectType = "vec2", name = "uMaxUVSize", const = false, value = { 1, 1 } },
            { objectType = "vec4", name = "uColor", const = false, value = { 1, 1, 1, 1 } },
        },
    },
}
