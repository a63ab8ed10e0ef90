#pragma once
// A name or detail an event carries: a copy of the raiser's text in a fixed buffer, so that
// an event waiting in the channel never points into its raiser's strings. It keeps the
// difference between no text (null) and an empty one, and reads as the plain wide string
// it holds (or null). A text longer than Capacity is cut and reported.
//
//   GameplayEvent kill(GameplayEventType::CreatureKilled, this, GetName());
//   kill.detail = type.c_str();   // copied: type may go out of scope before the delivery

#include <cstdint>

class GameplayEventText
{
public:
    static constexpr int32_t Capacity = 127;

    GameplayEventText() { m_text[0] = L'\0'; }
    explicit GameplayEventText(const wchar_t* text) { Assign(text); }
    GameplayEventText(const GameplayEventText& other) { CopyFrom(other); }
    GameplayEventText& operator=(const GameplayEventText& other)
    {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }
    GameplayEventText& operator=(const wchar_t* text)
    {
        Assign(text);
        return *this;
    }

    // The text, or null when none was given.
    operator const wchar_t*() const { return m_null ? nullptr : m_text; }
    const wchar_t* Get() const { return m_null ? nullptr : m_text; }
    int32_t GetLength() const { return m_length; }

private:
    void Assign(const wchar_t* text);
    void CopyFrom(const GameplayEventText& other);

    wchar_t m_text[Capacity + 1];
    int32_t m_length = 0;
    bool m_null = true;
};
