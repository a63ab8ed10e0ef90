/*
 * Loads the timeline of one segment from XML and samples it at a given time. Both constructors end
 * in Read, which copies timing, source frames and keyframes out of the parsed tree, so nothing
 * refers to the tree afterwards. Evaluate turns seconds into a fractional frame number, picks the
 * keyframes on either side, blends them through Anim2DModelSegmentFrame::Interpolate and combines
 * the result with the placement of the chosen source frame. Sampling changes no member, and skews
 * are held in radians from loading on.
 */
#include "Render/Animation/Anim2DModelSegmentAnimation.h"

#include "Core/Assert.h"
#include "Core/Containers/ContainerUtils.h"
#include "Core/IO/GameFile.h"
#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/String/StringUtilities.h"
#include "Core/XML/XMLNode.h"
#include "Core/XML/XMLReader.h"
#include "Platform/XmlPullReader.h"
#include "Render/Animation/Anim2DModelSegmentFrame.h"

#include <cmath>
#include <cwctype>

namespace
{
const float DegreesToRadians = 3.1415927f / 180.0f;

// The first "Frame" element the program reads must be numbered 0; checked once per run.
bool s_frameIndexChecked = false;

// An absent or invalid integer is 0.
int32_t ReadInt(const XMLNode* node, const wchar_t* name)
{
    const wchar_t* text = node->GetAttribute(name);
    if (!text)
        return 0;
    int value = 0;
    if (!ParseInt(std::wstring(text), value))
        return 0;
    return value;
}

// text equals lowerName (given in lower case) ignoring case.
bool NameEquals(const std::wstring& text, const wchar_t* lowerName)
{
    // Testing for the end of lowerName first keeps a longer text from reading past it. A shorter
    // text fails on the last line: "key" against "keyframe" leaves the loop at i = 3, where
    // lowerName still has 'f'.
    size_t i = 0;
    for (; i < text.size(); ++i)
    {
        if (lowerName[i] == L'\0' ||
            static_cast<wchar_t>(std::towlower(static_cast<wint_t>(text[i]))) != lowerName[i])
            return false;
    }
    return lowerName[i] == L'\0';
}
// Reads the whole document; false when the parser stops on an error.
bool IsWellFormed(const char* bytes, int32_t size)
{
    Platform::XmlPullReader reader;
    if (size <= 0 || !reader.SetInput(bytes, static_cast<size_t>(size)) || !reader.Create())
        return false;
    Platform::XmlNodeType type = Platform::XmlNodeType::None;
    while (reader.Read(type))
    {
    }
    return !reader.HadError();
}
} // namespace

Anim2DModelSegmentAnimation::Anim2DModelSegmentAnimation(const wchar_t* path)
{
    GameFile file;
    if (path)
        file.Open(path, L"rb");
    if (!file.IsOpen())
        return;
    int32_t size = file.GetSize();
    char* buffer = static_cast<char*>(Allocate(size > 0 ? static_cast<uint32_t>(size) : 1u));
    if (!buffer)
    {
        file.Close();
        return;
    }
    int32_t read = size > 0 ? file.Read(buffer, 1, size) : 0;
    file.Close();
    if (read < 0)
        read = 0;
    // The tree builder keeps whatever it read before a parse error; a damaged file must
    // not pass for a shorter animation, so it is refused whole.
    XMLNode* root = IsWellFormed(buffer, read) ? XMLReader::LoadFromMemory(buffer, read, path) : nullptr;
    FreeMemory(buffer);
    if (!root)
        return;
    Read(root);
    // The tree was made for this constructor alone, so its reference ends here; the constructor
    // that takes a root leaves the reference to its caller.
    root->RemoveReference();
}

Anim2DModelSegmentAnimation::Anim2DModelSegmentAnimation(const XMLNode* root)
{
    if (root)
        Read(root);
}

Anim2DModelSegmentAnimation::~Anim2DModelSegmentAnimation()
{
    // The base reports a count left over (someone deleted an animation others hold).
    DeleteAllAndClear(m_keyframes);
}

void Anim2DModelSegmentAnimation::Read(const XMLNode* root)
{
    m_loaded = true;
    m_duration = ReadInt(root, L"duration");
    m_frameRate = root->GetAttributeFloat(L"frameRate", 0.0f);

    const XMLNode* source = root->GetChild(L"source", 0, false);
    if (source)
        ReadSource(source);

    for (const XMLNode* child : root->GetChildren())
    {
        if (child && NameEquals(child->GetName(), L"keyframe"))
            ReadKeyframe(child);
    }
}

void Anim2DModelSegmentAnimation::ReadSource(const XMLNode* source)
{
    // A depth of 0.3 is kept as 0.7, and a missing attribute as 1. Without a source element this
    // method is not called and the value stays 0.
    m_depthValue = 1.0f - source->GetAttributeFloat(L"depth", 0.0f);
    int32_t count = source->CountChildren(L"Frame");
    m_sourceFrames.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i)
    {
        const XMLNode* node = source->GetChild(L"Frame", i, false);
        if (!node)
            continue;
        if (!s_frameIndexChecked)
        {
            s_frameIndexChecked = true;
            ASSERT(ReadInt(node, L"index") == 0, L"Frame indices are out of order.");
        }
        SourceFrame frame;
        frame.x = node->GetAttributeFloat(L"x", 0.0f);
        frame.y = node->GetAttributeFloat(L"y", 0.0f);
        frame.width = node->GetAttributeFloat(L"width", 0.0f);
        frame.height = node->GetAttributeFloat(L"height", 0.0f);
        frame.skewX = node->GetAttributeFloat(L"skewX", 0.0f) * DegreesToRadians;
        frame.skewY = node->GetAttributeFloat(L"skewY", 0.0f) * DegreesToRadians;
        // The position in this vector is what a keyframe's frame number selects in Evaluate; the
        // index attribute is not stored.
        m_sourceFrames.push_back(frame);
    }
}

void Anim2DModelSegmentAnimation::ReadKeyframe(const XMLNode* node)
{
    Anim2DModelSegmentFrame* keyframe = ENGINE_NEW Anim2DModelSegmentFrame();
    if (!keyframe)
        return;
    keyframe->index = ReadInt(node, L"index");
    const wchar_t* blank = node->GetAttribute(L"blank");
    if (blank && NameEquals(std::wstring(blank), L"true"))
    {
        // A blank keyframe keeps only its index; the other fields stay at their defaults, as
        // Evaluate returns before using them.
        keyframe->blank = true;
        m_keyframes.push_back(keyframe);
        return;
    }
    keyframe->frame = ReadInt(node, L"frame");
    keyframe->x = node->GetAttributeFloat(L"x", 0.0f);
    keyframe->y = node->GetAttributeFloat(L"y", 0.0f);
    keyframe->scaleX = node->GetAttributeFloat(L"scaleX", 1.0f);
    keyframe->scaleY = node->GetAttributeFloat(L"scaleY", 1.0f);
    keyframe->skewX = node->GetAttributeFloat(L"skewX", 0.0f) * DegreesToRadians;
    keyframe->skewY = node->GetAttributeFloat(L"skewY", 0.0f) * DegreesToRadians;
    const XMLNode* tweens = node->GetChild(L"tweens", 0, false);
    if (tweens)
    {
        const XMLNode* ease = tweens->GetChild(L"SimpleEase", 0, false);
        if (ease)
            keyframe->ease = ease->GetAttributeFloat(L"ease", 0.0f);
    }
    // The vector owns the keyframe from here and the destructor deletes it. Keyframes are not
    // sorted, so the search in Evaluate relies on the file listing them by rising index.
    m_keyframes.push_back(keyframe);
}

int64_t Anim2DModelSegmentAnimation::TimelineFrames(bool looping) const
{
    // Wide enough that any duration a file gives, down to the smallest integer, stays exact.
    return looping ? static_cast<int64_t>(m_duration) - 1 : static_cast<int64_t>(m_duration);
}

float Anim2DModelSegmentAnimation::GetLength(bool looping) const
{
    if (m_frameRate <= 0.0f)
        return 0.0f;
    // Duration 24 at 24 frames per second gives 1 s, or 23/24 s when looping. When looping, a
    // duration of 1 gives 0 and a duration of 0 a negative length; Evaluate treats both as no
    // timeline.
    return static_cast<float>(TimelineFrames(looping)) / m_frameRate;
}

Matrix44 Anim2DModelSegmentAnimation::BuildTransform(const Vector2& position, const Vector2& scale,
                                                     const Vector2& skew, float z)
{
    // diag(sx, sy, 1, 1) x K x T written out: K's first row is (cos ky, -sin ky), its
    // second (sin kx, cos kx).
    Matrix44 result;
    result.m[0] = scale.x * std::cos(skew.y);
    result.m[1] = -scale.x * std::sin(skew.y);
    result.m[4] = scale.y * std::sin(skew.x);
    result.m[5] = scale.y * std::cos(skew.x);
    result.m[12] = position.x;
    // The file's y points down, so it is negated here. Elements not assigned keep the values of a
    // default Matrix44.
    result.m[13] = -position.y;
    result.m[14] = z;
    return result;
}

float Anim2DModelSegmentAnimation::Wrap(float t, float length)
{
    if (!(length > 0.0f) || !std::isfinite(t))
        return 0.0f;
    if (t > 0.0f && t >= length)
    {
        t = std::fmod(t, length);
    }
    else if (t < 0.0f)
    {
        // The remainder keeps the sign of t, so one length is added: t = -0.25 with length 1 gives
        // 0.75. An exact multiple such as -1 comes out at the length itself and is set to 0 below.
        t = std::fmod(t, length) + length;
        // A tiny negative remainder can round up to the length itself.
        if (t >= length)
            t = 0.0f;
    }
    return t;
}

void Anim2DModelSegmentAnimation::Evaluate(float time, bool looping, int32_t& image, Matrix44& transform,
                                           Vector2& size) const
{
    image = -1;
    transform.SetIdentity();
    size = Vector2(0.0f, 0.0f);
    if (m_keyframes.empty())
        return;

    int64_t frames = TimelineFrames(looping);
    float length = GetLength(looping);
    float g = 0.0f;
    // Without a positive length there is no timeline to move along: the first frame shows.
    if (length > 0.0f)
    {
        float t = looping ? Wrap(time, length) : Clamp(time, 0.0f, length);
        // For duration 24 at 24 frames per second, not looping, t = 0.5 gives g = 23 * 0.5 / 1 =
        // 11.5.
        g = static_cast<float>(frames - 1) * t / length;
    }

    size_t count = m_keyframes.size();
    size_t p = 0;
    // p ends at the last keyframe of the leading run whose index is below g, or stays 0. The test
    // is strict, so a later keyframe lying exactly at g becomes q and is reached with u = 1.
    for (size_t i = 1; i < count; ++i)
    {
        if (static_cast<float>(m_keyframes[i]->index) < g)
            p = i;
        else
            break;
    }
    size_t q = p + 1;
    if (q >= count)
        q = looping ? q % count : count - 1;

    const Anim2DModelSegmentFrame& from = *m_keyframes[p];
    const Anim2DModelSegmentFrame& to = *m_keyframes[q];
    float u = 0.0f;
    // With g = 11.5 between keyframes 0 and 12, u is about 0.96. When looping has wrapped q to the
    // first keyframe the divisor is negative: g = 15 between 12 and 0 gives -0.25, clamped to 0,
    // so the last keyframe holds.
    if (from.index != to.index)
        u = Clamp((g - static_cast<float>(from.index)) / static_cast<float>(static_cast<int64_t>(to.index) - from.index), 0.0f, 1.0f);

    Anim2DModelSegmentFrame k = Anim2DModelSegmentFrame::Interpolate(from, to, u);
    if (k.blank)
        return;

    image = k.frame;
    Matrix44 placement = BuildTransform(Vector2(k.x, k.y), Vector2(k.scaleX, k.scaleY), Vector2(k.skewX, k.skewY), 0.0f);
    // A frame number without a source frame is still reported as the image, but with the
    // keyframe's placement alone and size (0, 0).
    if (image >= 0 && static_cast<size_t>(image) < m_sourceFrames.size())
    {
        const SourceFrame& source = m_sourceFrames[static_cast<size_t>(image)];
        Matrix44 sourcePlacement =
            BuildTransform(Vector2(source.x, source.y), Vector2(1.0f, 1.0f), Vector2(source.skewX, source.skewY), 0.0f);
        // The source placement acts first, then the keyframe's.
        transform = placement;
        Matrix44::Multiply(transform, sourcePlacement);
        size = Vector2(source.width, source.height);
    }
    else
    {
        transform = placement;
    }
}
