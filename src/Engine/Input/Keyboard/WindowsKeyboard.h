#pragma once
// The keyboard fed by the window: key messages are queued as they arrive and applied in
// the once-per-frame update, so a key's state changes at most once per frame. Typed
// characters (UTF-16 units) are kept for the user interface, which empties the list.

#include "Core/STL/STLTypes.h"
#include "Engine/Input/Keyboard/Keyboard.h"

#include <cstdint>

class WindowsKeyboard : public Keyboard
{
public:
    struct KeyMessage
    {
        int32_t key;
        bool down;
        uint16_t character; // the message's virtual-key code
    };

    WindowsKeyboard() {}

    // Translates and queues one key message (auto-repeats included).
    void OnKeyMessage(uint32_t lParam, uint32_t virtualKey, bool down);
    void OnCharacter(uint16_t character);

    // Last frame's values become the previous ones, then the queued messages are applied
    // in order and the queue is emptied.
    void Update() override;

    const Vector<KeyMessage>& GetKeyMessages() const { return m_keyMessages; }
    const Vector<uint16_t>& GetTypedCharacters() const { return m_typedCharacters; }
    void ClearTypedCharacters() { m_typedCharacters.clear(); }

private:
    Vector<KeyMessage> m_keyMessages;
    Vector<uint16_t> m_typedCharacters;
};
