-- A ship rocket's flame: twelve flickering frames side by side, 64 pixels each; animation
-- 1 is the short flame (frames 0 to 3), 2 the middle one (4 to 7), 3 the long one (8 to 11).
Animations =
{
    [1] =
    {
        colorMap = { value = "../Data/Materials/Textures/Placeables/RocketFlame.tga", useMipmapping = false },
        maxFramesInSheet = 12,
        startFrameInSheet = 0,
        numFrames = 4,
        framesPerSecond = 16,
        looping = true,
        frameWidth = 64,
    },
    [2] =
    {
        colorMap = { value = "../Data/Materials/Textures/Placeables/RocketFlame.tga", useMipmapping = false },
        maxFramesInSheet = 12,
        startFrameInSheet = 4,
        numFrames = 4,
        framesPerSecond = 16,
        looping = true,
        frameWidth = 64,
    },
    [3] =
    {
        colorMap = { value = "../Data/Materials/Textures/Placeables/RocketFlame.tga", useMipmapping = false },
        maxFramesInSheet = 12,
        startFrameInSheet = 8,
        numFrames = 4,
        framesPerSecond = 16,
        looping = true,
        frameWidth = 64,
    },
}
