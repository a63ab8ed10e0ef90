-- The sky: a texture over the whole view on the far plane, so that everything drawn in
-- the same pass after it (the area's stamp art lies at the far edge of the view's depth
-- range) still shows in front of it. Blended by the texture's alpha.
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/Sky.vert",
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
