#include "Engine/Input/Keyboard/WindowsKeyboard.h"

#include "Core/Assert.h"
#include "Engine/Input/InputButtonState.h"

void WindowsKeyboard::OnKeyMessage(uint32_t lParam, uint32_t virtualKey, bool down)
{
    Key key = TranslateVirtualKey(virtualKey, lParam);
    if (key >= Key_Count)
        return;
    m_keyMessages.push_back(KeyMessage{key, down, static_cast<uint16_t>(virtualKey)});
    // A press of the key already down with no release between is the system's
    // auto-repeat: text fields repeat held keys at their own pace.
    m_repeating = down && key == m_lastPressedKey;
    if (down)
        m_lastPressedKey = key;
    else if (key == m_lastPressedKey)
        m_lastPressedKey = Key_None;
}

void WindowsKeyboard::OnCharacter(uint16_t character)
{
    if (m_repeating)
        return;
    m_typedCharacters.push_back(character);
    m_lastCharacterKey = m_lastPressedKey;
}

bool WindowsKeyboard::IsKeyDown(int32_t key) const
{
    InputButtonState* state = GetState(key);
    return state && state->GetMagnitude() > 0.5f;
}

uint32_t WindowsKeyboard::GetReleaseCount(int32_t key) const
{
    return key >= 0 && key < Key_Count ? m_releaseCounts[key] : 0;
}

void WindowsKeyboard::Update()
{
    StorePreviousValues();
    // A key changes at most once a frame: a tap that goes down and up again between two
    // frames (any tap at a few frames a second) would otherwise show neither a press nor a
    // release. The key's next change, and whatever of that key follows it, waits for the
    // next frame; other keys are not held back.
    bool changed[Key_Count] = {};
    bool waiting[Key_Count] = {};
    size_t kept = 0;
    for (size_t index = 0; index < m_keyMessages.size(); ++index)
    {
        const KeyMessage message = m_keyMessages[index];
        ASSERT(message.key >= 0 && message.key < Key_Count, L"Invalid key %d received in GetKeyState", message.key);
        InputButtonState* state = GetState(message.key);
        if (!state || message.key < 0 || message.key >= Key_Count)
            continue;
        const float magnitude = message.down ? 1.0f : 0.0f;
        const bool changes = magnitude != state->GetMagnitude();
        if (waiting[message.key] || (changed[message.key] && changes))
        {
            waiting[message.key] = true;
            m_keyMessages[kept++] = message;
            continue;
        }
        if (changes)
            changed[message.key] = true;
        if (!message.down)
            ++m_releaseCounts[message.key];
        state->SetMagnitude(magnitude);
        state->SetLastCharacter(message.character);
    }
    m_keyMessages.resize(kept);
}
