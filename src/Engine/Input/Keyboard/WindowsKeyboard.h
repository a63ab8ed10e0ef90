#pragma once
// The keyboard fed by the window: key messages are queued as they arrive and applied in
// the once-per-frame update, so a key's state changes at most once per frame: a press and
// release within one frame are a press in that frame and a release in the next. Typed
// characters (UTF-16 units) are kept for the user interface, which empties the list.
// The keyboard also counts every release it applies and remembers the key that typed the
// last character: a text field asks both to stop repeating a key that is no longer held.
// Characters typed by the system's auto-repeat (a press of the key already down) are
// dropped: a text field repeats a held key itself, and a letter typed twice in a row is
// then always two presses.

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
    // in order; a key's second change within the frame and what follows it of that key
    // stay queued for the next update.
    void Update() override;

    const Vector<KeyMessage>& GetKeyMessages() const { return m_keyMessages; }
    // After this frame's messages: whether the key is down, and how many releases of it
    // were applied so far (a release followed by a new press within one frame counts).
    bool IsKeyDown(int32_t key) const;
    uint32_t GetReleaseCount(int32_t key) const;
    // The key whose press came last before the last typed character; Key_None for text
    // that came without a key press.
    int32_t GetLastCharacterKey() const { return m_lastCharacterKey; }
    const Vector<uint16_t>& GetTypedCharacters() const { return m_typedCharacters; }
    void ClearTypedCharacters() { m_typedCharacters.clear(); }

private:
    Vector<KeyMessage> m_keyMessages;
    Vector<uint16_t> m_typedCharacters;
    uint32_t m_releaseCounts[Key_Count] = {};
    int32_t m_lastPressedKey = Key_None;
    int32_t m_lastCharacterKey = Key_None;
    bool m_repeating = false;
};
