#pragma once
// The one-line text field: takes the keyboard focus when clicked, shows a blinking caret
// ("CaretElement"), inserts typed characters at the caret, edits with Backspace, Delete,
// Home, End and the arrow keys, repeats held keys, can mask its text and limit its
// length. A held key or character is applied again every 0.15 s counted from its press,
// as long as the keyboard still holds the key that made it: a release is seen even when
// it fell in the same frame as the press, and the repeats do not depend on the frame rate. Keys: "font", "text", "textSize", "wordWrap", "justifyHoriz", "justifyVert",
// "textMask", "shouldMask", "maxTextLength", "color", "imageElement" {image = {...}}.

#include "Core/Math/Vector4.h"
#include "UI/TextJustify.h"
#include "UI/UIElement.h"

class TextRenderTextureObject;
class UIImage;

class UITextInput : public UIElement
{
public:
    enum InputState : int32_t
    {
        Input_NotFocused = 0,
        Input_Editing = 1,
        Input_Locked = 2,        // set by game code: focus changes are ignored
        Input_LockedNoClick = 3, // as 2, and clicks are ignored too
    };

    explicit UITextInput(ScriptTableAccessor& table);
    ~UITextInput() override;

    void Update(float dt) override;
    void AddSelfToRenderQueue(const Frustum& frustum, RenderQueue* queue) override;
    AABB GetBoundingBox(bool includeChildren) override;
    void OnMouseReleased(const Vector3& point) override;
    void OnKeyReleased(uint16_t key) override;
    void OnKeyPressed(uint16_t key) override;
    void OnCharacter(uint16_t character) override;
    void UpdateTransform() override;

    const std::wstring& GetText() const { return m_text; }
    // Does not move the caret; the caret is kept within the new text when next used.
    void SetText(const std::wstring& text);
    // What the field shows: the text, or one mask character per character.
    std::wstring GetDisplayText() const;
    int32_t GetTextLength() const { return m_hasFont ? static_cast<int32_t>(m_text.size()) : 0; }
    void SetCaret(int32_t index);
    bool HandleKey(uint16_t key);
    void InsertCharacter(uint16_t character);
    void DeleteBeforeCaret();
    void DeleteAtCaret();
    void SetColor(const Vector4& color);

    int32_t GetInputState() const { return m_inputState; }
    void SetInputState(int32_t state) { m_inputState = state; }
    int32_t GetCaretIndex() const { return m_caretIndex; }
    UIImage* GetCaretElement() const { return m_caretElement; }
    UIElement* GetImageElement() const { return m_imageElement; }
    bool HasFont() const { return m_hasFont; }
    TextRenderTextureObject* GetTextObject() const { return m_textObject; }
    int32_t GetMaxTextLength() const { return m_maxLength; }

private:
    // Where character index n starts, in UI coordinates.
    Vector3 GetCharPosition(int32_t index) const;
    // The character index under a point.
    int32_t GetCharIndexAtPoint(const Vector3& point) const;
    // Gives the text object the current text and lays it out again.
    void RefreshTextObject();
    // A key or character was just applied: repeats count from now, while inputKey (a
    // keyboard key number, Key_None when unknown) stays held.
    void StartHold(int32_t inputKey);
    void StopHold();
    // Drops the hold when its key was released; otherwise applies the repeats due by now.
    void UpdateHold(float dt);

    int32_t m_inputState = Input_NotFocused;
    bool m_hasFont = false;
    TextRenderTextureObject* m_textObject = nullptr;
    std::wstring m_text;
    Vector2 m_boxSize;
    bool m_autoSize = true;
    bool m_wordWrap = false;
    int32_t m_justifyHoriz = TextJustify_Left;
    int32_t m_justifyVert = TextJustify_Top;
    wchar_t m_maskCharacter = L'*';
    bool m_shouldMask = false;
    int32_t m_maxLength = -1;
    Vector4 m_color = Vector4(1.0f, 1.0f, 1.0f, 1.0f);
    int32_t m_caretIndex = 0;
    UIElement* m_imageElement = nullptr;
    UIImage* m_caretElement = nullptr;
    float m_blinkTimer = 0.0f;
    uint16_t m_heldCharacter = 0;
    uint16_t m_heldKey = 0;
    int32_t m_heldInputKey = 0;
    uint32_t m_heldReleaseCount = 0;
    float m_heldTime = 0.0f;
    float m_nextRepeatTime = 0.0f;
    bool m_cleared = false;
};
