-- A texture laid over the whole view: the quad's corners are already in clip space,
-- so no camera or world matrix moves it. Blended by the texture's alpha.
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/FullScreenTexture.vert",
        fragmentShader = "../Data/Materials/Shaders/FullScreenTexture.frag",
        blendMode = BlendMode.BlendAlpha,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "texture", name = "uColorMap", const = false, value = "../Data/Materials/Textures/White.tga", useMipmapping = false },
        },
    },
}
