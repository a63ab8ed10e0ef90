#pragma once
// The settings of the metrics service, read from "Metrics.json" beside the program: one
// JSON object with the optional keys
//
//   "enabled" (true or false): false keeps the service from starting, so that nothing is
//       recorded;
//   "folder" (a plain folder name): where the profile files go, inside the program's
//       application-data folder.

#include <string>

namespace Metrics
{
struct MetricsSettings
{
    bool enabled = true;
    std::wstring folder = L"Metrics";
};

// A missing file gives the defaults without a word. A file that cannot be read or is not
// a JSON object logs and gives the defaults; a key of the wrong type or a folder name that
// is not a plain name logs and keeps that key's default; an unknown key is logged and
// ignored. A null path gives the defaults.
void ReadMetricsSettings(const wchar_t* path, MetricsSettings& out);

// 1 to 64 of the characters A-Z, a-z, 0-9, '_', '-', '.', not "." or "..".
bool IsPlainFolderName(const std::string& name);
} // namespace Metrics
