-- A colour laid over the whole view (storms, night): the quad's corners are already in
-- clip space. The area sets "uColor"; the alpha says how strongly the view is tinted.
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/SkyTint.vert",
        fragmentShader = "../Data/Materials/Shaders/SkyTint.frag",
        blendMode = BlendMode.BlendAlpha,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "vec4", name = "uColor", const = false, value = { 1, 1, 1, 0 } },
        },
    },
}
