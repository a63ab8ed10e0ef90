-- Tips shown on the loading screens, one picked at random each time.
tips =
{
    "Hold the left button on a list's arrow to scroll it continuously.",
    "Drag an item out of a grid and drop it where it belongs.",
    "Pages that pause the game keep your keys from acting on the world.",
}
