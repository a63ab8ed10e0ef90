/*
 * Compares, parses, copies, formats and splits short texts, with parallel narrow and wide
 * overloads where both are needed. The functions share no state and do not depend on call order.
 * Only DuplicateString hands out raw memory, which the caller has to free; the others return
 * values or fill what the caller passes in.
 */
#include "Core/String/StringUtilities.h"

#include "Core/Memory/MemoryManager.h"

#include <cctype>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <cwctype>

bool EndsWith(const std::string& text)
{
    static const char suffix[] = ".lua";
    // sizeof counts the terminator, so the array of 5 gives a suffix length of 4.
    const size_t suffixLength = sizeof(suffix) - 1;
    // The sizes are unsigned, so without this test the subtraction below would wrap to a huge
    // position and compare would throw.
    if (text.size() < suffixLength)
        return false;
    return text.compare(text.size() - suffixLength, suffixLength, suffix) == 0;
}

bool EndsWith(const std::wstring& text, const std::wstring& suffix)
{
    if (text.size() < suffix.size())
        return false;
    return text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool EndsWith(const std::string& text, const std::string& suffix)
{
    if (text.size() < suffix.size())
        return false;
    return text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

bool ParseInt(const std::wstring& text, int& out)
{
    // Unsigned arithmetic: the value wraps at 32 bits instead of overflowing.
    uint32_t value = 0;
    bool negative = false;
    for (wchar_t c : text)
    {
        // The test is on the value, not on the position: "0-5" still gives -5, while "12-3" and
        // "--5" fall through to the digit test and fail.
        if (c == L'-' && value == 0 && !negative)
        {
            negative = true;
            continue;
        }
        if (c == L' ')
            continue;
        if (c < L'0' || c > L'9')
            return false;
        value = value * 10u + static_cast<uint32_t>(c - L'0');
    }
    // Negating as unsigned also covers the lowest int: "-2147483648" needs no special case. A
    // larger text wraps, so "4294967297" gives 1.
    out = static_cast<int>(negative ? 0u - value : value);
    return true;
}

bool CaseInsensitiveLess(const std::string& a, const std::string& b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i)
    {
        // tolower is defined only for unsigned char values and EOF, so a char that may be negative
        // is converted first.
        int ca = std::tolower(static_cast<unsigned char>(a[i]));
        int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb)
            return ca < cb;
    }
    // All shared characters agree, so the length decides: "Door" comes before "door2", and "Door"
    // and "door" are not less either way, which makes them one key in a map.
    return a.size() < b.size();
}

bool CaseInsensitiveLess(const std::wstring& a, const std::wstring& b)
{
    const size_t n = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < n; ++i)
    {
        std::wint_t ca = std::towlower(static_cast<std::wint_t>(a[i]));
        std::wint_t cb = std::towlower(static_cast<std::wint_t>(b[i]));
        if (ca != cb)
            return ca < cb;
    }
    return a.size() < b.size();
}

bool CaseInsensitiveEqual(const std::string& a, const std::string& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool CaseInsensitiveEqual(const std::wstring& a, const std::wstring& b)
{
    if (a.size() != b.size())
        return false;
    // Letters that already agree need no case folding (the common case, and a hot one:
    // the quests compare every placeable's name every frame).
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i] &&
            std::towlower(static_cast<std::wint_t>(a[i])) != std::towlower(static_cast<std::wint_t>(b[i])))
            return false;
    return true;
}

bool CaseInsensitiveEqual(const std::wstring& a, const wchar_t* b)
{
    if (!b)
        return false;
    size_t i = 0;
    for (; i < a.size(); ++i)
    {
        // The literal ended first. Returning here also keeps b from being read beyond its
        // terminator.
        if (b[i] == L'\0')
            return false;
        if (std::towlower(static_cast<std::wint_t>(a[i])) != std::towlower(static_cast<std::wint_t>(b[i])))
            return false;
    }
    // The string is used up; the literal must end at the same place, or it is only a longer text
    // with the same start.
    return b[i] == L'\0';
}

char* DuplicateString(const char* text)
{
    if (!text)
        return nullptr;
    size_t length = std::strlen(text);
    // One more byte for the terminator, which the memcpy below brings along.
    char* copy = static_cast<char*>(Allocate(static_cast<uint32_t>(length + 1), 0, 0));
    if (!copy)
        return nullptr;
    std::memcpy(copy, text, length + 1);
    return copy;
}

wchar_t* DuplicateString(const wchar_t* text)
{
    if (!text)
        return nullptr;
    size_t length = std::wcslen(text);
    wchar_t* copy = static_cast<wchar_t*>(Allocate(static_cast<uint32_t>((length + 1) * sizeof(wchar_t)), 0, 0));
    if (!copy)
        return nullptr;
    std::memcpy(copy, text, (length + 1) * sizeof(wchar_t));
    return copy;
}

int FloatToString(float value, int bufferSize, wchar_t* out)
{
    if (!out || bufferSize <= 0)
        return 0;
    // A numeric conversion only, so the C library's formatter is safe here.
    int length = std::swprintf(out, static_cast<size_t>(bufferSize), L"%f", static_cast<double>(value));
    // swprintf reports a negative length when the text does not fit. The buffer may then hold part
    // of a number, so it is emptied.
    if (length < 0 || length >= bufferSize)
    {
        out[0] = L'\0';
        return 0;
    }
    // The "." stops this loop, so zeros before it survive: "100.000000" becomes "100." here and
    // "100" in the next step. At least one character is kept.
    while (length > 1 && out[length - 1] == L'0')
        --length;
    if (length > 1 && out[length - 1] == L'.')
        --length;
    out[length] = L'\0';
    return length;
}

Vector<std::wstring> SplitString(const std::wstring& text)
{
    Vector<std::wstring> parts;
    size_t pos = 0;
    // An empty text never enters the loop and gives no parts. After a trailing "." pos equals the
    // size, so "a.b." ends with "b".
    while (pos < text.size())
    {
        size_t dot = text.find(L'.', pos);
        if (dot == std::wstring::npos)
        {
            parts.push_back(text.substr(pos));
            break;
        }
        parts.push_back(text.substr(pos, dot - pos));
        pos = dot + 1;
    }
    return parts;
}
