-- Textures loaded at start-up and kept for the whole run.
preloadTextures =
{
    { value = "../Data/Materials/Textures/White.tga", useMipmapping = false },
}
