-- The box around a hidden room as a shadow caster: flat black, drawn by the passes that
-- collect shadow casters.
effects =
{
    {
        objectType = "normal",
        vertexShader = "../Data/Materials/Shaders/ShadowCaster.vert",
        fragmentShader = "../Data/Materials/Shaders/ShadowCaster.frag",
        blendMode = BlendMode.BlendDisable,
        positionAttrib = "aPosition",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "worldMatrix", name = "uWorld", const = false },
            { objectType = "vec4", name = "uColor", const = false, value = { 0, 0, 0, 1 } },
        },
    },
}
