/*
 * Loads a sprite's animations once, in the constructor, and routes playback to one of them. The
 * map owns the animations; the current pointer only borrows from it and stays null until an index
 * is chosen. SetAnimation stops the old animation and plays the new one, while ShowFrame and
 * SetAnimationProgress only make theirs current and place it on a frame.
 */
#include "Render/MaterialAnimController.h"

#include "Core/Assert.h"
#include "Core/Containers/ContainerUtils.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/WideFormat.h"
#include "Lua/ScriptSpace.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/MaterialAnimation.h"

namespace
{
const size_t MaxConfigPathLength = 256;
}

MaterialAnimController::MaterialAnimController(const std::wstring& configFile, GraphicsMaterial* material)
{
    std::string path = WideToUtf8(configFile);
    if (path.size() > MaxConfigPathLength)
        path.resize(MaxConfigPathLength);
    ScriptSpace space;
    ScriptTableAccessor globals;
    globals.InitFromFile(space, path.c_str());
    if (!globals.IsInitialized())
    {
        LogError(L"Could not access environment");
        return;
    }
    ScriptTableAccessor animations;
    if (!globals.GetTable("Animations", animations))
        return;
    ScriptTableIterator step(animations);
    while (step.Next())
    {
        if (!step.IsTable())
        {
            LogError(L"Error getting animation config");
            continue;
        }
        const int32_t index = step.GetKeyInt(0, true);
        MaterialAnimation* animation = nullptr;
        {
            ScriptTableAccessor entry;
            step.GetTable(entry);
            animation = ENGINE_NEW MaterialAnimation(entry, material);
        }
        if (!animation)
            continue;
        // A later entry with the same index replaces the earlier one.
        MaterialAnimation*& slot = m_animations[index];
        // The slot of a new index starts as null, which delete ignores. The old animation goes
        // only once its replacement exists.
        delete slot;
        slot = animation;
    }
}

// Each animation is copied, not shared, as it writes to the one material it was built for.
MaterialAnimController::MaterialAnimController(const MaterialAnimController& other, GraphicsMaterial* material)
{
    for (Map<int32_t, MaterialAnimation*>::const_iterator it = other.m_animations.begin();
         it != other.m_animations.end(); ++it)
    {
        if (MaterialAnimation* copy = ENGINE_NEW MaterialAnimation(*it->second, material))
            m_animations[it->first] = copy;
    }
}

MaterialAnimController::~MaterialAnimController()
{
    DeleteAllAndClear(m_animations);
}

MaterialAnimation* MaterialAnimController::GetAnimation(int32_t index) const
{
    Map<int32_t, MaterialAnimation*>::const_iterator found = m_animations.find(index);
    return found == m_animations.end() ? nullptr : found->second;
}

bool MaterialAnimController::MakeCurrent(int32_t index)
{
    if (m_currentAnimation && m_currentIndex == index)
        return true;
    MaterialAnimation* animation = GetAnimation(index);
    if (!animation)
    {
        LogError(L"Invalid animation index:  %d", index);
        return false;
    }
    m_currentIndex = index;
    m_currentAnimation = animation;
    return true;
}

void MaterialAnimController::SetAnimation(int32_t index, bool restart)
{
    MaterialAnimation* animation = GetAnimation(index);
    if (!animation)
    {
        LogError(L"Invalid animation index:  %d", index);
        return;
    }
    // Cleared even when the same index is chosen again: Play(false) would return at once on a
    // playing animation, but now sets its textures again and goes on from its current frame.
    if (m_currentAnimation)
        m_currentAnimation->playing = false;
    m_currentIndex = index;
    m_currentAnimation = animation;
    animation->Play(restart);
}

void MaterialAnimController::ShowFrame(int32_t frame)
{
    if (!MakeCurrent(1))
        return;
    // Another animation may have left its own sheets on the material, so the textures are set
    // before the frame.
    m_currentAnimation->UpdateTextures();
    m_currentAnimation->SetFrame(frame);
}

void MaterialAnimController::SetAnimationProgress(int32_t index, float fraction)
{
    if (!MakeCurrent(index))
        return;
    // With 8 frames, 0.5 gives frame 4. A fraction of 1 gives 8, which SetFrame turns into 7, or
    // into 0 when the animation loops.
    float wanted = static_cast<float>(m_currentAnimation->numFrames) * fraction;
    // Keep the truncation to an int defined for any fraction.
    wanted = wanted == wanted ? wanted : 0.0f;
    // The limits fit in an int32_t, whose largest value is about 2.1e9. NaN has to be gone by now,
    // as it would slip through both comparisons.
    wanted = wanted < -1.0e9f ? -1.0e9f : (wanted > 1.0e9f ? 1.0e9f : wanted);
    const int32_t frame = static_cast<int32_t>(wanted);
    m_currentAnimation->UpdateTextures();
    m_currentAnimation->SetFrame(frame);
}

void MaterialAnimController::SetSpeed(float speed)
{
    // Index 1 is current only with its animation set, so the lookup is needed just for other
    // indices.
    MaterialAnimation* animation = m_currentIndex == 1 ? m_currentAnimation : GetAnimation(1);
    if (!animation)
    {
        LogError(L"Invalid animation index:  %d", 1);
        return;
    }
    animation->speed = speed;
}
