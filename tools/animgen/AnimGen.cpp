// animgen: writes the sample segmented character into a folder:
//
//   animgen <folder>
//
// For every segment: "<Segment>_<n>.dds" (32-bit BGRA, the shaded shape) and
// "<Segment>_<n>_c.dds" (its colour mask: red marks where the primary colour goes, green
// where the secondary colour goes), and "<Animation> - <Segment>.xml" for the animations
// "Run" and "Idle". The model file beside them ("Character.lua") is written by hand.
//
// Model units: the hip is the origin, y points down (as in the animation files), the
// character stands about 2 units tall. Images have 32 pixels per unit.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <vector>

namespace
{
const float PixelsPerUnit = 32.0f;
const float DegreesPerRadian = 57.29578f;

struct Rgba
{
    uint8_t r, g, b, a;
};

void Put32(std::string& out, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// An uncompressed 32-bit DDS, rows top first.
std::string Dds(int width, int height, const std::vector<Rgba>& pixels)
{
    std::string out = "DDS ";
    Put32(out, 124);
    Put32(out, 0x100F);
    Put32(out, static_cast<uint32_t>(height));
    Put32(out, static_cast<uint32_t>(width));
    Put32(out, static_cast<uint32_t>(width * 4));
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
    for (const Rgba& p : pixels)
    {
        out.push_back(static_cast<char>(p.b));
        out.push_back(static_cast<char>(p.g));
        out.push_back(static_cast<char>(p.r));
        out.push_back(static_cast<char>(p.a));
    }
    return out;
}

bool WriteFile(const std::string& path, const std::string& bytes)
{
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file)
    {
        std::fprintf(stderr, "animgen: cannot write %s\n", path.c_str());
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    ok = std::fclose(file) == 0 && ok;
    return ok;
}

// Which part of a segment's shape the colour mask gives to a colour channel.
enum MaskRegion
{
    MaskNone,
    MaskPrimaryAll,     // the whole shape takes the primary colour
    MaskSecondaryAll,   // the whole shape takes the secondary colour
    MaskPrimaryTop,     // upper two thirds primary (a sleeve), the rest bare
    MaskSecondaryBelow, // lower quarter secondary (a sole), the rest bare
};

struct Segment
{
    const char* name;
    float width, height;  // model units
    float depth;          // the file's depth: smaller is nearer
    Rgba base;            // shading colour of the image
    MaskRegion mask;
    int images;           // image variants (the head has open and closed eyes)
};

const Segment Segments[] = {
    {"R_arm", 0.16f, 0.62f, 0.9f, {200, 170, 150, 255}, MaskPrimaryTop, 1},
    {"R_upper_leg", 0.2f, 0.5f, 0.85f, {235, 235, 235, 255}, MaskSecondaryAll, 1},
    {"R_lower_boot", 0.22f, 0.52f, 0.8f, {90, 70, 55, 255}, MaskSecondaryBelow, 1},
    {"Torso", 0.5f, 0.8f, 0.5f, {235, 235, 235, 255}, MaskPrimaryAll, 1},
    {"Head", 0.44f, 0.44f, 0.45f, {230, 190, 160, 255}, MaskNone, 2},
    {"L_upper_leg", 0.2f, 0.5f, 0.3f, {235, 235, 235, 255}, MaskSecondaryAll, 1},
    {"L_lower_boot", 0.22f, 0.52f, 0.25f, {90, 70, 55, 255}, MaskSecondaryBelow, 1},
    {"L_arm", 0.16f, 0.62f, 0.2f, {200, 170, 150, 255}, MaskPrimaryTop, 1},
};

int Pixels(float units)
{
    int pixels = static_cast<int>(std::lround(units * PixelsPerUnit));
    return pixels < 2 ? 2 : pixels;
}

// A rounded box filling the image, shaded from the left, with a dark outline; image 2
// of the head closes the eyes.
bool WriteImages(const std::string& folder, const Segment& s)
{
    int w = Pixels(s.width), h = Pixels(s.height);
    float radius = 0.5f * static_cast<float>(w < h ? w : h);
    for (int variant = 1; variant <= s.images; ++variant)
    {
        std::vector<Rgba> color(static_cast<size_t>(w * h)), mask(static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y)
        {
            for (int x = 0; x < w; ++x)
            {
                float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                // Distance outside the rounded box (negative inside).
                float cx = std::fmin(std::fmax(px, radius), static_cast<float>(w) - radius);
                float cy = std::fmin(std::fmax(py, radius), static_cast<float>(h) - radius);
                float inside = radius - std::hypot(px - cx, py - cy);
                Rgba& c = color[static_cast<size_t>(y * w + x)];
                Rgba& m = mask[static_cast<size_t>(y * w + x)];
                if (inside < 0.0f)
                {
                    c = {0, 0, 0, 0};
                    m = {0, 0, 0, 0};
                    continue;
                }
                float light = 0.75f + 0.25f * (1.0f - px / static_cast<float>(w));
                if (inside < 1.2f)
                    light = 0.25f;
                c = {static_cast<uint8_t>(s.base.r * light), static_cast<uint8_t>(s.base.g * light),
                     static_cast<uint8_t>(s.base.b * light), 255};
                if (std::string(s.name) == "Head")
                {
                    // Two eyes on the right half (the character faces +x); closed: a line.
                    bool eyeRow = variant == 1 ? (y >= h / 3 && y < h / 3 + 3) : (y == h / 3 + 1);
                    if (eyeRow && (x == w / 2 + 2 || x == w - 4))
                        c = {30, 30, 40, 255};
                }
                float r = 0.0f, g = 0.0f;
                if (inside >= 1.2f)
                {
                    switch (s.mask)
                    {
                    case MaskPrimaryAll:
                        r = 1.0f;
                        break;
                    case MaskSecondaryAll:
                        g = 1.0f;
                        break;
                    case MaskPrimaryTop:
                        r = y < (2 * h) / 3 ? 1.0f : 0.0f;
                        break;
                    case MaskSecondaryBelow:
                        g = y >= (3 * h) / 4 ? 1.0f : 0.0f;
                        break;
                    case MaskNone:
                        break;
                    }
                }
                m = {static_cast<uint8_t>(r * 255.0f), static_cast<uint8_t>(g * 255.0f), 0, 255};
            }
        }
        std::string base = folder + "/" + s.name + "_" + std::to_string(variant);
        if (!WriteFile(base + ".dds", Dds(w, h, color)))
            return false;
        if (s.mask != MaskNone && !WriteFile(base + "_c.dds", Dds(w, h, mask)))
            return false;
    }
    return true;
}

// One keyframe: a pivot position, a rotation (degrees, the same skew on both axes) and
// an image index.
struct Key
{
    int index;
    float x, y, angle;
    int frame;
    float ease;
};

void Add(std::vector<Key>& keys, std::initializer_list<Key> list)
{
    for (const Key& k : list)
        keys.push_back(k);
}

std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.4f", static_cast<double>(value));
    std::string out = text;
    while (!out.empty() && out.back() == '0')
        out.pop_back();
    if (!out.empty() && out.back() == '.')
        out.pop_back();
    return out == "-0" ? "0" : out;
}

// The image hangs from its pivot: its centre is half its height below the pivot, except
// for the torso and head, whose pivots are at their bottoms.
bool WriteAnimation(const std::string& folder, const std::string& animation, const Segment& s, int duration,
                    float frameRate, const std::vector<Key>& keys)
{
    bool hangsUp = std::string(s.name) == "Torso" || std::string(s.name) == "Head";
    float offsetY = hangsUp ? -0.5f * s.height : 0.5f * s.height;
    std::string xml = "<Animation duration=\"" + std::to_string(duration) + "\" frameRate=\"" + Number(frameRate) +
                      "\">\n  <source depth=\"" + Number(s.depth) + "\">\n";
    for (int i = 0; i < s.images; ++i)
        xml += "    <Frame index=\"" + std::to_string(i) + "\" x=\"0\" y=\"" + Number(offsetY) + "\" width=\"" +
               Number(s.width) + "\" height=\"" + Number(s.height) + "\"/>\n";
    xml += "  </source>\n";
    for (const Key& k : keys)
    {
        xml += "  <Keyframe index=\"" + std::to_string(k.index) + "\" frame=\"" + std::to_string(k.frame) +
               "\" x=\"" + Number(k.x) + "\" y=\"" + Number(k.y) + "\" skewX=\"" + Number(k.angle) + "\" skewY=\"" +
               Number(k.angle) + "\"";
        if (k.ease != 0.0f)
            xml += ">\n    <tweens><SimpleEase ease=\"" + Number(k.ease) + "\"/></tweens>\n  </Keyframe>\n";
        else
            xml += "/>\n";
    }
    xml += "</Animation>\n";
    return WriteFile(folder + "/" + animation + " - " + s.name + ".xml", xml);
}

// Rotation of the file's (x, y-down) offset by a skew angle in degrees, as the
// animation transform turns it.
void Rotate(float degrees, float x, float y, float& outX, float& outY)
{
    float a = degrees / DegreesPerRadian;
    // Row-vector rotation of the skew pair in y-up space, then back to y down.
    float upY = -y;
    float rx = x * std::cos(a) + upY * std::sin(a);
    float ry = -x * std::sin(a) + upY * std::cos(a);
    outX = rx;
    outY = -ry;
}

bool WriteRun(const std::string& folder)
{
    // 13 frames at 24 per second, looping: half a second a stride; keyframe 12 repeats 0.
    const int duration = 13;
    const float frameRate = 24.0f;
    const int indices[] = {0, 3, 6, 9, 12};
    // Hip swing of the left leg per keyframe (degrees; the character faces +x and a positive
    // angle swings the leg back), and the knee bend, which always folds the boot back.
    const float swing[] = {30.0f, 0.0f, -30.0f, 0.0f, 30.0f};
    const float knee[] = {10.0f, 60.0f, 20.0f, 5.0f, 10.0f};
    const float bob[] = {0.0f, -0.06f, 0.0f, -0.06f, 0.0f};
    bool ok = true;
    for (const Segment& s : Segments)
    {
        std::string name = s.name;
        std::vector<Key> keys;
        for (int i = 0; i < 5; ++i)
        {
            int other = (i + 2) % 4; // the right side runs half a stride behind
            Key k{indices[i], 0.0f, bob[i], 0.0f, 0, 0.0f};
            if (name == "Torso")
                k.angle = 8.0f;
            else if (name == "Head")
                k = {indices[i], 0.05f, bob[i] - 0.78f, 0.0f, 0, 0.0f};
            else if (name == "L_upper_leg" || name == "R_upper_leg")
                k.angle = name[0] == 'L' ? swing[i] : swing[other];
            else if (name == "L_lower_boot" || name == "R_lower_boot")
            {
                int j = name[0] == 'L' ? i : other;
                float kx, ky;
                Rotate(swing[j], 0.0f, 0.45f, kx, ky);
                k = {indices[i], kx, ky + bob[i], swing[j] + knee[j], 0, 0.0f};
            }
            else if (name == "L_arm" || name == "R_arm")
            {
                int j = name[0] == 'L' ? other : i;
                k = {indices[i], 0.0f, bob[i] - 0.7f, swing[j] * 1.2f, 0, 0.0f};
            }
            // Ease out of the extremes, into the middle poses.
            k.ease = (i % 2 == 0) ? 0.5f : -0.5f;
            keys.push_back(k);
        }
        ok = WriteAnimation(folder, "Run", s, duration, frameRate, keys) && ok;
    }
    return ok;
}

bool WriteIdle(const std::string& folder)
{
    // 25 frames at 12 per second, looping: two seconds of breathing and one blink.
    const int duration = 25;
    const float frameRate = 12.0f;
    bool ok = true;
    for (const Segment& s : Segments)
    {
        std::string name = s.name;
        std::vector<Key> keys;
        if (name == "Head")
        {
            Add(keys, {{0, 0.02f, -0.78f, 0.0f, 0, 0.0f},     {12, 0.02f, -0.8f, 0.0f, 0, 0.0f},
                    {18, 0.02f, -0.79f, 0.0f, 0, 0.0f},    {19, 0.02f, -0.79f, 0.0f, 1, 0.0f},
                    {20, 0.02f, -0.79f, 0.0f, 0, 0.0f},    {24, 0.02f, -0.78f, 0.0f, 0, 0.0f}});
        }
        else if (name == "Torso")
        {
            Add(keys, {{0, 0.0f, 0.0f, 0.0f, 0, 0.5f}, {12, 0.0f, -0.02f, 0.0f, 0, 0.5f}, {24, 0.0f, 0.0f, 0.0f, 0, 0.0f}});
        }
        else if (name == "L_arm" || name == "R_arm")
        {
            float side = name[0] == 'L' ? 4.0f : -4.0f;
            Add(keys, {{0, 0.0f, -0.7f, side, 0, 0.5f}, {12, 0.0f, -0.72f, side * 1.5f, 0, 0.5f},
                    {24, 0.0f, -0.7f, side, 0, 0.0f}});
        }
        else if (name == "L_upper_leg" || name == "R_upper_leg")
        {
            float stance = name[0] == 'L' ? 6.0f : -6.0f;
            Add(keys, {{0, 0.0f, 0.0f, stance, 0, 0.0f}, {24, 0.0f, 0.0f, stance, 0, 0.0f}});
        }
        else
        {
            float stance = name[0] == 'L' ? 6.0f : -6.0f;
            float kx, ky;
            Rotate(stance, 0.0f, 0.45f, kx, ky);
            Add(keys, {{0, kx, ky, 0.0f, 0, 0.0f}, {24, kx, ky, 0.0f, 0, 0.0f}});
        }
        ok = WriteAnimation(folder, "Idle", s, duration, frameRate, keys) && ok;
    }
    return ok;
}
} // namespace

int main(int argc, char** argv)
{
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: animgen <folder>\n");
        return 2;
    }
    std::string folder = argv[1];
    bool ok = true;
    for (const Segment& s : Segments)
        ok = WriteImages(folder, s) && ok;
    ok = WriteRun(folder) && ok;
    ok = WriteIdle(folder) && ok;
    return ok ? 0 : 1;
}
