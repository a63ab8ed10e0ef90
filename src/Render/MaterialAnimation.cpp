/*
 * Plays frames laid side by side in a texture sheet by scaling and shifting the UV transform of
 * the material's animated-UV effects. Update runs a countdown timer and steps currentFrame,
 * SetFrame decides what happens past either end, and both finish in UpdateUVTransform.
 * UpdateTextures is a separate step that puts the sheets on the material when an animation takes
 * over. The material may be null, in which case only the frame is tracked.
 */
#include "Render/MaterialAnimation.h"

#include "Core/Assert.h"
#include "Core/Math/Matrix33.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/AnimatedUVEffect.h"
#include "Render/Material/EffectParameters/TextureParameter.h"
#include "Render/Material/EffectParameters/ValueParameters.h"
#include "Render/Material/GraphicsMaterial.h"
#include "Render/Texture/Texture.h"
#include "Render/Texture/TextureManager.h"

#include <cfloat>
#include <cmath>

namespace
{
// A texture key holds a file name or a texture-description table; anything else, or an
// empty name, gives no texture.
Texture* ReadTexture(ScriptTableAccessor& table, const char* key)
{
    TextureDescription description;
    if (table.IsTable(key))
    {
        ScriptTableAccessor sub;
        if (!table.GetTable(key, sub))
        {
            LogError(L"Error loading texture desc table: %S", key);
            return nullptr;
        }
        description = TextureDescription(sub);
    }
    else if (table.IsString(key))
    {
        std::wstring name = table.GetWString(key, std::wstring(), false);
        if (name.empty())
            return nullptr;
        description = TextureDescription(name);
    }
    else
    {
        return nullptr;
    }
    TextureManager* manager = TextureManager::GetInstance();
    return manager ? manager->GetTexture(description) : nullptr;
}

void AddReference(Texture* texture)
{
    if (texture)
        texture->AddReference();
}

void Release(Texture*& texture)
{
    if (texture)
        texture->RemoveReference();
    texture = nullptr;
}

// The non-negative remainder.
int32_t Modulo(int64_t value, int32_t divisor)
{
    if (divisor <= 0)
        return 0;
    // In C++ the remainder takes the sign of value: -2 % 8 is -2, which becomes 6.
    int64_t result = value % divisor;
    return static_cast<int32_t>(result < 0 ? result + divisor : result);
}
} // namespace

MaterialAnimation::MaterialAnimation(ScriptTableAccessor& table, GraphicsMaterial* ownerMaterial)
    : material(ownerMaterial)
{
    // No reference is added here, unlike in the copying constructor, while the destructor releases
    // in both cases: GetTexture is relied on to hand one over.
    colorMap = ReadTexture(table, "colorMap");
    if (colorMap && colorMap->GetDescription().width > 0)
        sheetWidth = static_cast<float>(colorMap->GetDescription().width);
    colorMaskMap = ReadTexture(table, "colorMaskMap");
    depthMap = ReadTexture(table, "depthMap");

    // This count and numFrames are kept at 1 or more, because both are divisors in Modulo and
    // numFrames - 1 has to be a frame.
    maxFramesInSheet = table.GetInt("maxFramesInSheet", 0, true);
    if (maxFramesInSheet <= 0)
    {
        LogError(L"m_MaxFramesInSheet must be greater than zero.  Clamping to 1");
        maxFramesInSheet = 1;
    }
    startFrameInSheet = table.GetInt("startFrameInSheet", 0, true);
    numFrames = table.GetInt("numFrames", 0, true);
    if (numFrames <= 0)
    {
        LogError(L"Number of frames must be greater than zero.  Clamping to 1");
        numFrames = 1;
    }
    const float framesPerSecond = table.GetFloat("framesPerSecond", 0.0f, true);
    // 25 frames per second give 0.04; a rate of zero or less gives a frame time that in practice
    // never runs out.
    frameTime = framesPerSecond > 0.0f ? 1.0f / framesPerSecond : FLT_MAX;
    looping = table.GetBool("looping", false, true);
    frameWidth = table.GetFloat("frameWidth", sheetWidth, true);
    scale = table.GetVector2("scale", Vector2(1.0f, 1.0f), false);
    SetFrame(0);
}

MaterialAnimation::MaterialAnimation(const MaterialAnimation& other, GraphicsMaterial* ownerMaterial)
    : material(ownerMaterial), colorMap(other.colorMap), colorMaskMap(other.colorMaskMap), depthMap(other.depthMap),
      maxFramesInSheet(other.maxFramesInSheet), startFrameInSheet(other.startFrameInSheet),
      numFrames(other.numFrames), frameTime(other.frameTime), speed(other.speed), looping(other.looping),
      reverse(other.reverse), frameWidth(other.frameWidth), sheetWidth(other.sheetWidth), playing(other.playing),
      currentFrame(other.currentFrame), timer(other.timer), scale(other.scale)
{
    AddReference(colorMap);
    AddReference(colorMaskMap);
    AddReference(depthMap);
    // Back to the first frame, although playing and the timer are carried over.
    SetFrame(0);
}

MaterialAnimation::~MaterialAnimation()
{
    Release(colorMap);
    Release(colorMaskMap);
    Release(depthMap);
}

void MaterialAnimation::SetFrame(int32_t frame)
{
    if (looping)
    {
        // Any negative frame means the last one: with 8 frames, -3 gives 7, not 5, while 9 wraps
        // to 1.
        frame = frame < 0 ? numFrames - 1 : Modulo(frame, numFrames);
    }
    else if (frame < 0)
    {
        frame = 0;
        playing = false;
    }
    else if (frame >= numFrames)
    {
        // Only going past an end stops the animation: with 8 frames, 7 itself leaves it playing
        // and 8 stops it on 7.
        frame = numFrames - 1;
        playing = false;
    }
    currentFrame = frame;
    UpdateUVTransform();
}

void MaterialAnimation::Play(bool restart)
{
    if (playing && !restart)
        return;
    playing = true;
    UpdateTextures();
    int32_t frame = currentFrame;
    if (restart)
    {
        // Gives the first frame its full time; without a restart the timer runs on from where it
        // stopped.
        timer = frameTime;
        frame = reverse ? numFrames - 1 : 0;
    }
    SetFrame(frame);
}

void MaterialAnimation::Update(float dt)
{
    if (!playing)
        return;
    timer -= speed * dt;
    if (timer > 0.0f)
        return;
    // The number of whole frame times the timer has run past zero, counted at once so that
    // a tiny frame time or a long frame cannot keep the loop going for ever.
    double steps = std::floor(-static_cast<double>(timer) / static_cast<double>(frameTime)) + 1.0;
    // With a frame time of 0.1, a timer at -0.25 makes floor(2.5) + 1 = 3 steps and ends at 0.05;
    // a timer at exactly 0 makes one.
    timer = static_cast<float>(static_cast<double>(timer) + steps * static_cast<double>(frameTime));
    if (looping)
    {
        // Stepping a looping animation wraps, so only the remainder matters.
        int64_t wrapped = static_cast<int64_t>(std::fmod(steps, static_cast<double>(numFrames)));
        // Wraps by Modulo, not SetFrame, which would send every negative frame to the last: in
        // reverse, with 8 frames, 3 steps back from 1 give -2 and so 6.
        int64_t frame = reverse ? static_cast<int64_t>(currentFrame) - wrapped : currentFrame + wrapped;
        currentFrame = Modulo(frame, numFrames);
        UpdateUVTransform();
        return;
    }
    // A non-looping animation stops when a step would leave it.
    double frame = reverse ? currentFrame - steps : currentFrame + steps;
    // Compared as doubles, since the step count may be too large for an int. The values -1 and
    // numFrames only serve to make SetFrame stop at that end.
    if (frame < 0.0)
        SetFrame(-1);
    else if (frame >= numFrames)
        SetFrame(numFrames);
    else
        SetFrame(static_cast<int32_t>(frame));
}

int32_t MaterialAnimation::GetSheetFrame() const
{
    // A start of 6 and frame 3 in a sheet of 8 give 1; the sum is made in 64 bits so that it
    // cannot overflow.
    return Modulo(static_cast<int64_t>(currentFrame) + startFrameInSheet, maxFramesInSheet);
}

void MaterialAnimation::UpdateUVTransform()
{
    if (!material)
        return;
    // A frame 128 wide in a sheet of 1024 gives w = 0.125, and sheet frame 3 then shifts by 0.375.
    // The vertical scale stays 1, so the sheet is one row.
    const float w = sheetWidth != 0.0f ? frameWidth / sheetWidth : 1.0f;
    Matrix33 transform;
    transform.SetScale(w, 1.0f, 1.0f);
    transform.m[6] = static_cast<float>(GetSheetFrame()) * w;
    const Vector<GraphicsEffect*>& effects = material->GetEffects();
    for (size_t i = 0; i < effects.size(); ++i)
    {
        if (!effects[i] || effects[i]->GetKind() != GraphicsEffect::AnimatedUVKind)
            continue;
        AnimatedUVEffect* effect = static_cast<AnimatedUVEffect*>(effects[i]);
        if (Matrix33Parameter* parameter = effect->GetUVTransformParameter())
            parameter->SetValue(transform);
    }
}

void MaterialAnimation::UpdateTextures()
{
    if (!material)
        return;
    const Vector<GraphicsEffect*>& effects = material->GetEffects();
    for (size_t i = 0; i < effects.size(); ++i)
    {
        if (!effects[i] || effects[i]->GetKind() != GraphicsEffect::AnimatedUVKind)
            continue;
        AnimatedUVEffect* effect = static_cast<AnimatedUVEffect*>(effects[i]);
        // A map this animation lacks leaves the effect's texture as it is, whereas the scale is
        // written regardless and replaces that of an earlier animation.
        if (colorMap && effect->GetColorMapParameter())
            effect->GetColorMapParameter()->SetTexture(colorMap);
        if (colorMaskMap && effect->GetColorizeMapParameter())
            effect->GetColorizeMapParameter()->SetTexture(colorMaskMap);
        if (depthMap && effect->GetHeightMapParameter())
            effect->GetHeightMapParameter()->SetTexture(depthMap);
        if (effect->GetVertexScaleParameter())
            effect->GetVertexScaleParameter()->SetValue(scale);
    }
}
