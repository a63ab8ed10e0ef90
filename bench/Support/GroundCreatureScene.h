#pragma once

// The scene of the ground creature benchmarks: a 640 x 640 area of rock with a step a cell
// high every 30 cells, the player standing still in the middle, unhurtable, with the view
// around it, and (added after the benchmark's own creatures) 20 characters of the on-foot
// test body far to the west, driven by a scripted controller that runs one way for three
// seconds and then the other and jumps every 1.2 seconds. The benchmark places its creatures
// (SpawnCreature, then Measure) and times their updates; the scene gives the rest of a
// frame: the physics, the characters (timed) and every other object (untimed).

#include "BenchSupport.h"

#include "Core/Math/Vector3.h"
#include "Game/AI/Creatures/OnGroundCreatureAI.h"
#include "Game/AI/Firing/FiringPattern.h"
#include "Game/GameObject/Creatures/Weapons/CreatureWeapon.h"
#include "Game/GameObject/GameObject.h"
#include "Lua/BlueprintMap.h"

#include <map>
#include <set>
#include <string>
#include <vector>

class Character;
class OnGroundCreature;
class OrthoCamera;
class PlayerCharacter;
class WorldArea;

namespace BenchSupport
{
class GroundCreatureScene : public GridWorldStage
{
public:
    static const int Side = 640;
    static const int GroundTop = 300; // the first free row (a cell higher on the steps)
    static constexpr float Dt = 1.0f / 60.0f;
    static const int Characters = 20;
    static const int SettleFrames = 360;

    // Whether the column has the step.
    static bool IsStep(int column) { return column % 30 >= 20; }

    // The world, the island, the creatures' managers and classes, and the player with the
    // camera on it. name: the program's name, for the messages and the temporary files;
    // title: the window's. False (with a message) when something could not be made.
    bool OpenScene(const char* name, const wchar_t* title);
    // The scripted characters; false (with a message) when one could not be made.
    bool AddCharacters();
    // Takes the whole scene down (whether or not it opened) and removes the temporary files.
    void CloseScene();

    // Where a creature or character stands on the column: its centre `lift` over the ground.
    Vector3 Standing(int column, float lift) const;
    // A creature of the file in the world; null when it could not be made.
    OnGroundCreature* SpawnCreature(const wchar_t* file, const Vector3& position);
    // Counts the creature among those in view or those out of it.
    void Measure(OnGroundCreature* creature, bool near);

    // Says what could not be made (after the program's name); false.
    bool Fail(const char* what) const;

    // The parts of a frame: the physics first; then the group's creatures still in the world
    // (looked up by id: one that left may be gone), for the benchmark to update; the
    // characters' updates (their time in seconds); last every other object, then the objects
    // destroyed in the frame go.
    void UpdatePhysics();
    const std::vector<OnGroundCreature*>& Live(const std::vector<OnGroundCreature*>& group);
    // The time, the updates and the ray casts of a timed group of updates.
    struct UpdateCounts
    {
        double seconds = 0.0;
        int64_t updates = 0;
        uint64_t rays = 0;
    };
    // The measured creatures still in the world: those in view timed into the counts when
    // given, those out of view untimed.
    void UpdateMeasuredCreatures(UpdateCounts* inViewCounts);
    double UpdateCharacters();
    void UpdateOthers();

    WorldArea* area = nullptr;
    OrthoCamera* camera = nullptr;
    PlayerCharacter* player = nullptr;
    std::vector<OnGroundCreature*> inView;
    std::vector<OnGroundCreature*> outOfView;
    std::vector<Character*> characters;
    std::set<const GameObject*> measured;
    std::map<const GameObject*, GameObjectId> ids;
    bool hasGL = false;

private:
    std::string m_name;
    std::string m_characterFile;
    std::vector<OnGroundCreature*> m_live;
    BlueprintMap<CreatureWeapon> m_weapons;
    BlueprintMap<FiringPattern> m_patterns;
    BlueprintMap<OnGroundCreatureAI> m_ais;
    std::vector<std::string> m_files;
};
} // namespace BenchSupport
