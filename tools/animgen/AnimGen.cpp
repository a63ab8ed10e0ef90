// animgen: writes the sample segmented character, or one of the two player avatars, into
// a folder:
//
//   animgen <folder>
//   animgen avatar <folder> MaleAvatar|FemaleAvatar
//
// For every segment: "<Segment>_<n>.dds" (32-bit BGRA, the shaded shape) and
// "<Segment>_<n>_c.dds" (its colour mask: red marks where the primary colour goes, green
// where the secondary colour goes), and "<Animation> - <Segment>.xml" for the animations
// "Run" and "Idle". The model file beside them ("Character.lua") is written by hand.
//
// An avatar is two models (both files written here): "Legs.lua" (the hip, the legs and the
// boots) and "Torso.lua" (torso, head, hair and arms), which hangs on the legs' "Hip". The
// torso's animations are placed relative to the hip, so they combine with any legs
// animation. The arms have a second image, held straight out along the segment's x axis
// with a pistol, used by the aiming animations: their frames turn it from straight up
// (first frame) to straight down (last frame).
//
// Clothes worn over an avatar's own art lie in "Clothes/<Name>" beside it: the images of the
// segments they cover, with the clothes' own colour masks (a striped shirt, a shirt with
// suspenders, paratrooper pants, leather boots and a pilot's helmet).
//
// Model units: the hip is the origin, y points down (as in the animation files), the
// character stands about 2 units tall. Images have 32 pixels per unit.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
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
                if (std::string(s.name) == "Head" && s.images == 2)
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

// ---- Avatars ------------------------------------------------------------------------

struct AvatarSegment
{
    const char* name;
    bool legs;           // in the legs model (else the torso model)
    float width, height; // model units
    float depth;
    Rgba base;
    MaskRegion mask;
    bool hangsUp;        // the pivot is at the bottom of the image (torso, head, hair)
    bool pistolImage;    // a second image held out along x (the arms)
};

// How a piece of clothing repaints the colour mask of a segment.
enum ClothPattern
{
    ClothPlain,      // the segment's own mask
    ClothStripes,    // bands of secondary colour across the primary (a striped shirt)
    ClothSuspenders, // primary cloth with two secondary straps; short sleeves
    ClothPockets,    // primary cloth with a secondary pocket on each leg and a belt
    ClothTallBoots,  // a primary boot up to the calf with a secondary sole
    ClothHelmet,     // a primary shell over the hair with a secondary rim along its lower edge
};

// A rounded box of w x h pixels shaded from the left with a dark outline, and its mask,
// repainted by a piece of clothing's pattern.
void DrawBox(int w, int h, Rgba base, MaskRegion region, bool horizontal, ClothPattern pattern,
             std::vector<Rgba>& color, std::vector<Rgba>& mask)
{
    color.assign(static_cast<size_t>(w * h), Rgba{0, 0, 0, 0});
    mask.assign(static_cast<size_t>(w * h), Rgba{0, 0, 0, 0});
    float radius = 0.5f * static_cast<float>(w < h ? w : h);
    for (int y = 0; y < h; ++y)
    {
        for (int x = 0; x < w; ++x)
        {
            float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
            float cx = std::fmin(std::fmax(px, radius), static_cast<float>(w) - radius);
            float cy = std::fmin(std::fmax(py, radius), static_cast<float>(h) - radius);
            float inside = radius - std::hypot(px - cx, py - cy);
            if (inside < 0.0f)
                continue;
            float light = inside < 1.2f ? 0.25f : 0.75f + 0.25f * (1.0f - px / static_cast<float>(w));
            color[static_cast<size_t>(y * w + x)] = {static_cast<uint8_t>(base.r * light),
                                                     static_cast<uint8_t>(base.g * light),
                                                     static_cast<uint8_t>(base.b * light), 255};
            if (inside < 1.2f)
            {
                mask[static_cast<size_t>(y * w + x)] = {0, 0, 0, 255};
                continue;
            }
            // Along the limb: 0 at the pivot, 1 at the far end.
            float along = horizontal ? px / static_cast<float>(w) : py / static_cast<float>(h);
            float r = 0.0f, g = 0.0f;
            switch (region)
            {
            case MaskPrimaryAll:
                r = 1.0f;
                break;
            case MaskSecondaryAll:
                g = 1.0f;
                break;
            case MaskPrimaryTop:
                r = along < 0.66f ? 1.0f : 0.0f;
                break;
            case MaskSecondaryBelow:
                g = along >= 0.75f ? 1.0f : 0.0f;
                break;
            case MaskNone:
                break;
            }
            // Across the limb: 0 on one side, 1 on the other.
            float across = horizontal ? py / static_cast<float>(h) : px / static_cast<float>(w);
            switch (pattern)
            {
            case ClothPlain:
                break;
            case ClothStripes:
                if (r > 0.0f && ((horizontal ? x : y) / 4) % 2 == 1)
                {
                    r = 0.0f;
                    g = 1.0f;
                }
                break;
            case ClothSuspenders:
                if (region == MaskPrimaryAll)
                {
                    const bool strap = std::fabs(across - 0.3f) < 0.08f || std::fabs(across - 0.7f) < 0.08f;
                    r = strap ? 0.0f : 1.0f;
                    g = strap ? 1.0f : 0.0f;
                }
                else
                    r = along < 0.4f ? 1.0f : 0.0f;
                break;
            case ClothPockets:
            {
                // The hip (wider than tall) gets a belt, the legs a pocket each.
                const bool pocket = h < w ? along < 0.4f
                                          : along > 0.35f && along < 0.7f && across > 0.2f && across < 0.75f;
                r = pocket ? 0.0f : 1.0f;
                g = pocket ? 1.0f : 0.0f;
                break;
            }
            case ClothTallBoots:
                r = along >= 0.4f && along < 0.88f ? 1.0f : 0.0f;
                g = along >= 0.88f ? 1.0f : 0.0f;
                break;
            case ClothHelmet:
                r = along < 0.7f ? 1.0f : 0.0f;
                g = along >= 0.7f ? 1.0f : 0.0f;
                break;
            }
            mask[static_cast<size_t>(y * w + x)] = {static_cast<uint8_t>(r * 255.0f), static_cast<uint8_t>(g * 255.0f), 0,
                                                    255};
        }
    }
}

bool WriteBox(const std::string& base, int w, int h, Rgba colour, MaskRegion region, bool horizontal,
              ClothPattern pattern)
{
    std::vector<Rgba> color, mask;
    DrawBox(w, h, colour, region, horizontal, pattern, color, mask);
    bool ok = WriteFile(base + ".dds", Dds(w, h, color));
    if (region != MaskNone)
        ok = WriteFile(base + "_c.dds", Dds(w, h, mask)) && ok;
    return ok;
}

// The images of one segment: the plain one, and for the arms the arm held out with a
// pistol (a dark block at the hand).
bool WriteAvatarImages(const std::string& folder, const AvatarSegment& s, ClothPattern pattern)
{
    int w = Pixels(s.width), h = Pixels(s.height);
    std::string base = folder + "/" + s.name;
    bool ok = WriteBox(base + "_1", w, h, s.base, s.mask, false, pattern);
    if (s.pistolImage)
    {
        // Held out: the arm's length runs along x; the pistol adds a quarter unit.
        int gun = Pixels(0.25f);
        int lw = h + gun, lh = w + 4;
        std::vector<Rgba> color, mask;
        DrawBox(h, w, s.base, s.mask, true, pattern, color, mask);
        std::vector<Rgba> wideColor(static_cast<size_t>(lw * lh), Rgba{0, 0, 0, 0});
        std::vector<Rgba> wideMask(static_cast<size_t>(lw * lh), Rgba{0, 0, 0, 0});
        for (int y = 0; y < w; ++y)
            for (int x = 0; x < h; ++x)
            {
                wideColor[static_cast<size_t>((y + 2) * lw + x)] = color[static_cast<size_t>(y * h + x)];
                wideMask[static_cast<size_t>((y + 2) * lw + x)] = mask[static_cast<size_t>(y * h + x)];
            }
        for (int y = 0; y < lh; ++y)
            for (int x = h - 2; x < lw; ++x)
                if (y < lh / 2 + 2 || x < h + gun / 3)
                {
                    wideColor[static_cast<size_t>(y * lw + x)] = {40, 40, 48, 255};
                    wideMask[static_cast<size_t>(y * lw + x)] = {0, 0, 0, 255};
                }
        ok = WriteFile(base + "_2.dds", Dds(lw, lh, wideColor)) && ok;
        ok = WriteFile(base + "_2_c.dds", Dds(lw, lh, wideMask)) && ok;
    }
    return ok;
}

// One pose of the whole body; angles in degrees, positive turns a hanging limb backwards
// (the avatar faces +x). An arm showing its pistol image points along its x axis, so its
// angle is -90 up, 0 ahead, 90 down.
struct Pose
{
    float bob, torso, head;
    float lArm, rArm;
    float lThigh, lKnee, rThigh, rKnee;
    bool lPistol, rPistol;
};

struct AvatarAnimation
{
    const char* name;
    int duration;
    float frameRate;
    bool looping;
    std::vector<std::pair<int, Pose>> keys;
};

// The keyframe of one segment in one pose.
Key SegmentKey(const AvatarSegment& s, int index, const Pose& p)
{
    std::string name = s.name;
    float x = 0.0f, y = 0.0f, angle = 0.0f;
    int frame = 0;
    if (name == "Hip")
        y = p.bob;
    else if (name == "L_upper_leg" || name == "R_upper_leg")
    {
        y = p.bob;
        angle = name[0] == 'L' ? p.lThigh : p.rThigh;
    }
    else if (name == "L_lower_boot" || name == "R_lower_boot")
    {
        float thigh = name[0] == 'L' ? p.lThigh : p.rThigh;
        float knee = name[0] == 'L' ? p.lKnee : p.rKnee;
        Rotate(thigh, 0.0f, 0.45f, x, y);
        y += p.bob;
        angle = thigh + knee;
    }
    // The torso model is placed by the legs' hip, so its keys leave out the bob.
    else if (name == "Torso")
        angle = p.torso;
    else if (name == "Head" || name == "Hair")
    {
        Rotate(p.torso, 0.0f, -0.78f, x, y);
        angle = p.torso + p.head;
    }
    else if (name == "L_arm" || name == "R_arm")
    {
        Rotate(p.torso, 0.0f, -0.7f, x, y);
        angle = name[0] == 'L' ? p.lArm : p.rArm;
        frame = (name[0] == 'L' ? p.lPistol : p.rPistol) ? 1 : 0;
    }
    return Key{index, x, y, angle, frame, 0.0f};
}

bool WriteAvatarAnimation(const std::string& folder, const AvatarAnimation& a, const AvatarSegment& s)
{
    std::string xml = "<Animation duration=\"" + std::to_string(a.duration) + "\" frameRate=\"" + Number(a.frameRate) +
                      "\">\n  <source depth=\"" + Number(s.depth) + "\">\n";
    float offsetY = s.hangsUp ? -0.5f * s.height : 0.5f * s.height;
    if (std::string(s.name) == "Hip")
        offsetY = 0.0f;
    if (std::string(s.name) == "Hair")
        offsetY = -0.5f * s.height - (s.height > 0.4f ? -0.12f : 0.3f);
    xml += "    <Frame index=\"0\" x=\"0\" y=\"" + Number(offsetY) + "\" width=\"" + Number(s.width) + "\" height=\"" +
           Number(s.height) + "\"/>\n";
    if (s.pistolImage)
    {
        float length = s.height + 0.25f;
        xml += "    <Frame index=\"1\" x=\"" + Number(0.5f * length) + "\" y=\"0\" width=\"" + Number(length) +
               "\" height=\"" + Number(s.width + 4.0f / PixelsPerUnit) + "\"/>\n";
    }
    xml += "  </source>\n";
    for (const auto& key : a.keys)
    {
        Key k = SegmentKey(s, key.first, key.second);
        xml += "  <Keyframe index=\"" + std::to_string(k.index) + "\" frame=\"" + std::to_string(k.frame) + "\" x=\"" +
               Number(k.x) + "\" y=\"" + Number(k.y) + "\" skewX=\"" + Number(k.angle) + "\" skewY=\"" +
               Number(k.angle) + "\"/>\n";
    }
    xml += "</Animation>\n";
    return WriteFile(folder + "/" + a.name + " - " + s.name + ".xml", xml);
}

Pose Stand()
{
    return Pose{0.0f, 0.0f, 0.0f, 4.0f, -4.0f, 6.0f, 0.0f, -6.0f, 0.0f, false, false};
}

// The crawling body: thigh angles (negative brings the knee forward), how far each foot is
// lifted off the ground (degrees of shin), arm angles and the torso's lean. The hip drops
// until the knee of the more upright thigh rests on the ground of the standing feet (the
// bottom of the standing boots, knee and boot lengths along the stance angle; a flat shin
// has half the boot's thickness under its knee) with its shin flat behind it; the other
// shin slopes from its higher knee down to that ground.
Pose CrawlPose(float lThigh, float rThigh, float lLift, float rLift, float lArm, float rArm, float torso)
{
    const float thighLength = 0.45f, bootLength = 0.52f, bootHalfWidth = 0.11f;
    const Pose stand = Stand();
    const float ground = (thighLength + bootLength) * std::cos(stand.lThigh / DegreesPerRadian);
    const float lKnee = thighLength * std::cos(lThigh / DegreesPerRadian);
    const float rKnee = thighLength * std::cos(rThigh / DegreesPerRadian);
    const float lowKnee = std::fmax(lKnee, rKnee);
    auto shin = [&](float knee, float lift) {
        const float drop = std::fmin((lowKnee - knee) / bootLength, 1.0f);
        return std::acos(drop) * DegreesPerRadian + lift;
    };
    Pose p = stand;
    p.bob = ground - bootHalfWidth - lowKnee;
    p.torso = torso;
    // The head turned back up against the lean, looking ahead.
    p.head = 10.0f - torso;
    p.lArm = lArm;
    p.rArm = rArm;
    p.lThigh = lThigh;
    p.lKnee = shin(lKnee, lLift) - lThigh;
    p.rThigh = rThigh;
    p.rKnee = shin(rKnee, rLift) - rThigh;
    return p;
}

// A fan of n aiming frames from straight up to straight down.
std::vector<std::pair<int, Pose>> AimFan(int n, bool both, float kick)
{
    std::vector<std::pair<int, Pose>> keys;
    for (int i = 0; i < n; ++i)
    {
        Pose p = Stand();
        p.rArm = -90.0f + 180.0f * static_cast<float>(i) / static_cast<float>(n - 1) - kick;
        p.rPistol = true;
        if (both)
        {
            p.lArm = p.rArm;
            p.lPistol = true;
        }
        keys.push_back({i, p});
    }
    return keys;
}

// The torso animations of two-handed guns, swung weapons and fists.
//
// Rifles and heavy guns are held in both hands and aimed through the same fan of frames as
// the pistol, their recoil kicking the fan up. A slash swings the right arm from above its
// target direction through it, a punch pulls the arm back and thrusts it out along the
// direction. The rear turret is manned with both hands, like the front one.
void AppendWeaponAnimations(std::vector<AvatarAnimation>& list)
{
    list.push_back(AvatarAnimation{"Rifle_Aiming", 9, 12.0f, false, AimFan(9, true, 0.0f)});
    list.push_back(AvatarAnimation{"Rifle_Recoil", 9, 12.0f, false, AimFan(9, true, 8.0f)});
    list.push_back(AvatarAnimation{"Heavy_Aiming", 9, 12.0f, false, AimFan(9, true, 0.0f)});
    list.push_back(AvatarAnimation{"Heavy_Recoil", 9, 12.0f, false, AimFan(9, true, 16.0f)});
    list.push_back(AvatarAnimation{"Rear_turret_aiming", 9, 12.0f, false, AimFan(9, true, 0.0f)});
    // Arm angles of the five attack directions: up, diagonal up, forward, diagonal down, down.
    const char* const slash[] = {"Slash_up", "Slash_diag_up", "Slash_forward", "Slash_diag_down", "Slash_down"};
    const char* const punch[] = {"Punch_attack_up", "Punch_attack_diag_up", "Punch_attack_forward",
                                 "Punch_attack_diag_down", "Punch_attack_down"};
    const float direction[] = {-90.0f, -45.0f, 0.0f, 45.0f, 90.0f};
    for (int i = 0; i < 5; ++i)
    {
        Pose raised = Stand(), struck = Stand(), after = Stand();
        raised.rArm = direction[i] - 80.0f;
        raised.torso = -4.0f;
        struck.rArm = direction[i];
        struck.torso = 6.0f;
        after.rArm = direction[i] + 25.0f;
        after.torso = 4.0f;
        list.push_back(AvatarAnimation{slash[i], 9, 18.0f, false, {{0, raised}, {3, struck}, {8, after}}});

        Pose cocked = Stand(), thrust = Stand(), back = Stand();
        cocked.rArm = direction[i] + 60.0f;
        cocked.lArm = direction[i] - 10.0f;
        cocked.torso = -3.0f;
        thrust.rArm = direction[i];
        thrust.lArm = direction[i] + 50.0f;
        thrust.torso = 5.0f;
        back.rArm = direction[i] + 30.0f;
        back.lArm = direction[i] + 20.0f;
        list.push_back(AvatarAnimation{punch[i], 9, 18.0f, false, {{0, cocked}, {3, thrust}, {8, back}}});
    }
}

std::vector<AvatarAnimation> AvatarAnimations()
{
    std::vector<AvatarAnimation> list;
    {
        AvatarAnimation idle{"Idle", 25, 12.0f, true, {}};
        Pose a = Stand(), b = Stand();
        b.bob = -0.02f;
        b.lArm = 6.0f;
        b.rArm = -6.0f;
        idle.keys = {{0, a}, {12, b}, {24, a}};
        list.push_back(idle);
    }
    // Half a second a stride; the right side half a stride behind the left.
    const float swing[] = {30.0f, 0.0f, -30.0f, 0.0f, 30.0f};
    const float knee[] = {10.0f, 60.0f, 20.0f, 5.0f, 10.0f};
    const float bob[] = {0.0f, -0.06f, 0.0f, -0.06f, 0.0f};
    auto stride = [&](bool backwards) {
        AvatarAnimation run{backwards ? "Backwards_Run" : "Run", 13, 24.0f, true, {}};
        for (int i = 0; i < 5; ++i)
        {
            int j = backwards ? 4 - i : i;
            int other = (j + 2) % 4;
            Pose p = Stand();
            p.bob = bob[j];
            p.torso = backwards ? -4.0f : 8.0f;
            p.lThigh = swing[j];
            p.lKnee = knee[j];
            p.rThigh = swing[other];
            p.rKnee = knee[other];
            p.lArm = swing[other] * 1.2f;
            p.rArm = swing[j] * 1.2f;
            run.keys.push_back({i * 3, p});
        }
        return run;
    };
    list.push_back(stride(false));
    list.push_back(stride(true));
    {
        AvatarAnimation jump{"Running_Jump", 9, 18.0f, false, {}};
        Pose a = Stand(), b = Stand();
        b.lThigh = -45.0f;
        b.lKnee = 80.0f;
        b.rThigh = -10.0f;
        b.rKnee = 50.0f;
        b.lArm = -150.0f;
        b.rArm = -140.0f;
        b.bob = -0.1f;
        jump.keys = {{0, a}, {4, b}, {8, b}};
        list.push_back(jump);
    }
    list.push_back(AvatarAnimation{"Pistol_Aiming", 9, 12.0f, false, AimFan(9, false, 0.0f)});
    list.push_back(AvatarAnimation{"Pistol_Recoil", 9, 12.0f, false, AimFan(9, false, 12.0f)});
    list.push_back(AvatarAnimation{"Knife_Aiming", 9, 12.0f, false, AimFan(9, false, 0.0f)});
    list.push_back(AvatarAnimation{"Front_turret_aiming", 9, 12.0f, false, AimFan(9, true, 0.0f)});
    {
        AvatarAnimation death{"Death_1", 13, 12.0f, false, {}};
        Pose a = Stand(), b = Stand(), c = Stand();
        b.torso = 30.0f;
        b.lKnee = 40.0f;
        b.rKnee = 40.0f;
        b.bob = 0.3f;
        b.lArm = -40.0f;
        b.rArm = -60.0f;
        c.torso = 85.0f;
        c.head = 10.0f;
        c.lThigh = -80.0f;
        c.rThigh = -75.0f;
        c.bob = 0.9f;
        c.lArm = -100.0f;
        c.rArm = -120.0f;
        death.keys = {{0, a}, {6, b}, {12, c}};
        list.push_back(death);
    }
    for (const char* name : {"Climb_Front", "Climb_Back"})
    {
        AvatarAnimation climb{name, 13, 12.0f, true, {}};
        float side = std::string(name) == "Climb_Back" ? -1.0f : 1.0f;
        Pose a = Stand(), b = Stand();
        a.lArm = -160.0f * side;
        a.rArm = -130.0f * side;
        a.lThigh = -40.0f;
        a.lKnee = 60.0f;
        a.rThigh = 0.0f;
        b.lArm = -130.0f * side;
        b.rArm = -160.0f * side;
        b.rThigh = -40.0f;
        b.rKnee = 60.0f;
        b.lThigh = 0.0f;
        b.lKnee = 0.0f;
        climb.keys = {{0, a}, {6, b}, {12, a}};
        list.push_back(climb);
    }
    {
        AvatarAnimation panel{"ControlPanel_Use", 13, 12.0f, true, {}};
        Pose a = Stand(), b = Stand();
        a.lArm = -70.0f;
        a.rArm = -80.0f;
        b.lArm = -80.0f;
        b.rArm = -65.0f;
        panel.keys = {{0, a}, {6, b}, {12, a}};
        list.push_back(panel);
    }
    // Crawling, on knees and hands: about half as tall as standing. The torso leans far
    // forward from a low hip, the head looks ahead, the shins lie flat behind the knees on
    // the standing feet's ground, and the hands reach down to it. A looping timeline ends one
    // frame before its duration, so each duration is the last keyframe's index plus two: the
    // loop reaches its last pose (the first one again) just as it wraps round.
    {
        AvatarAnimation idle{"Crawl_idle", 26, 12.0f, true, {}};
        Pose a = CrawlPose(-20.0f, -20.0f, 0.0f, 0.0f, -12.0f, -18.0f, 78.0f);
        Pose b = CrawlPose(-20.0f, -20.0f, 0.0f, 0.0f, -14.0f, -20.0f, 76.0f);
        idle.keys = {{0, a}, {12, b}, {24, a}};
        list.push_back(idle);
    }
    // One crawling stride a second: the left knee comes forward with the right hand, then
    // the right knee with the left hand; the knee coming forward lifts its foot. Backwards,
    // the same stride runs the other way.
    const float crawlThigh[] = {-40.0f, -25.0f, -10.0f, -25.0f, -40.0f};
    const float crawlLift[] = {0.0f, 0.0f, 0.0f, 20.0f, 0.0f};
    const float crawlReach[] = {-45.0f, -25.0f, -5.0f, -25.0f, -45.0f};
    const float crawlTorso[] = {77.0f, 79.0f, 77.0f, 79.0f, 77.0f};
    for (bool backwards : {false, true})
    {
        AvatarAnimation crawl{backwards ? "Crawl_backward" : "Crawl_forward", 14, 12.0f, true, {}};
        for (int i = 0; i < 5; ++i)
        {
            int j = backwards ? 4 - i : i;
            int other = (j + 2) % 4;
            crawl.keys.push_back({i * 3, CrawlPose(crawlThigh[j], crawlThigh[other], crawlLift[j], crawlLift[other],
                                                   crawlReach[other], crawlReach[j], crawlTorso[j])});
        }
        list.push_back(crawl);
    }
    AppendWeaponAnimations(list);
    return list;
}

bool WriteAvatar(const std::string& folder, bool female)
{
    // Male: broad shoulders, short dark hair; female: narrower, long hair down the back.
    const Rgba skin{230, 190, 160, 255}, cloth{235, 235, 235, 255}, boot{90, 70, 55, 255};
    const float torsoWidth = female ? 0.44f : 0.52f;
    const AvatarSegment segments[] = {
        {"R_arm", false, 0.16f, 0.62f, 0.9f, {200, 170, 150, 255}, MaskPrimaryTop, false, true},
        {"R_upper_leg", true, 0.2f, 0.5f, 0.85f, cloth, MaskSecondaryAll, false, false},
        {"R_lower_boot", true, 0.22f, 0.52f, 0.8f, boot, MaskSecondaryBelow, false, false},
        {"Hip", true, female ? 0.46f : 0.5f, 0.16f, 0.55f, cloth, MaskSecondaryAll, false, false},
        {"Torso", false, torsoWidth, 0.8f, 0.5f, cloth, MaskPrimaryAll, true, false},
        {"Hair", false, female ? 0.5f : 0.48f, female ? 0.62f : 0.2f, female ? 0.47f : 0.44f, cloth, MaskPrimaryAll,
         true, false},
        {"Head", false, 0.44f, 0.44f, 0.45f, skin, MaskNone, true, false},
        {"L_upper_leg", true, 0.2f, 0.5f, 0.3f, cloth, MaskSecondaryAll, false, false},
        {"L_lower_boot", true, 0.22f, 0.52f, 0.25f, boot, MaskSecondaryBelow, false, false},
        {"L_arm", false, 0.16f, 0.62f, 0.2f, {200, 170, 150, 255}, MaskPrimaryTop, false, true},
    };
    bool ok = true;
    for (const AvatarSegment& s : segments)
        ok = WriteAvatarImages(folder, s, ClothPlain) && ok;
    // The clothes worn over the avatar's own art: each repaints some segments' images.
    struct Clothes
    {
        const char* folder;
        ClothPattern pattern;
        std::vector<std::string> segments;
    };
    const Clothes clothes[] = {
        {"StripedShirt", ClothStripes, {"Torso", "L_arm", "R_arm"}},
        {"SuspenderShirt", ClothSuspenders, {"Torso", "L_arm", "R_arm"}},
        {"ParatrooperPants", ClothPockets, {"Hip", "L_upper_leg", "R_upper_leg"}},
        {"LeatherBoots", ClothTallBoots, {"L_lower_boot", "R_lower_boot"}},
        {"PilotHelmet", ClothHelmet, {"Hair"}},
    };
    for (const Clothes& piece : clothes)
    {
        const std::string clothesFolder = folder + "/Clothes/" + piece.folder;
        if (std::system(("mkdir -p '" + clothesFolder + "'").c_str()) != 0)
            return false;
        for (const AvatarSegment& s : segments)
            for (const std::string& name : piece.segments)
                if (name == s.name)
                    ok = WriteAvatarImages(clothesFolder, s, piece.pattern) && ok;
    }

    const std::vector<AvatarAnimation> animations = AvatarAnimations();
    for (const AvatarAnimation& a : animations)
        for (const AvatarSegment& s : segments)
            ok = WriteAvatarAnimation(folder, a, s) && ok;

    // The two model files.
    for (bool legs : {true, false})
    {
        std::string names;
        for (const AvatarSegment& s : segments)
            if (s.legs == legs)
                names += std::string(names.empty() ? "" : ", ") + "\"" + s.name + "\"";
        std::string lua = std::string("-- Written by animgen: the ") + (female ? "female" : "male") + " avatar's " +
                          (legs ? "legs" : "torso, hanging on the legs' hip") + ".\nscale = {1, 1}\n";
        if (!legs)
            lua += "originSegment = \"Hip\"\n";
        lua += "Segments = {" + names + "}\n\nlocal segments = {" + names + "}\n\nAnimations = {\n";
        for (const AvatarAnimation& a : animations)
            lua += std::string("    ") + a.name + " = {looping = " + (a.looping ? "true" : "false") +
                   ", segments = segments},\n";
        lua += "}\n";
        ok = WriteFile(folder + (legs ? "/Legs.lua" : "/Torso.lua"), lua) && ok;
    }
    return ok;
}
} // namespace

int StationArmCommand(int argc, char** argv);

int main(int argc, char** argv)
{
    const int stationArmStatus = StationArmCommand(argc, argv);
    if (stationArmStatus >= 0)
        return stationArmStatus;
    if (argc == 4 && std::string(argv[1]) == "avatar")
    {
        std::string type = argv[3];
        if (type != "MaleAvatar" && type != "FemaleAvatar")
        {
            std::fprintf(stderr, "animgen: unknown avatar %s\n", type.c_str());
            return 2;
        }
        return WriteAvatar(argv[2], type == "FemaleAvatar") ? 0 : 1;
    }
    if (argc != 2)
    {
        std::fprintf(stderr, "usage: animgen <folder> | animgen avatar <folder> MaleAvatar|FemaleAvatar\n");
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

// ---- The control panel's arm ----------------------------------------------------------
//
//   animgen stationarm <folder> MaleAvatar|FemaleAvatar
//
// Writes the front arm's ("L_arm") animations for a pilot at a ship's control panel into
// "<folder>/<type>/Arm" (the arm's own animations, as the avatar has them) and
// "<folder>/<type>/Lever" (the same, but at the panel the arm reaches forward and down to
// the lever on the console and works it a little to and fro). The panel's object file names the
// two folders without the type; the character's model adds its own.

namespace
{
bool WriteStationArm(const std::string& folder, bool female)
{
    const std::string typeFolder = folder + (female ? "/FemaleAvatar" : "/MaleAvatar");
    const AvatarSegment arm{"L_arm", false, 0.16f, 0.62f, 0.2f, {200, 170, 150, 255}, MaskPrimaryTop, false, true};
    const std::string armFolder = typeFolder + "/Arm";
    const std::string leverFolder = typeFolder + "/Lever";
    if (std::system(("mkdir -p '" + armFolder + "' '" + leverFolder + "'").c_str()) != 0)
        return false;
    bool ok = true;
    for (const AvatarAnimation& a : AvatarAnimations())
    {
        ok = WriteAvatarAnimation(armFolder, a, arm) && ok;
        if (std::string(a.name) != "ControlPanel_Use")
        {
            ok = WriteAvatarAnimation(leverFolder, a, arm) && ok;
            continue;
        }
        AvatarAnimation lever = a;
        for (auto& key : lever.keys)
            key.second.lArm = key.first == 6 ? -38.0f : -32.0f;
        ok = WriteAvatarAnimation(leverFolder, lever, arm) && ok;
    }
    return ok;
}
} // namespace

int StationArmCommand(int argc, char** argv)
{
    if (argc < 2 || std::string(argv[1]) != "stationarm")
        return -1;
    if (argc != 4 || (std::string(argv[3]) != "MaleAvatar" && std::string(argv[3]) != "FemaleAvatar"))
    {
        std::fprintf(stderr, "usage: animgen stationarm <folder> MaleAvatar|FemaleAvatar\n");
        return 2;
    }
    return WriteStationArm(argv[2], std::string(argv[3]) == "FemaleAvatar") ? 0 : 1;
}
