#pragma once
// The table that ties the symbolic audio names of code and data
// ("AUDIO_EVENT_SOUND_UI_CLICK") to the identifiers of the events and mixer strips in the
// sound banks. Every row's identifier is also a variable of the same name, zero until
// ParseAudioGUIDs has run at audio start-up.

#include "Game/Audio/AudioGUID.h"

#include <cstdint>
#include <string>

class ScriptTableAccessor;

#define AUDIO_GUID_ROW(name, text) extern AudioGUID name;
#include "Game/Audio/AudioGUIDList.h"
#undef AUDIO_GUID_ROW

struct AudioGUIDRow
{
    const wchar_t* name;
    const char* text;
    AudioGUID* id;
};

constexpr int32_t AudioGUIDRowCount = 228;

// The rows in table order.
const AudioGUIDRow* GetAudioGUIDRows();

// Parses every row's text into its identifier; a text that does not parse is reported
// ("Audio error! (%d) %S\n") and its row keeps what it held.
void ParseAudioGUIDs();

// The identifier of a name (exact case and length). An empty name gives the null
// identifier silently; a name no row holds gives it with "Audio GUID not found for: '%s'",
// reported once per name.
AudioGUID GetAudioGUID(const std::wstring& name);

// The identifier named by the string at key (read as a wide string, default empty, with
// the required flag); an empty or missing value gives the null identifier without a lookup.
AudioGUID GetAudioGUIDField(ScriptTableAccessor& table, const char* key, bool required);
