/*
 * Keeps a map from file path to segment animation, filled in bulk by LoadAll and topped up by
 * GetAnimation on a miss. Both go through LoadFile, so an animation enters the map only after it
 * has reported itself loaded. The creation reference of each stored animation belongs to the map
 * until ReleaseAll, which the destructor also runs.
 */
#include "Render/Animation/AnimationManager.h"

#include "Core/Assert.h"
#include "Core/IO/FileUtilities.h"
#include "Core/IO/GameFileSystem.h"
#include "Core/Memory/MemoryManager.h"
#include "Render/Animation/Anim2DModelSegmentAnimation.h"

#include <vector>

AnimationManager::~AnimationManager()
{
    ReleaseAll();
}

bool AnimationManager::IsPackInUse()
{
    GameFileSystem* fileSystem = GameFileSystem::GetActive();
    return fileSystem && fileSystem->GetFileMode() == GameFileSystem::PackThenDisk && fileSystem->IsPackFound();
}

Anim2DModelSegmentAnimation* AnimationManager::LoadFile(const std::wstring& path)
{
    Anim2DModelSegmentAnimation* animation = ENGINE_NEW Anim2DModelSegmentAnimation(path.c_str());
    if (!animation)
        return nullptr;
    if (!animation->IsLoaded())
    {
        LogError(L"Could not read animation file %s", path);
        // Gives up the creation reference, the only one held here, so the failed animation does
        // not stay behind.
        animation->RemoveReference();
        return nullptr;
    }
    return animation;
}

void AnimationManager::LoadAll()
{
    std::vector<std::wstring> files;
    if (IsPackInUse())
        GameFileSystem::GetActive()->GetFilesInDirectory(files);
    else
        GetFilesInDirectory(files);

    for (const std::wstring& path : files)
    {
        // A path already in the map is left alone; storing over it would lose the pointer whose
        // reference ReleaseAll must drop.
        if (m_animations.find(path) != m_animations.end())
            continue;
        Anim2DModelSegmentAnimation* animation = LoadFile(path);
        if (animation)
            m_animations[path] = animation;
    }
}

Anim2DModelSegmentAnimation* AnimationManager::GetAnimation(const std::wstring& animationName,
                                                            const std::wstring& segmentName,
                                                            const std::wstring& folder)
{
    std::wstring path = folder + L"/" + animationName + L" - " + segmentName + L".xml";
    // The lookup, the existence check, the load and the new key all use this one form of the path.
    if (IsPackInUse())
        path = GameFileSystem::NormalizePath(path.c_str());

    AnimationMap::iterator found = m_animations.find(path);
    if (found != m_animations.end())
        return found->second;

    if (!FileExists(path.c_str()))
        return nullptr;
    Anim2DModelSegmentAnimation* animation = LoadFile(path);
    if (animation)
        m_animations[path] = animation;
    return animation;
}

void AnimationManager::ReleaseAll()
{
    for (AnimationMap::value_type& entry : m_animations)
    {
        if (entry.second)
            entry.second->RemoveReference();
        entry.second = nullptr;
    }
    m_animations.clear();
}
