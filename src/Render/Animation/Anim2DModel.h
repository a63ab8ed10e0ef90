#pragma once
// A cut-out character: named body segments, each drawn as one sprite whose image and
// placement come every frame from the segment's animation. Described by a Lua model file:
//
//   scale = {1.5, 1.5}
//   originSegment = "Torso"          -- only for a model that hangs on a parent
//   Segments = {"Torso", "Head", "L_upper_leg"}
//   Animations = {
//       Run = {looping = true, segments = {"Torso", "Head", "L_upper_leg"}},
//   }
//
// Owners write the model's transform, then call UpdateTransform and Update every frame
// and add the model to the render queue. A second model can hang on a segment of a first
// one (legs and torso): it follows the parent's segment named by its originSegment.

#include "Core/Math/Matrix44.h"
#include "Core/Math/Vector2.h"
#include "Core/Math/Vector3.h"
#include "Core/Math/Vector4.h"
#include "Core/STL/STLTypes.h"
#include "Render/SceneObject.h"

#include <cstdint>
#include <string>

class Anim2DModelAnimation;
class Anim2DModelSegment;
class AnimationSegmentEvent;
class ScriptTableAccessor;

class Anim2DModel : public SceneObject
{
public:
    typedef Map<std::wstring, Anim2DModelSegment*> SegmentMap;
    typedef Map<std::wstring, Anim2DModelAnimation*> AnimationMap;

    Anim2DModel(const std::wstring& modelFile, Anim2DModel* parent);
    Anim2DModel(const Anim2DModel& other, Anim2DModel* parent);
    ~Anim2DModel() override;

    void AddToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;

    // Parent attachment, segment placement, then every segment's update with dt x speed.
    void Update(float dt);
    // Update, each segment then taking the character centre and skew (as
    // SetCharacterCenterAndSkew after Update would), in the one pass over the segments.
    void UpdateCharacter(float dt, const Vector3& center, bool skewEnabled);
    // Every segment's base transform from the model's placement; call after writing the
    // transform and before Update.
    void UpdateTransform();

    // Loads the segment's images "<folder>/<segment>_<n>.dds" (and "_<n>_c.dds" masks).
    void SetSegmentTexture(const std::wstring& segmentName, const std::wstring& folder);
    // (Re)loads the segment's animation files from folder for every animation moving it.
    void SetSegment(const std::wstring& segmentName, const std::wstring& folder);
    void SetSegmentColors(const std::wstring& segmentName, const Vector4& primary, const Vector4& secondary);
    void SetColor(const Vector4& color);
    void ResetSegment(const std::wstring& segmentName);
    bool HasSegment(const std::wstring& name) const;
    Anim2DModelSegment* GetSegment(const std::wstring& name) const;
    Anim2DModelSegment* GetHairSegment() const;

    Matrix44 GetSegmentTransform(const std::wstring& segmentName) const;
    // The same for a segment of this model already at hand.
    Matrix44 GetSegmentTransform(const Anim2DModelSegment* segment) const;
    Matrix44 GetSegmentAnimationTransform(const std::wstring& segmentName) const;
    Matrix44 GetLocalSegmentTransform(const std::wstring& animationName, const std::wstring& segmentName,
                                      float timelineFrame) const;

    void SetRenderObjectData(void* data);
    void SetCharacterCenter(const Vector3& center);
    void SetSkewEnabled(bool enabled);
    // Both of the above in one pass over the segments, for a model placed every frame.
    void SetCharacterCenterAndSkew(const Vector3& center, bool skewEnabled);

    void PlayAnimation(const std::wstring& name);
    void StopAnimation(const std::wstring& name);
    void SetAnimationProgress(const std::wstring& name, float fraction);
    void SetAnimationForward(const std::wstring& name, bool forward);
    int32_t GetAnimationFrameCount(const std::wstring& name) const;
    bool IsAnimationFinished() const;
    bool IsSegmentInAnimation(const std::wstring& segmentName, const std::wstring& animationName) const;
    // Takes over the event; it is deleted (with a message) when it cannot be attached.
    void AddSegmentEvent(const std::wstring& animationName, const std::wstring& segmentName,
                         AnimationSegmentEvent* event);

    // The segments that would be drawn (current animation loaded, image shown), in draw
    // order: ascending depth value, equal depths in name order.
    void GetDrawOrder(Vector<Anim2DModelSegment*>& out) const;

    const SegmentMap& GetSegments() const { return m_segments; }
    const AnimationMap& GetAnimations() const { return m_animations; }
    Anim2DModel* GetParent() const { return m_parent; }
    const std::wstring& GetOriginSegment() const { return m_originSegment; }
    // The parent's segment this model hangs on; null without a parent or when the parent
    // lacks it.
    const Anim2DModelSegment* GetParentOriginSegment() const { return m_parentOriginSegment; }
    const Vector2& GetScale() const { return m_scale; }
    // Replaces the model file's scale; segments take it from the next UpdateTransform.
    void SetScale(const Vector2& scale) { m_scale = scale; }
    const Matrix44& GetTransform() const { return m_transform; }
    void SetTransform(const Matrix44& transform) { m_transform = transform; }
    const Matrix44& GetParentTransform() const { return m_parentTransform; }
    const Matrix44& GetOriginOffset() const { return m_originOffset; }
    bool GetFollowParentRotation() const { return m_followParentRotation; }
    void SetFollowParentRotation(bool follow) { m_followParentRotation = follow; }
    float GetSpeed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

private:
    Anim2DModel& operator=(const Anim2DModel&) = delete;

    void LoadModelFile(const std::wstring& modelFile);
    void ReadAnimations(ScriptTableAccessor& table);
    void FindAttachmentSegments();
    void UpdateParentAttachment();
    // The frame's update of every segment; with a centre, each sprite also takes it and the skew.
    void UpdateSegments(float dt, const Vector3* center, bool skewEnabled);
    void ClearAnimations();

    SegmentMap m_segments;
    AnimationMap m_animations;
    Anim2DModel* m_parent = nullptr;
    std::wstring m_originSegment;
    // The segments named by originSegment in this model and in the parent, when present.
    Anim2DModelSegment* m_ownOriginSegment = nullptr;
    Anim2DModelSegment* m_parentOriginSegment = nullptr;
    Vector2 m_scale;
    Matrix44 m_transform;
    Matrix44 m_parentTransform;
    Matrix44 m_originOffset;
    bool m_followParentRotation = true;
    float m_speed = 1.0f;
    // The segments playing m_progressName that have a length, and those lengths, for
    // SetAnimationProgress called every frame with the same name (an aiming pose). A
    // segment changes its current animation and looping only through PlayAnimation, and
    // its loaded animations only through SetSegment and ResetSegment: each forgets them.
    std::wstring m_progressName;
    Vector<Anim2DModelSegment*> m_progressSegments;
    Vector<float> m_progressLengths;
    bool m_progressSegmentsKnown = false;
    // Draw-order scratch, kept to spare allocations every frame.
    Vector<Anim2DModelSegment*> m_drawOrder;
    mutable Vector<float> m_drawDepths;
};
