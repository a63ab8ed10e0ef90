/*
 * Reads one JSON object from UTF-8 text and writes strings and numbers back out as JSON. The
 * reader is a recursive descent over a single position that moves forward through the text:
 * ReadObject and ReadArray call ReadValue for their contents, and ReadValue calls them again for
 * nested ones. Each read method returns false on a fault, and the callers pass that straight up,
 * so the first recorded message and position survive. Members of the outermost object are kept,
 * while nested containers are checked and handed over as raw text. The two writers append to the
 * caller's string and produce text the reader accepts.
 */
#include "Game/Metrics/MetricsJson.h"

#include "Core/WideFormat.h"
#include "Platform/TextEncoding.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace Metrics
{
namespace
{
// Each level of nesting costs stack frames in ReadValue and ReadObject or ReadArray, so the limit
// keeps hostile or broken input from exhausting the stack. The outermost object counts as 1, so
// level 64 passes and 65 fails.
const int MaxDepth = 64;

class JsonReader
{
public:
    // The text is held by reference and must outlive the reader.
    explicit JsonReader(const std::string& text) : m_text(text) {}

    bool ReadObjectText(Vector<JsonMember>& members)
    {
        SkipSpace();
        if (!ReadObject(&members, 1))
            return false;
        SkipSpace();
        // Only white space may follow the closing brace, so two objects on one line are refused.
        if (m_pos != m_text.size())
            return Fail("text after the object");
        return true;
    }

    std::string Error() const { return m_error + " at byte " + std::to_string(m_failPos); }

private:
    // Returns false so that a caller can fail and return in one statement. Only the first message
    // and position are kept.
    bool Fail(const char* what)
    {
        if (m_error.empty())
        {
            m_error = what;
            m_failPos = m_pos;
        }
        return false;
    }

    bool AtEnd() const { return m_pos >= m_text.size(); }
    // The end of the text reads as a zero character, which matches no token, so callers can test
    // the next character without a bounds check of their own.
    char Peek() const { return AtEnd() ? '\0' : m_text[m_pos]; }

    void SkipSpace()
    {
        while (!AtEnd())
        {
            char c = m_text[m_pos];
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                return;
            ++m_pos;
        }
    }

    // members is null for an object inside a member: it is checked, not kept.
    bool ReadObject(Vector<JsonMember>* members, int depth)
    {
        if (depth > MaxDepth)
            return Fail("nesting too deep");
        if (Peek() != '{')
            return Fail("expected an object");
        ++m_pos;
        SkipSpace();
        // The empty object is settled here because the loop below insists on a member name. For
        // the same reason a comma before the closing brace, as in {"a":1,}, is an error.
        if (Peek() == '}')
        {
            ++m_pos;
            return true;
        }
        for (;;)
        {
            SkipSpace();
            JsonMember member;
            if (Peek() != '"')
                return Fail("expected a member name");
            if (!ReadString(member.name))
                return false;
            SkipSpace();
            if (Peek() != ':')
                return Fail("expected ':'");
            ++m_pos;
            SkipSpace();
            if (!ReadValue(member, depth, members != nullptr))
                return false;
            // Members are appended as they stand, so a repeated name gives two entries, in text
            // order.
            if (members)
                members->push_back(member);
            SkipSpace();
            if (Peek() == ',')
            {
                ++m_pos;
                continue;
            }
            if (Peek() == '}')
            {
                ++m_pos;
                return true;
            }
            return Fail("expected ',' or '}'");
        }
    }

    // Called with the position on the opening bracket, which ReadValue has already seen. Elements
    // go into a temporary and are dropped; only their validity matters here.
    bool ReadArray(int depth)
    {
        if (depth > MaxDepth)
            return Fail("nesting too deep");
        ++m_pos;
        SkipSpace();
        if (Peek() == ']')
        {
            ++m_pos;
            return true;
        }
        for (;;)
        {
            SkipSpace();
            JsonMember element;
            if (!ReadValue(element, depth, false))
                return false;
            SkipSpace();
            if (Peek() == ',')
            {
                ++m_pos;
                continue;
            }
            if (Peek() == ']')
            {
                ++m_pos;
                return true;
            }
            return Fail("expected ',' or ']'");
        }
    }

    // Reads one value into member (its type and scalar); depth is that of the container.
    // keepRaw keeps the text of an array or object.
    bool ReadValue(JsonMember& member, int depth, bool keepRaw)
    {
        // Remembered so that the raw text of a container can be cut out from its opening to its
        // closing bracket.
        const size_t start = m_pos;
        switch (Peek())
        {
        case '{':
            member.type = JsonType::Object;
            if (!ReadObject(nullptr, depth + 1))
                return false;
            if (keepRaw)
                member.rawText = m_text.substr(start, m_pos - start);
            return true;
        case '[':
            member.type = JsonType::Array;
            if (!ReadArray(depth + 1))
                return false;
            if (keepRaw)
                member.rawText = m_text.substr(start, m_pos - start);
            return true;
        case '"':
            member.type = JsonType::String;
            return ReadString(member.stringValue);
        case 't':
            member.type = JsonType::Bool;
            member.boolValue = true;
            return ReadWord("true");
        case 'f':
            member.type = JsonType::Bool;
            member.boolValue = false;
            return ReadWord("false");
        case 'n':
            member.type = JsonType::Null;
            return ReadWord("null");
        // Anything else must be a number, so a stray character or the end of the text ends up as
        // "expected a value".
        default:
            member.type = JsonType::Number;
            return ReadNumber(member.numberValue);
        }
    }

    // Checks the letters of the word alone. In "truex" the word is accepted, and the container
    // then fails on the x, where it expects a comma or its closing bracket.
    bool ReadWord(const char* word)
    {
        const std::string expected(word);
        if (m_text.compare(m_pos, expected.size(), expected) != 0)
            return Fail("unknown word");
        m_pos += expected.size();
        return true;
    }

    bool ReadDigits()
    {
        const size_t start = m_pos;
        while (!AtEnd() && m_text[m_pos] >= '0' && m_text[m_pos] <= '9')
            ++m_pos;
        return m_pos > start;
    }

    bool ReadNumber(double& value)
    {
        const size_t start = m_pos;
        if (Peek() == '-')
            ++m_pos;
        // A leading zero stands alone: for "01" the number ends after the 0 and the container
        // rejects the 1.
        if (Peek() == '0')
            ++m_pos;
        else if (!ReadDigits())
            return Fail("expected a value");
        if (Peek() == '.')
        {
            ++m_pos;
            if (!ReadDigits())
                return Fail("expected digits after '.'");
        }
        if (Peek() == 'e' || Peek() == 'E')
        {
            ++m_pos;
            if (Peek() == '+' || Peek() == '-')
                ++m_pos;
            if (!ReadDigits())
                return Fail("expected digits in the exponent");
        }
        // The grammar above is stricter than strtod's; the numeric locale is "C".
        const std::string digits = m_text.substr(start, m_pos - start);
        value = std::strtod(digits.c_str(), nullptr);
        // A number such as 1e999 fits the grammar but overflows to infinity. The position goes
        // back to its first character so that the error points there.
        if (!std::isfinite(value))
        {
            m_pos = start;
            return Fail("number out of range");
        }
        return true;
    }

    bool ReadHex4(unsigned int& code)
    {
        // Compared by subtraction, as the position never passes the end here; the loop below can
        // then index four characters freely.
        if (m_text.size() - m_pos < 4)
            return Fail("short \\u escape");
        code = 0;
        for (int i = 0; i < 4; ++i)
        {
            char c = m_text[m_pos + static_cast<size_t>(i)];
            unsigned int digit;
            if (c >= '0' && c <= '9')
                digit = static_cast<unsigned int>(c - '0');
            else if (c >= 'a' && c <= 'f')
                digit = static_cast<unsigned int>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F')
                digit = static_cast<unsigned int>(c - 'A' + 10);
            else
                return Fail("bad \\u escape");
            // Each digit shifts the earlier ones up by four bits: "00e9" gives 0, 0, 14 and then
            // 14 * 16 + 9 = 233.
            code = code * 16 + digit;
        }
        m_pos += 4;
        return true;
    }

    // Called with the position just after the backslash; appends the character the escape stands
    // for.
    bool ReadEscape(std::string& out)
    {
        char c = Peek();
        ++m_pos;
        switch (c)
        {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        // Steps back so that the reported offset is that of the unknown character, or the end of
        // the text if nothing follows the backslash.
        default: --m_pos; return Fail("bad escape");
        }
        unsigned int code;
        if (!ReadHex4(code))
            return false;
        // A low half may appear only behind a high one, where the code below consumes it.
        if (code >= 0xDC00 && code <= 0xDFFF)
            return Fail("lone low surrogate");
        if (code >= 0xD800 && code <= 0xDBFF)
        {
            // A high surrogate counts only with its low partner right after it.
            unsigned int low;
            if (m_text.compare(m_pos, 2, "\\u") != 0)
                return Fail("lone high surrogate");
            m_pos += 2;
            if (!ReadHex4(low))
                return false;
            if (low < 0xDC00 || low > 0xDFFF)
                return Fail("lone high surrogate");
            code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        }
        Platform::AppendUtf8(out, code);
        return true;
    }

    // One UTF-8 sequence of the raw text, copied; overlong forms, surrogates and values
    // beyond U+10FFFF are refused.
    bool CopyUtf8Sequence(std::string& out)
    {
        const unsigned char lead = static_cast<unsigned char>(m_text[m_pos]);
        int extra;
        unsigned int code;
        if (lead < 0x80)
        {
            out += static_cast<char>(lead);
            ++m_pos;
            return true;
        }
        // The lead byte's high bits tell how many bytes follow, and its remaining bits start the
        // code. A stray continuation byte matches none of the patterns and is refused.
        if ((lead & 0xE0) == 0xC0) { extra = 1; code = lead & 0x1Fu; }
        else if ((lead & 0xF0) == 0xE0) { extra = 2; code = lead & 0x0Fu; }
        else if ((lead & 0xF8) == 0xF0) { extra = 3; code = lead & 0x07u; }
        else return Fail("invalid UTF-8");
        // The lead and its extra bytes must all be present: with two bytes left, a three-byte
        // sequence fails here before the loop reads past the end.
        if (m_text.size() - m_pos <= static_cast<size_t>(extra))
            return Fail("invalid UTF-8");
        for (int k = 1; k <= extra; ++k)
        {
            const unsigned char c = static_cast<unsigned char>(m_text[m_pos + static_cast<size_t>(k)]);
            if ((c & 0xC0) != 0x80)
                return Fail("invalid UTF-8");
            // Each continuation byte adds six bits: C3 A9 starts with 3 and gives (3 << 6) | 0x29
            // = 0xE9.
            code = (code << 6) | (c & 0x3Fu);
        }
        static const unsigned int Smallest[4] = {0, 0x80, 0x800, 0x10000};
        // Indexed by the number of extra bytes, the table holds the smallest code that needs that
        // length. C0 80 decodes to 0, below 0x80, and is refused as overlong.
        if (code < Smallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            return Fail("invalid UTF-8");
        out.append(m_text, m_pos, static_cast<size_t>(extra) + 1);
        m_pos += static_cast<size_t>(extra) + 1;
        return true;
    }

    // Expects the position on the opening quote and appends to out, which callers pass in empty.
    bool ReadString(std::string& out)
    {
        ++m_pos;
        for (;;)
        {
            if (AtEnd())
                return Fail("unterminated string");
            const unsigned char c = static_cast<unsigned char>(m_text[m_pos]);
            if (c == '"')
            {
                ++m_pos;
                return true;
            }
            if (c < 0x20)
                return Fail("control character in a string");
            if (c == '\\')
            {
                ++m_pos;
                if (!ReadEscape(out))
                    return false;
            }
            else if (!CopyUtf8Sequence(out))
                return false;
        }
    }

    const std::string& m_text;
    size_t m_pos = 0;
    std::string m_error;
    size_t m_failPos = 0;
};
} // namespace

bool ParseJsonObject(const std::string& text, Vector<JsonMember>& members, std::string& error)
{
    members.clear();
    error.clear();
    JsonReader reader(text);
    if (reader.ReadObjectText(members))
        return true;
    // Members read before the fault have already been stored, so they are dropped again to leave
    // no partial result.
    members.clear();
    error = reader.Error();
    return false;
}

void AppendJsonString(std::string& out, const std::wstring& text)
{
    static const char Hex[] = "0123456789abcdef";
    out += '"';
    // Multi-byte UTF-8 sequences never hold a byte below 0x80, so escaping bytewise is safe.
    for (char c : WideToUtf8(text))
    {
        const unsigned char b = static_cast<unsigned char>(c);
        switch (c)
        {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (b < 0x20)
            {
                out += "\\u00";
                out += Hex[b >> 4];
                out += Hex[b & 0xF];
            }
            else
                out += c;
        }
    }
    out += '"';
}

void AppendJsonNumber(std::string& out, double value)
{
    if (!std::isfinite(value))
    {
        out += "null";
        return;
    }
    char buffer[32];
    // Tries more digits until the text reads back as the same value: 0.1 stops at one digit, and
    // 100 is written as 1e+02. Seventeen significant digits identify any finite double, so the
    // last pass always fits.
    for (int precision = 1; precision <= 17; ++precision)
    {
        std::snprintf(buffer, sizeof(buffer), "%.*g", precision, value);
        if (std::strtod(buffer, nullptr) == value)
            break;
    }
    out += buffer;
}
} // namespace Metrics
