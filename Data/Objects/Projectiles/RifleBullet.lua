-- A rifle's bullet: the hand-held guns' bullet (Bullet.lua) that carries further before it
-- is spent.
dofile("../Data/Objects/Projectiles/Bullet.lua")
name = "RifleBullet"
maxRange = 200
