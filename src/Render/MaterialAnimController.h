#pragma once
// The sprite-sheet animations of one sprite, by integer index, read from an animation
// configuration file whose global table "Animations" maps indices to animation tables.
// One animation at a time is current; only the current one advances.

#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class GraphicsMaterial;
class MaterialAnimation;

class MaterialAnimController
{
public:
    MaterialAnimController(const std::wstring& configFile, GraphicsMaterial* material);
    // Copies every animation for the new owner's material; none is current.
    MaterialAnimController(const MaterialAnimController& other, GraphicsMaterial* material);
    virtual ~MaterialAnimController();

    // Stops the current animation and plays the one of the index; an unknown index is
    // logged and changes nothing.
    void SetAnimation(int32_t index, bool restart);
    // Shows one frame of animation 1 without playing it.
    void ShowFrame(int32_t frame);
    // Shows the frame at the fraction of the animation of the index.
    void SetAnimationProgress(int32_t index, float fraction);
    // The speed of animation 1.
    void SetSpeed(float speed);

    int32_t GetCurrentIndex() const { return m_currentIndex; }
    MaterialAnimation* GetCurrentAnimation() const { return m_currentAnimation; }
    MaterialAnimation* GetAnimation(int32_t index) const;
    const Map<int32_t, MaterialAnimation*>& GetAnimations() const { return m_animations; }

private:
    MaterialAnimController(const MaterialAnimController&) = delete;
    MaterialAnimController& operator=(const MaterialAnimController&) = delete;

    // Makes the index current without stopping the previous animation; false (logged)
    // when there is no such animation.
    bool MakeCurrent(int32_t index);

    Map<int32_t, MaterialAnimation*> m_animations;
    int32_t m_currentIndex = -1;
    MaterialAnimation* m_currentAnimation = nullptr;
};
