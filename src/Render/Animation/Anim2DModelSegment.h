#pragma once
// One body segment of a segmented model: its images (colour and colour-mask textures by
// image index), its colours, the animations loaded for it with their events, and its own
// clock. Each update samples the current animation and places the segment's sprite.

#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector4.h"
#include "Core/STL/STLTypes.h"
#include "Render/Animation/Anim2DSegmentSprite.h"

#include <cstdint>
#include <string>

class Anim2DModelSegmentAnimation;
class AnimationSegmentEvent;
class Sprite;
class Texture;
class Vector3;

class Anim2DModelSegment
{
public:
    // An animation loaded for the segment: one reference held on the animation, and the
    // events (owned) that fire as it plays.
    struct AnimationEntry
    {
        Anim2DModelSegmentAnimation* animation = nullptr;
        Vector<AnimationSegmentEvent*> events;
    };
    typedef Map<std::wstring, AnimationEntry> AnimationMap;

    // An image of the segment: a reference held on each texture; the mask may be null.
    struct TexturePair
    {
        Texture* color = nullptr;
        Texture* mask = nullptr;
    };

    explicit Anim2DModelSegment(const std::wstring& name);
    // Shares the animations (without their events) and the textures, copies the sprite.
    Anim2DModelSegment(const Anim2DModelSegment& other);
    virtual ~Anim2DModelSegment();

    // Advances the clock by dt, samples the current animation, places the sprite and fires
    // the events the progress passed.
    void Update(float dt);
    // Shows the animation from the next update: a different animation (compared without
    // case) starts at time 0 going forwards; the current one goes on where it is.
    void Play(const std::wstring& animationName);
    // Loads folder + "/" + animation + " - " + segment name + ".xml" when it exists.
    void AddAnimation(const std::wstring& folder, const std::wstring& animationName);
    // Lets go of every loaded animation and deletes their events.
    void ClearAnimations();
    // Appends an image; takes over the references the caller holds on the textures.
    void AddTexturePair(Texture* color, Texture* mask);
    void ReleaseTextures();

    AnimationEntry* FindAnimation(const std::wstring& name);
    const AnimationEntry* FindAnimation(const std::wstring& name) const;
    // The length of the current animation with the segment's looping flag; 0 when the
    // current animation is not loaded.
    bool GetCurrentLength(float& length) const;
    // The current animation's depth value, 0 when it is not loaded.
    float GetCurrentDepthValue() const;

    const std::wstring& GetName() const { return m_name; }
    Sprite* GetSprite() const { return m_sprite; }
    // The sprite's shader values that follow the whole character.
    void SetSpriteCharacterCenter(const Vector3& center);
    void SetSpriteSkewEnabled(bool enabled);
    void SetSpriteCharacterCenterAndSkew(const Vector3& center, bool skewEnabled);
    const AnimationMap& GetAnimations() const { return m_segmentAnimations; }
    const Vector<TexturePair>& GetTextures() const { return m_textures; }

    const Matrix44& GetBaseTransform() const { return m_baseTransform; }
    void SetBaseTransform(const Matrix44& transform) { m_baseTransform = transform; }
    const Matrix44& GetAnimationTransform() const { return m_animationTransform; }
    const Matrix44& GetCombinedTransform() const { return m_combinedTransform; }
    const Matrix44& GetSizeTransform() const { return m_sizeTransform; }
    // The sprite's world matrix as last placed.
    const Matrix44& GetWorldTransform() const { return m_worldTransform; }

    const Vector4& GetPrimaryColor() const { return m_primaryColor; }
    const Vector4& GetSecondaryColor() const { return m_secondaryColor; }
    const Vector4& GetColor() const { return m_color; }
    void SetColors(const Vector4& primary, const Vector4& secondary)
    {
        m_primaryColor = primary;
        m_secondaryColor = secondary;
    }
    void SetColor(const Vector4& color) { m_color = color; }

    const std::wstring& GetCurrentAnimation() const { return m_currentAnimation; }
    // The loaded entry of the current animation, or null; kept up to date as animations
    // are played, loaded and cleared.
    const AnimationEntry* GetCurrentEntry() const { return m_currentEntry; }
    float GetTime() const { return m_time; }
    void SetTime(float time) { m_time = time; }
    bool IsLooping() const { return m_looping; }
    void SetLooping(bool looping) { m_looping = looping; }
    bool IsForward() const { return m_forward; }
    void SetForward(bool forward) { m_forward = forward; }
    bool IsPlaying() const { return m_playing; }
    void SetPlaying(bool playing) { m_playing = playing; }
    bool IsVisible() const { return m_visible; }
    float GetLastEventFraction() const { return m_lastEventFraction; }

private:
    Anim2DModelSegment& operator=(const Anim2DModelSegment&) = delete;

    void FindCurrentEntry();
    void UpdateSpriteTransform(const AnimationEntry* entry);
    void FireEvents(AnimationEntry* entry, float timeBefore, float dt);

    std::wstring m_name;
    Sprite* m_sprite = nullptr;
    Anim2DSegmentSprite::Parameters m_spriteParameters;
    Matrix44 m_baseTransform;
    Matrix44 m_animationTransform;
    Matrix44 m_combinedTransform;
    Matrix44 m_sizeTransform;
    Matrix44 m_worldTransform;
    Vector<TexturePair> m_textures;
    Vector4 m_primaryColor{1.0f, 1.0f, 1.0f, 1.0f};
    Vector4 m_secondaryColor{1.0f, 1.0f, 1.0f, 1.0f};
    Vector4 m_color{1.0f, 1.0f, 1.0f, 1.0f};
    AnimationMap m_segmentAnimations;
    std::wstring m_currentAnimation;
    AnimationEntry* m_currentEntry = nullptr;
    float m_time = 0.0f;
    bool m_looping = false;
    bool m_forward = true;
    bool m_playing = false;
    bool m_visible = false;
    float m_lastEventFraction = 0.0f;
};

// Whether two names are equal when case is ignored.
bool AnimationNamesMatch(const std::wstring& a, const std::wstring& b);
