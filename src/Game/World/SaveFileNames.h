#pragma once
// Files carried inside a world archive (cached areas, stored ships): each is a bare file
// name, an int32 size and that many bytes. The names come from outside and are appended
// to a folder of ours, so only plain names are taken.

#include "Core/STL/STLTypes.h"

#include <cstdint>
#include <string>

class InputArchive;

// A name without folder separators, drive colons or dot segments, not empty.
bool IsPlainFileName(const std::wstring& name);

struct SavedFile
{
    std::wstring name;
    std::string bytes;
};

// Reads count entries; false, logged with the owner's name, when a name is not plain or a
// size is negative or larger than what is left.
bool ReadSavedFiles(InputArchive& archive, uint32_t count, Vector<SavedFile>& out, const wchar_t* owner);
// The same checks, without keeping the bytes.
bool SkipSavedFiles(InputArchive& archive, uint32_t count, const wchar_t* owner);
