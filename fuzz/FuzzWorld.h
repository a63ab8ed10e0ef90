#pragma once
// A world of the game for the fuzz targets that read the game's own records: the singletons
// a world needs without a window (scripts, files, physics, game effects, factions, the
// creature effect prototypes, an area cache in the run's scratch folder), the game's data set as "../Data/" (the working
// directory becomes <scratch>/bin, beside a link to the checkout's Data folder), and worlds
// with the world's own and the content's object classes, as the game registers them.
// FuzzWorld.cpp is built into every target; only the targets that call it start it.

#include <cstddef>
#include <cstdint>
#include <string>

class BlockGridObject;
class GameWorld;
class SerializeObject;

namespace FuzzWorld
{
// Once per run; false when something could not be made (the target then skips inputs).
bool Start();
// Start, then what a full save's sections read into, once per run: the global script
// space, a quest manager that knows the quest kinds and the game's narrative timeline, and
// the docks with a ship cache in a scratch folder of the run. False when something could
// not be made.
bool StartSaveSections();
// A fresh world with every class of the game registered, or null. Its block records and
// the prototypes of the object files it makes are the run's, read once (see FuzzWorld.cpp).
GameWorld* MakeWorld();
// A target that registers more classes into its worlds gives the registration here, before
// Start: every world of the run (the one that makes the prototypes included) then has them.
void RegisterInEveryWorld(void (*registerMore)(GameWorld&));
// Clears and deletes a world of MakeWorld.
void EndWorld(GameWorld* world);
// The header of a saved object record (its opening tag, id 1, serialize id "Fuzzed", the
// object file, no name, no item setup): what the game writes in front of the properties.
std::string RecordHeader(const wchar_t* objectFile);
// Reads the record of the object file whose properties are the bytes (the header is
// RecordHeader's) into the world as a save's loader does, with the given archive version
// (that of the save it came from): the object is created from its
// file, reads its properties, is added to the world, finishes its load and is written
// again. The object stays in the world; null when the record was refused.
SerializeObject* ReadRecord(GameWorld* world, const wchar_t* objectFile, const uint8_t* data, size_t size,
                           int32_t version);

// A bare resizable block grid of the world (grids are not made from object files), owned
// by the caller: Uninitialize and delete it.
BlockGridObject* MakeGrid(GameWorld* world, int id);

// The object files of the data set that the game saves objects of, as the records name
// them ("../Data/Objects/...").
extern const wchar_t* const SavedObjectFiles[];
extern const int SavedObjectFileCount;
} // namespace FuzzWorld
