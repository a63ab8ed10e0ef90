-- The sky behind every area: the generated gradient over the whole view. The two colours
-- are the horizon's and the zenith's, for the fog of the background scenery.
objectType = "SkyObject"
name = "Sky"
skyColor1 = { 0.70, 0.84, 0.93, 1 }
skyColor2 = { 0.14, 0.35, 0.67, 1 }
skyTexture = "../Data/Materials/Textures/Sky.tga"
