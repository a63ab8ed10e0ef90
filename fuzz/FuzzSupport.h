#pragma once
// Set-up shared by the fuzz targets. FuzzSupport.cpp is built into every target and
// provides LLVMFuzzerInitialize: the memory manager's system allocator is made current
// (as the game's start-up does), the application-data folder, where the error log goes,
// is pointed at a scratch folder, and a failed invariant assertion (ASSERT_INVARIANT)
// stops the run, so that the input that reached it is kept as a finding. Reports on bad
// input (ASSERT, CHECK, LogError) only go to the error log, as in the game. Given the
// command line, it puts libFuzzer's options of these targets in front of the command line's
// own (which win); a program that is not a libFuzzer target passes none.

#include <cstddef>
#include <cstdint>
#include <string>

namespace FuzzSupport
{
// Every target calls this first for each input. The error log is emptied once it holds a
// megabyte, so that a long run cannot fill the disk; the entries of the input that stops a
// run are always the last ones in it.
void StartInput();

// A folder of the run's own under /dev/shm, or under /tmp when there is no memory file
// system ("/tmp" itself when none can be made).
std::string ScratchFolder();
// Writes the bytes to <scratch folder>/<name> and gives the file's path, or "" when the
// file cannot be written. name may hold folders that exist.
std::string WriteScratchFile(const char* name, const uint8_t* data, size_t size);
// The bytes deflated into <scratch folder>/<name> as a compressed file of the game (a zlib
// stream), written plainly: the game's own writer syncs the file and its folder to the disk,
// which would cost more than reading it. The file's path, or "" when it cannot be written.
std::string WriteCompressedScratchFile(const char* name, const uint8_t* data, size_t size);
// The whole of <scratch folder>/<name>; "" when it cannot be read.
std::string ReadScratchFile(const char* name);
// Writes text to <scratch folder>/<name>, then makes the scratch folder the working
// directory, so that the object file the inputs name is found there. False when the file
// cannot be written (the working directory stays) or the folder cannot be entered.
bool EnterScratchWithFile(const char* name, const char* text);
// Makes <scratch folder>/<name> (one level) and gives its path, or "" when it cannot.
std::string MakeScratchFolder(const char* name);
// Makes <scratch folder>/bin the working directory, beside a link to the checkout's Data
// folder, so that "../Data/" is the game's data set and whatever the game writes beside its
// program stays in the scratch folder. False when either cannot be made.
bool EnterProgramFolder();
// True when Lua text can do no more than build tables, for the targets that run fuzzed
// text in a script space with the standard libraries (the fuzzer must not remove files,
// start programs, or loop or grow for ever): no loop, function, call or concatenation, and
// no name of a library or of a global function unless it is given a value.
bool IsDataOnlyLua(const std::string& text);
} // namespace FuzzSupport

// A target may define this to run with libFuzzer options of its own, put after the shared
// ones (the command line's still come later and win): a list ended by a null.
extern "C" const char* const* FuzzTargetOptions();
