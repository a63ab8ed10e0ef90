/*
 * Turns the settings file into a filled MetricsSettings without ever reporting failure to the
 * caller: problems are logged and defaults stand in. The file is read under a size limit, parsed
 * into a list of members, and each member is then checked by itself, so one bad key does not spoil
 * the others.
 */
#include "Game/Metrics/MetricsSettings.h"

#include "Core/Assert.h"
#include "Core/WideFormat.h"
#include "Game/Metrics/MetricsJson.h"
#include "Platform/FileSystem.h"

namespace Metrics
{
namespace
{
// A hand-written settings file is a few lines; anything near this is not one.
const size_t MaxSettingsBytes = 64 * 1024;
} // namespace

bool IsPlainFolderName(const std::string& name)
{
    // The two dot names pass the character test below but mean the current and the parent folder,
    // so they are refused here.
    if (name.empty() || name.size() > 64 || name == "." || name == "..")
        return false;
    for (char c : name)
    {
        // Separators, colons and spaces are not in the list, so the name stays a single path
        // component. "Metrics-2" passes; "a/b" does not.
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' ||
                           c == '-' || c == '.';
        if (!plain)
            return false;
    }
    return true;
}

void ReadMetricsSettings(const wchar_t* path, MetricsSettings& out)
{
    // Resetting first means that each early return below leaves complete defaults, whatever the
    // caller's object held.
    out = MetricsSettings();
    if (!path)
        return;
    std::string text;
    switch (Platform::ReadWholeFile(path, MaxSettingsBytes, text))
    {
    case Platform::FileReadResult::Read: break;
    case Platform::FileReadResult::Missing: return;
    case Platform::FileReadResult::TooLarge:
        LogError(L"Metrics settings %s are larger than %d bytes; the defaults are used.\n", path,
                 static_cast<int>(MaxSettingsBytes));
        return;
    case Platform::FileReadResult::Failed:
        LogError(L"Metrics settings %s could not be read; the defaults are used.\n", path);
        return;
    }

    Vector<JsonMember> members;
    std::string error;
    if (!ParseJsonObject(text, members, error))
    {
        LogError(L"Metrics settings %s are not a JSON object (%S); the defaults are used.\n", path, error);
        return;
    }
    for (const JsonMember& member : members)
    {
        if (member.name == "enabled")
        {
            if (member.type == JsonType::Bool)
                out.enabled = member.boolValue;
            else
            {
                // Assigned again rather than left alone, so that a valid earlier member of the
                // same name does not outlast a bad later one.
                out.enabled = MetricsSettings().enabled;
                LogError(L"Metrics settings %s: \"enabled\" must be true or false; the default is used.\n", path);
            }
        }
        else if (member.name == "folder")
        {
            if (member.type == JsonType::String && IsPlainFolderName(member.stringValue))
                out.folder = NarrowToWide(member.stringValue);
            else
            {
                out.folder = MetricsSettings().folder;
                LogError(L"Metrics settings %s: \"folder\" must be a plain folder name; the default is used.\n",
                         path);
            }
        }
        else
            LogError(L"Metrics settings %s: the unknown key \"%S\" is ignored.\n", path, member.name);
    }
}
} // namespace Metrics
