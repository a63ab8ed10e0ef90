#pragma once
// Layout arithmetic shared by the front end's pages (main menu, credits, loading, login).

#include "Core/Math/Vector2.h"

class UIImage;

// The pixel size of the image's texture. An image whose texture did not load gives the
// size of its quad instead, so that layouts stay finite.
Vector2 ImageTextureSize(UIImage* image);

// The scale at which a w x h picture covers a width x height window, cropping the longer
// side; 1 for an empty picture.
float CoverScale(float width, float height, float w, float h);

// Where the centre of a box of that half size (in window units) goes so that the box sits
// in the bottom-left corner of a width x height window, margin units from both edges
// (window coordinates: origin at the centre, y up).
Vector2 BottomLeftCornerCentre(float width, float height, const Vector2& halfSize, float margin);
