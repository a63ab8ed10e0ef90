#pragma once
// An item's icon drawn from its placeable's picture: the picture made small, in the
// two-colour form of the item icons.

#include <functional>
#include <string>

// The look of cellsWide x cellsHigh cells fitted into a size x size icon with a pixel to spare
// and centred, each pixel averaged from four by four samples (the edge pixels partly clear).
// paint(width, height) gives the placeable picture at that many pixels, as the placeable
// pictures are written (a 32-bit Targa, rows bottom first: red the light, green the weight of
// the item's primary colour, blue that of its secondary colour, the rest white). In the icon
// red holds the weight of the primary colour and green that of the secondary colour, both
// times the light (lifted a fifth, as bright as the other icons); white becomes a pale mix of
// the two.
std::string PlaceableIcon(float cellsWide, float cellsHigh, int size,
                          const std::function<std::string(int width, int height)>& paint);
