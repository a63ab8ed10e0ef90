-- Particles of placed emitters: a soft round spot per particle. Emitter objects hand
-- their particles no colour (all zero); the spot then glows ember orange, and any other
-- colour tints it as usual.
effects =
{
    {
        objectType = "particle",
        vertexShader = "../Data/Materials/Shaders/Particle.vert",
        fragmentShader = "../Data/Materials/Shaders/EmitterParticle.frag",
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
