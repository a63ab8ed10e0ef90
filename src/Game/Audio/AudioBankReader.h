#pragma once
// The sound banks' own text format. A bank is lines of ASCII text; "#" starts a comment
// line. The first record is "bank 1" (the format's version); then, one a line:
//
//   strip <id> <name> <parent id | ->
//       a mixer strip; its parent must be defined before it (in this bank or one loaded
//       earlier), so the strips form a tree under the root strips ("-").
//   event <id> <name> files=<file>|<file>... strip=<id> [key=value...]
//       an event; each start picks one of its files at random. Keys and defaults:
//       loop=0, stream=0 (decode while playing instead of in advance), 3d=0,
//       volume=1 (0..10), min=120 and max=10000 (full-gain and farthest-fading distances
//       of a 3D event), fadeout=0 (seconds, 0..60, when stopped with fade-out allowed),
//       priority=128 (0..255; the lowest priority is dropped first when every voice
//       sounds).
//   string <id> <path>
//       a readable path of an event or strip, used in messages.
//
// Identifiers are the 38-character text "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}". Sound
// files are named relative to the bank's folder with "/" between folders; ".." and
// absolute names are refused. Anything else wrong refuses the whole bank, with a message
// naming the line.

#include "Core/STL/STLTypes.h"
#include "Game/Audio/AudioGUID.h"

#include <cstddef>
#include <string>

struct AudioStripDef
{
    AudioGUID guid;
    std::string name;
    AudioGUID parent; // null for a root strip
};

struct AudioEventDef
{
    AudioGUID guid;
    std::string name;
    Vector<std::string> files;
    AudioGUID strip;
    bool loop = false;
    bool stream = false;
    bool is3D = false;
    float volume = 1.0f;
    float minDistance = 120.0f;
    float maxDistance = 10000.0f;
    float fadeOutTime = 0.0f;
    int32_t priority = 128;
};

struct AudioStringDef
{
    AudioGUID guid;
    std::string path;
};

struct AudioBankData
{
    Vector<AudioStripDef> strips;
    Vector<AudioEventDef> events;
    Vector<AudioStringDef> strings;
};

// Largest bank file read, and most records of one kind in it.
constexpr size_t MaxAudioBankBytes = 1 << 20;
constexpr size_t MaxAudioBankRecords = 4096;

// Reads a bank's bytes into out. False with a one-line reason in error when the bytes are
// not a valid bank (out is then partly filled and must not be used). Whether strip
// parents and event strips exist is for the caller, which knows the other banks.
bool ReadAudioBank(const char* data, size_t size, AudioBankData& out, std::string& error);
