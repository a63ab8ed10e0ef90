/*
 * Builds wide text from a printf-style format and converts between narrow, UTF-8, UTF-16LE and
 * wide text. FormatWideV walks the format once, copying literal characters and parsing each "%"
 * sequence into flags, width, precision, length and conversion. Numbers go to snprintf with a
 * narrow copy of the sequence, while strings, characters and pointers are converted and padded
 * here. FormatWideC only wraps the variable arguments for it. Each argument must be read with the
 * type the format states, or the later ones are read wrongly.
 */
#include "Core/WideFormat.h"

#include "Platform/TextEncoding.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <cwchar>

namespace
{
void AppendPadded(std::wstring& out, const std::wstring& text, int width, bool leftAlign)
{
    // A text as long as the width or longer gets no padding and is not cut; a width of 0 means
    // none was given.
    int pad = width > static_cast<int>(text.size()) ? width - static_cast<int>(text.size()) : 0;
    if (!leftAlign)
        out.append(static_cast<size_t>(pad), L' ');
    out += text;
    if (leftAlign)
        out.append(static_cast<size_t>(pad), L' ');
}

void AppendAscii(std::wstring& out, const char* text)
{
    // The step through unsigned char keeps bytes above 0x7F from turning into negative or very
    // large wide characters where char is signed.
    for (const char* p = text; *p; ++p)
        out += static_cast<wchar_t>(static_cast<unsigned char>(*p));
}
} // namespace

std::wstring NarrowToWide(const char* text)
{
    return Platform::NarrowToWide(text);
}

std::wstring NarrowToWide(const std::string& text)
{
    return Platform::NarrowToWide(text);
}

std::string WideToUtf8(const wchar_t* text)
{
    return Platform::WideToUtf8(text);
}

std::string WideToUtf8(const std::wstring& text)
{
    return Platform::WideToUtf8(text);
}

std::wstring Utf16LeToWide(const unsigned char* bytes, size_t unitCount)
{
    std::wstring text;
    if (!bytes)
        return text;
    text.reserve(unitCount);
    for (size_t i = 0; i < unitCount; ++i)
    {
        // The unit is put together from its two bytes, low one first, so the result does not
        // depend on the machine's byte order or on the alignment of the input.
        uint32_t unit = static_cast<uint32_t>(bytes[2 * i]) | (static_cast<uint32_t>(bytes[2 * i + 1]) << 8);
        // The bound on i matters when the last unit is a high surrogate: there is no partner to
        // read, and it is added as it stands.
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < unitCount)
        {
            uint32_t low = static_cast<uint32_t>(bytes[2 * i + 2]) | (static_cast<uint32_t>(bytes[2 * i + 3]) << 8);
            if (low >= 0xDC00 && low <= 0xDFFF)
            {
                // Each half carries 10 bits: 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 =
                // 0x1F600. The extra ++i skips the low half, which has been used.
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
    // Reading from a copy leaves the caller's list where it was, and va_end below closes the copy.
    va_copy(ap, args);
    const wchar_t* p = format;
    while (*p)
    {
        if (*p != L'%')
        {
            out += *p++;
            continue;
        }
        // The position of the "%" is kept so that an unfinished or unknown sequence can be copied
        // out unchanged.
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
        // wcschr also matches the terminator of the flag list, so without the *p test the end of
        // the format would count as a flag and the loop would run past it.
        while (*p && std::wcschr(L"-+ #0", *p))
        {
            if (*p == L'-')
                leftAlign = true;
            conversion += static_cast<char>(*p++);
        }
        // The width is kept twice: in conversion for the numbers snprintf formats, and as an int
        // for AppendPadded, which pads everything else.
        int width = 0;
        if (*p == L'*')
        {
            width = va_arg(ap, int);
            // As in printf, a negative width argument means left alignment: "%*d" with -6 and 42
            // is gathered as "%-6" and prints 42 followed by four spaces.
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
        // -1 stands for no precision. A bare "." means 0, which for "%.s" leaves no text at all.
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
        // The length prefix is not added to conversion; it only selects the argument type to read,
        // and the integer case adds its own "ll".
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
            // The format ended inside a sequence: everything from its "%" is copied and no
            // argument is read for the conversion.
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
                // The argument is read at the size the prefix names and widened to 64 bits, so one
                // snprintf call serves all sizes.
                if (isSigned) value = va_arg(ap, long long); else uvalue = va_arg(ap, unsigned long long);
                break;
            case Long:
            case Size:
                if (isSigned) value = va_arg(ap, long); else uvalue = va_arg(ap, unsigned long);
                break;
            default:
                if (isSigned) value = va_arg(ap, int); else uvalue = va_arg(ap, unsigned int);
                // Short and char arguments arrive promoted to int, so they are cut back here:
                // 70000 under "%hd" prints 4464.
                if (length == Short) { value = static_cast<short>(value); uvalue = static_cast<unsigned short>(uvalue); }
                if (length == Char) { value = static_cast<signed char>(value); uvalue = static_cast<unsigned char>(uvalue); }
                break;
            }
            // The value is now a long long whatever the prefix was, so "%5d" reaches snprintf as
            // "%5lld".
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
            // The pointer was printed with a plain "%p", without the gathered flags and width, so
            // the padding is added here.
            AppendPadded(out, NarrowToWide(buffer), width, leftAlign);
            break;
        }
        case L's':
        case L'S':
        {
            // The letter sets the default and a prefix overrides it: "%hs" reads a narrow string
            // and "%lS" a wide one.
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
            // The precision counts wide characters after conversion, not bytes. The argument must
            // be terminated even so, because it has been copied whole by now.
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
        // The pointer is taken from the list so that later arguments stay in step, but nothing is
        // stored through it and nothing is printed.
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

// Class objects such as std::wstring cannot be read back from "..."; FormatWide turns them into
// character pointers before it calls this.
std::wstring FormatWideC(const wchar_t* format, ...)
{
    va_list args;
    va_start(args, format);
    std::wstring out = FormatWideV(format, args);
    va_end(args);
    return out;
}
