#include "Game/Audio/AudioGUIDs.h"

#include "Core/Assert.h"
#include "Game/Audio/AudioManager.h"
#include "Game/Audio/AudioSystem.h"
#include "Lua/ScriptTableAccessor.h"

#define AUDIO_GUID_ROW(name, text) AudioGUID name;
#include "Game/Audio/AudioGUIDList.h"
#undef AUDIO_GUID_ROW

namespace
{
#define AUDIO_WIDEN_TEXT(text) L##text
#define AUDIO_WIDEN(text) AUDIO_WIDEN_TEXT(text)
#define AUDIO_GUID_ROW(name, text) {AUDIO_WIDEN(#name), text, &name},
const AudioGUIDRow Rows[] = {
#include "Game/Audio/AudioGUIDList.h"
};
#undef AUDIO_GUID_ROW
#undef AUDIO_WIDEN
#undef AUDIO_WIDEN_TEXT

static_assert(sizeof(Rows) / sizeof(Rows[0]) == AudioGUIDRowCount, "the table has 228 rows");

// Names already reported as unknown, by hash: a name is reported the first time only, so
// a data file read again and again does not fill the log. A fixed table (no allocation);
// once it is full, further names are reported every time.
constexpr int32_t ReportedCapacity = 512;
uint64_t ReportedNames[ReportedCapacity];
int32_t ReportedCount = 0;

uint64_t HashName(const std::wstring& name)
{
    uint64_t hash = 14695981039346656037ull;
    for (wchar_t c : name)
    {
        hash ^= static_cast<uint32_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

// True the first time a name comes by.
bool FirstReport(const std::wstring& name)
{
    const uint64_t hash = HashName(name);
    for (int32_t i = 0; i < ReportedCount; ++i)
        if (ReportedNames[i] == hash)
            return false;
    if (ReportedCount < ReportedCapacity)
        ReportedNames[ReportedCount++] = hash;
    return true;
}
} // namespace

const AudioGUIDRow* GetAudioGUIDRows()
{
    return Rows;
}

void ParseAudioGUIDs()
{
    for (const AudioGUIDRow& row : Rows)
    {
        const AudioResult result = AudioSystem::ParseID(row.text, *row.id);
        if (result != AUDIO_OK)
            ReportAudioError(result);
    }
}

AudioGUID GetAudioGUID(const std::wstring& name)
{
    for (const AudioGUIDRow& row : Rows)
        if (name == row.name)
            return *row.id;
    if (!name.empty() && FirstReport(name))
        ASSERT(false, L"Audio GUID not found for: '%s'", name);
    return AudioGUID();
}

AudioGUID GetAudioGUIDField(ScriptTableAccessor& table, const char* key, bool required)
{
    const std::wstring name = table.GetWString(key, std::wstring(), required);
    if (name.empty())
        return AudioGUID();
    return GetAudioGUID(name);
}
