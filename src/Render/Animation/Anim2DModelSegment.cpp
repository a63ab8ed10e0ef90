/*
 * Plays one segment's animations and turns the result into its sprite's image, colours and
 * transform. Update advances the time, evaluates the current animation, picks the texture pair it
 * names, builds the transforms and lastly fires the events that were passed. Animations and
 * textures are shared by reference, while the sprite and the events belong to the segment.
 * m_currentEntry points into the animation map and has to be found again whenever the current name
 * or the map changes.
 */
#include "Render/Animation/Anim2DModelSegment.h"

#include "Core/Assert.h"
#include "Core/Math/MathUtils.h"
#include "Core/RefObject.h"
#include "Core/String/StringUtilities.h"
#include "Render/Animation/Anim2DModelSegmentAnimation.h"
#include "Render/Animation/Anim2DSegmentSprite.h"
#include "Render/Animation/AnimationManager.h"
#include "Render/Animation/AnimationSegmentEvent.h"
#include "Render/Texture/Texture.h"

#include <cmath>

namespace
{
// Where segments sit in depth: the nearest at 0.41, each unit of depth value further back.
const float SegmentBaseDepth = 0.41f;
const float SegmentDepthStep = 0.0099999905f;

// Clearing the list after the deletes keeps a later call from deleting the same events twice.
void DeleteEvents(Anim2DModelSegment::AnimationEntry& entry)
{
    for (AnimationSegmentEvent* event : entry.events)
        delete event;
    entry.events.clear();
}
} // namespace

// "Run" and "run" match; "Run" and "Run2" are already told apart by length.
bool AnimationNamesMatch(const std::wstring& a, const std::wstring& b)
{
    // Names are nearly always spelt the same way: the exact compare settles most calls.
    if (a.size() != b.size())
        return false;
    return a == b || CaseInsensitiveEqual(a, b);
}

Anim2DModelSegment::Anim2DModelSegment(const std::wstring& name) : m_name(name)
{
    m_sprite = Anim2DSegmentSprite::Create();
}

// Shares animations and textures with the source, taking one reference for each that the
// destructor gives back. Events are not copied: each entry deletes its own, so shared pointers
// would be deleted twice.
Anim2DModelSegment::Anim2DModelSegment(const Anim2DModelSegment& other)
    : m_name(other.m_name),
      m_baseTransform(other.m_baseTransform),
      m_animationTransform(other.m_animationTransform),
      m_combinedTransform(other.m_combinedTransform),
      m_sizeTransform(other.m_sizeTransform),
      m_worldTransform(other.m_worldTransform),
      m_primaryColor(other.m_primaryColor),
      m_secondaryColor(other.m_secondaryColor),
      m_color(other.m_color),
      m_currentAnimation(other.m_currentAnimation),
      m_time(other.m_time),
      m_looping(other.m_looping),
      m_forward(other.m_forward),
      m_playing(other.m_playing),
      m_visible(other.m_visible),
      m_lastEventFraction(other.m_lastEventFraction)
{
    if (other.m_sprite)
        m_sprite = Anim2DSegmentSprite::Copy(other.m_sprite);
    for (const AnimationMap::value_type& source : other.m_segmentAnimations)
    {
        AnimationEntry entry;
        entry.animation = source.second.animation;
        if (entry.animation)
            entry.animation->AddReference();
        m_segmentAnimations[source.first] = entry;
    }
    m_textures = other.m_textures;
    for (TexturePair& pair : m_textures)
    {
        if (pair.color)
            pair.color->AddReference();
        if (pair.mask)
            pair.mask->AddReference();
    }
    // The source's pointer leads into its own map, so the copy has to look up its entry in the new
    // one.
    FindCurrentEntry();
}

Anim2DModelSegment::~Anim2DModelSegment()
{
    Anim2DSegmentSprite::Destroy(m_sprite);
    m_sprite = nullptr;
    ReleaseTextures();
    ClearAnimations();
}

void Anim2DModelSegment::SetSpriteCharacterCenter(const Vector3& center)
{
    if (m_sprite)
        Anim2DSegmentSprite::SetCharacterCenter(m_sprite, m_spriteParameters, center);
}

void Anim2DModelSegment::SetSpriteSkewEnabled(bool enabled)
{
    if (m_sprite)
        Anim2DSegmentSprite::SetSkewEnabled(m_sprite, m_spriteParameters, enabled);
}

void Anim2DModelSegment::SetSpriteCharacterCenterAndSkew(const Vector3& center, bool skewEnabled)
{
    if (m_sprite)
        Anim2DSegmentSprite::SetCharacterCenterAndSkew(m_sprite, m_spriteParameters, center, skewEnabled);
}

// Deletes the events and gives back the animation references. The name in m_currentAnimation is
// kept, so loading an animation of that name again reconnects it at the time reached. The entry
// pointer must be reset because its map node is gone.
void Anim2DModelSegment::ClearAnimations()
{
    for (AnimationMap::value_type& entry : m_segmentAnimations)
    {
        DeleteEvents(entry.second);
        if (entry.second.animation)
            entry.second.animation->RemoveReference();
        entry.second.animation = nullptr;
    }
    m_segmentAnimations.clear();
    m_currentEntry = nullptr;
}

// Takes over the caller's references, which ReleaseTextures gives back. The position in the list
// is the image index used by Update, so the order of calls matters. Either pointer may be null.
void Anim2DModelSegment::AddTexturePair(Texture* color, Texture* mask)
{
    TexturePair pair;
    pair.color = color;
    pair.mask = mask;
    m_textures.push_back(pair);
}

void Anim2DModelSegment::ReleaseTextures()
{
    for (TexturePair& pair : m_textures)
    {
        if (pair.color)
            pair.color->RemoveReference();
        if (pair.mask)
            pair.mask->RemoveReference();
    }
    m_textures.clear();
}

// Without a manager, or when it returns no animation, the segment is left unchanged.
void Anim2DModelSegment::AddAnimation(const std::wstring& folder, const std::wstring& animationName)
{
    Anim2DModelSegmentAnimation* animation =
        AnimationManager::GetInstance() ? AnimationManager::GetInstance()->GetAnimation(animationName, m_name, folder)
                                        : nullptr;
    if (!animation)
        return;
    bool isNew = m_segmentAnimations.find(animationName) == m_segmentAnimations.end();
    ASSERT(isNew, L"Animation '%s' has not been cleared from model segment", animationName);
    AnimationEntry& entry = m_segmentAnimations[animationName];
    // The new entry replaces the old one, which lets its animation and events go.
    if (!isNew)
        DeleteEvents(entry);
    ReplaceReference(entry.animation, animation);
    // The added animation may be the one m_currentAnimation already names, in which case it
    // becomes current at once.
    FindCurrentEntry();
}

void Anim2DModelSegment::FindCurrentEntry()
{
    // Map nodes stay where they are until erased, and only ClearAnimations erases them.
    m_currentEntry = FindAnimation(m_currentAnimation);
}

Anim2DModelSegment::AnimationEntry* Anim2DModelSegment::FindAnimation(const std::wstring& name)
{
    AnimationMap::iterator found = m_segmentAnimations.find(name);
    return found == m_segmentAnimations.end() ? nullptr : &found->second;
}

const Anim2DModelSegment::AnimationEntry* Anim2DModelSegment::FindAnimation(const std::wstring& name) const
{
    AnimationMap::const_iterator found = m_segmentAnimations.find(name);
    return found == m_segmentAnimations.end() ? nullptr : &found->second;
}

// The length depends on the segment's looping setting, so a length kept by a caller goes stale
// when that changes.
bool Anim2DModelSegment::GetCurrentLength(float& length) const
{
    const AnimationEntry* entry = m_currentEntry;
    if (!entry || !entry->animation)
    {
        length = 0.0f;
        return false;
    }
    length = entry->animation->GetLength(m_looping);
    return true;
}

float Anim2DModelSegment::GetCurrentDepthValue() const
{
    const AnimationEntry* entry = m_currentEntry;
    return (entry && entry->animation) ? entry->animation->GetDepthValue() : 0.0f;
}

// Playing the current animation again resumes it with its time and direction, so repeated calls do
// not restart it. Another name starts forwards from 0. A spelling that differs only in case keeps
// the time but still refreshes the stored name and entry.
void Anim2DModelSegment::Play(const std::wstring& animationName)
{
    if (!AnimationNamesMatch(m_currentAnimation, animationName))
    {
        m_forward = true;
        m_time = 0.0f;
    }
    if (m_currentAnimation != animationName)
    {
        m_currentAnimation = animationName;
        FindCurrentEntry();
    }
    m_playing = true;
}

// The time runs on without being wrapped, because FireEvents counts completed cycles from it. A
// stopped segment is still evaluated, so its pose follows a time set from outside.
void Anim2DModelSegment::Update(float dt)
{
    float timeBefore = m_time;
    if (m_playing)
        m_time += m_forward ? dt : -dt;

    AnimationEntry* entry = m_currentEntry;
    if (entry && entry->animation)
    {
        int32_t image = -1;
        Vector2 size;
        entry->animation->Evaluate(m_time, m_looping, image, m_animationTransform, size);
        // The index must name a loaded pair: with three pairs, 0 to 2 show an image, while -1 or 3
        // hides the segment.
        if (image >= 0 && static_cast<size_t>(image) < m_textures.size())
        {
            const TexturePair& pair = m_textures[static_cast<size_t>(image)];
            if (m_sprite)
                Anim2DSegmentSprite::ApplyImage(m_sprite, m_spriteParameters, pair.color, pair.mask, m_primaryColor,
                                                m_secondaryColor, m_color);
            m_visible = true;
        }
        else
        {
            m_visible = false;
        }
        m_sizeTransform.SetDiagonal(size.x, size.y, 1.0f, 1.0f);
    }
    else
    {
        m_animationTransform.SetIdentity();
        m_sizeTransform.SetIdentity();
    }

    // Transforms are finished before events fire, so an event that reads this segment's placement
    // gets the new one.
    UpdateSpriteTransform(entry);
    if (entry && entry->animation)
        FireEvents(entry, timeBefore, m_playing ? dt : 0.0f);
}

// The image size goes into the world transform only. The combined transform stays free of it
// because attached models are placed by that matrix and would otherwise be stretched with the
// image.
void Anim2DModelSegment::UpdateSpriteTransform(const AnimationEntry* entry)
{
    // The animation acts first, then the model's placement of the segment.
    m_combinedTransform = m_baseTransform;
    Matrix44::Multiply(m_combinedTransform, m_animationTransform);

    m_worldTransform = m_combinedTransform;
    Matrix44::Multiply(m_worldTransform, m_sizeTransform);
    float depthValue = (entry && entry->animation) ? entry->animation->GetDepthValue() : 0.0f;
    // Replaces whatever depth the multiplication gave. A depth value of 3 puts the segment at
    // about 0.41 - 0.03 = 0.38.
    m_worldTransform.m[14] = SegmentBaseDepth - SegmentDepthStep * depthValue;
    if (m_sprite)
        Anim2DSegmentSprite::SetTransform(m_sprite, m_worldTransform);
}

void Anim2DModelSegment::FireEvents(AnimationEntry* entry, float timeBefore, float dt)
{
    float length = entry->animation->GetLength(m_looping);
    // Without a length there is no progress to measure.
    if (!(length > 0.0f))
        return;
    // A non-looping animation stays at fraction 1 once past its end, so its events do not fire
    // again there.
    float t = m_looping ? Anim2DModelSegmentAnimation::Wrap(m_time, length) : Clamp(m_time, 0.0f, length);
    float fraction = t / length;
    float last = m_lastEventFraction;
    // Stored before the backward check, so that after a turn forwards the range begins at the
    // turning point.
    m_lastEventFraction = fraction;
    // Only forward motion fires events: turning back across the start would otherwise
    // look like a jump forward to the end.
    if (m_playing && !m_forward)
        return;

    // A looping animation played forwards that went past its end during this update: the
    // events between the previous progress and the end, then those from the start up to
    // the new progress; every event when whole cycles went by. Each fires at most once.
    float cycles = 0.0f;
    // With a length of 1, going from 0.9 to 1.2 gives 1 - 0 = 1 cycle. Events at 0.95 and 0.1
    // fire, and one at 0.5 does not.
    if (m_looping && m_forward && dt > 0.0f)
        cycles = std::floor(m_time / length) - std::floor(timeBefore / length);
    // Fire must leave this entry's event list alone, since the loop is walking it.
    for (AnimationSegmentEvent* event : entry->events)
    {
        if (!event)
            continue;
        float at = event->GetFraction();
        bool fire;
        // After two or more boundaries at least one whole cycle was covered, so the previous and
        // new progress no longer matter.
        if (cycles >= 2.0f)
            fire = at > 0.0f;
        else if (cycles >= 1.0f)
            fire = at > last || (at > 0.0f && at <= fraction);
        else
            fire = at > last && at <= fraction;
        // The lower bound is open and the upper one closed: an event at 0.5 fires on the step from
        // 0.4 to 0.5 and not again from 0.5 to 0.6.
        if (fire)
            event->Fire();
    }
}
