/*
 * Builds a cut-out model from its Lua description and drives its named segments each frame. An
 * update runs in a fixed order: attachment to the parent, base transform for the segments, then
 * each segment's own step, whose result the draw order and render queue read. Playback calls go
 * from an animation's name to the segments it moves, and a segment has nothing to show until
 * SetSegment and then SetSegmentTexture have filled it. The model owns its segments and animations
 * but not its parent, whose segment it reads through a kept pointer.
 */
#include "Render/Animation/Anim2DModel.h"

#include "Core/Assert.h"
#include "Core/Containers/ContainerUtils.h"
#include "Core/IO/FileUtilities.h"
#include "Core/Math/MathUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Animation/Anim2DModelAnimation.h"
#include "Render/Animation/Anim2DModelSegment.h"
#include "Render/Animation/Anim2DModelSegmentAnimation.h"
#include "Render/Animation/Anim2DSegmentSprite.h"
#include "Render/Animation/AnimationSegmentEvent.h"
#include "Render/Texture/TextureManager.h"

namespace
{
// Image paths are limited to this many characters, the terminator included.
const size_t MaxImagePathLength = 260;

// The segment-animation-transform lookup complains about a missing segment once a run.
bool s_missingAnimationSegmentLogged = false;

// A path of 260 characters or more is cut to 259, leaving room for the terminator.
std::wstring ImagePath(const wchar_t* format, const std::wstring& folder, const std::wstring& segment, int number)
{
    std::wstring path = FormatWide(format, folder, segment, number);
    if (path.size() >= MaxImagePathLength)
        path.resize(MaxImagePathLength - 1);
    return path;
}

TextureDescription SegmentImageDescription(const std::wstring& path)
{
    TextureDescription description(path);
    description.minFilter = TextureFilter::Linear;
    description.useMipmapping = false;
    return description;
}

Matrix44 Diagonal(float x, float y)
{
    Matrix44 result;
    result.SetDiagonal(x, y, 1.0f, 1.0f);
    return result;
}
} // namespace

// The order matters: loading fills m_segments and m_originSegment, the lookup turns that name into
// pointers, and the attachment reads them. The parent is not owned and has to stay alive for as
// long as this model is updated.
Anim2DModel::Anim2DModel(const std::wstring& modelFile, Anim2DModel* parent) : m_parent(parent)
{
    LoadModelFile(modelFile);
    FindAttachmentSegments();
    UpdateParentAttachment();
}

// Segments and animations are duplicated so that both models can play independently, while the
// parent comes from the caller. The attachment pointers are left out of the copy, since they would
// point into the other model, and are looked up afresh below.
Anim2DModel::Anim2DModel(const Anim2DModel& other, Anim2DModel* parent)
    : SceneObject(),
      m_parent(parent),
      m_originSegment(other.m_originSegment),
      m_scale(other.m_scale),
      m_transform(other.m_transform),
      m_parentTransform(other.m_parentTransform),
      m_originOffset(other.m_originOffset),
      m_followParentRotation(other.m_followParentRotation),
      m_speed(other.m_speed)
{
    for (const SegmentMap::value_type& entry : other.m_segments)
    {
        if (!entry.second)
            continue;
        // The copied segment starts without the source's events; they have to be added again with
        // AddSegmentEvent.
        Anim2DModelSegment* segment = ENGINE_NEW Anim2DModelSegment(*entry.second);
        if (segment)
            m_segments[entry.first] = segment;
    }
    for (const AnimationMap::value_type& entry : other.m_animations)
    {
        if (!entry.second)
            continue;
        Anim2DModelAnimation* animation = ENGINE_NEW Anim2DModelAnimation(*entry.second);
        if (animation)
            m_animations[entry.first] = animation;
    }
    FindAttachmentSegments();
    UpdateParentAttachment();
}

// Either pointer may come out null. Without an own segment the origin offset stays identity;
// without the parent's, the transform is asked for by name.
void Anim2DModel::FindAttachmentSegments()
{
    // Both models' segment sets are fixed once loaded, so the two segments the attachment
    // follows are looked up by name only here.
    m_ownOriginSegment = m_parent ? GetSegment(m_originSegment) : nullptr;
    m_parentOriginSegment = m_parent ? m_parent->GetSegment(m_originSegment) : nullptr;
}

Anim2DModel::~Anim2DModel()
{
    DeleteAllAndClear(m_segments);
    ClearAnimations();
}

void Anim2DModel::ClearAnimations()
{
    DeleteAllAndClear(m_animations);
}

// A missing table is logged and leaves the model without those entries. Segment names inside the
// animations are not checked against the segments here; PlayAnimation skips those that do not
// exist.
void Anim2DModel::LoadModelFile(const std::wstring& modelFile)
{
    ScriptSpace space;
    ScriptTableAccessor globals;
    globals.InitFromFile(space, modelFile);

    m_scale = globals.GetVector2("scale", Vector2(0.0f, 0.0f), true);
    m_originSegment = globals.GetWString("originSegment", std::wstring(), m_parent != nullptr);

    {
        ScriptTableAccessor segments;
        if (globals.GetTable("Segments", segments))
        {
            ScriptTableIterator entry(segments);
            while (entry.Next())
            {
                std::wstring name = entry.GetWString(std::wstring(), true);
                Anim2DModelSegment* segment = ENGINE_NEW Anim2DModelSegment(name);
                if (!segment)
                    continue;
                // A name listed twice must not leak its first segment. The map yields a null
                // pointer for a new name, on which delete does nothing, and the earlier segment
                // for a repeated one.
                Anim2DModelSegment*& slot = m_segments[name];
                delete slot;
                slot = segment;
            }
        }
        else
        {
            LogError(L"Could not find segments table on Anim2DModel: %s", modelFile);
        }
    }

    {
        ScriptTableAccessor animations;
        if (globals.GetTable("Animations", animations))
            ReadAnimations(animations);
        else
            LogError(L"Could not find animations table on Anim2DModel: %s", modelFile);
    }
}

// Rebuilds the whole animation map, each entry's key being the animation's name. An entry that is
// not a table is logged and skipped, while one without a segments list is kept as an animation
// that moves nothing.
void Anim2DModel::ReadAnimations(ScriptTableAccessor& table)
{
    ClearAnimations();
    ScriptTableIterator step(table);
    while (step.Next())
    {
        std::wstring name = step.GetKeyWString(std::wstring(), true);
        if (!step.IsTable())
        {
            LogError(L"Could not access animation table for : '%s'", name);
            continue;
        }
        Anim2DModelAnimation* animation = ENGINE_NEW Anim2DModelAnimation();
        if (!animation)
            continue;
        animation->name = name;
        {
            ScriptTableAccessor entry;
            step.GetTable(entry);
            animation->looping = entry.GetBool("looping", true, true);
            ScriptTableAccessor segments;
            if (entry.GetTable("segments", segments))
            {
                ScriptTableIterator segment(segments);
                while (segment.Next())
                    animation->segmentNames.push_back(segment.GetWString(std::wstring(), true));
            }
        }
        Anim2DModelAnimation*& slot = m_animations[name];
        delete slot;
        slot = animation;
    }
}

// Works out the two matrices that hang this model on its parent. The origin offset is the inverse
// of the own origin segment's animation transform, so it cancels that segment's motion and the
// other segments move around it. The parent's transform is read as last computed, so update the
// parent before the child.
void Anim2DModel::UpdateParentAttachment()
{
    if (!m_parent)
        return;

    m_originOffset.SetIdentity();
    if (m_ownOriginSegment)
    {
        m_originOffset = m_ownOriginSegment->GetAnimationTransform();
        Matrix44::Invert(m_originOffset);
    }

    // A parent without the segment reports it, as a lookup by name would.
    m_parentTransform = m_parentOriginSegment ? m_parent->GetSegmentTransform(m_parentOriginSegment)
                                              : m_parent->GetSegmentTransform(m_originSegment);
    if (!m_followParentRotation)
    {
        // Keeps only the parent's position and facing. The sign of m[0] becomes the x axis: 0.87
        // gives 1, and -0.87 gives -1, which mirrors the child along with the parent. The
        // translation elements are left alone.
        float sign = m_parentTransform.m[0] > 0.0f ? 1.0f : -1.0f;
        float* m = m_parentTransform.m;
        m[0] = sign;
        m[1] = 0.0f;
        m[2] = 0.0f;
        m[4] = 0.0f;
        m[5] = 1.0f;
        m[6] = 0.0f;
        m[8] = 0.0f;
        m[9] = 0.0f;
        m[10] = 1.0f;
    }
}

// Needs the results of UpdateParentAttachment. Each segment multiplies this base with its
// animation in its own Update.
void Anim2DModel::UpdateTransform()
{
    // originOffset acts first, then the scale, the model's placement and the attachment.
    Matrix44 base = m_parentTransform;
    Matrix44::Multiply(base, m_transform);
    Matrix44::Multiply(base, Diagonal(m_scale.x, m_scale.y));
    Matrix44::Multiply(base, m_originOffset);
    for (SegmentMap::value_type& entry : m_segments)
    {
        if (entry.second)
            entry.second->SetBaseTransform(base);
    }
}

void Anim2DModel::Update(float dt)
{
    UpdateSegments(dt, nullptr, false);
}

void Anim2DModel::UpdateCharacter(float dt, const Vector3& center, bool skewEnabled)
{
    UpdateSegments(dt, &center, skewEnabled);
}

// Each step feeds the next: the attachment goes into the base transform, and the segment's Update
// builds its placement from that base. In another order the segments would be drawn with the
// previous frame's placement.
void Anim2DModel::UpdateSegments(float dt, const Vector3* center, bool skewEnabled)
{
    UpdateParentAttachment();
    UpdateTransform();
    // A dt of 0.02 at speed 1.5 advances the segments by 0.03. At speed 0 the pose freezes while
    // the placement still follows the model.
    const float step = dt * m_speed;
    for (SegmentMap::value_type& entry : m_segments)
    {
        if (!entry.second)
            continue;
        entry.second->Update(step);
        if (center)
            entry.second->SetSpriteCharacterCenterAndSkew(*center, skewEnabled);
    }
}

// Sorts by insertion, with m_drawDepths holding each segment's depth at the same position as in
// out. With A at depth 3, B at 1 and C at 3, the list grows from A to B A to B A C. The scratch
// belongs to the model, so two threads must not ask the same model at once.
void Anim2DModel::GetDrawOrder(Vector<Anim2DModelSegment*>& out) const
{
    out.clear();
    m_drawDepths.clear();
    for (const SegmentMap::value_type& entry : m_segments)
    {
        Anim2DModelSegment* segment = entry.second;
        if (!segment || !segment->IsVisible())
            continue;
        // Visibility alone is not enough: a segment without a current animation keeps its last
        // value, for example after ResetSegment.
        const Anim2DModelSegment::AnimationEntry* current = segment->GetCurrentEntry();
        if (!current || !current->animation)
            continue;
        float depth = current->animation->GetDepthValue();
        // After every segment whose depth is not greater: equal depths keep name order.
        size_t at = m_drawDepths.size();
        while (at > 0 && m_drawDepths[at - 1] > depth)
            --at;
        m_drawDepths.insert(m_drawDepths.begin() + static_cast<std::ptrdiff_t>(at), depth);
        out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), segment);
    }
}

void Anim2DModel::AddToRenderQueue(const Frustum& frustum, RenderQueue* queue)
{
    GetDrawOrder(m_drawOrder);
    for (Anim2DModelSegment* segment : m_drawOrder)
    {
        if (segment->GetSprite())
            Anim2DSegmentSprite::AddToRenderQueue(segment->GetSprite(), frustum, queue);
    }
}

// Load the segment's animations first, because their source frame counts decide how many images to
// look for. Before SetSegment the count is 0, and the segment is left without images.
void Anim2DModel::SetSegmentTexture(const std::wstring& segmentName, const std::wstring& folder)
{
    Anim2DModelSegment* segment = GetSegment(segmentName);
    if (!segment)
    {
        ASSERT(false, L"Could not set segment %s in Anim2DModel", segmentName);
        return;
    }
    segment->ReleaseTextures();

    size_t count = 0;
    for (const Anim2DModelSegment::AnimationMap::value_type& entry : segment->GetAnimations())
    {
        AnimationMap::const_iterator animation = m_animations.find(entry.first);
        if (animation == m_animations.end() || !animation->second || !entry.second.animation)
            continue;
        if (!animation->second->MovesSegment(segmentName))
            continue;
        // One image set serves all of the segment's animations, so the largest count wins: 8 and
        // 12 source frames ask for 12 images.
        count = Max(count, entry.second.animation->GetSourceFrames().size());
    }

    TextureManager* textures = TextureManager::GetInstance();
    if (!textures)
        return;
    // File numbers start at 1 but the segment's list starts at 0, so image 0 comes from
    // "<segment>_1.dds".
    for (size_t k = 1; k <= count; ++k)
    {
        int number = static_cast<int>(k);
        std::wstring colorPath = ImagePath(L"%s/%s_%d.dds", folder, segmentName, number);
        // Stops at the first gap, since pairs are appended in order: with file 3 left out, file 4
        // would take its place and later frames would show the wrong image. Images before the gap
        // stay loaded.
        if (!FileExists(colorPath.c_str()))
        {
            LogError(L"Missing texture %s while loading segment %s \n", colorPath, segmentName);
            break;
        }
        Texture* color = textures->GetTexture(SegmentImageDescription(colorPath));
        Texture* mask = nullptr;
        std::wstring maskPath = ImagePath(L"%s/%s_%d_c.dds", folder, segmentName, number);
        if (FileExists(maskPath.c_str()))
            mask = textures->GetTexture(SegmentImageDescription(maskPath));
        segment->AddTexturePair(color, mask);
    }
}

// Clearing comes first because AddAnimation asserts that each name is new. It also deletes the
// events attached to the old animations, so add them again afterwards. The segment's images are
// not touched.
void Anim2DModel::SetSegment(const std::wstring& segmentName, const std::wstring& folder)
{
    Anim2DModelSegment* segment = GetSegment(segmentName);
    if (!segment)
    {
        ASSERT(false, L"Could not set segment %s in Anim2DModel", segmentName);
        return;
    }
    m_progressSegmentsKnown = false;
    segment->ClearAnimations();
    for (const AnimationMap::value_type& entry : m_animations)
    {
        if (entry.second && entry.second->MovesSegment(segmentName))
            segment->AddAnimation(folder, entry.first);
    }
}

void Anim2DModel::SetSegmentColors(const std::wstring& segmentName, const Vector4& primary, const Vector4& secondary)
{
    Anim2DModelSegment* segment = GetSegment(segmentName);
    if (!segment)
    {
        ASSERT(false, L"Could not set segment %s in Anim2DModel", segmentName);
        return;
    }
    segment->SetColors(primary, secondary);
}

void Anim2DModel::SetColor(const Vector4& color)
{
    for (SegmentMap::value_type& entry : m_segments)
    {
        if (entry.second)
            entry.second->SetColor(color);
    }
}

// A missing segment is passed over silently. The segment object stays in the map, because the
// attachment and progress pointers rely on segments living as long as the model.
void Anim2DModel::ResetSegment(const std::wstring& segmentName)
{
    Anim2DModelSegment* segment = GetSegment(segmentName);
    if (!segment)
        return;
    m_progressSegmentsKnown = false;
    segment->ReleaseTextures();
    segment->ClearAnimations();
}

bool Anim2DModel::HasSegment(const std::wstring& name) const
{
    return m_segments.find(name) != m_segments.end();
}

// The model keeps ownership. After construction no segment is added or removed, so the pointer
// holds until the model is destroyed.
Anim2DModelSegment* Anim2DModel::GetSegment(const std::wstring& name) const
{
    SegmentMap::const_iterator found = m_segments.find(name);
    return found == m_segments.end() ? nullptr : found->second;
}

Anim2DModelSegment* Anim2DModel::GetHairSegment() const
{
    return GetSegment(L"Hair");
}

Matrix44 Anim2DModel::GetSegmentTransform(const std::wstring& segmentName) const
{
    Anim2DModelSegment* segment = GetSegment(segmentName);
    if (!segment)
    {
        LogError(L"Could not find segment '%s' in Anim2DModel when getting segment transform", segmentName);
        return Matrix44();
    }
    return GetSegmentTransform(segment);
}

// An attached model applies its own scale on top of this result, so the scale left in here would
// count as well. A scale of 1.5 is undone with a factor of about 0.667. The factor acts before the
// segment's transform, so the segment's position is kept.
Matrix44 Anim2DModel::GetSegmentTransform(const Anim2DModelSegment* segment) const
{
    if (!segment)
        return Matrix44();
    // Takes the model's own scale back out; a zero scale has nothing to undo.
    float inverseX = m_scale.x != 0.0f ? 1.0f / m_scale.x : 0.0f;
    float inverseY = m_scale.y != 0.0f ? 1.0f / m_scale.y : 0.0f;
    Matrix44 result = segment->GetCombinedTransform();
    Matrix44::Multiply(result, Diagonal(inverseX, inverseY));
    return result;
}

// Gives the animation's part alone, without the model's placement or scale. The logging flag is
// shared by all models, so after one report other missing names pass silently.
Matrix44 Anim2DModel::GetSegmentAnimationTransform(const std::wstring& segmentName) const
{
    Anim2DModelSegment* segment = GetSegment(segmentName);
    if (!segment)
    {
        if (!s_missingAnimationSegmentLogged)
        {
            s_missingAnimationSegmentLogged = true;
            LogError(L"Could not find segment '%s' in Anim2DModel when getting segment transform", segmentName);
        }
        return Matrix44();
    }
    return segment->GetAnimationTransform();
}

// Samples an animation without disturbing playback: the results go into local variables, and the
// segment's time and pose stay as they are. Only the model's scale is applied, not its placement
// or attachment.
Matrix44 Anim2DModel::GetLocalSegmentTransform(const std::wstring& animationName, const std::wstring& segmentName,
                                               float timelineFrame) const
{
    Anim2DModelSegment* segment = GetSegment(segmentName);
    if (!segment)
    {
        LogError(L"Could not find segment '%s' in Anim2DModel when getting local segment transform", segmentName);
        return Matrix44();
    }
    const Anim2DModelSegment::AnimationEntry* entry = segment->FindAnimation(animationName);
    if (!entry || !entry->animation)
    {
        LogError(L"Could not find segment animation '%s' for segment '%s'", animationName, segmentName);
        return Matrix44();
    }
    AnimationMap::const_iterator model = m_animations.find(animationName);
    bool looping = model != m_animations.end() && model->second && model->second->looping;

    // The time at which sampling reaches the timeline frame.
    const Anim2DModelSegmentAnimation* animation = entry->animation;
    // Looping leaves out one frame of the duration. A duration of 11 gives 10 frames, so frame 9
    // falls on the full length; without looping there are 11, and frame 5 falls on half of it.
    // With one frame or none the time is 0, which avoids dividing by zero.
    int32_t frames = looping ? animation->GetDuration() - 1 : animation->GetDuration();
    float length = animation->GetLength(looping);
    float time = frames > 1 ? timelineFrame * length / static_cast<float>(frames - 1) : 0.0f;

    int32_t image = -1;
    Matrix44 local;
    Vector2 size;
    animation->Evaluate(time, looping, image, local, size);
    Matrix44 result = Diagonal(m_scale.x, m_scale.y);
    Matrix44::Multiply(result, local);
    return result;
}

void Anim2DModel::SetRenderObjectData(void* data)
{
    for (SegmentMap::value_type& entry : m_segments)
    {
        if (entry.second && entry.second->GetSprite())
            Anim2DSegmentSprite::SetRenderObjectData(entry.second->GetSprite(), data);
    }
}

void Anim2DModel::SetCharacterCenter(const Vector3& center)
{
    for (SegmentMap::value_type& entry : m_segments)
    {
        if (entry.second)
            entry.second->SetSpriteCharacterCenter(center);
    }
}

void Anim2DModel::SetSkewEnabled(bool enabled)
{
    for (SegmentMap::value_type& entry : m_segments)
    {
        if (entry.second)
            entry.second->SetSpriteSkewEnabled(enabled);
    }
}

void Anim2DModel::SetCharacterCenterAndSkew(const Vector3& center, bool skewEnabled)
{
    for (SegmentMap::value_type& entry : m_segments)
    {
        if (entry.second)
        {
            entry.second->SetSpriteCharacterCenter(center);
            entry.second->SetSpriteSkewEnabled(skewEnabled);
        }
    }
}

// Changes just the segments the animation lists. The others go on with what they had, so different
// animations can run side by side on different segments.
void Anim2DModel::PlayAnimation(const std::wstring& name)
{
    m_progressSegmentsKnown = false;
    AnimationMap::const_iterator found = m_animations.find(name);
    bool supported = found != m_animations.end() && found->second;
    ASSERT(supported, L"Animation [%s] is not supported by this model", name);
    if (!supported)
        return;
    const Anim2DModelAnimation* animation = found->second;
    for (const std::wstring& segmentName : animation->segmentNames)
    {
        Anim2DModelSegment* segment = GetSegment(segmentName);
        if (!segment)
            continue;
        segment->SetLooping(animation->looping);
        segment->Play(name);
    }
}

// Stopped segments keep their current animation, so later updates still place them and hold the
// pose.
void Anim2DModel::StopAnimation(const std::wstring& name)
{
    for (SegmentMap::value_type& entry : m_segments)
    {
        if (entry.second && AnimationNamesMatch(entry.second->GetCurrentAnimation(), name))
            entry.second->SetPlaying(false);
    }
}

// Sets each matching segment to a fraction of its own length: 0.25 of a length of 2.0 is time 0.5.
// Segments of unequal length thus stay in proportion. The fraction is not clamped here.
void Anim2DModel::SetAnimationProgress(const std::wstring& name, float fraction)
{
    // The flag is separate from the list because an empty list is a valid result too and should
    // not be searched for again. New code that changes a segment's current animation, looping or
    // loaded animations has to reset it.
    if (!m_progressSegmentsKnown || name != m_progressName)
    {
        m_progressSegments.clear();
        m_progressLengths.clear();
        for (SegmentMap::value_type& entry : m_segments)
        {
            float length = 0.0f;
            if (entry.second && AnimationNamesMatch(entry.second->GetCurrentAnimation(), name) &&
                entry.second->GetCurrentLength(length))
            {
                m_progressSegments.push_back(entry.second);
                m_progressLengths.push_back(length);
            }
        }
        m_progressName = name;
        m_progressSegmentsKnown = true;
    }
    for (size_t i = 0; i < m_progressSegments.size(); ++i)
        m_progressSegments[i]->SetTime(m_progressLengths[i] * fraction);
}

void Anim2DModel::SetAnimationForward(const std::wstring& name, bool forward)
{
    for (SegmentMap::value_type& entry : m_segments)
    {
        if (entry.second && AnimationNamesMatch(entry.second->GetCurrentAnimation(), name))
            entry.second->SetForward(forward);
    }
}

// The first segment in map order with at least one frame loaded for this animation answers for the
// whole model. Looping counts one frame less, so a duration of 11 gives 10. The result is 0 when
// no segment qualifies.
int32_t Anim2DModel::GetAnimationFrameCount(const std::wstring& name) const
{
    AnimationMap::const_iterator model = m_animations.find(name);
    bool looping = model != m_animations.end() && model->second && model->second->looping;
    for (const SegmentMap::value_type& entry : m_segments)
    {
        if (!entry.second)
            continue;
        const Anim2DModelSegment::AnimationEntry* animation = entry.second->FindAnimation(name);
        if (!animation || !animation->animation)
            continue;
        int32_t count = animation->animation->GetDuration() - (looping ? 1 : 0);
        if (count >= 1)
            return count;
    }
    return 0;
}

// Stopped segments and those without a loaded animation do not hold the result back, so a model
// that plays nothing reports true.
bool Anim2DModel::IsAnimationFinished() const
{
    for (const SegmentMap::value_type& entry : m_segments)
    {
        const Anim2DModelSegment* segment = entry.second;
        if (!segment || !segment->IsPlaying())
            continue;
        float length = 0.0f;
        if (segment->GetCurrentLength(length) && segment->GetTime() < length)
            return false;
    }
    return true;
}

// Asks the segment's loaded animations, not the names in the model file, so the answer is false
// until SetSegment has loaded them.
bool Anim2DModel::IsSegmentInAnimation(const std::wstring& segmentName, const std::wstring& animationName) const
{
    Anim2DModelSegment* segment = GetSegment(segmentName);
    if (!segment)
    {
        LogError(L"Could not find segment '%s' in Anim2DModel when checking if it is contained in animation '%s'",
                 segmentName, animationName);
        return false;
    }
    return segment->FindAnimation(animationName) != nullptr;
}

// Call it after SetSegment, which creates the entries. On success the entry owns the event and
// deletes it when the animations are cleared. A null event is ignored.
void Anim2DModel::AddSegmentEvent(const std::wstring& animationName, const std::wstring& segmentName,
                                  AnimationSegmentEvent* event)
{
    Anim2DModelSegment* segment = GetSegment(segmentName);
    if (!segment)
    {
        delete event;
        LogError(L"Couldn't find segment to add event to: %s", segmentName);
        return;
    }
    Anim2DModelSegment::AnimationEntry* entry = segment->FindAnimation(animationName);
    if (!entry)
    {
        delete event;
        LogError(L"Couldn't find animation to add event to: %s", animationName);
        return;
    }
    if (event)
        entry->events.push_back(event);
}
