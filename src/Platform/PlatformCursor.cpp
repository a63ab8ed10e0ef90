/*
 * Draws the program's cursors by testing the centre of each pixel in a 32 by 32 square against a
 * shape formula, then hands the result to SDL. BuildCursorImage does the drawing and needs no
 * display. LoadCursorResource copies its pixels into a surface and makes the SDL cursor from that.
 * A handle is an SDL_Cursor pointer passed around as a void pointer. The functions that ask SDL
 * for a cursor start the video system first and return null when that fails.
 */
#include "Platform/PlatformCursor.h"

#include "Platform/PlatformWindow.h"

#include <SDL.h>

#include <cmath>
#include <cstring>

namespace
{
const int N = Platform::CursorImage::Size;
// Pixel centres run from 0.5 to 31.5, so 15.5 is the centre of pixel 15. The symmetric shapes are
// therefore centred exactly on their hot spot (15, 15).
const float Centre = 15.5f;

struct Point
{
    float x, y;
};

bool InsidePolygon(const Point* points, int count, float x, float y)
{
    bool inside = false;
    // Even-odd rule: each edge crossed by a ray towards greater x flips the result. j trails i and
    // starts at the last point, which closes the outline.
    for (int i = 0, j = count - 1; i < count; j = i++)
    {
        // The first test fails for a horizontal edge, so the division below it never has a zero
        // divisor.
        if ((points[i].y > y) != (points[j].y > y) &&
            x < (points[j].x - points[i].x) * (y - points[i].y) / (points[j].y - points[i].y) + points[i].x)
            inside = !inside;
    }
    return inside;
}

float DistanceToSegment(float px, float py, float ax, float ay, float bx, float by)
{
    float dx = bx - ax, dy = by - ay;
    // t is the foot of the perpendicular as a fraction of the segment, and the clamp below rounds
    // off the ends. The two end points must differ, or this divides by zero.
    float t = ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy);
    t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    float cx = ax + dx * t - px, cy = ay + dy * t - py;
    return std::sqrt(cx * cx + cy * cy);
}

// Whether the pixel centre (x, y) lies on the white body of the cursor.
bool Body(int32_t resourceId, float x, float y)
{
    float dx = x - Centre, dy = y - Centre;
    float d = std::sqrt(dx * dx + dy * dy);
    switch (resourceId)
    {
    case 113: // pointer
    {
        static const Point arrow[] = {{1, 1}, {1, 22}, {6, 17}, {10, 26}, {13, 25}, {9, 16}, {16, 16}};
        return InsidePolygon(arrow, 7, x, y);
    }
    case 114: // target: ring, cross hairs with a gap, centre dot
        if (std::fabs(d - 10.0f) <= 1.0f || d <= 1.5f)
            return true;
        if (std::fabs(dy) <= 1.0f && std::fabs(dx) >= 4.0f && std::fabs(dx) <= 14.0f)
            return true;
        return std::fabs(dx) <= 1.0f && std::fabs(dy) >= 4.0f && std::fabs(dy) <= 14.0f;
    case 115: // selection frame: four corners and a centre dot
    {
        float ax = std::fabs(dx), ay = std::fabs(dy);
        if (d <= 1.5f)
            return true;
        // The absolute values fold all four corners into one: two bars that meet in the square
        // from 10 to 12.
        bool onVertical = ax >= 10.0f && ax <= 12.0f && ay >= 5.0f && ay <= 12.0f;
        bool onHorizontal = ay >= 10.0f && ay <= 12.0f && ax >= 5.0f && ax <= 12.0f;
        return onVertical || onHorizontal;
    }
    case 116: // tool: a handle ending in an open jaw at the top left
    {
        if (DistanceToSegment(x, y, 10.0f, 10.0f, 27.0f, 27.0f) <= 2.0f)
            return true;
        float jx = x - 7.0f, jy = y - 7.0f;
        float jd = std::sqrt(jx * jx + jy * jy);
        // The sum cuts the ring open at the top left: pixel (3, 3) gives -3.5 - 3.5 = -7 and stays
        // empty although it lies on the ring.
        return std::fabs(jd - 5.0f) <= 1.5f && (jx + jy) > -3.0f;
    }
    case 117: // diamond marker
        return std::fabs(std::fabs(dx) + std::fabs(dy) - 10.0f) <= 1.2f || d <= 1.5f;
    case 118: // ring marker
        return std::fabs(d - 7.0f) <= 1.2f || d <= 2.0f;
    default:
        return false;
    }
}
} // namespace

namespace Platform
{
bool BuildCursorImage(int32_t resourceId, CursorImage& out)
{
    if (resourceId < FirstCursorResource || resourceId > LastCursorResource)
        return false;
    // The whole body is worked out first because the outline below looks at neighbours on every
    // side.
    bool body[N * N];
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x)
            body[y * N + x] = Body(resourceId, x + 0.5f, y + 0.5f);
    // White body, a one-pixel black outline around it, the rest transparent.
    for (int y = 0; y < N; ++y)
    {
        for (int x = 0; x < N; ++x)
        {
            uint32_t pixel = 0x00000000u;
            if (body[y * N + x])
                pixel = 0xFFFFFFFFu;
            else
            {
                // The break leaves only the inner loop; the test on pixel ends the outer one.
                for (int oy = -1; oy <= 1 && pixel == 0; ++oy)
                    for (int ox = -1; ox <= 1; ++ox)
                    {
                        int nx = x + ox, ny = y + oy;
                        if (nx >= 0 && ny >= 0 && nx < N && ny < N && body[ny * N + nx])
                        {
                            pixel = 0xFF000000u;
                            break;
                        }
                    }
            }
            out.pixels[y * N + x] = pixel;
        }
    }
    // The hot spot is the arrow's tip, the open mouth of the tool's jaw, or the centre pixel.
    if (resourceId == 113)
        out.hotX = out.hotY = 1;
    else if (resourceId == 116)
        out.hotX = out.hotY = 3;
    else
        out.hotX = out.hotY = 15;
    return true;
}

CursorHandle LoadArrowCursor()
{
    if (!InitVideo())
        return nullptr;
    return SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
}

CursorHandle LoadCursorResource(int32_t resourceId)
{
    CursorImage image;
    if (!BuildCursorImage(resourceId, image) || !InitVideo())
        return nullptr;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, N, N, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface)
        return nullptr;
    SDL_LockSurface(surface);
    // Copied row by row because the surface's pitch may be larger than the 128 bytes of an image
    // row.
    for (int y = 0; y < N; ++y)
        std::memcpy(static_cast<unsigned char*>(surface->pixels) + y * surface->pitch, image.pixels + y * N,
                    N * sizeof(uint32_t));
    SDL_UnlockSurface(surface);
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, image.hotX, image.hotY);
    SDL_FreeSurface(surface);
    return cursor;
}

void FreeCursor(CursorHandle cursor)
{
    if (cursor)
        SDL_FreeCursor(static_cast<SDL_Cursor*>(cursor));
}

void ShowCursorImage(CursorHandle cursor)
{
    if (cursor)
        SDL_SetCursor(static_cast<SDL_Cursor*>(cursor));
}

CursorHandle GetShownCursor()
{
    if (!InitVideo())
        return nullptr;
    // Creates nothing: the handle can be one that a Load function gave out earlier.
    return SDL_GetCursor();
}
} // namespace Platform
