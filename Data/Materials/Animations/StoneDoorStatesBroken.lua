-- A broken stone door's closed and open looks: two pictures side by side in one sheet, 32
-- pixels each: animation 1 shows it closed, animation 2 open.
Animations =
{
    [1] =
    {
        colorMap = { value = "../Data/Materials/Textures/Placeables/Placeable_stonedoor_Broken.tga", useMipmapping = false },
        maxFramesInSheet = 2,
        startFrameInSheet = 0,
        numFrames = 1,
        framesPerSecond = 1,
        looping = false,
        frameWidth = 32,
    },
    [2] =
    {
        colorMap = { value = "../Data/Materials/Textures/Placeables/Placeable_stonedoor_Broken.tga", useMipmapping = false },
        maxFramesInSheet = 2,
        startFrameInSheet = 1,
        numFrames = 1,
        framesPerSecond = 1,
        looping = false,
        frameWidth = 32,
    },
}
