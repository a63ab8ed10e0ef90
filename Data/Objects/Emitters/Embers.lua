-- Embers rising from a fire pit: a steady stream of small sparks thrown upwards that
-- drift, shrink and vanish.
objectType = "ParticleEmitterObject"
name = "Embers"
origin = { 0, 0, 0 }

particleEmitter =
{
    material = "../Data/Materials/EmitterParticle.lua",
    maxParticles = 48,
    maxLifeTime = 1.2,
    maxLifeTimeVariance = 0.3,
    speed = 3,
    speedVariance = 1,
    drag = 0.5,
    gravity = 1,
    maxEmissionAngle = 0.5,
    angularVelocity = 0,
    angularVelocityVariance = 2,
    startScale = 0.5,
    endScale = 0.2,
    startColor = { 1, 0.8, 0.3, 1 },
    endColor = { 0.8, 0.2, 0, 1 },
    emissionDelay = 0.03,
    emissionDelayVariance = 0.01,
    radialParticles = false,
    use2DVelocity = true,
}
