#include "Engine/Input/Keyboard/WindowsKeyboard.h"

#include "Core/Assert.h"
#include "Engine/Input/InputButtonState.h"

void WindowsKeyboard::OnKeyMessage(uint32_t lParam, uint32_t virtualKey, bool down)
{
    Key key = TranslateVirtualKey(virtualKey, lParam);
    if (key >= Key_Count)
        return;
    m_keyMessages.push_back(KeyMessage{key, down, static_cast<uint16_t>(virtualKey)});
}

void WindowsKeyboard::OnCharacter(uint16_t character)
{
    m_typedCharacters.push_back(character);
}

void WindowsKeyboard::Update()
{
    StorePreviousValues();
    for (const KeyMessage& message : m_keyMessages)
    {
        ASSERT(message.key >= 0 && message.key < Key_Count, L"Invalid key %d received in GetKeyState", message.key);
        InputButtonState* state = GetState(message.key);
        if (!state)
            continue;
        state->SetMagnitude(message.down ? 1.0f : 0.0f);
        state->SetLastCharacter(message.character);
    }
    m_keyMessages.clear();
}
