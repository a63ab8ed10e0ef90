// Takes fuzzed bytes as a segment animation file and reads it the way a model's segment
// does: Anim2DModelSegmentAnimation over the file (GameFile, the well-formedness pass and
// the XML tree), then samples the timeline as a segment's clock would, looping and not,
// at ordinary, boundary, negative and huge times. The target checks that:
// - a refused file leaves an empty animation;
// - without keyframes nothing is shown; otherwise the image shown is -1 or the image of a
//   keyframe, and its size is that source frame's size, or none when there is no such frame;
// - a time wrapped into a timeline lies inside it.

#include "Core/Math/Vector2.h"
#include "Core/Memory/MemoryManager.h"
#include "FuzzSupport.h"
#include "Render/Animation/Anim2DModelSegmentAnimation.h"
#include "Render/Animation/Anim2DModelSegmentFrame.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
const size_t MaxInput = 1 << 18;

void Fail(const char* what)
{
    std::fprintf(stderr, "AnimationFileFuzz: %s\n", what);
    std::abort();
}

#define ANIMATION_CHECK(condition)                                                                 \
    do                                                                                             \
    {                                                                                              \
        if (!(condition))                                                                          \
            Fail(#condition);                                                                      \
    } while (0)

bool IsKeyframeImage(const Anim2DModelSegmentAnimation& animation, int32_t image)
{
    for (const Anim2DModelSegmentFrame* keyframe : animation.GetKeyframes())
    {
        if (keyframe && !keyframe->blank && keyframe->frame == image)
            return true;
    }
    return false;
}

void Sample(const Anim2DModelSegmentAnimation& animation, float time, bool looping)
{
    int32_t image = 0;
    Matrix44 transform;
    Vector2 size(1.0f, 1.0f);
    animation.Evaluate(time, looping, image, transform, size);
    const auto& sources = animation.GetSourceFrames();
    if (animation.GetKeyframes().empty())
    {
        ANIMATION_CHECK(image == -1 && size.x == 0.0f && size.y == 0.0f);
        return;
    }
    ANIMATION_CHECK(image == -1 || IsKeyframeImage(animation, image));
    if (image >= 0 && static_cast<size_t>(image) < sources.size())
    {
        const Anim2DModelSegmentAnimation::SourceFrame& source = sources[static_cast<size_t>(image)];
        // Compared bit for bit: a NaN size in the file must come through as the same NaN.
        ANIMATION_CHECK(std::memcmp(&size.x, &source.width, sizeof(float)) == 0 &&
                        std::memcmp(&size.y, &source.height, sizeof(float)) == 0);
    }
    else
    {
        ANIMATION_CHECK(size.x == 0.0f && size.y == 0.0f);
    }
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > MaxInput)
        return 0;
    const std::string path = FuzzSupport::WriteScratchFile("Run - Torso.xml", data, size);
    if (path.empty())
        return 0;
    const std::wstring widePath(path.begin(), path.end());
    Anim2DModelSegmentAnimation* animation = ENGINE_NEW Anim2DModelSegmentAnimation(widePath.c_str());
    if (!animation)
        return 0;
    if (!animation->IsLoaded())
    {
        ANIMATION_CHECK(animation->GetKeyframes().empty() && animation->GetSourceFrames().empty() &&
                        animation->GetDuration() == 0 && animation->GetFrameRate() == 0.0f);
    }

    for (int looping = 0; looping < 2; ++looping)
    {
        const float length = animation->GetLength(looping != 0);
        const float times[] = {0.0f, 0.001f, 0.25f, 0.5f * length, length, 1.5f * length + 0.01f,
                               -0.3f, -length, 1.0e30f, -1.0e30f};
        for (float time : times)
        {
            Sample(*animation, time, looping != 0);
            if (length > 0.0f && std::isfinite(length) && std::isfinite(time))
            {
                const float wrapped = Anim2DModelSegmentAnimation::Wrap(time, length);
                ANIMATION_CHECK(wrapped >= 0.0f && wrapped < length);
            }
        }
    }
    animation->RemoveReference();
    return 0;
}
