-- The drifting gas pattern, drawn over the whole gas texture after the holes. It
-- multiplies the texture by a tinted, slowly moving cloud: full gas becomes the tint at
-- the cloud's density, holes stay as thin as they were. uTopLeft and uBottomRight are
-- the world corners of the view (lower left and upper right), so the cloud stays put in the
-- world as the camera moves.
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/Gas.vert",
        fragmentShader = "../Data/Materials/Shaders/Gas.frag",
        blendMode = BlendMode.BlendMultiply,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "float", name = "uTime", const = false, value = 0 },
            { objectType = "vec2", name = "uTopLeft", const = false, value = { 0, 0 } },
            { objectType = "vec2", name = "uBottomRight", const = false, value = { 1, 1 } },
            { objectType = "vec4", name = "uColor", const = false, value = { 0.55, 0.8, 0.35, 0.6 } },
        },
    },
}
