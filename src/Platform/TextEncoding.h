#pragma once
// Text between the operating system's bytes and the program's wide strings: paths, folder
// entries, environment variables, parser output. The engine's own conversions forward here.
// Defined in the header so that a tool can use them without the rest of the layer.

#include <cstring>
#include <string>

namespace Platform
{
// Narrow bytes to wide text: UTF-8 where the bytes are valid UTF-8, otherwise one
// character per byte.
inline std::wstring NarrowToWide(const char* text)
{
    std::wstring out;
    if (!text)
        return out;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    size_t length = std::strlen(text);
    // Decode UTF-8; fall back to one character per byte at the first invalid sequence.
    std::wstring decoded;
    decoded.reserve(length);
    size_t i = 0;
    while (i < length)
    {
        unsigned char c = p[i];
        unsigned int code = 0;
        int extra = 0;
        if (c < 0x80) { code = c; extra = 0; }
        else if ((c & 0xE0) == 0xC0) { code = c & 0x1F; extra = 1; }
        else if ((c & 0xF0) == 0xE0) { code = c & 0x0F; extra = 2; }
        else if ((c & 0xF8) == 0xF0) { code = c & 0x07; extra = 3; }
        else break;
        bool ok = true;
        for (int k = 1; k <= extra; ++k)
        {
            if (i + k >= length || (p[i + k] & 0xC0) != 0x80) { ok = false; break; }
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        if (!ok || code > 0x10FFFF || (extra == 1 && code < 0x80) || (extra == 2 && code < 0x800) ||
            (extra == 3 && code < 0x10000) || (code >= 0xD800 && code <= 0xDFFF))
            break;
        decoded += static_cast<wchar_t>(code);
        i += static_cast<size_t>(extra) + 1;
    }
    if (i == length)
        return decoded;
    out.reserve(length);
    for (size_t k = 0; k < length; ++k)
        out += static_cast<wchar_t>(p[k]);
    return out;
}

inline std::wstring NarrowToWide(const std::string& text)
{
    return NarrowToWide(text.c_str());
}

// Appends one code point as UTF-8; a value that is no character becomes U+FFFD.
inline void AppendUtf8(std::string& out, unsigned int c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = 0xFFFD;
    if (c < 0x80)
        out += static_cast<char>(c);
    else if (c < 0x800)
    {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Wide text to UTF-8; a value that is no character becomes U+FFFD.
inline std::string WideToUtf8(const wchar_t* text)
{
    std::string out;
    if (!text)
        return out;
    for (const wchar_t* p = text; *p; ++p)
        AppendUtf8(out, static_cast<unsigned int>(*p));
    return out;
}

inline std::string WideToUtf8(const std::wstring& text)
{
    return WideToUtf8(text.c_str());
}
} // namespace Platform
