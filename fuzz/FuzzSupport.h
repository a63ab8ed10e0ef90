#pragma once
// Set-up shared by the fuzz targets. FuzzSupport.cpp is built into every target and
// provides LLVMFuzzerInitialize: the memory manager's system allocator is made current
// (as the game's start-up does) and the application-data folder, where the error log
// goes, is pointed at a scratch folder.

#include <cstddef>
#include <cstdint>
#include <string>

namespace FuzzSupport
{
// A folder of the run's own under /tmp ("/tmp" itself when none can be made).
std::string ScratchFolder();
// Writes the bytes to <scratch folder>/<name> and gives the file's path, or "" when the
// file cannot be written.
std::string WriteScratchFile(const char* name, const uint8_t* data, size_t size);
} // namespace FuzzSupport
