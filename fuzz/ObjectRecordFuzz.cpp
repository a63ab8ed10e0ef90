// Reads fuzzed bytes as a run of saved object records, the way a world archive is read
// after its header: each record whose opening tag is 0 becomes a live object through
// UnSerializeGameObjectT and is added to a world; then every object is written again and
// the world is cleared. Records name the object file "crate.lua" in the run's scratch
// folder (the working directory), whose class saves a position, a rotation and Basic;
// any other name is looked up like a missing file.

#include "Core/Archive/InputArchive.h"
#include "Core/Archive/MemoryInputArchive.h"
#include "Core/Archive/MemoryOutputArchive.h"
#include "Core/IO/GameFileSystem.h"
#include "Core/Memory/MemoryManager.h"
#include "Core/Singleton/SingletonManager.h"
#include "SavedPoseObject.h"
#include "FuzzSupport.h"
#include "Game/GameObject/SerializeObject.h"
#include "Game/GameObject/UnSerializeGameObject.h"
#include "Game/World/GameWorld.h"
#include "Lua/GlobalScriptConfig.h"

#include <cstdint>

namespace
{
bool Setup()
{
    static bool done = false;
    static bool ready = false;
    if (done)
        return ready;
    done = true;
    SingletonManager::Create();
    GlobalScriptConfig::Create();
    GameFileSystem::Create();
    ready = FuzzSupport::EnterScratchWithFile("crate.lua", SavedPoseObjectFile);
    return ready;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzSupport::StartInput();
    if (size > (1u << 16) || !Setup())
        return 0;

    // A world of its own for each input, so that no cached file or id carries over.
    GameWorld* world = ENGINE_NEW GameWorld();
    if (!world)
        return 0;
    RegisterBlueprint(world->GetFactory().GetObjectTypes(), "SavedPoseObject",
                      &CreateBlueprint<GameObject, SavedPoseObject>);

    MemoryInputArchive in(data, static_cast<int32_t>(size));
    for (int record = 0; record < 64 && in.GetStatus() == ArchiveOk && in.Tell() < in.Size(); ++record)
    {
        if (in.ReadInt32() != static_cast<int32_t>(SerialProperty::GameObject))
            break;
        SerializeObject* object = UnSerializeGameObjectT<SerializeObject>(in, world);
        if (object && !world->AddObject(object))
        {
            object->Uninitialize();
            delete object;
        }
    }

    MemoryOutputArchive out(256);
    for (const auto& entry : world->GetObjects())
        if (SerializeObject* object = dynamic_cast<SerializeObject*>(entry.second))
            object->Serialize(out, SaveKind_FullSave);

    world->Clear();
    delete world;
    return 0;
}
