/*
 * Turns the text of a sound bank into lists of strips, events and strings, stopping at the first
 * line it cannot accept. Each line is cut out of the buffer, checked for length and characters,
 * split at blanks into tokens, and then handled by its first token. The header has to come before
 * any record. Small readers check single values, and ReadEventKey applies the key=value fields of
 * an event. Tokens point into the caller's bytes, so those must stay in place during the read; the
 * results hold copies.
 */
#include "Game/Audio/AudioBankReader.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace
{
constexpr size_t MaxLineLength = 4096;
constexpr size_t MaxFilesPerEvent = 16;
constexpr size_t MaxNameLength = 200;

// A view into the line with no terminating zero, so it is compared and converted through a
// std::string built from its length.
struct Token
{
    const char* begin = nullptr;
    size_t length = 0;
    std::string Text() const { return std::string(begin, length); }
    bool Is(const char* text) const { return std::string(begin, length) == text; }
};

// Splits a line at blanks into at most maxTokens tokens; false when there are more.
bool Split(const char* line, size_t length, Token* tokens, size_t maxTokens, size_t& count)
{
    count = 0;
    size_t i = 0;
    while (i < length)
    {
        while (i < length && (line[i] == ' ' || line[i] == '\t'))
            ++i;
        if (i >= length)
            break;
        // Tested only after a further token has been found, so a line with exactly maxTokens
        // tokens and trailing blanks still passes.
        if (count == maxTokens)
            return false;
        tokens[count].begin = line + i;
        while (i < length && line[i] != ' ' && line[i] != '\t')
            ++i;
        tokens[count].length = static_cast<size_t>(line + i - tokens[count].begin);
        ++count;
    }
    return true;
}

bool ReadGUID(const Token& token, AudioGUID& out)
{
    // A cheap length check before the text is copied for the parser, which needs a zero-terminated
    // string.
    if (token.length != 38)
        return false;
    return ParseAudioGUIDText(token.Text().c_str(), out);
}

bool IsNameText(const Token& token)
{
    if (token.length == 0 || token.length > MaxNameLength)
        return false;
    for (size_t i = 0; i < token.length; ++i)
    {
        const char c = token.begin[i];
        // Explicit ranges keep the test independent of the locale, unlike isalnum.
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'))
            return false;
    }
    return true;
}

// Printable ASCII without blanks.
bool IsPathText(const std::string& text)
{
    if (text.empty() || text.size() > MaxNameLength)
        return false;
    // The one range test shuts out blanks, control characters, DEL and anything outside ASCII,
    // whether char is signed or not.
    for (char c : text)
        if (c <= ' ' || c > '~')
            return false;
    return true;
}

// A sound file's name relative to the bank's folder: no absolute names, no "..", no
// empty folder names, no backslashes.
bool IsRelativeFileName(const std::string& name)
{
    // Refusing the colon also rules out drive names such as "C:".
    if (!IsPathText(name) || name[0] == '/' || name.find('\\') != std::string::npos ||
        name.find(':') != std::string::npos)
        return false;
    size_t start = 0;
    // The <= gives a trailing slash its empty last part: for "a/" start becomes 2, equal to the
    // size, and the empty part is refused. For "a/b" start ends at 4, past the size of 3, and the
    // loop stops.
    while (start <= name.size())
    {
        size_t end = name.find('/', start);
        if (end == std::string::npos)
            end = name.size();
        const std::string part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        start = end + 1;
    }
    return true;
}

bool ReadFloat(const std::string& text, float low, float high, float& out)
{
    if (text.empty() || text.size() > 32)
        return false;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // strtod stops at the first character it cannot use, so end must reach the end of the text:
    // "1.5x" is refused. NaN needs the isfinite test, because both range comparisons are false for
    // it. The output is written only after all of these pass.
    if (end != text.c_str() + text.size() || !std::isfinite(value) || value < low || value > high)
        return false;
    out = static_cast<float>(value);
    return true;
}

bool ReadFlag(const std::string& text, bool& out)
{
    if (text != "0" && text != "1")
        return false;
    out = text == "1";
    return true;
}

// Applies one key=value field to the event. The two flags belong to the caller's loop over the
// line: they make a second "files" or "strip" fail and later show whether both were given. The
// other keys may repeat, and the last value stands.
bool ReadEventKey(const std::string& key, const std::string& value, AudioEventDef& event, bool& haveFiles,
                  bool& haveStrip)
{
    if (key == "files")
    {
        if (haveFiles)
            return false;
        haveFiles = true;
        size_t start = 0;
        // Cuts the value at each "|". As with folder names, <= makes an empty piece visible, so
        // "a.ogg|" or an empty value fails the file name check.
        while (start <= value.size())
        {
            size_t end = value.find('|', start);
            if (end == std::string::npos)
                end = value.size();
            const std::string file = value.substr(start, end - start);
            if (!IsRelativeFileName(file) || event.files.size() == MaxFilesPerEvent)
                return false;
            event.files.push_back(file);
            start = end + 1;
        }
        return !event.files.empty();
    }
    if (key == "strip")
    {
        // The null identifier is refused although it parses, so an accepted strip value always
        // names something.
        if (haveStrip || value.size() != 38 || !ParseAudioGUIDText(value.c_str(), event.strip) ||
            IsNullGUID(event.strip))
            return false;
        haveStrip = true;
        return true;
    }
    if (key == "loop")
        return ReadFlag(value, event.loop);
    if (key == "stream")
        return ReadFlag(value, event.stream);
    if (key == "3d")
        return ReadFlag(value, event.is3D);
    if (key == "volume")
        return ReadFloat(value, 0.0f, 10.0f, event.volume);
    if (key == "min")
        return ReadFloat(value, 0.001f, 1.0e6f, event.minDistance);
    if (key == "max")
        return ReadFloat(value, 0.001f, 1.0e6f, event.maxDistance);
    if (key == "fadeout")
        return ReadFloat(value, 0.0f, 60.0f, event.fadeOutTime);
    if (key == "priority")
    {
        float priority = 0.0f;
        // Read as a number and then required to be whole: "128" passes, "128.5" does not. A float
        // holds every whole number up to 255 exactly, so the cast below loses nothing.
        if (!ReadFloat(value, 0.0f, 255.0f, priority) || priority != std::floor(priority))
            return false;
        event.priority = static_cast<int32_t>(priority);
        return true;
    }
    return false;
}

std::string LineError(size_t line, const char* what)
{
    char text[160];
    // The cast matches %u, as size_t may be wider; snprintf cuts a longer message to fit the
    // buffer.
    std::snprintf(text, sizeof(text), "line %u: %s", static_cast<unsigned>(line), what);
    return text;
}
} // namespace

bool ReadAudioBank(const char* data, size_t size, AudioBankData& out, std::string& error)
{
    // Results of an earlier read are dropped first, even when this one fails.
    out = AudioBankData();
    if (!data || size == 0)
    {
        error = "the bank is empty";
        return false;
    }
    if (size > MaxAudioBankBytes)
    {
        error = "the bank is too large";
        return false;
    }
    // Identifiers of strips and events share this one set, so an event cannot reuse a strip's
    // identifier.
    Set<AudioGUID> ids;
    bool haveHeader = false;
    size_t lineNumber = 0;
    size_t position = 0;
    while (position < size)
    {
        size_t end = position;
        while (end < size && data[end] != '\n')
            ++end;
        ++lineNumber;
        const char* line = data + position;
        size_t length = end - position;
        // Steps over the newline. On a last line without one, position becomes size + 1, which
        // also ends the loop.
        position = end + 1;
        // Drops the carriage return of Windows line ends, which the character check below would
        // otherwise refuse.
        if (length > 0 && line[length - 1] == '\r')
            --length;
        if (length > MaxLineLength)
        {
            error = LineError(lineNumber, "the line is too long");
            return false;
        }
        for (size_t i = 0; i < length; ++i)
        {
            if (line[i] != '\t' && (line[i] < ' ' || line[i] > '~'))
            {
                error = LineError(lineNumber, "the line holds a character that is not printable ASCII");
                return false;
            }
        }
        Token tokens[16];
        size_t count = 0;
        if (!Split(line, length, tokens, 16, count))
        {
            error = LineError(lineNumber, "the line has too many fields");
            return false;
        }
        // The count is tested first, because on a blank line tokens[0].begin is still null.
        if (count == 0 || tokens[0].begin[0] == '#')
            continue;
        if (!haveHeader)
        {
            if (count != 2 || !tokens[0].Is("bank") || !tokens[1].Is("1"))
            {
                error = LineError(lineNumber, "a bank begins with \"bank 1\"");
                return false;
            }
            haveHeader = true;
            continue;
        }
        AudioGUID guid;
        if (count < 3 || !ReadGUID(tokens[1], guid) || IsNullGUID(guid))
        {
            error = LineError(lineNumber, "a record is a kind, an identifier and its fields");
            return false;
        }
        // Handled before the duplicate check, because a string record carries the identifier of
        // the thing it describes and would otherwise clash with that record.
        if (tokens[0].Is("string"))
        {
            if (count != 3 || !IsPathText(tokens[2].Text()) || out.strings.size() == MaxAudioBankRecords)
            {
                error = LineError(lineNumber, "a string record is an identifier and a path");
                return false;
            }
            out.strings.push_back(AudioStringDef{guid, tokens[2].Text()});
            continue;
        }
        if (!ids.insert(guid).second)
        {
            error = LineError(lineNumber, "the identifier is defined twice");
            return false;
        }
        if (tokens[0].Is("strip"))
        {
            AudioStripDef strip;
            strip.guid = guid;
            // "-" leaves the parent null, which marks a root strip. A null identifier written out
            // in full is refused, so a root can only be declared with "-".
            if (count != 4 || !IsNameText(tokens[2]) || out.strips.size() == MaxAudioBankRecords ||
                (!tokens[3].Is("-") && (!ReadGUID(tokens[3], strip.parent) || IsNullGUID(strip.parent))))
            {
                error = LineError(lineNumber, "a strip record is an identifier, a name and a parent");
                return false;
            }
            strip.name = tokens[2].Text();
            out.strips.push_back(strip);
            continue;
        }
        if (tokens[0].Is("event"))
        {
            AudioEventDef event;
            event.guid = guid;
            if (!IsNameText(tokens[2]) || out.events.size() == MaxAudioBankRecords)
            {
                error = LineError(lineNumber, "an event record is an identifier, a name and its keys");
                return false;
            }
            event.name = tokens[2].Text();
            bool haveFiles = false, haveStrip = false;
            for (size_t i = 3; i < count; ++i)
            {
                const std::string field = tokens[i].Text();
                // Splits at the first "=": "volume=0.5" gives the key "volume" and the value
                // "0.5".
                const size_t equals = field.find('=');
                if (equals == std::string::npos ||
                    !ReadEventKey(field.substr(0, equals), field.substr(equals + 1), event, haveFiles, haveStrip))
                {
                    error = LineError(lineNumber, "an event key is unknown or its value unusable");
                    return false;
                }
            }
            if (!haveFiles || !haveStrip)
            {
                error = LineError(lineNumber, "an event needs its files and its strip");
                return false;
            }
            // Compared only after all keys are read, since min and max may come in either order
            // and either may keep its default: min=20000 alone fails against the default max of
            // 10000.
            if (event.maxDistance < event.minDistance)
            {
                error = LineError(lineNumber, "an event's farthest distance is below its full-gain distance");
                return false;
            }
            out.events.push_back(event);
            continue;
        }
        error = LineError(lineNumber, "the record kind is unknown");
        return false;
    }
    // Reached without a header when the bank holds only blank and comment lines; no single line is
    // to blame, so the message has no number.
    if (!haveHeader)
    {
        error = "a bank begins with \"bank 1\"";
        return false;
    }
    return true;
}
