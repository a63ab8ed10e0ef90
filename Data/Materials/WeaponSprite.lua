-- A held weapon's picture on a sprite quad: the weapon's picture in its two colours, drawn
-- as a pickup's picture is (see Pickup.frag). The weapon keeps its holder's centre in
-- uCharacterCenter every frame; this picture does not use it. A sprite table puts its own
-- "alphaRef" (0 when it gives none, which keeps every texel) into uAlphaRef, so each
-- weapon's table gives 0.5: the picture is drawn with depth writes, and a texel it keeps,
-- however faint, hides whatever is drawn behind it later.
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
            { objectType = "vec3", name = "uCharacterCenter", const = false, value = { 0, 0, 0 }, optional = true },
        },
    },
}
