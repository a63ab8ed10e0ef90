-- A soft round hole in the gas texture, drawn with minimum blending over a gas cell whose
-- gas is thin. Each hole's gas amount comes in its vertices' colour: the hole lowers the
-- texture to that amount at its middle and leaves it untouched at its rim.
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/GasHole.vert",
        fragmentShader = "../Data/Materials/Shaders/GasHole.frag",
        blendMode = BlendMode.BlendAlpha,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        colorAttrib = "aColor",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
        },
    },
}
