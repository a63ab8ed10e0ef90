#pragma once
// A section of a full save that belongs to a part of the game above the world (the quests,
// the docks, the area cache). The flow registers each with the world when it makes the
// world, in the order the sections are written: after the world map, before the objects.
//
// Loading is in two steps, so that a file is taken whole or not at all: Read keeps what
// the chunk holds aside, and Apply takes it over once the whole file was sound (Discard
// drops it otherwise).

#include "Game/GameObject/SerialProperty.h"

class InputArchive;
class OutputArchive;
class WorldArchive;

class WorldSaveSection
{
public:
    virtual ~WorldSaveSection() {}

    // The tag the section's chunk starts with.
    virtual SerialProperty GetTag() const = 0;
    // Writes the whole chunk, tag first (an empty chunk when the part does not exist, so
    // that every full save has the same sections).
    virtual void Save(OutputArchive& archive) = 0;
    // Reads the chunk after its tag and keeps it aside; false when it is damaged.
    virtual bool Read(InputArchive& archive) = 0;
    // Takes over what Read kept (nothing when the part does not exist).
    virtual void Apply() = 0;
    // Forgets what Read kept.
    virtual void Discard() = 0;
    // After the whole file was read: looks into the files the chunk Read kept (a ship, a
    // cached area) as their loaders will, with the world's archive (WorldArchive::
    // CheckObjects), so that a save is refused whole for a file that is not. False, logged,
    // when one is not sound; nothing is taken.
    virtual bool CheckFiles(WorldArchive& archive)
    {
        (void)archive;
        return true;
    }
};
