-- A ship grinder's spin: four frames of an eighth of a turn of the toothed wheel side by
-- side, 64 pixels each. Animation 1 loops; the grinder sets its speed by its power.
Animations =
{
    [1] =
    {
        colorMap = { value = "../Data/Materials/Textures/Placeables/Placeable_grinder_Running.tga", useMipmapping = false },
        maxFramesInSheet = 4,
        startFrameInSheet = 0,
        numFrames = 4,
        framesPerSecond = 8,
        looping = true,
        frameWidth = 64,
    },
}
