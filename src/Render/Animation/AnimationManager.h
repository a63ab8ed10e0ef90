#pragma once
// Loads every segment animation file under "../Data/Animations" at start-up and hands the
// animations out by path. The manager holds one reference on each animation until
// ReleaseAll; paths compare without case.

#include "Core/STL/STLTypes.h"
#include "Core/Singleton/Singleton.h"
#include "Core/String/StringUtilities.h"

#include <string>

class Anim2DModelSegmentAnimation;

class AnimationManager : public Singleton<AnimationManager>
{
public:
    typedef Map<std::wstring, Anim2DModelSegmentAnimation*, CaseInsensitiveCompare> AnimationMap;

    AnimationManager() {}
    ~AnimationManager() override;

    // Reads every listed animation file: the pack's entries when the pack is in use, else
    // the "*.xml" files of "../Data/Animations" and its sub-folders. A file that cannot be
    // read is logged and left out.
    void LoadAll();
    // The animation of folder + "/" + animation + " - " + segment + ".xml", loaded now when
    // it was not loaded yet; null when there is no such file (or it cannot be read). The
    // caller adds its own reference when it keeps the animation.
    Anim2DModelSegmentAnimation* GetAnimation(const std::wstring& animationName, const std::wstring& segmentName,
                                              const std::wstring& folder);
    // Lets go of every animation; called once at shutdown.
    void ReleaseAll();

    const AnimationMap& GetAnimations() const { return m_animations; }

private:
    // The file as an animation, or null (logged) when it cannot be read.
    static Anim2DModelSegmentAnimation* LoadFile(const std::wstring& path);
    static bool IsPackInUse();

    AnimationMap m_animations;
};
