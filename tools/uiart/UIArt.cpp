// Paints the front end's images: the menu, loading and credits skies with their floating
// islands, the drifting clouds, the title logo (set in a TrueType font), and the plates of
// the widgets (buttons, panel, slider, check box, text field). Every image is computed
// from fixed seeds, so two runs write the same bytes. The output is 32-bit Targa with
// alpha and the top row first, the form the game's texture reader takes.
//
// Usage: uiart <bold font.ttf> <output folder>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace
{
struct Color
{
    float r, g, b, a;
};

Color Rgba(float r, float g, float b, float a = 1.0f)
{
    return Color{r, g, b, a};
}

float Clamp01(float v)
{
    return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
}

float Mix(float a, float b, float t)
{
    return a + (b - a) * t;
}

Color Mix(const Color& a, const Color& b, float t)
{
    return Color{Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

Color Scale(const Color& c, float s)
{
    return Color{c.r * s, c.g * s, c.b * s, c.a};
}

float SmoothStep(float edge0, float edge1, float x)
{
    const float t = Clamp01((x - edge0) / (edge1 - edge0));
    return t * t * (3.0f - 2.0f * t);
}

// Coverage of a pixel by a shape whose signed distance (negative inside) is d.
float Coverage(float d)
{
    return Clamp01(0.5f - d);
}

class Canvas
{
public:
    Canvas(int width, int height, Color fill = Rgba(0, 0, 0, 0))
        : m_width(width), m_height(height), m_pixels(static_cast<size_t>(width) * height, fill)
    {
    }

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    Color& At(int x, int y) { return m_pixels[static_cast<size_t>(y) * m_width + x]; }
    const Color& At(int x, int y) const { return m_pixels[static_cast<size_t>(y) * m_width + x]; }

    // Lays a colour over a pixel with the given share of coverage (straight alpha).
    void Over(int x, int y, const Color& c, float coverage)
    {
        Color& d = At(x, y);
        const float sa = Clamp01(c.a * coverage);
        if (sa <= 0.0f)
            return;
        const float outA = sa + d.a * (1.0f - sa);
        if (outA <= 0.0f)
            return;
        const float k = d.a * (1.0f - sa);
        d.r = (c.r * sa + d.r * k) / outA;
        d.g = (c.g * sa + d.g * k) / outA;
        d.b = (c.b * sa + d.b * k) / outA;
        d.a = outA;
    }

    // Gives fully transparent pixels next to the drawing the colour of their drawn
    // neighbours, a few pixels deep: a filtered, stretched texture blends the colour of
    // transparent texels into its edges, which would otherwise be black.
    void BleedEdges(int steps)
    {
        std::vector<uint8_t> known(m_pixels.size());
        for (size_t i = 0; i < m_pixels.size(); ++i)
            known[i] = m_pixels[i].a > 0.0f ? 1 : 0;
        for (int step = 0; step < steps; ++step)
        {
            std::vector<uint8_t> next = known;
            std::vector<Color> colors = m_pixels;
            for (int y = 0; y < m_height; ++y)
            {
                for (int x = 0; x < m_width; ++x)
                {
                    const size_t at = static_cast<size_t>(y) * m_width + x;
                    if (known[at])
                        continue;
                    float r = 0.0f, g = 0.0f, b = 0.0f;
                    int count = 0;
                    for (int dy = -1; dy <= 1; ++dy)
                    {
                        for (int dx = -1; dx <= 1; ++dx)
                        {
                            const int sx = x + dx, sy = y + dy;
                            if (sx < 0 || sy < 0 || sx >= m_width || sy >= m_height)
                                continue;
                            const size_t from = static_cast<size_t>(sy) * m_width + sx;
                            if (!known[from])
                                continue;
                            r += m_pixels[from].r;
                            g += m_pixels[from].g;
                            b += m_pixels[from].b;
                            ++count;
                        }
                    }
                    if (count == 0)
                        continue;
                    colors[at] = Color{r / count, g / count, b / count, 0.0f};
                    next[at] = 1;
                }
            }
            m_pixels.swap(colors);
            known.swap(next);
        }
    }

    // 32 bits a pixel, blue-green-red-alpha, eight alpha bits, top row first.
    bool WriteTarga(const std::string& path) const
    {
        FILE* file = std::fopen(path.c_str(), "wb");
        if (!file)
        {
            std::fprintf(stderr, "uiart: cannot write %s\n", path.c_str());
            return false;
        }
        uint8_t header[18] = {0};
        header[2] = 2;
        header[12] = static_cast<uint8_t>(m_width & 0xFF);
        header[13] = static_cast<uint8_t>(m_width >> 8);
        header[14] = static_cast<uint8_t>(m_height & 0xFF);
        header[15] = static_cast<uint8_t>(m_height >> 8);
        header[16] = 32;
        header[17] = 0x28;
        std::vector<uint8_t> bytes(sizeof(header) + m_pixels.size() * 4);
        std::copy(header, header + sizeof(header), bytes.begin());
        size_t at = sizeof(header);
        for (const Color& c : m_pixels)
        {
            bytes[at++] = ToByte(c.b);
            bytes[at++] = ToByte(c.g);
            bytes[at++] = ToByte(c.r);
            bytes[at++] = ToByte(c.a);
        }
        bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
        ok = std::fclose(file) == 0 && ok;
        if (!ok)
            std::fprintf(stderr, "uiart: cannot write %s\n", path.c_str());
        return ok;
    }

private:
    static uint8_t ToByte(float v) { return static_cast<uint8_t>(std::lround(Clamp01(v) * 255.0f)); }

    int m_width;
    int m_height;
    std::vector<Color> m_pixels;
};

// A small deterministic generator (SplitMix64), so the art never depends on the C library.
class Random
{
public:
    explicit Random(uint64_t seed) : m_state(seed) {}

    uint64_t Next()
    {
        uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }

    float Unit() { return static_cast<float>(Next() >> 40) / static_cast<float>(1u << 24); }
    float Range(float low, float high) { return low + (high - low) * Unit(); }

private:
    uint64_t m_state;
};

// Value noise on an integer lattice, smoothly interpolated, and its sum over octaves.
float Lattice(int x, int y, uint32_t seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

float ValueNoise(float x, float y, uint32_t seed)
{
    const int ix = static_cast<int>(std::floor(x));
    const int iy = static_cast<int>(std::floor(y));
    const float fx = x - ix;
    const float fy = y - iy;
    const float sx = fx * fx * (3.0f - 2.0f * fx);
    const float sy = fy * fy * (3.0f - 2.0f * fy);
    const float top = Mix(Lattice(ix, iy, seed), Lattice(ix + 1, iy, seed), sx);
    const float bottom = Mix(Lattice(ix, iy + 1, seed), Lattice(ix + 1, iy + 1, seed), sx);
    return Mix(top, bottom, sy);
}

float Fractal(float x, float y, uint32_t seed, int octaves)
{
    float sum = 0.0f, amplitude = 0.5f, total = 0.0f;
    for (int i = 0; i < octaves; ++i)
    {
        sum += amplitude * ValueNoise(x, y, seed + static_cast<uint32_t>(i) * 101u);
        total += amplitude;
        x *= 2.0f;
        y *= 2.0f;
        amplitude *= 0.5f;
    }
    return sum / total;
}

// Signed distance from a point to a box with rounded corners (negative inside).
float RoundedBox(float px, float py, float cx, float cy, float halfWidth, float halfHeight, float radius)
{
    const float qx = std::fabs(px - cx) - halfWidth + radius;
    const float qy = std::fabs(py - cy) - halfHeight + radius;
    const float ox = std::max(qx, 0.0f);
    const float oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - radius;
}

float SegmentDistance(float px, float py, float ax, float ay, float bx, float by)
{
    const float vx = bx - ax, vy = by - ay;
    const float t = Clamp01(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy));
    const float dx = px - (ax + vx * t), dy = py - (ay + vy * t);
    return std::sqrt(dx * dx + dy * dy);
}

// ---------------------------------------------------------------------------------------
// Skies.

struct SkyStyle
{
    Color zenith, middle, horizon, ground;
    float middleAt, horizonAt; // fractions of the height, from the top
    Color glow;                // the warm light around the sun, added over the horizon
    float glowX, glowY, glowRadius;
    int stars;
    Color islandNear, islandFar; // silhouettes before the haze of distance
    Color rimLight;
    float seaLight; // how much white the cloud sea's lit top takes on
    uint32_t seed;
};

Color SkyAt(const SkyStyle& s, float t)
{
    if (t < s.middleAt)
        return Mix(s.zenith, s.middle, SmoothStep(0.0f, s.middleAt, t));
    if (t < s.horizonAt)
        return Mix(s.middle, s.horizon, SmoothStep(s.middleAt, s.horizonAt, t));
    return Mix(s.horizon, s.ground, SmoothStep(s.horizonAt, 1.0f, t));
}

// The square sky is stretched over a wide window (16:9 and the like): shapes are painted
// narrower by this much, so that they look right on the screen.
const float WideSqueeze = 9.0f / 16.0f;

struct Island
{
    float x, y;      // centre of the top, in pixels of the image
    float halfWidth; // of the top, in pixels as seen (before the squeeze)
    float depth;     // from the top down to the lowest point of the rock
    float distance;  // 0 near, 1 far: how much the sky's haze covers it
    bool crested;    // turf and trees on top; loose rocks have a plain top
    uint32_t seed;
};

// The island's top (a low crest of turf and trees) and bottom (a ragged cone of rock with
// hanging spurs) at one column of the image; false outside it.
bool IslandColumn(const Island& island, float x, float& top, float& bottom)
{
    const float v = (x - island.x) / WideSqueeze; // as seen on the screen
    const float u = v / island.halfWidth;
    if (u <= -1.0f || u >= 1.0f)
        return false;
    const float r = island.halfWidth;
    const float n = v + static_cast<float>(island.seed % 997u) * 13.0f; // each island its own noise
    const float edge = std::sqrt(1.0f - u * u);
    const float crest = Fractal(n * 0.03f, 3.0f, island.seed, 4) - 0.5f;
    top = island.y - r * 0.06f * edge - crest * r * 0.06f * edge;
    if (island.crested)
    {
        // Round tree crowns on a grid of slots, each slot holding a tree or not.
        const float spacing = std::max(3.0f, r * 0.07f);
        const int slot = static_cast<int>(std::floor(v / spacing));
        float crowns = 0.0f;
        for (int k = slot - 2; k <= slot + 2; ++k)
        {
            if (Lattice(k, 1, island.seed + 23u) < 0.4f)
                continue;
            const float centre = (k + Lattice(k, 2, island.seed + 23u)) * spacing;
            const float radius = spacing * Mix(0.6f, 1.3f, Lattice(k, 3, island.seed + 23u));
            const float dv = (v - centre) / radius;
            if (dv <= -1.0f || dv >= 1.0f)
                continue;
            // No trees at the crumbling ends.
            const float room = SmoothStep(0.0f, 0.3f, 1.0f - std::fabs(centre / r));
            const float tall = Mix(1.0f, 2.2f, Lattice(k, 4, island.seed + 23u));
            crowns = std::max(crowns, std::sqrt(1.0f - dv * dv) * radius * tall * room);
        }
        top -= crowns;
    }
    else
    {
        top -= r * 0.25f * edge;
    }
    // The rock narrows towards a point below; noise breaks its sides into spurs.
    const float a = 1.0f - std::fabs(u);
    const float cone = std::pow(a, 1.15f);
    const float ragged = Fractal(n * 0.025f, 11.0f, island.seed + 5u, 4);
    const float spurs = SmoothStep(0.5f, 0.8f, Fractal(n * 0.07f, 19.0f, island.seed + 9u, 3));
    bottom = island.y + island.depth * (cone * (0.45f + 0.55f * ragged) + 0.3f * spurs * std::sqrt(a) * cone);
    // A thin, rounded lip of earth under the turf at the very ends.
    bottom = std::max(bottom, island.y + r * 0.05f * std::sqrt(a));
    return true;
}

void PaintIsland(Canvas& canvas, const SkyStyle& style, const Island& island)
{
    const float reach = island.halfWidth * WideSqueeze;
    const int x0 = std::max(0, static_cast<int>(island.x - reach) - 1);
    const int x1 = std::min(canvas.Width() - 1, static_cast<int>(island.x + reach) + 1);
    for (int x = x0; x <= x1; ++x)
    {
        // Four samples across the column smooth the steep sides.
        const int samples = 4;
        float tops[samples], bottoms[samples];
        bool any = false;
        float low = 1e9f, high = -1e9f, topSum = 0.0f, bottomSum = 0.0f;
        int inside = 0;
        for (int sub = 0; sub < samples; ++sub)
        {
            const float sx = x + (sub + 0.5f) / samples;
            if (!IslandColumn(island, sx, tops[sub], bottoms[sub]))
            {
                tops[sub] = bottoms[sub] = 0.0f;
                continue;
            }
            any = true;
            ++inside;
            low = std::min(low, tops[sub]);
            high = std::max(high, bottoms[sub]);
            topSum += tops[sub];
            bottomSum += bottoms[sub];
        }
        if (!any)
            continue;
        const float top = topSum / inside, bottom = bottomSum / inside;
        const int y0 = std::max(0, static_cast<int>(std::floor(low)));
        const int y1 = std::min(canvas.Height() - 1, static_cast<int>(std::ceil(high)));
        for (int y = y0; y <= y1; ++y)
        {
            float covered = 0.0f;
            for (int sub = 0; sub < samples; ++sub)
                covered += Clamp01(std::min(y + 1.0f, bottoms[sub]) - std::max(static_cast<float>(y), tops[sub]));
            covered /= samples;
            if (covered <= 0.0f)
                continue;
            const float sky = static_cast<float>(y) / canvas.Height();
            Color rock = Mix(style.islandNear, style.islandFar, island.distance);
            // Haze: far islands melt into the sky behind them.
            rock = Mix(rock, SkyAt(style, sky), island.distance * 0.55f);
            // Light from the horizon catches the upper edge; the underside darkens.
            const float below = Clamp01((y - top) / std::max(1.0f, bottom - top));
            const float rim = 1.0f - SmoothStep(0.0f, 3.5f, y - top);
            rock = Mix(rock, style.rimLight, rim * (0.55f - 0.35f * island.distance));
            rock = Scale(rock, 1.0f - 0.25f * below * (1.0f - island.distance));
            rock.a = 1.0f;
            canvas.Over(x, y, rock, covered);
        }
    }
}

// A sea of cloud far below, its billowing top catching the horizon's light.
void PaintCloudSea(Canvas& canvas, const SkyStyle& style)
{
    const int w = canvas.Width(), h = canvas.Height();
    const Color lit = Mix(style.horizon, Rgba(1, 1, 1), style.seaLight);
    const Color shade = Mix(style.ground, style.middle, 0.35f);
    for (int x = 0; x < w; ++x)
    {
        const float v = x / WideSqueeze;
        const float billows = Fractal(v * 0.008f, 2.0f, style.seed + 41u, 5);
        const float surface = h * (style.horizonAt + 0.02f) + (billows - 0.5f) * h * 0.07f;
        for (int y = std::max(0, static_cast<int>(surface) - 2); y < h; ++y)
        {
            const float depth = y + 0.5f - surface;
            const float cover = SmoothStep(-1.5f, 6.0f, depth);
            if (cover <= 0.0f)
                continue;
            const float detail = Fractal(v * 0.02f, y * 0.05f, style.seed + 43u, 4);
            Color c = Mix(lit, shade, Clamp01(depth / (h * 0.12f) + (0.5f - detail) * 0.35f));
            c.a = 1.0f;
            canvas.Over(x, y, c, cover * 0.92f);
        }
    }
}

void PaintSky(Canvas& canvas, const SkyStyle& style)
{
    const int w = canvas.Width(), h = canvas.Height();
    for (int y = 0; y < h; ++y)
    {
        const float t = (y + 0.5f) / h;
        const Color base = SkyAt(style, t);
        for (int x = 0; x < w; ++x)
        {
            Color c = base;
            // Long thin veils of high cloud, brighter towards the horizon.
            const float veil = Fractal(x * 0.004f, y * 0.03f, style.seed + 3u, 5);
            const float veilAmount = SmoothStep(0.55f, 0.8f, veil) * 0.18f * SmoothStep(0.15f, style.horizonAt, t);
            c = Mix(c, Mix(style.horizon, Rgba(1, 1, 1), 0.5f), veilAmount);
            // The sun's glow, a soft warm light over the horizon.
            const float dx = (x - style.glowX) / (style.glowRadius * WideSqueeze);
            const float dy = (y - style.glowY) / (style.glowRadius * 0.6f);
            const float glow = std::exp(-(dx * dx + dy * dy) * 1.6f) * style.glow.a;
            c.r += style.glow.r * glow;
            c.g += style.glow.g * glow;
            c.b += style.glow.b * glow;
            // A little grain keeps the wide gradient from banding.
            const float grain = (Lattice(x, y, style.seed + 99u) - 0.5f) / 255.0f;
            c.r += grain;
            c.g += grain;
            c.b += grain;
            c.a = 1.0f;
            canvas.At(x, y) = c;
        }
    }

    Random random(style.seed);
    for (int i = 0; i < style.stars; ++i)
    {
        const float sx = random.Range(0.0f, static_cast<float>(w));
        const float sy = random.Range(0.0f, static_cast<float>(h)) * random.Range(0.2f, 0.85f);
        const float brightness = random.Range(0.25f, 1.0f) * (1.0f - SmoothStep(0.1f, style.middleAt + 0.15f, sy / h));
        const float size = random.Unit() < 0.08f ? 1.6f : 0.9f;
        for (int y = static_cast<int>(sy) - 2; y <= static_cast<int>(sy) + 2; ++y)
        {
            for (int x = static_cast<int>(sx) - 2; x <= static_cast<int>(sx) + 2; ++x)
            {
                if (x < 0 || y < 0 || x >= w || y >= h)
                    continue;
                const float d = std::hypot(x + 0.5f - sx, y + 0.5f - sy);
                canvas.Over(x, y, Rgba(1.0f, 0.97f, 0.9f), brightness * Clamp01(size - d));
            }
        }
    }

    PaintCloudSea(canvas, style);

    // Islands from the farthest to the nearest: small and high, then larger and lower, on
    // alternate sides so that the middle stays open for the menu. Loose rocks float under
    // some of them.
    Random islands(style.seed * 31u + 7u);
    const int count = 6;
    std::vector<Island> list;
    for (int i = 0; i < count; ++i)
    {
        Island island;
        island.distance = 1.0f - static_cast<float>(i) / (count - 1);
        island.crested = true;
        const float size = Mix(1.0f, 0.22f, island.distance);
        island.halfWidth = h * 0.2f * size * islands.Range(0.8f, 1.2f);
        island.depth = island.halfWidth * islands.Range(0.75f, 1.05f);
        const float lane = (i % 2 == 0) ? islands.Range(0.04f, 0.30f) : islands.Range(0.70f, 0.96f);
        island.x = w * lane;
        island.y = h * Mix(0.60f, 0.40f, island.distance) + islands.Range(-0.04f, 0.04f) * h;
        island.seed = style.seed + 1000u + static_cast<uint32_t>(i) * 77u;
        list.push_back(island);
        const int rocks = island.distance < 0.7f ? static_cast<int>(islands.Next() % 3) : 0;
        for (int k = 0; k < rocks; ++k)
        {
            Island rock = island;
            rock.crested = false;
            rock.halfWidth = island.halfWidth * islands.Range(0.08f, 0.16f);
            rock.depth = rock.halfWidth * islands.Range(1.2f, 1.8f);
            rock.x = island.x + island.halfWidth * WideSqueeze * islands.Range(-0.9f, 0.9f);
            rock.y = island.y + island.depth * islands.Range(0.9f, 1.4f);
            rock.seed = island.seed + 500u + static_cast<uint32_t>(k);
            list.push_back(rock);
        }
    }
    for (const Island& island : list)
        PaintIsland(canvas, style, island);
}

// ---------------------------------------------------------------------------------------
// Clouds: round puffs along a flat base, heaped into towers, with ragged edges; shaded by
// how much cloud lies above each point (the light comes from above).

struct CloudShape
{
    float span;        // share of the width the base covers
    int towers;        // heaps rising from the base
    float towerHeight; // share of the height a heap rises
};

void PaintCloud(Canvas& canvas, uint32_t seed, const CloudShape& shape)
{
    const int w = canvas.Width(), h = canvas.Height();
    Random random(seed);
    struct Puff
    {
        float x, y, r;
    };
    std::vector<Puff> puffs;
    const float baseY = h * 0.74f;
    const float left = w * (0.5f - shape.span * 0.5f), right = w * (0.5f + shape.span * 0.5f);
    // The base: a row of overlapping puffs, smaller towards the ends.
    const int baseCount = 9 + static_cast<int>(random.Next() % 4);
    for (int i = 0; i < baseCount; ++i)
    {
        const float along = (i + 0.5f) / baseCount;
        const float ends = std::sin(along * 3.14159f);
        Puff p;
        p.r = h * Mix(0.07f, 0.15f, ends) * random.Range(0.85f, 1.15f);
        p.x = Mix(left, right, along) + random.Range(-0.3f, 0.3f) * p.r;
        p.y = baseY - p.r * 0.6f;
        puffs.push_back(p);
    }
    // Towers: stacks of puffs, each smaller than the one below.
    for (int t = 0; t < shape.towers; ++t)
    {
        const float along = shape.towers == 1 ? 0.5f : Mix(0.22f, 0.78f, t / (shape.towers - 1.0f));
        float x = Mix(left, right, along + random.Range(-0.06f, 0.06f));
        float r = h * random.Range(0.15f, 0.2f);
        float y = baseY - r * 0.9f;
        const float top = baseY - h * shape.towerHeight * random.Range(0.6f, 1.1f);
        while (y - r * 0.5f > top && r > h * 0.05f)
        {
            puffs.push_back(Puff{x, y, r});
            // Side puffs make the heap lumpy.
            puffs.push_back(Puff{x + r * random.Range(0.5f, 0.9f), y + r * random.Range(0.0f, 0.3f), r * 0.75f});
            puffs.push_back(Puff{x - r * random.Range(0.5f, 0.9f), y + r * random.Range(0.0f, 0.3f), r * 0.7f});
            y -= r * random.Range(0.5f, 0.7f);
            x += r * random.Range(-0.25f, 0.25f);
            r *= random.Range(0.72f, 0.85f);
        }
    }

    std::vector<float> density(static_cast<size_t>(w) * h, 0.0f);
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const float detail = Fractal(x * 0.03f, y * 0.03f, seed + 11u, 5);
            float d = 0.0f;
            for (const Puff& p : puffs)
            {
                const float dx = x + 0.5f - p.x, dy = y + 0.5f - p.y;
                const float reach = p.r * (1.0f + (detail - 0.5f) * 0.5f);
                d += SmoothStep(reach * 1.15f, reach * 0.55f, std::sqrt(dx * dx + dy * dy));
            }
            // A flat underside, frayed a little.
            d *= 1.0f - SmoothStep(baseY - 8.0f, baseY + 6.0f, y + (detail - 0.5f) * 16.0f);
            density[static_cast<size_t>(y) * w + x] = d;
        }
    }

    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const float d = density[static_cast<size_t>(y) * w + x];
            const float wisps = Fractal(x * 0.06f, y * 0.06f, seed + 29u, 4);
            float alpha = SmoothStep(0.3f, 0.7f, d) + 0.35f * SmoothStep(0.05f, 0.3f, d) * wisps;
            // Nothing reaches the border, so the image stretches without seams.
            const float border = static_cast<float>(std::min(std::min(x, w - 1 - x), std::min(y, h - 1 - y)));
            alpha = Clamp01(alpha) * 0.96f * SmoothStep(0.0f, 12.0f, border);
            if (alpha <= 0.0f)
                continue;
            // Shade: the cloud above a point (towards the light) darkens it.
            float above = 0.0f;
            for (int k = 1; k <= 6; ++k)
            {
                const int sy = y - k * 4;
                if (sy >= 0)
                    above += std::min(1.0f, density[static_cast<size_t>(sy) * w + x]) * (1.0f - k * 0.1f);
            }
            const float height = Clamp01((baseY - y) / (h * 0.6f));
            const float light = Clamp01(1.1f - above * 0.11f + height * 0.25f + (wisps - 0.5f) * 0.12f);
            const Color c = Mix(Rgba(0.62f, 0.67f, 0.82f), Rgba(1.0f, 0.99f, 0.96f), light);
            canvas.At(x, y) = Rgba(c.r, c.g, c.b, alpha);
        }
    }
}

// ---------------------------------------------------------------------------------------
// The title: the glyphs' coverage, an outline grown around it, and a soft shadow.

bool RenderText(const char* fontPath, const char* text, int width, int height, std::vector<float>& coverage)
{
    FT_Library library;
    if (FT_Init_FreeType(&library) != 0)
        return false;
    FT_Face face;
    if (FT_New_Face(library, fontPath, 0, &face) != 0)
    {
        std::fprintf(stderr, "uiart: cannot open %s\n", fontPath);
        FT_Done_FreeType(library);
        return false;
    }
    // The largest size whose line fits in 86% of the width and 62% of the height.
    int size = height;
    int lineWidth = 0;
    for (; size > 8; size -= 2)
    {
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
        lineWidth = 0;
        for (const char* c = text; *c; ++c)
        {
            if (FT_Load_Char(face, static_cast<unsigned char>(*c), FT_LOAD_DEFAULT) == 0)
                lineWidth += static_cast<int>(face->glyph->advance.x >> 6);
        }
        const int capHeight = static_cast<int>(face->size->metrics.ascender >> 6);
        if (lineWidth <= width * 0.86f && capHeight <= height * 0.62f)
            break;
    }
    coverage.assign(static_cast<size_t>(width) * height, 0.0f);
    // Capitals: centre the height of a capital letter on the image's middle.
    FT_Load_Char(face, 'T', FT_LOAD_DEFAULT);
    const int capHeight = static_cast<int>(face->glyph->metrics.horiBearingY >> 6);
    int penX = (width - lineWidth) / 2;
    const int baseline = (height + capHeight) / 2 - height / 24;
    for (const char* c = text; *c; ++c)
    {
        if (FT_Load_Char(face, static_cast<unsigned char>(*c), FT_LOAD_RENDER) != 0)
            continue;
        const FT_GlyphSlot slot = face->glyph;
        for (unsigned row = 0; row < slot->bitmap.rows; ++row)
        {
            for (unsigned col = 0; col < slot->bitmap.width; ++col)
            {
                const int x = penX + slot->bitmap_left + static_cast<int>(col);
                const int y = baseline - slot->bitmap_top + static_cast<int>(row);
                if (x < 0 || y < 0 || x >= width || y >= height)
                    continue;
                const float value = slot->bitmap.buffer[row * slot->bitmap.pitch + col] / 255.0f;
                float& cell = coverage[static_cast<size_t>(y) * width + x];
                cell = std::max(cell, value);
            }
        }
        penX += static_cast<int>(slot->advance.x >> 6);
    }
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return true;
}

// The coverage grown by a disc of the given radius, with a soft rim.
std::vector<float> Grow(const std::vector<float>& in, int width, int height, float radius)
{
    std::vector<float> out(in.size(), 0.0f);
    const int reach = static_cast<int>(std::ceil(radius)) + 1;
    struct Tap
    {
        int dx, dy;
        float weight;
    };
    std::vector<Tap> taps;
    for (int dy = -reach; dy <= reach; ++dy)
    {
        for (int dx = -reach; dx <= reach; ++dx)
        {
            const float weight = Clamp01(radius + 0.5f - std::sqrt(static_cast<float>(dx * dx + dy * dy)));
            if (weight > 0.0f)
                taps.push_back(Tap{dx, dy, weight});
        }
    }
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            float best = 0.0f;
            for (const Tap& t : taps)
            {
                const int sx = x + t.dx, sy = y + t.dy;
                if (sx < 0 || sy < 0 || sx >= width || sy >= height)
                    continue;
                best = std::max(best, in[static_cast<size_t>(sy) * width + sx] * t.weight);
            }
            out[static_cast<size_t>(y) * width + x] = best;
        }
    }
    return out;
}

// Three box blurs each way approximate a Gaussian.
std::vector<float> Blur(std::vector<float> values, int width, int height, int radius)
{
    std::vector<float> scratch(values.size());
    for (int pass = 0; pass < 3; ++pass)
    {
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                float sum = 0.0f;
                for (int k = -radius; k <= radius; ++k)
                {
                    const int sx = std::min(std::max(x + k, 0), width - 1);
                    sum += values[static_cast<size_t>(y) * width + sx];
                }
                scratch[static_cast<size_t>(y) * width + x] = sum / (2 * radius + 1);
            }
        }
        for (int y = 0; y < height; ++y)
        {
            for (int x = 0; x < width; ++x)
            {
                float sum = 0.0f;
                for (int k = -radius; k <= radius; ++k)
                {
                    const int sy = std::min(std::max(y + k, 0), height - 1);
                    sum += scratch[static_cast<size_t>(sy) * width + x];
                }
                values[static_cast<size_t>(y) * width + x] = sum / (2 * radius + 1);
            }
        }
    }
    return values;
}

bool PaintLogo(Canvas& canvas, const char* fontPath)
{
    const int w = canvas.Width(), h = canvas.Height();
    std::vector<float> fill;
    if (!RenderText(fontPath, "TORVELLAN", w, h, fill))
        return false;
    const std::vector<float> outline = Grow(fill, w, h, 5.0f);
    const std::vector<float> shadow = Blur(Grow(fill, w, h, 6.0f), w, h, 4);
    // The extent of the letters, for the fill's gradient.
    int top = h, bottom = 0;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            if (fill[static_cast<size_t>(y) * w + x] > 0.0f)
            {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    const float span = std::max(1.0f, static_cast<float>(bottom - top));
    const int shadowX = 6, shadowY = 9;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const int sx = x - shadowX, sy = y - shadowY;
            if (sx >= 0 && sy >= 0)
                canvas.Over(x, y, Rgba(0.02f, 0.02f, 0.08f, 0.65f), shadow[static_cast<size_t>(sy) * w + sx]);
            const size_t at = static_cast<size_t>(y) * w + x;
            canvas.Over(x, y, Rgba(0.10f, 0.08f, 0.18f), outline[at]);
            // Light fill: ivory at the top, warm gold below, a bright band across the upper third.
            const float t = Clamp01((y - top) / span);
            Color c = Mix(Rgba(1.0f, 0.98f, 0.90f), Rgba(0.98f, 0.74f, 0.38f), SmoothStep(0.35f, 1.0f, t));
            c = Mix(c, Rgba(1, 1, 1), (1.0f - SmoothStep(0.0f, 0.12f, std::fabs(t - 0.28f))) * 0.5f);
            canvas.Over(x, y, c, fill[at]);
        }
    }
    return true;
}

// ---------------------------------------------------------------------------------------
// Widget plates.

struct PlateStyle
{
    Color border;
    Color top, bottom; // the face's vertical gradient
    float bevel;       // +1 raised (lit above), -1 sunk (lit below)
    float gloss;       // strength of the sheen over the upper half
};

// A rounded plate filling the canvas: a dark rim, a face with a vertical gradient, a bevel
// along its inner edge, and a sheen over the upper half.
void PaintPlate(Canvas& canvas, float radius, float borderWidth, const PlateStyle& style)
{
    const int w = canvas.Width(), h = canvas.Height();
    const float cx = w * 0.5f, cy = h * 0.5f;
    const float hw = w * 0.5f - 1.0f, hh = h * 0.5f - 1.0f;
    const float bevelWidth = 4.0f;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            const float outer = RoundedBox(px, py, cx, cy, hw, hh, radius);
            canvas.Over(x, y, style.border, Coverage(outer));
            const float inner = outer + borderWidth;
            const float t = py / h;
            Color face = Mix(style.top, style.bottom, t);
            // The edge's outward direction, from the distance's slope.
            const float ny = RoundedBox(px, py + 0.5f, cx, cy, hw, hh, radius) -
                             RoundedBox(px, py - 0.5f, cx, cy, hw, hh, radius);
            const float edge = 1.0f - SmoothStep(0.0f, bevelWidth, -inner);
            const float lit = -ny * style.bevel; // up-facing edges of a raised plate are lit
            if (lit > 0.0f)
                face = Mix(face, Rgba(1, 1, 1, face.a), edge * lit * 0.45f);
            else
                face = Mix(face, Rgba(0, 0, 0, face.a), edge * -lit * 0.45f);
            if (style.gloss > 0.0f && t < 0.5f)
                face = Mix(face, Rgba(1, 1, 1, face.a), style.gloss * (1.0f - SmoothStep(0.2f, 0.5f, t)));
            canvas.Over(x, y, face, Coverage(inner));
        }
    }
}

void PaintButton(Canvas& canvas, int kind)
{
    PlateStyle style;
    style.border = Rgba(0.04f, 0.06f, 0.12f);
    style.bevel = 1.0f;
    style.gloss = 0.10f;
    if (kind == 0) // idle
    {
        style.top = Rgba(0.30f, 0.43f, 0.64f);
        style.bottom = Rgba(0.14f, 0.22f, 0.39f);
    }
    else if (kind == 1) // highlighted: brighter, warmer
    {
        style.top = Rgba(0.46f, 0.62f, 0.86f);
        style.bottom = Rgba(0.24f, 0.37f, 0.60f);
        style.gloss = 0.16f;
        style.border = Rgba(0.85f, 0.72f, 0.40f);
    }
    else // pressed: darker and sunk
    {
        style.top = Rgba(0.09f, 0.14f, 0.26f);
        style.bottom = Rgba(0.16f, 0.24f, 0.40f);
        style.bevel = -1.0f;
        style.gloss = 0.0f;
    }
    PaintPlate(canvas, 14.0f, 2.0f, style);
}

void PaintPanel(Canvas& canvas)
{
    const int w = canvas.Width(), h = canvas.Height();
    const float cx = w * 0.5f, cy = h * 0.5f;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            const float outer = RoundedBox(px, py, cx, cy, cx - 1.0f, cy - 1.0f, 18.0f);
            const float inner = outer + 2.0f;
            canvas.Over(x, y, Rgba(0.58f, 0.68f, 0.88f, 0.95f), Coverage(outer));
            // A dark face, a touch lighter at the top.
            const Color face = Mix(Rgba(0.09f, 0.12f, 0.21f, 0.86f), Rgba(0.04f, 0.05f, 0.11f, 0.86f), py / h);
            Color& d = canvas.At(x, y);
            const float k = Coverage(inner);
            // The face replaces the border inside (the panel is see-through, not layered).
            d = Mix(d, face, k);
        }
    }
}

void PaintSliderTrack(Canvas& canvas)
{
    const int w = canvas.Width(), h = canvas.Height();
    const float cx = w * 0.5f, cy = h * 0.5f;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            const float outer = RoundedBox(px, py, cx, cy, cx - 1.0f, 6.0f, 6.0f);
            canvas.Over(x, y, Rgba(0.55f, 0.65f, 0.85f), Coverage(outer));
            // A groove: shadowed along its top, lit along its bottom.
            const float t = (py - (cy - 5.0f)) / 10.0f;
            Color groove = Mix(Rgba(0.02f, 0.03f, 0.07f), Rgba(0.14f, 0.18f, 0.28f), Clamp01(t));
            canvas.Over(x, y, groove, Coverage(outer + 1.5f));
        }
    }
}

void PaintSliderKnob(Canvas& canvas)
{
    const int w = canvas.Width(), h = canvas.Height();
    const float cx = w * 0.5f, cy = h * 0.5f, radius = 13.0f;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = std::hypot(px - cx, py - cy) - radius;
            canvas.Over(x, y, Rgba(0.05f, 0.07f, 0.13f), Coverage(d));
            // Lit from the upper left.
            const float lx = (px - (cx - 4.0f)) / radius, ly = (py - (cy - 5.0f)) / radius;
            const float light = Clamp01(1.0f - std::sqrt(lx * lx + ly * ly) * 0.7f);
            const Color face = Mix(Rgba(0.52f, 0.60f, 0.76f), Rgba(0.98f, 0.98f, 1.0f), light);
            canvas.Over(x, y, face, Coverage(d + 2.0f));
        }
    }
}

void PaintCheckBox(Canvas& canvas, bool checked)
{
    const int w = canvas.Width(), h = canvas.Height();
    const float cx = w * 0.5f, cy = h * 0.5f;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            const float outer = RoundedBox(px, py, cx, cy, 13.0f, 13.0f, 5.0f);
            canvas.Over(x, y, Rgba(0.58f, 0.68f, 0.88f), Coverage(outer));
            const float inner = outer + 2.0f;
            const float shade = Clamp01((py - 3.0f) / 26.0f);
            canvas.Over(x, y, Mix(Rgba(0.03f, 0.04f, 0.09f), Rgba(0.12f, 0.15f, 0.25f), shade), Coverage(inner));
            if (checked)
            {
                const float mark = std::min(SegmentDistance(px, py, 8.5f, 16.5f, 13.5f, 22.0f),
                                            SegmentDistance(px, py, 13.5f, 22.0f, 23.5f, 9.5f)) -
                                   2.2f;
                canvas.Over(x, y, Rgba(0.55f, 0.95f, 0.55f), Coverage(mark));
            }
        }
    }
}

void PaintTextField(Canvas& canvas)
{
    const int w = canvas.Width(), h = canvas.Height();
    const float cx = w * 0.5f, cy = h * 0.5f;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            const float outer = RoundedBox(px, py, cx, cy, cx - 1.0f, cy - 1.0f, 8.0f);
            canvas.Over(x, y, Rgba(0.22f, 0.27f, 0.38f), Coverage(outer));
            const float inner = outer + 2.0f;
            // Light paper, shadowed under the upper rim as if set into the panel.
            const float fromTop = py - 3.0f;
            const float shadow = 1.0f - SmoothStep(0.0f, 7.0f, fromTop);
            const Color face = Mix(Rgba(0.93f, 0.94f, 0.97f), Rgba(0.62f, 0.66f, 0.74f), shadow * 0.8f);
            canvas.Over(x, y, face, Coverage(inner));
        }
    }
}

// ---------------------------------------------------------------------------------------
// Landmark indicators of the HUD: the arrow and the round badges of the landmark icons.
// The arrow points down (its tip on the bottom row) and is nearly white, so the page's
// colour tints it.

// Signed distance from a point to the triangle a, b, c (negative inside).
float TriangleDistance(float px, float py, const float (&v)[6])
{
    float best = 1e30f;
    float sign = 1.0f;
    int crossings = 0;
    for (int i = 0; i < 3; ++i)
    {
        const float ax = v[2 * i], ay = v[2 * i + 1];
        const float bx = v[(2 * i + 2) % 6], by = v[(2 * i + 3) % 6];
        best = std::min(best, SegmentDistance(px, py, ax, ay, bx, by));
        if ((ay > py) != (by > py) && px < ax + (py - ay) * (bx - ax) / (by - ay))
            ++crossings;
    }
    if (crossings % 2 == 1)
        sign = -1.0f;
    return sign * best;
}

// Signed distance (roughly) from a point to an axis-aligned ellipse.
float EllipseDistance(float px, float py, float cx, float cy, float rx, float ry)
{
    const float nx = (px - cx) / rx, ny = (py - cy) / ry;
    return (std::sqrt(nx * nx + ny * ny) - 1.0f) * std::min(rx, ry);
}

void PaintLandmarkArrow(Canvas& canvas)
{
    const int w = canvas.Width(), h = canvas.Height();
    const float tri[6] = {w * 0.12f, h * 0.18f, w * 0.88f, h * 0.18f, w * 0.5f, h * 0.94f};
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            // Rounded a little by growing a smaller triangle.
            const float d = TriangleDistance(px, py, tri) - 1.5f;
            canvas.Over(x, y, Rgba(0.05f, 0.06f, 0.10f, 0.9f), Coverage(d));
            const Color face = Mix(Rgba(1.0f, 1.0f, 1.0f), Rgba(0.78f, 0.80f, 0.86f), py / h);
            canvas.Over(x, y, face, Coverage(d + 3.0f));
        }
    }
}

enum LandmarkIcon
{
    LandmarkIcon_DockMaster,
    LandmarkIcon_Ship,
    LandmarkIcon_Quest,
    LandmarkIcon_Whale,
    LandmarkIcon_Squid
};

// The glyph of a landmark icon on a 64 x 64 badge: its signed distance at a pixel.
float LandmarkGlyph(LandmarkIcon icon, float px, float py)
{
    switch (icon)
    {
    case LandmarkIcon_DockMaster: // an anchor
    {
        float d = SegmentDistance(px, py, 32.0f, 19.0f, 32.0f, 47.0f) - 2.5f;
        d = std::min(d, std::fabs(std::hypot(px - 32.0f, py - 15.0f) - 4.5f) - 1.8f);
        d = std::min(d, SegmentDistance(px, py, 23.0f, 24.0f, 41.0f, 24.0f) - 2.2f);
        if (py > 33.0f)
            d = std::min(d, std::fabs(std::hypot(px - 32.0f, py - 33.0f) - 14.0f) - 2.2f);
        const float flukes[2][6] = {{14.0f, 30.0f, 22.0f, 33.0f, 17.0f, 38.0f}, {50.0f, 30.0f, 42.0f, 33.0f, 47.0f, 38.0f}};
        for (const auto& fluke : flukes)
            d = std::min(d, TriangleDistance(px, py, fluke));
        return d;
    }
    case LandmarkIcon_Ship: // a balloon over a gondola
    {
        float d = EllipseDistance(px, py, 32.0f, 23.0f, 18.0f, 10.0f);
        d = std::min(d, RoundedBox(px, py, 32.0f, 44.0f, 11.0f, 4.5f, 2.0f));
        d = std::min(d, SegmentDistance(px, py, 22.0f, 30.0f, 25.0f, 40.0f) - 1.2f);
        d = std::min(d, SegmentDistance(px, py, 42.0f, 30.0f, 39.0f, 40.0f) - 1.2f);
        const float fin[6] = {12.0f, 17.0f, 18.0f, 23.0f, 12.0f, 29.0f};
        return std::min(d, TriangleDistance(px, py, fin));
    }
    case LandmarkIcon_Quest: // an exclamation mark
        return std::min(SegmentDistance(px, py, 32.0f, 15.0f, 32.0f, 36.0f) - 4.5f,
                        std::hypot(px - 32.0f, py - 47.0f) - 4.5f);
    case LandmarkIcon_Whale: // a whale swimming left
    {
        float d = EllipseDistance(px, py, 29.0f, 35.0f, 17.0f, 10.0f);
        const float tail[6] = {42.0f, 34.0f, 55.0f, 24.0f, 53.0f, 42.0f};
        d = std::min(d, TriangleDistance(px, py, tail));
        // The eye is cut out.
        return std::max(d, -(std::hypot(px - 20.0f, py - 33.0f) - 1.8f));
    }
    case LandmarkIcon_Squid: // a mantle and four tentacles
    default:
    {
        float d = EllipseDistance(px, py, 32.0f, 23.0f, 10.0f, 12.0f);
        for (int i = 0; i < 4; ++i)
        {
            const float x0 = 26.0f + 4.0f * i;
            const float sway = (i % 2 == 0) ? -3.0f : 3.0f;
            d = std::min(d, SegmentDistance(px, py, x0, 32.0f, x0 + sway, 42.0f) - 1.8f);
            d = std::min(d, SegmentDistance(px, py, x0 + sway, 42.0f, x0 - sway * 0.5f, 51.0f) - 1.5f);
        }
        return d;
    }
    }
}

void PaintLandmarkIcon(Canvas& canvas, LandmarkIcon icon, const Color& glyph)
{
    const int w = canvas.Width(), h = canvas.Height();
    const float sx = 64.0f / w, sy = 64.0f / h;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const float px = (x + 0.5f) * sx, py = (y + 0.5f) * sy;
            const float disc = std::hypot(px - 32.0f, py - 32.0f) - 29.0f;
            canvas.Over(x, y, Rgba(0.92f, 0.86f, 0.62f, 0.95f), Coverage(disc / sx));
            canvas.Over(x, y, Mix(Rgba(0.12f, 0.16f, 0.28f, 0.92f), Rgba(0.05f, 0.07f, 0.14f, 0.92f), py / 64.0f),
                        Coverage((disc + 2.5f) / sx));
            const float g = LandmarkGlyph(icon, px, py);
            canvas.Over(x, y, glyph, Coverage(g / sx));
        }
    }
}

// ---------------------------------------------------------------------------------------
// The heads-up display: meters, their frames, the item slot frames and the hurt veil.

// A meter's fill: a bright band along the middle of a colour running from dark to light
// along the meter (along x when horizontal, along y otherwise), rounded at both ends.
void PaintMeterFill(Canvas& canvas, const Color& dark, const Color& light, bool horizontal)
{
    const int w = canvas.Width(), h = canvas.Height();
    const float cx = w * 0.5f, cy = h * 0.5f;
    const float radius = 0.5f * std::min(w, h) - 1.0f;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            const float d = RoundedBox(px, py, cx, cy, cx - 1.0f, cy - 1.0f, radius);
            const float along = horizontal ? px / w : 1.0f - py / h;
            const float across = horizontal ? std::fabs(py - cy) / cy : std::fabs(px - cx) / cx;
            Color c = Mix(dark, light, Clamp01(along));
            // A sheen across the middle of the bar, darker towards its edges.
            c = Mix(c, Rgba(1, 1, 1), 0.35f * (1.0f - SmoothStep(0.0f, 0.45f, across)));
            c = Scale(c, 1.0f - 0.35f * SmoothStep(0.5f, 1.0f, across));
            canvas.Over(x, y, c, Coverage(d));
        }
    }
}

// The recessed frame a meter sits in: a rim, and a dark well where the empty part of the
// meter shows.
void PaintMeterFrame(Canvas& canvas, const Color& rim)
{
    const int w = canvas.Width(), h = canvas.Height();
    const float cx = w * 0.5f, cy = h * 0.5f;
    const float radius = 0.5f * std::min(w, h) - 1.0f;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            const float outer = RoundedBox(px, py, cx, cy, cx - 1.0f, cy - 1.0f, radius);
            canvas.Over(x, y, Mix(rim, Rgba(0.05f, 0.05f, 0.08f, rim.a), py / h), Coverage(outer));
            const float inner = outer + 4.0f;
            canvas.Over(x, y, Rgba(0.03f, 0.03f, 0.05f, 0.85f), Coverage(inner));
        }
    }
}

// A square item slot: a rim of the given colour and a see-through dark face, lighter at
// the top; raised slots (the held items) have a broader rim and a sheen.
void PaintSlotFrame(Canvas& canvas, const Color& rim, float rimWidth, bool raised)
{
    const int w = canvas.Width(), h = canvas.Height();
    const float cx = w * 0.5f, cy = h * 0.5f;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            const float outer = RoundedBox(px, py, cx, cy, cx - 1.0f, cy - 1.0f, w * 0.16f);
            Color edge = rim;
            if (raised)
                edge = Mix(Mix(rim, Rgba(1, 1, 1, rim.a), 0.35f), Scale(rim, 0.6f), py / h);
            canvas.Over(x, y, edge, Coverage(outer));
            const float inner = outer + rimWidth;
            const Color face = Mix(Rgba(0.16f, 0.18f, 0.26f, 0.62f), Rgba(0.04f, 0.05f, 0.09f, 0.62f), py / h);
            Color& d = canvas.At(x, y);
            d = Mix(d, face, Coverage(inner));
        }
    }
}

// The hurt veil: clear in the middle, red towards the edges and deepest in the corners,
// so that it can be stretched over a window of any shape.
void PaintHurtVignette(Canvas& canvas)
{
    const int w = canvas.Width(), h = canvas.Height();
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const float u = (x + 0.5f) / w * 2.0f - 1.0f, v = (y + 0.5f) / h * 2.0f - 1.0f;
            const float r = std::sqrt(u * u + v * v) / std::sqrt(2.0f);
            const float a = SmoothStep(0.45f, 1.0f, r);
            canvas.At(x, y) = Rgba(Mix(0.85f, 0.55f, a), 0.02f, 0.02f, a * 0.95f);
        }
    }
}

bool Save(Canvas& canvas, const std::string& folder, const char* name)
{
    canvas.BleedEdges(4);
    return canvas.WriteTarga(folder + "/" + name);
}

// ---------------------------------------------------------------------------------------
// The item tooltip's frame and the count badge of item icons.

// One piece of the tooltip frame. The frame is a rounded plate cut into nine pieces: four
// corners (corner x corner pixels), four walls one pixel along the wall and a corner deep,
// and the middle. Each piece is painted as its part of a plate whose middle is a few
// pixels across, so the pieces meet without seams however far the walls and the middle
// are stretched. column / row: 0 the left / top corner, 1 the middle, 2 the right / bottom.
void PaintToolTipPiece(Canvas& canvas, int column, int row, int cornerWidth, int cornerHeight)
{
    const int w = canvas.Width(), h = canvas.Height();
    const float middle = 4.0f;
    const float plateW = 2.0f * cornerWidth + middle, plateH = 2.0f * cornerHeight + middle;
    const float originX = column == 0 ? 0.0f : (column == 1 ? static_cast<float>(cornerWidth) : cornerWidth + middle);
    const float originY = row == 0 ? 0.0f : (row == 1 ? static_cast<float>(cornerHeight) : cornerHeight + middle);
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            // Along a wall and in the middle every pixel is the same column or row.
            const float px = originX + (column == 1 ? middle * 0.5f : x + 0.5f);
            const float py = originY + (row == 1 ? middle * 0.5f : y + 0.5f);
            const float outer = RoundedBox(px, py, plateW * 0.5f, plateH * 0.5f, plateW * 0.5f - 1.0f,
                                           plateH * 0.5f - 1.0f, 10.0f);
            canvas.Over(x, y, Rgba(0.80f, 0.66f, 0.42f, 0.95f), Coverage(outer));
            const float inner = outer + 2.0f;
            const Color face = Mix(Rgba(0.10f, 0.12f, 0.20f, 0.92f), Rgba(0.05f, 0.06f, 0.12f, 0.92f), py / plateH);
            Color& d = canvas.At(x, y);
            d = Mix(d, face, Coverage(inner));
        }
    }
}

// The dark rounded plate behind an icon's stack count.
void PaintCountBadge(Canvas& canvas)
{
    const int w = canvas.Width(), h = canvas.Height();
    const float cx = w * 0.5f, cy = h * 0.5f;
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            const float outer = RoundedBox(px, py, cx, cy, cx - 1.0f, cy - 1.0f, 8.0f);
            canvas.Over(x, y, Rgba(0.75f, 0.62f, 0.40f, 0.9f), Coverage(outer));
            canvas.Over(x, y, Rgba(0.04f, 0.05f, 0.10f, 0.85f), Coverage(outer + 1.5f));
        }
    }
}

// ---------------------------------------------------------------------------------------
// The inventory screen's filter column.

// The marker beside the pressed filter button: a bar with a point towards the buttons.
void PaintFilterIndicator(Canvas& canvas)
{
    const int w = canvas.Width(), h = canvas.Height();
    const float tri[6] = {w * 0.55f, h * 0.15f, w * 0.55f, h * 0.85f, w - 1.0f, h * 0.5f};
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            const float px = x + 0.5f, py = y + 0.5f;
            const float bar = RoundedBox(px, py, w * 0.3f, h * 0.5f, w * 0.3f - 1.0f, h * 0.5f - 1.0f, 3.0f);
            canvas.Over(x, y, Rgba(0.98f, 0.80f, 0.38f), Coverage(bar));
            canvas.Over(x, y, Rgba(0.98f, 0.80f, 0.38f), Coverage(TriangleDistance(px, py, tri)));
        }
    }
}

} // namespace

int ConversationArtMain(const std::string& folder);

int main(int argc, char** argv)
{
    if (argc == 3 && std::string(argv[1]) == "conversation")
        return ConversationArtMain(argv[2]);
    if (argc != 3)
    {
        std::fprintf(stderr, "usage: uiart <bold font.ttf> <output folder>\n");
        return 2;
    }
    const char* boldFont = argv[1];
    const std::string folder = argv[2];
    bool ok = true;

    SkyStyle menu;
    menu.zenith = Rgba(0.04f, 0.09f, 0.30f);
    menu.middle = Rgba(0.20f, 0.38f, 0.70f);
    menu.horizon = Rgba(0.98f, 0.70f, 0.45f);
    menu.ground = Rgba(0.86f, 0.52f, 0.42f);
    menu.middleAt = 0.45f;
    menu.horizonAt = 0.84f;
    menu.glow = Rgba(0.45f, 0.28f, 0.10f, 1.0f);
    menu.glowX = 700.0f;
    menu.glowY = 860.0f;
    menu.glowRadius = 420.0f;
    menu.stars = 60;
    menu.islandNear = Rgba(0.10f, 0.09f, 0.20f);
    menu.islandFar = Rgba(0.30f, 0.30f, 0.52f);
    menu.rimLight = Rgba(1.0f, 0.78f, 0.50f);
    menu.seaLight = 0.45f;
    menu.seed = 1201u;
    {
        Canvas sky(1024, 1024);
        PaintSky(sky, menu);
        ok = Save(sky, folder, "MenuBackground.tga") && ok;
    }

    SkyStyle loading = menu;
    loading.zenith = Rgba(0.01f, 0.02f, 0.08f);
    loading.middle = Rgba(0.06f, 0.10f, 0.26f);
    loading.horizon = Rgba(0.42f, 0.26f, 0.30f);
    loading.ground = Rgba(0.30f, 0.16f, 0.22f);
    loading.glow = Rgba(0.18f, 0.09f, 0.05f, 1.0f);
    loading.stars = 380;
    loading.islandNear = Rgba(0.03f, 0.03f, 0.07f);
    loading.islandFar = Rgba(0.10f, 0.10f, 0.20f);
    loading.rimLight = Rgba(0.55f, 0.40f, 0.45f);
    loading.seaLight = 0.12f;
    loading.seed = 2417u;
    {
        Canvas sky(1024, 1024);
        PaintSky(sky, loading);
        ok = Save(sky, folder, "LoadingBackground.tga") && ok;
    }

    SkyStyle credits = menu;
    credits.zenith = Rgba(0.05f, 0.03f, 0.16f);
    credits.middle = Rgba(0.30f, 0.20f, 0.48f);
    credits.horizon = Rgba(0.95f, 0.50f, 0.42f);
    credits.ground = Rgba(0.60f, 0.30f, 0.38f);
    credits.middleAt = 0.5f;
    credits.horizonAt = 0.88f;
    credits.glow = Rgba(0.40f, 0.18f, 0.12f, 1.0f);
    credits.glowX = 260.0f;
    credits.glowY = 900.0f;
    credits.stars = 200;
    credits.islandNear = Rgba(0.08f, 0.05f, 0.14f);
    credits.islandFar = Rgba(0.30f, 0.22f, 0.42f);
    credits.rimLight = Rgba(1.0f, 0.62f, 0.52f);
    credits.seaLight = 0.35f;
    credits.seed = 3301u;
    {
        Canvas sky(1024, 1024);
        PaintSky(sky, credits);
        ok = Save(sky, folder, "CreditsBackground.tga") && ok;
    }

    const char* cloudNames[] = {"MenuCloud1.tga", "MenuCloud2.tga", "MenuCloud3.tga"};
    // A broad heap, a tall single tower, a long low bank.
    const CloudShape cloudShapes[] = {{0.74f, 3, 0.42f}, {0.5f, 1, 0.62f}, {0.86f, 4, 0.26f}};
    for (int i = 0; i < 3; ++i)
    {
        Canvas cloud(512, 256);
        PaintCloud(cloud, 4100u + static_cast<uint32_t>(i) * 977u, cloudShapes[i]);
        ok = Save(cloud, folder, cloudNames[i]) && ok;
    }

    {
        Canvas logo(1024, 256);
        if (PaintLogo(logo, boldFont))
            ok = Save(logo, folder, "MenuLogo.tga") && ok;
        else
            ok = false;
    }

    const char* buttonNames[] = {"MenuButton.tga", "MenuButtonHighlight.tga", "MenuButtonPressed.tga"};
    for (int i = 0; i < 3; ++i)
    {
        Canvas button(256, 64);
        PaintButton(button, i);
        ok = Save(button, folder, buttonNames[i]) && ok;
    }

    {
        Canvas panel(256, 256);
        PaintPanel(panel);
        ok = Save(panel, folder, "MenuPanel.tga") && ok;
    }
    {
        Canvas track(256, 16);
        PaintSliderTrack(track);
        ok = Save(track, folder, "SliderTrack.tga") && ok;
        Canvas knob(32, 32);
        PaintSliderKnob(knob);
        ok = Save(knob, folder, "SliderKnob.tga") && ok;
    }
    {
        Canvas box(32, 32);
        PaintCheckBox(box, false);
        ok = Save(box, folder, "CheckBox.tga") && ok;
        Canvas checked(32, 32);
        PaintCheckBox(checked, true);
        ok = Save(checked, folder, "CheckBoxChecked.tga") && ok;
    }
    {
        Canvas field(256, 64);
        PaintTextField(field);
        ok = Save(field, folder, "TextField.tga") && ok;
    }
    // The item tooltip's frame (corners 128 x 32, walls 4 pixels along) and the badge
    // behind an icon's stack count.
    {
        const int cornerW = 128, cornerH = 32, along = 4;
        const char* pieceNames[3][3] = {{"ToolTipCornerTL.tga", "ToolTipWallTop.tga", "ToolTipCornerTR.tga"},
                                        {"ToolTipWallLeft.tga", "ToolTipBackground.tga", "ToolTipWallRight.tga"},
                                        {"ToolTipCornerBL.tga", "ToolTipWallBottom.tga", "ToolTipCornerBR.tga"}};
        for (int row = 0; row < 3; ++row)
            for (int column = 0; column < 3; ++column)
            {
                Canvas piece(column == 1 ? along : cornerW, row == 1 ? along : cornerH);
                PaintToolTipPiece(piece, column, row, cornerW, cornerH);
                ok = Save(piece, folder, pieceNames[row][column]) && ok;
            }
        Canvas badge(32, 32);
        PaintCountBadge(badge);
        ok = Save(badge, folder, "InventoryCountBadge.tga") && ok;
    }
    {
        Canvas arrow(64, 64);
        PaintLandmarkArrow(arrow);
        ok = Save(arrow, folder, "LandmarkArrow.tga") && ok;
        const struct
        {
            LandmarkIcon icon;
            Color glyph;
            const char* name;
        } landmarks[] = {{LandmarkIcon_DockMaster, Rgba(1.0f, 0.84f, 0.42f), "LandmarkDockMaster.tga"},
                         {LandmarkIcon_Ship, Rgba(0.80f, 0.90f, 1.0f), "LandmarkShip.tga"},
                         {LandmarkIcon_Quest, Rgba(1.0f, 0.92f, 0.30f), "LandmarkQuest.tga"},
                         {LandmarkIcon_Whale, Rgba(0.55f, 0.88f, 0.90f), "LandmarkWhale.tga"},
                         {LandmarkIcon_Squid, Rgba(0.98f, 0.55f, 0.70f), "LandmarkSquid.tga"}};
        for (const auto& landmark : landmarks)
        {
            Canvas icon(64, 64);
            PaintLandmarkIcon(icon, landmark.icon, landmark.glyph);
            ok = Save(icon, folder, landmark.name) && ok;
        }
    }
    // The heads-up display.
    {
        Canvas life(256, 32);
        PaintMeterFill(life, Rgba(0.55f, 0.05f, 0.06f), Rgba(0.95f, 0.25f, 0.20f), true);
        ok = Save(life, folder, "HudLifeMeter.tga") && ok;
        Canvas lifeFrame(256, 48);
        PaintMeterFrame(lifeFrame, Rgba(0.80f, 0.68f, 0.42f));
        ok = Save(lifeFrame, folder, "HudLifeMeterFrame.tga") && ok;
        Canvas air(32, 128);
        PaintMeterFill(air, Rgba(0.10f, 0.30f, 0.65f), Rgba(0.45f, 0.85f, 1.0f), false);
        ok = Save(air, folder, "HudAirMeter.tga") && ok;
        Canvas airFrame(48, 144);
        PaintMeterFrame(airFrame, Rgba(0.62f, 0.74f, 0.88f));
        ok = Save(airFrame, folder, "HudAirMeterFrame.tga") && ok;
        Canvas pocket(64, 64);
        PaintSlotFrame(pocket, Rgba(0.55f, 0.62f, 0.78f, 0.9f), 3.0f, false);
        ok = Save(pocket, folder, "HudPocketFrame.tga") && ok;
        Canvas held(128, 128);
        PaintSlotFrame(held, Rgba(0.86f, 0.70f, 0.38f), 6.0f, true);
        ok = Save(held, folder, "HudHeldItemFrame.tga") && ok;
        Canvas veil(256, 256);
        PaintHurtVignette(veil);
        ok = Save(veil, folder, "HurtVignette.tga") && ok;
    }
    // The inventory pages' item list rows (background, mouse-over and selection highlights,
    // the mark of an equipped item), the heading between groups of rows and the equipment
    // slots' frame, which the slot tints (grey, red while locked): drawn light so that the
    // tint gives the colour.
    {
        const auto paintRow = [](Canvas& canvas, const Color& top, const Color& bottom, const Color& rim) {
            const int w = canvas.Width(), h = canvas.Height();
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                {
                    const float px = x + 0.5f, py = y + 0.5f;
                    const float box = RoundedBox(px, py, w * 0.5f, h * 0.5f, w * 0.5f - 1.0f, h * 0.5f - 1.0f, 6.0f);
                    canvas.Over(x, y, rim, Coverage(box));
                    Color& d = canvas.At(x, y);
                    d = Mix(d, Mix(top, bottom, py / h), Coverage(box + 2.0f));
                }
        };
        Canvas background(256, 32);
        paintRow(background, Rgba(0.20f, 0.22f, 0.30f, 0.35f), Rgba(0.10f, 0.11f, 0.16f, 0.35f),
                 Rgba(0.40f, 0.44f, 0.55f, 0.30f));
        ok = Save(background, folder, "ItemRowBackground.tga") && ok;
        Canvas highlight(256, 32);
        paintRow(highlight, Rgba(0.55f, 0.68f, 0.95f, 0.30f), Rgba(0.35f, 0.45f, 0.75f, 0.30f),
                 Rgba(0.70f, 0.82f, 1.0f, 0.70f));
        ok = Save(highlight, folder, "ItemRowHighlight.tga") && ok;
        Canvas selected(256, 32);
        paintRow(selected, Rgba(0.98f, 0.80f, 0.45f, 0.40f), Rgba(0.80f, 0.55f, 0.25f, 0.40f),
                 Rgba(1.0f, 0.88f, 0.55f, 0.90f));
        ok = Save(selected, folder, "ItemRowSelected.tga") && ok;
        Canvas heading(256, 32);
        paintRow(heading, Rgba(0.30f, 0.24f, 0.14f, 0.70f), Rgba(0.18f, 0.14f, 0.08f, 0.70f),
                 Rgba(0.75f, 0.60f, 0.35f, 0.80f));
        ok = Save(heading, folder, "ItemListSeperator.tga") && ok;
        Canvas equipped(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
            {
                const float dx = x + 0.5f - 16.0f, dy = y + 0.5f - 16.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                equipped.Over(x, y, Rgba(0.20f, 0.35f, 0.15f), Coverage(r - 14.0f));
                equipped.Over(x, y, Rgba(0.45f, 0.90f, 0.40f), Coverage(r - 11.0f));
            }
        ok = Save(equipped, folder, "ItemRowEquipped.tga") && ok;
        Canvas slotFrame(64, 64);
        PaintSlotFrame(slotFrame, Rgba(1.0f, 1.0f, 1.0f), 3.0f, false);
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
            {
                // The face light too, and see-through: the tint darkens it.
                Color& d = slotFrame.At(x, y);
                const float inner = RoundedBox(x + 0.5f, y + 0.5f, 32.0f, 32.0f, 31.0f, 31.0f, 64 * 0.16f) + 3.0f;
                d = Mix(d, Rgba(0.85f, 0.88f, 0.95f, 0.55f), Coverage(inner));
            }
        ok = Save(slotFrame, folder, "ItemSlotFrame.tga") && ok;
    }
    // The inventory screen's filter marker.
    {
        Canvas indicator(32, 32);
        PaintFilterIndicator(indicator);
        ok = Save(indicator, folder, "InventoryFilterIndicator.tga") && ok;
    }
    // The crafting screen's drop-down arrows (light, for the rows to tint) and the
    // new-character page's approval stamp: a red ring round a tick.
    {
        const auto paintArrow = [](Canvas& canvas, bool up) {
            const float v[6] = {6.0f, up ? 22.0f : 10.0f, 26.0f, up ? 22.0f : 10.0f, 16.0f, up ? 9.0f : 23.0f};
            for (int y = 0; y < 32; ++y)
                for (int x = 0; x < 32; ++x)
                    canvas.Over(x, y, Rgba(1.0f, 1.0f, 1.0f), Coverage(TriangleDistance(x + 0.5f, y + 0.5f, v)));
        };
        Canvas down(32, 32);
        paintArrow(down, false);
        ok = Save(down, folder, "DropArrowDown.tga") && ok;
        Canvas up(32, 32);
        paintArrow(up, true);
        ok = Save(up, folder, "DropArrowUp.tga") && ok;
        Canvas stamp(128, 128);
        const Color red = Rgba(0.80f, 0.12f, 0.10f, 0.90f);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
            {
                const float px = x + 0.5f, py = y + 0.5f;
                const float dx = px - 64.0f, dy = py - 64.0f;
                const float r = std::sqrt(dx * dx + dy * dy);
                stamp.Over(x, y, red, Coverage(std::fabs(r - 54.0f) - 6.0f));
                stamp.Over(x, y, red, Coverage(std::fabs(r - 42.0f) - 2.0f));
                const float tick = std::min(SegmentDistance(px, py, 38.0f, 66.0f, 56.0f, 84.0f),
                                            SegmentDistance(px, py, 56.0f, 84.0f, 92.0f, 44.0f));
                stamp.Over(x, y, red, Coverage(tick - 7.0f));
            }
        ok = Save(stamp, folder, "ApproveStamp.tga") && ok;
    }
    // The character statistics screen: the two meters of a statistic (the current value
    // over the base one), a four-pointed star for a reached perk tier (light, for the page
    // to tint) and the carried-weight scale, green when light to red when full.
    {
        Canvas current(256, 32);
        PaintMeterFill(current, Rgba(0.20f, 0.45f, 0.15f), Rgba(0.55f, 0.90f, 0.40f), true);
        ok = Save(current, folder, "StatMeterCurrent.tga") && ok;
        Canvas base(256, 32);
        PaintMeterFill(base, Rgba(0.55f, 0.38f, 0.08f), Rgba(0.98f, 0.80f, 0.38f), true);
        ok = Save(base, folder, "StatMeterBase.tga") && ok;
        Canvas star(32, 32);
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x)
            {
                const float dx = std::fabs(x + 0.5f - 16.0f), dy = std::fabs(y + 0.5f - 16.0f);
                // Four points: the smaller of two thin diamonds, and a round core.
                const float spike = std::min(dx * 0.35f + dy * 1.0f, dx * 1.0f + dy * 0.35f) - 5.0f;
                const float core = std::sqrt(dx * dx + dy * dy) - 5.0f;
                star.Over(x, y, Rgba(1.0f, 1.0f, 1.0f), Coverage(std::min(spike, core)));
            }
        ok = Save(star, folder, "StatPerkMark.tga") && ok;
        Canvas scale(256, 16);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 256; ++x)
            {
                const float t = (x + 0.5f) / 256.0f;
                const Color c = t < 0.5f ? Mix(Rgba(0.30f, 0.75f, 0.30f), Rgba(0.95f, 0.85f, 0.25f), t * 2.0f)
                                         : Mix(Rgba(0.95f, 0.85f, 0.25f), Rgba(0.90f, 0.25f, 0.15f), t * 2.0f - 1.0f);
                const float edge = RoundedBox(x + 0.5f, y + 0.5f, 128.0f, 8.0f, 127.0f, 7.0f, 6.0f);
                scale.Over(x, y, c, Coverage(edge));
            }
        ok = Save(scale, folder, "StatWeightScale.tga") && ok;
    }
    // The story's stills, wide pictures of the sky with its islands at three hours, the
    // harbour's arrival in a clear morning, the ending at a golden dusk, and the black
    // ground of the cutscene screen, of the same proportions.
    {
        SkyStyle morning = menu;
        morning.zenith = Rgba(0.10f, 0.30f, 0.62f);
        morning.middle = Rgba(0.42f, 0.64f, 0.88f);
        morning.horizon = Rgba(0.96f, 0.90f, 0.72f);
        SkyStyle dusk = credits;
        dusk.zenith = Rgba(0.12f, 0.06f, 0.20f);
        dusk.middle = Rgba(0.62f, 0.34f, 0.30f);
        dusk.horizon = Rgba(1.00f, 0.78f, 0.36f);
        const SkyStyle* stills[] = {&menu, &loading, &credits, &morning, &dusk};
        const char* stillNames[] = {"CutsceneStill1.tga", "CutsceneStill2.tga", "CutsceneStill3.tga",
                                    "CutsceneHarbourArrival.tga", "CutsceneEnding.tga"};
        for (int i = 0; i < 5; ++i)
        {
            SkyStyle style = *stills[i];
            style.seed += 77u;
            Canvas still(1024, 576);
            PaintSky(still, style);
            ok = Save(still, folder, stillNames[i]) && ok;
        }
        Canvas ground(64, 36, Rgba(0.0f, 0.0f, 0.0f, 1.0f));
        ok = Save(ground, folder, "CutsceneBackground.tga") && ok;
    }
    return ok ? 0 : 1;
}
