// The conversation page's pictures: the reply marker, dim and lit, and the three pieces of
// the speech panel (its cap, a middle row that the page stretches, and its foot with the
// tail that points at the speaker). Uncompressed 32-bit DDS files (BGRA, bottom row first,
// one level), computed from fixed shapes so two runs write the same bytes.
//
// Usage: uiart conversation <output folder>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

int ConversationArtMain(const std::string& folder);

namespace
{
struct Pixel
{
    float r, g, b, a;
};

void Put32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

uint8_t Byte(float v)
{
    v = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    return static_cast<uint8_t>(std::lround(v * 255.0f));
}

bool WriteDds(const std::string& path, uint32_t width, uint32_t height, const std::vector<Pixel>& pixels)
{
    std::string out = "DDS ";
    Put32(out, 124);
    Put32(out, 0x1007 | 0x8);
    Put32(out, height);
    Put32(out, width);
    Put32(out, width * 4);
    Put32(out, 0);
    Put32(out, 1);
    out.append(44, '\0');
    Put32(out, 32);
    Put32(out, 0x41);
    Put32(out, 0);
    Put32(out, 32);
    Put32(out, 0x00FF0000u);
    Put32(out, 0x0000FF00u);
    Put32(out, 0x000000FFu);
    Put32(out, 0xFF000000u);
    Put32(out, 0x1000);
    out.append(16, '\0');
    // The texture reader takes the rows from the bottom up: the picture's top row goes last.
    for (uint32_t row = height; row-- > 0;)
        for (uint32_t col = 0; col < width; ++col)
        {
            const Pixel& p = pixels[static_cast<size_t>(row) * width + col];
            out.push_back(static_cast<char>(Byte(p.b)));
            out.push_back(static_cast<char>(Byte(p.g)));
            out.push_back(static_cast<char>(Byte(p.r)));
            out.push_back(static_cast<char>(Byte(p.a)));
        }
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
    {
        std::fprintf(stderr, "uiart: cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(out.data(), 1, out.size(), file) == out.size();
    return std::fclose(file) == 0 && ok;
}

float Coverage(float distance)
{
    const float c = 0.5f - distance;
    return c < 0.0f ? 0.0f : (c > 1.0f ? 1.0f : c);
}

const Pixel Fill = {0.07f, 0.09f, 0.14f, 0.9f};
const Pixel Rim = {0.78f, 0.64f, 0.38f, 1.0f};

// The reply marker: a ring, filled with warm light when lit.
std::vector<Pixel> Marker(uint32_t size, bool lit)
{
    std::vector<Pixel> pixels(static_cast<size_t>(size) * size);
    const float centre = (static_cast<float>(size) - 1.0f) * 0.5f;
    const float outer = static_cast<float>(size) * 0.45f;
    const float ringWidth = static_cast<float>(size) * 0.12f;
    for (uint32_t y = 0; y < size; ++y)
        for (uint32_t x = 0; x < size; ++x)
        {
            const float d = std::hypot(static_cast<float>(x) - centre, static_cast<float>(y) - centre);
            const float disc = Coverage(d - outer);
            const float inside = Coverage(d - (outer - ringWidth));
            Pixel p = {0.0f, 0.0f, 0.0f, 0.0f};
            if (lit)
            {
                const float glow = 1.0f - d / outer;
                p = {1.0f, 0.75f + 0.2f * glow, 0.35f + 0.4f * glow, disc};
            }
            else
                p = {Rim.r, Rim.g, Rim.b, disc - inside * 0.85f};
            pixels[static_cast<size_t>(y) * size + x] = p;
        }
    return pixels;
}

// A piece of the panel: the body with a rim on its sides; the cap rounds its top corners,
// the foot its bottom ones and carries the tail.
enum class Piece
{
    Top,
    Middle,
    Bottom
};

std::vector<Pixel> Panel(uint32_t width, uint32_t height, Piece piece)
{
    std::vector<Pixel> pixels(static_cast<size_t>(width) * height);
    const float radius = 18.0f;
    const float rim = 3.0f;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    for (uint32_t row = 0; row < height; ++row)
        for (uint32_t col = 0; col < width; ++col)
        {
            const float x = static_cast<float>(col) + 0.5f;
            // y from the panel's body edge: the cap's bottom and the foot's top join the middle.
            const float y = static_cast<float>(row) + 0.5f;
            float edge = std::fmin(x, w - x); // distance to the side
            float inside = edge;
            if (piece == Piece::Top)
            {
                const float fromTop = y - h * 0.5f; // the cap's visible half
                inside = fromTop < 0.0f ? -1.0f : inside;
                if (fromTop >= 0.0f && fromTop < radius && edge < radius)
                {
                    const float dx = radius - edge;
                    const float dy = radius - fromTop;
                    inside = radius - std::hypot(dx, dy);
                }
                else if (fromTop >= 0.0f)
                    inside = std::fmin(edge, fromTop);
            }
            else if (piece == Piece::Bottom)
            {
                const float fromBottom = h * 0.5f - y; // the foot's visible half
                const float tailHalf = 16.0f * (1.0f - y / h);
                const bool inTail = std::fabs(x - w * 0.5f) < tailHalf;
                if (fromBottom < 0.0f)
                    inside = inTail ? std::fmin(tailHalf - std::fabs(x - w * 0.5f), 4.0f) : -1.0f;
                else if (fromBottom < radius && edge < radius)
                {
                    const float dx = radius - edge;
                    const float dy = radius - fromBottom;
                    inside = radius - std::hypot(dx, dy);
                }
                else
                    inside = std::fmin(edge, inTail ? edge : fromBottom);
            }
            const float cover = Coverage(-inside);
            const float rimMix = inside < rim ? 1.0f : 0.0f;
            Pixel p = {Fill.r + (Rim.r - Fill.r) * rimMix, Fill.g + (Rim.g - Fill.g) * rimMix,
                       Fill.b + (Rim.b - Fill.b) * rimMix, (rimMix > 0.0f ? Rim.a : Fill.a) * cover};
            pixels[static_cast<size_t>(row) * width + col] = p;
        }
    return pixels;
}
} // namespace

int ConversationArtMain(const std::string& folder)
{
    bool ok = true;
    ok &= WriteDds(folder + "/Convo_off_state.dds", 32, 32, Marker(32, false));
    ok &= WriteDds(folder + "/Convo_on_state.dds", 32, 32, Marker(32, true));
    ok &= WriteDds(folder + "/Convo_panel_top.dds", 256, 64, Panel(256, 64, Piece::Top));
    ok &= WriteDds(folder + "/Convo_panel_middle.dds", 256, 4, Panel(256, 4, Piece::Middle));
    ok &= WriteDds(folder + "/Convo_panel_bottom.dds", 256, 64, Panel(256, 64, Piece::Bottom));
    return ok ? 0 : 1;
}
