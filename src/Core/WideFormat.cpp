#include "Core/WideFormat.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace
{
void AppendPadded(std::wstring& out, const std::wstring& text, int width, bool leftAlign)
{
    int pad = width > static_cast<int>(text.size()) ? width - static_cast<int>(text.size()) : 0;
    if (!leftAlign)
        out.append(static_cast<size_t>(pad), L' ');
    out += text;
    if (leftAlign)
        out.append(static_cast<size_t>(pad), L' ');
}

void AppendAscii(std::wstring& out, const char* text)
{
    for (const char* p = text; *p; ++p)
        out += static_cast<wchar_t>(static_cast<unsigned char>(*p));
}
} // namespace

std::wstring NarrowToWide(const char* text)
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

std::wstring NarrowToWide(const std::string& text)
{
    return NarrowToWide(text.c_str());
}

std::string WideToUtf8(const wchar_t* text)
{
    std::string out;
    if (!text)
        return out;
    for (const wchar_t* p = text; *p; ++p)
    {
        unsigned int c = static_cast<unsigned int>(*p);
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
    return out;
}

std::string WideToUtf8(const std::wstring& text)
{
    return WideToUtf8(text.c_str());
}

std::wstring Utf16LeToWide(const unsigned char* bytes, size_t unitCount)
{
    std::wstring text;
    if (!bytes)
        return text;
    text.reserve(unitCount);
    for (size_t i = 0; i < unitCount; ++i)
    {
        uint32_t unit = static_cast<uint32_t>(bytes[2 * i]) | (static_cast<uint32_t>(bytes[2 * i + 1]) << 8);
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < unitCount)
        {
            uint32_t low = static_cast<uint32_t>(bytes[2 * i + 2]) | (static_cast<uint32_t>(bytes[2 * i + 3]) << 8);
            if (low >= 0xDC00 && low <= 0xDFFF)
            {
                unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
                ++i;
            }
        }
        text += static_cast<wchar_t>(unit);
    }
    return text;
}

std::wstring FormatWideV(const wchar_t* format, va_list args)
{
    std::wstring out;
    if (!format)
        return out;
    va_list ap;
    va_copy(ap, args);
    const wchar_t* p = format;
    while (*p)
    {
        if (*p != L'%')
        {
            out += *p++;
            continue;
        }
        const wchar_t* conversionStart = p++;
        if (*p == L'%')
        {
            out += L'%';
            ++p;
            continue;
        }
        // Flags, width, precision.
        std::string conversion = "%";
        bool leftAlign = false;
        while (*p && std::wcschr(L"-+ #0", *p))
        {
            if (*p == L'-')
                leftAlign = true;
            conversion += static_cast<char>(*p++);
        }
        int width = 0;
        if (*p == L'*')
        {
            width = va_arg(ap, int);
            if (width < 0)
            {
                leftAlign = true;
                width = -width;
                conversion += '-';
            }
            conversion += std::to_string(width);
            ++p;
        }
        else
        {
            while (*p >= L'0' && *p <= L'9')
            {
                width = width * 10 + (*p - L'0');
                conversion += static_cast<char>(*p++);
            }
        }
        int precision = -1;
        if (*p == L'.')
        {
            conversion += '.';
            ++p;
            precision = 0;
            if (*p == L'*')
            {
                precision = va_arg(ap, int);
                conversion += std::to_string(precision < 0 ? 0 : precision);
                ++p;
            }
            else
            {
                while (*p >= L'0' && *p <= L'9')
                {
                    precision = precision * 10 + (*p - L'0');
                    conversion += static_cast<char>(*p++);
                }
            }
        }
        // Length.
        enum { None, Short, Char, Long, LongLong, Size, Wide64 } length = None;
        if (*p == L'h')
        {
            ++p;
            length = Short;
            if (*p == L'h') { ++p; length = Char; }
        }
        else if (*p == L'l')
        {
            ++p;
            length = Long;
            if (*p == L'l') { ++p; length = LongLong; }
        }
        else if (*p == L'z' || *p == L't' || *p == L'j')
        {
            ++p;
            length = Size;
        }
        else if (*p == L'L')
        {
            ++p;
        }
        else if (p[0] == L'I' && p[1] == L'6' && p[2] == L'4')
        {
            p += 3;
            length = Wide64;
        }
        wchar_t conv = *p;
        if (!conv)
        {
            out.append(conversionStart);
            break;
        }
        ++p;
        char buffer[512];
        switch (conv)
        {
        case L'd':
        case L'i':
        case L'u':
        case L'x':
        case L'X':
        case L'o':
        {
            std::string s = conversion;
            long long value = 0;
            unsigned long long uvalue = 0;
            bool isSigned = conv == L'd' || conv == L'i';
            switch (length)
            {
            case LongLong:
            case Wide64:
                if (isSigned) value = va_arg(ap, long long); else uvalue = va_arg(ap, unsigned long long);
                break;
            case Long:
            case Size:
                if (isSigned) value = va_arg(ap, long); else uvalue = va_arg(ap, unsigned long);
                break;
            default:
                if (isSigned) value = va_arg(ap, int); else uvalue = va_arg(ap, unsigned int);
                if (length == Short) { value = static_cast<short>(value); uvalue = static_cast<unsigned short>(uvalue); }
                if (length == Char) { value = static_cast<signed char>(value); uvalue = static_cast<unsigned char>(uvalue); }
                break;
            }
            s += "ll";
            s += static_cast<char>(conv);
            if (isSigned)
                std::snprintf(buffer, sizeof(buffer), s.c_str(), value);
            else
                std::snprintf(buffer, sizeof(buffer), s.c_str(), uvalue);
            AppendAscii(out, buffer);
            break;
        }
        case L'f':
        case L'F':
        case L'e':
        case L'E':
        case L'g':
        case L'G':
        case L'a':
        case L'A':
        {
            double value = va_arg(ap, double);
            std::string s = conversion;
            s += static_cast<char>(conv);
            std::snprintf(buffer, sizeof(buffer), s.c_str(), value);
            AppendAscii(out, buffer);
            break;
        }
        case L'p':
        {
            void* value = va_arg(ap, void*);
            std::snprintf(buffer, sizeof(buffer), "%p", value);
            AppendPadded(out, NarrowToWide(buffer), width, leftAlign);
            break;
        }
        case L's':
        case L'S':
        {
            bool wide = (conv == L's');
            if (length == Short) wide = false;
            if (length == Long) wide = true;
            std::wstring text;
            if (wide)
            {
                const wchar_t* value = va_arg(ap, const wchar_t*);
                text = value ? value : L"(null)";
            }
            else
            {
                const char* value = va_arg(ap, const char*);
                text = value ? NarrowToWide(value) : L"(null)";
            }
            if (precision >= 0 && static_cast<size_t>(precision) < text.size())
                text.resize(static_cast<size_t>(precision));
            AppendPadded(out, text, width, leftAlign);
            break;
        }
        case L'c':
        case L'C':
        {
            int value = va_arg(ap, int);
            bool wide = (conv == L'c');
            if (length == Short) wide = false;
            if (length == Long) wide = true;
            wchar_t ch = wide ? static_cast<wchar_t>(value) : static_cast<wchar_t>(static_cast<unsigned char>(value));
            AppendPadded(out, std::wstring(1, ch), width, leftAlign);
            break;
        }
        case L'n':
            (void)va_arg(ap, int*);
            break;
        default:
            // Unknown conversion: keep the text as it stands.
            out.append(conversionStart, p);
            break;
        }
    }
    va_end(ap);
    return out;
}

std::wstring FormatWideC(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring out = FormatWideV(format, args);
    va_end(args);
    return out;
}
