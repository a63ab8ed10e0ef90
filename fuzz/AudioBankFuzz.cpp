// Takes fuzzed bytes as a sound bank. The reader must refuse them with a reason or give
// records that keep the format's promises (relative sound file names, distances in order,
// values in range); what it gives, written out again, must read back the same. Then the
// sound system loads the bytes as a bank file after a bank with the player's strips, and
// every event and strip of an accepted bank must be found there.

#include "Core/Singleton/SingletonManager.h"
#include "FuzzSupport.h"
#include "Game/Audio/AudioBankReader.h"
#include "Game/Audio/AudioSystem.h"
#include "Lua/GlobalScriptConfig.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>

namespace
{
// The smallest parent chain, MASTER with no parent ("-") and EFFECTS under it. It has to load
// without error, since the target traps otherwise, and it is the one bank that must remain when
// the fuzzed one is refused.
const char* const BaseBank = "bank 1\n"
                             "strip {00000000-0000-0000-0000-000000000001} MASTER -\n"
                             "strip {00000000-0000-0000-0000-000000000002} EFFECTS "
                             "{00000000-0000-0000-0000-000000000001}\n";

// Returns a value only so that a function-local static can hold it, which makes the creation run
// once per process and not once per input.
bool MakeManagers()
{
    SingletonManager::Create();
    GlobalScriptConfig::Create();
    return true;
}

// Gives the braced form that BaseBank uses: 32 hex digits, 4 dashes and 2 braces make 38
// characters, so 40 bytes hold them with the terminator.
std::string Text(const AudioGUID& id)
{
    char text[40];
    std::snprintf(text, sizeof(text), "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", id.Data1(), id.Data2(),
                  id.Data3(), id.Data4()[0], id.Data4()[1], id.Data4()[2], id.Data4()[3], id.Data4()[4],
                  id.Data4()[5], id.Data4()[6], id.Data4()[7]);
    return text;
}

// Nine significant digits are enough to bring any finite float back to the same value, which Same
// needs because it compares exactly. For example 0.1f is written as 0.100000001.
std::string Number(float value)
{
    char text[40];
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
    return text;
}

// The bank's records in the format, every key written out.
std::string Describe(const AudioBankData& data)
{
    std::string text = "bank 1\n";
    for (const AudioStripDef& strip : data.strips)
        text += "strip " + Text(strip.guid) + " " + strip.name + " " +
                (IsNullGUID(strip.parent) ? std::string("-") : Text(strip.parent)) + "\n";
    for (const AudioEventDef& event : data.events)
    {
        text += "event " + Text(event.guid) + " " + event.name + " files=";
        // The separator goes in front of every file but the first, so a.wav and b.wav give
        // files=a.wav|b.wav.
        for (size_t i = 0; i < event.files.size(); ++i)
            text += (i ? "|" : "") + event.files[i];
        text += " strip=" + Text(event.strip) + " loop=" + (event.loop ? "1" : "0") +
                " stream=" + (event.stream ? "1" : "0") + " 3d=" + (event.is3D ? "1" : "0") +
                " volume=" + Number(event.volume) + " min=" + Number(event.minDistance) +
                " max=" + Number(event.maxDistance) + " fadeout=" + Number(event.fadeOutTime) +
                " priority=" + std::to_string(event.priority) + "\n";
    }
    for (const AudioStringDef& string : data.strings)
        text += "string " + Text(string.guid) + " " + string.path + "\n";
    return text;
}

// Called only for accepted banks; the first broken promise traps.
void CheckPromises(const AudioBankData& data)
{
    for (const AudioEventDef& event : data.events)
    {
        if (event.files.empty() || event.files.size() > 16 || IsNullGUID(event.strip) || IsNullGUID(event.guid))
            __builtin_trap();
        for (const std::string& file : event.files)
        {
            if (file.empty() || file[0] == '/' || file.find('\\') != std::string::npos)
                __builtin_trap();
            // No folder step may lead out of the bank's folder.
            size_t start = 0;
            // The bound includes size() so that a trailing slash is caught: for "a/" the second
            // pass starts at 2, equal to the size, and finds an empty part. For "a/b" the start
            // ends at 4, past the size of 3, and the loop stops.
            while (start <= file.size())
            {
                size_t end = file.find('/', start);
                if (end == std::string::npos)
                    end = file.size();
                const std::string part = file.substr(start, end - start);
                if (part.empty() || part == "." || part == "..")
                    __builtin_trap();
                start = end + 1;
            }
        }
        // The negated comparisons also trap on NaN, for which a plain "volume < 0" would be false.
        // The two distances may be equal, and a volume or fade-out of exactly 0 is allowed.
        if (!(event.minDistance > 0.0f) || event.maxDistance < event.minDistance || !(event.volume >= 0.0f) ||
            event.volume > 10.0f || !(event.fadeOutTime >= 0.0f) || event.fadeOutTime > 60.0f ||
            event.priority < 0 || event.priority > 255)
            __builtin_trap();
    }
}

// The sizes are compared first because the loops index b by the length of a. Order counts too: the
// same records in another sequence are a difference.
bool Same(const AudioBankData& a, const AudioBankData& b)
{
    if (a.strips.size() != b.strips.size() || a.events.size() != b.events.size() ||
        a.strings.size() != b.strings.size())
        return false;
    for (size_t i = 0; i < a.strips.size(); ++i)
        if (a.strips[i].guid != b.strips[i].guid || a.strips[i].name != b.strips[i].name ||
            a.strips[i].parent != b.strips[i].parent)
            return false;
    for (size_t i = 0; i < a.events.size(); ++i)
    {
        const AudioEventDef& x = a.events[i];
        const AudioEventDef& y = b.events[i];
        if (x.guid != y.guid || x.name != y.name || x.files != y.files || x.strip != y.strip || x.loop != y.loop ||
            x.stream != y.stream || x.is3D != y.is3D || x.volume != y.volume || x.minDistance != y.minDistance ||
            x.maxDistance != y.maxDistance || x.fadeOutTime != y.fadeOutTime || x.priority != y.priority)
            return false;
    }
    for (size_t i = 0; i < a.strings.size(); ++i)
        if (a.strings[i].guid != b.strings[i].guid || a.strings[i].path != b.strings[i].path)
            return false;
    return true;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool made = MakeManagers();
    (void)made;
    FuzzSupport::StartInput();

    AudioBankData bank;
    std::string error;
    const bool accepted = ReadAudioBank(reinterpret_cast<const char*>(data), size, bank, error);
    // A refusal must come with a reason.
    if (!accepted && error.empty())
        __builtin_trap();
    if (accepted)
    {
        CheckPromises(bank);
        const std::string again = Describe(bank);
        AudioBankData reread;
        // The rewritten text must be accepted as well as equal; a refusal traps before Same looks
        // at the half-read data.
        if (!ReadAudioBank(again.data(), again.size(), reread, error) || !Same(bank, reread))
            __builtin_trap();
    }

    const std::string base =
        FuzzSupport::WriteScratchFile("Base.bank", reinterpret_cast<const uint8_t*>(BaseBank), std::strlen(BaseBank));
    const std::string path = FuzzSupport::WriteScratchFile("Fuzzed.bank", data, size);
    // A scratch file that could not be written says nothing about the reader, so the input is
    // dropped without a trap.
    if (base.empty() || path.empty())
        return 0;
    // Made anew for each input, so the bank count below starts from nothing.
    AudioSystem system;
    AudioBank first = 0, second = 0;
    if (system.LoadBankFile(base.c_str(), first) != AUDIO_OK)
        __builtin_trap();
    const AudioResult result = system.LoadBankFile(path.c_str(), second);
    // The check goes one way: a bank the system loads must also have passed the direct read, but
    // the system may refuse one that the reader accepted. After a refusal the count must be 1, so
    // nothing of the failed bank stays behind.
    if (result == AUDIO_OK)
    {
        if (!accepted)
            __builtin_trap();
        system.LoadSampleData(second);
        // The records come from the direct read of the same bytes, so this compares what the
        // system registered with what the reader gave.
        for (const AudioEventDef& event : bank.events)
        {
            AudioEventDescription description = 0;
            if (system.GetEvent(event.guid, description) != AUDIO_OK)
                __builtin_trap();
        }
        for (const AudioStripDef& strip : bank.strips)
        {
            AudioMixerStrip handle = 0;
            // The handle must also be usable, so a fader is set through it.
            if (system.GetMixerStrip(strip.guid, handle) != AUDIO_OK || system.SetFaderLevel(handle, 0.5f) != AUDIO_OK)
                __builtin_trap();
        }
        system.Update(0.1f);
    }
    else if (system.GetBankCount() != 1)
        __builtin_trap();
    return 0;
}
