-- Sparks: a short burst of hot points thrown upwards in a narrow cone that fall, slow
-- down, shrink and fade from yellow to a dark red.
material = "../Data/Materials/Particle.lua"
maxParticles = 64
maxLifeTime = 0.8
maxLifeTimeVariance = 0.3
speed = 6
speedVariance = 2
drag = 1.5
gravity = -9.8
maxEmissionAngle = 0.6
angularVelocity = 0
angularVelocityVariance = 3
startScale = 0.3
endScale = 0.05
startColor = { 1, 0.9, 0.3, 1 }
endColor = { 0.6, 0.1, 0, 0 }
emissionDelay = 0.02
emissionDelayVariance = 0.01
radialParticles = false
use2DVelocity = true
