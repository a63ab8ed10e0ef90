/*
 * Copies texts into the event's fixed buffer, always terminated, with m_null telling a missing
 * text from an empty one.
 */
#include "Game/Events/GameplayEventText.h"

#include "Core/Assert.h"

#include <cstring>

void GameplayEventText::Assign(const wchar_t* text)
{
    m_null = text == nullptr;
    int32_t length = 0;
    if (text)
        while (text[length] != L'\0' && length < Capacity)
            ++length;
    if (text && text[length] != L'\0')
        ASSERT(false, L"Gameplay event text cut to %d characters: %s", Capacity, text);
    // memmove, because the text may be a part of this very buffer.
    if (length > 0 && text != m_text)
        std::memmove(m_text, text, static_cast<size_t>(length) * sizeof(wchar_t));
    m_text[length] = L'\0';
    m_length = length;
}

void GameplayEventText::CopyFrom(const GameplayEventText& other)
{
    m_null = other.m_null;
    m_length = other.m_length;
    // Copies only the used part and its terminator: five characters for a length of 4.
    std::memcpy(m_text, other.m_text, static_cast<size_t>(m_length + 1) * sizeof(wchar_t));
}
