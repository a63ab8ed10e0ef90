-- The ship engine's running animation: four frames side by side in one
-- sheet, 64 pixels each (two cells at 32 pixels a cell), looping.
Animations =
{
    [1] =
    {
        colorMap = { value = "../Data/Materials/Textures/Placeables/Placeable_engine_Running.tga", useMipmapping = false },
        maxFramesInSheet = 4,
        startFrameInSheet = 0,
        numFrames = 4,
        framesPerSecond = 8,
        looping = true,
        frameWidth = 64,
    },
}
