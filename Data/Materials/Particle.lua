-- Particles: a soft round spot per particle, placed, scaled, turned and coloured by the
-- emitter for each particle.
effects =
{
    {
        objectType = "particle",
        vertexShader = "../Data/Materials/Shaders/Particle.vert",
        fragmentShader = "../Data/Materials/Shaders/Particle.frag",
        blendMode = BlendMode.BlendAlpha,
        positionAttrib = "aPosition",
        texCoordAttrib = "aTexCoord",
        parameters =
        {
            { objectType = "projViewMatrix", name = "uProjView", const = true },
            { objectType = "vec3", name = "uPosition", const = false, value = { 0, 0, 0 } },
            { objectType = "vec3", name = "uPrevPosition", const = false, value = { 0, 0, 0 }, optional = true },
            { objectType = "vec3", name = "uScale", const = false, value = { 1, 1, 1 } },
            { objectType = "vec4", name = "uColor", const = false, value = { 1, 1, 1, 1 } },
            { objectType = "float", name = "uAngle", const = false, value = 0 },
        },
    },
}
