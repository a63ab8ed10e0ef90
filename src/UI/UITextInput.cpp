/*
 * Keeps the field's string in m_text as the master copy: an edit at the caret changes it, has the
 * text object lay it out again, and then places the caret from the new character positions. Update
 * turns the UI manager's focus into the editing state, and key and character events edit only in
 * that state. Their handlers apply a press at once and record it as a hold, which Update then
 * replays through the same editing methods. Without a font table there is no text object and the
 * text stays empty.
 */
#include "UI/UITextInput.h"

#include "Core/Memory/MemoryManager.h"
#include "Engine/Input/Keyboard/Key.h"
#include "Engine/Input/Keyboard/WindowsKeyboard.h"
#include "Lua/ScriptTableAccessor.h"
#include "Render/Font/Font.h"
#include "Render/RenderQueue.h"
#include "Render/TextRenderTextureObject.h"
#include "Platform/PlatformKeys.h"
#include "UI/UIImage.h"
#include "UI/UIManager.h"
#include "UI/UIScriptUtils.h"

namespace
{
const float BlinkInterval = 0.3f;
const float RepeatInterval = 0.15f;
// However long a frame was, it applies at most this many repeats.
const int32_t MaxRepeatsPerFrame = 64;
// Compared with a squared length, so a textSize shorter than about 1e-6 counts as not given.
const float SizeEpsilon = 1e-12f;
// Without font metrics a caret is one nominal line high.
const float DefaultLineHeight = 16.0f;
} // namespace

UITextInput::UITextInput(ScriptTableAccessor& table) : UIElement(table)
{
    m_hasFont = table.IsTable("font");
    if (m_hasFont)
    {
        {
            ScriptTableAccessor font;
            if (table.GetTable("font", font))
                m_textObject = ENGINE_NEW TextRenderTextureObject(font);
        }
        m_text = table.GetWString("text", std::wstring(), false);
        Vector2 size = table.GetVector2("textSize", Vector2(0.0f, 0.0f), false);
        // A zero textSize, which is also the default, selects auto size: the text object then gets
        // a 0 by 0 box and m_boxSize is left alone.
        m_autoSize = size.LengthSquared() <= SizeEpsilon;
        if (!m_autoSize)
            m_boxSize = size;
        m_wordWrap = table.GetBool("wordWrap", false, false);
        m_justifyHoriz = table.GetInt("justifyHoriz", TextJustify_Left, false);
        m_justifyVert = table.GetInt("justifyVert", TextJustify_Top, false);
        // Only the first character counts: "#*" masks with '#', and an empty string leaves the
        // default mask character.
        std::wstring mask = table.GetWString("textMask", L"*", false);
        if (!mask.empty())
            m_maskCharacter = mask[0];
        m_shouldMask = table.GetBool("shouldMask", false, false);
        // Only limits of 1 or more are enforced, so 0 and the default -1 both mean unlimited.
        m_maxLength = table.GetInt("maxTextLength", -1, false);
        if (m_textObject)
        {
            m_textObject->SetBoxSize(m_autoSize ? 0.0f : m_boxSize.x, m_autoSize ? 0.0f : m_boxSize.y);
            m_textObject->SetWordWrap(m_wordWrap);
            m_textObject->SetJustification(m_justifyHoriz, m_justifyVert);
            m_textObject->SetPasswordCharacter(m_maskCharacter);
            m_textObject->SetPasswordMode(m_shouldMask);
            // The field enforces its maximum length itself: the text object would refuse a
            // text of exactly the maximum length, so it is given no limit of its own.
            RefreshTextObject();
        }
    }
    m_caretElement = FindElementT<UIImage>(L"CaretElement", true);
    if (m_caretElement)
    {
        // The line height comes from the text object's font, so the caret can be sized only after
        // that object is built.
        Font* font = m_textObject ? m_textObject->GetFont() : nullptr;
        float lineHeight = font && font->lineHeight > 0 ? static_cast<float>(font->lineHeight) : DefaultLineHeight;
        m_caretElement->SetLocalScale(Vector2(3.0f, lineHeight));
        m_caretElement->UpdateTransform();
    }
    // Done once the text object and the caret exist, because SetColor hands the colour on to both.
    if (table.IsTable("color"))
        SetColor(table.GetVector4("color", Vector4(1.0f, 1.0f, 1.0f, 1.0f), true));
    {
        ScriptTableAccessor imageElement;
        if (table.GetTable("imageElement", imageElement))
        {
            ScriptTableAccessor image;
            if (imageElement.GetTable("image", image))
            {
                m_imageElement = UICreateElement(image);
                if (m_imageElement)
                {
                    m_imageElement->SetVisible(true);
                    // The element's own draw order is saved before -1 replaces it; in the other
                    // order, -1 would be saved.
                    m_imageElement->SetSavedDrawOrder(m_imageElement->GetLocalDrawOrder());
                    m_imageElement->SetLocalDrawOrder(-1.0f);
                    m_imageElement->UpdateDrawOrder();
                    m_children.push_back(m_imageElement);
                    m_childrenNeedSort = true;
                }
            }
        }
    }
    SetFocusable(true);
    m_inputState = Input_NotFocused;
    if (m_caretElement)
        m_caretElement->SetVisible(false);
    ASSERT(m_hasFont, L"UITextInput %s does not have a font table specified.", m_name);
}

UITextInput::~UITextInput()
{
    // Gives up the field's reference instead of deleting, so another holder of a reference keeps
    // the object alive.
    if (m_textObject)
        m_textObject->RemoveReference();
    m_textObject = nullptr;
}

// Must run after a change to m_text and before SetCaret, which reads character positions from this
// layout.
void UITextInput::RefreshTextObject()
{
    if (!m_textObject)
        return;
    m_textObject->SetText(m_text);
    m_textObject->UpdateLayout();
}

void UITextInput::SetColor(const Vector4& color)
{
    m_color = color;
    if (m_textObject)
        m_textObject->SetColor(color);
    if (m_caretElement)
        m_caretElement->SetColor(color);
}

// The maximum length is not applied here; only InsertCharacter checks it, so text set by code may
// be longer.
void UITextInput::SetText(const std::wstring& text)
{
    if (!m_hasFont)
        return;
    m_text = text;
    RefreshTextObject();
}

std::wstring UITextInput::GetDisplayText() const
{
    return m_shouldMask ? std::wstring(m_text.size(), m_maskCharacter) : m_text;
}

Vector3 UITextInput::GetCharPosition(int32_t index) const
{
    return m_textObject ? m_textObject->GetCharPosition(index) : GetWorldPosition();
}

int32_t UITextInput::GetCharIndexAtPoint(const Vector3& point) const
{
    return m_textObject ? m_textObject->GetCharIndexAtPoint(point) : static_cast<int32_t>(m_text.size());
}

void UITextInput::Update(float dt)
{
    UIElement::Update(dt);
    UIManager* manager = UIManager::Find();
    // A locked state is left as it was set, and since holds and blinking need Input_Editing, both
    // pause while it lasts.
    if (m_inputState != Input_Locked && m_inputState != Input_LockedNoClick)
    {
        if (manager && manager->GetFocusedElement() == this)
        {
            if (m_inputState != Input_Editing)
            {
                if (m_caretElement)
                    m_caretElement->SetVisible(true);
                m_blinkTimer = BlinkInterval;
                // The first focus wipes the text, whatever set it. m_cleared is never reset, so
                // later focus changes keep what was typed.
                if (!m_cleared)
                {
                    m_cleared = true;
                    SetText(std::wstring());
                    SetCaret(0);
                }
            }
            m_inputState = Input_Editing;
        }
        else if (m_inputState != Input_NotFocused)
        {
            if (m_caretElement)
                m_caretElement->SetVisible(false);
            m_inputState = Input_NotFocused;
        }
    }
    // Passed on before UpdateHold, whose repeats place the caret from positions the text object
    // gives.
    if (m_textObject)
        m_textObject->SetWorldMatrix(m_worldMatrix);
    if (m_inputState == Input_Editing)
    {
        UpdateHold(dt);
        if (m_caretElement)
        {
            // The flip comes on the frame after the timer runs out: with 0.2 s frames it goes 0.3,
            // 0.1, -0.1, and the third frame toggles the caret.
            if (m_blinkTimer > 0.0f)
                m_blinkTimer -= dt;
            else
            {
                m_blinkTimer = BlinkInterval;
                m_caretElement->SetVisible(!m_caretElement->IsVisible());
            }
        }
    }
}

void UITextInput::UpdateTransform()
{
    UIElement::UpdateTransform();
    if (m_textObject)
        m_textObject->SetWorldMatrix(m_worldMatrix);
}

void UITextInput::AddSelfToRenderQueue(const Frustum&, RenderQueue* queue)
{
    if (m_textObject && queue)
        queue->Add(m_textObject, m_textObject->GetMaterial());
}

void UITextInput::OnMouseReleased(const Vector3& point)
{
    // The box includes the children, so a release over the image element also moves the caret.
    // This does not wait for the editing state.
    if (m_inputState != Input_LockedNoClick && m_hasFont && UIBoxContains(GetBoundingBox(true), point))
        SetCaret(GetCharIndexAtPoint(point));
    UIElement::OnMouseReleased(point);
}

// Callers set m_heldKey or m_heldCharacter first. The release count is stored so that a quick
// release and new press shows: if it was 4 here and is 5 later, the hold ends even though the key
// is down again.
void UITextInput::StartHold(int32_t inputKey)
{
    m_heldInputKey = inputKey;
    m_heldTime = 0.0f;
    m_nextRepeatTime = RepeatInterval;
    UIManager* manager = UIManager::Find();
    WindowsKeyboard* keyboard = manager ? manager->FindKeyboard() : nullptr;
    m_heldReleaseCount = keyboard ? keyboard->GetReleaseCount(inputKey) : 0;
}

void UITextInput::StopHold()
{
    // With both cleared, UpdateHold returns at once and OnKeyPressed accepts the same key as a new
    // press.
    m_heldCharacter = 0;
    m_heldKey = 0;
    m_heldInputKey = Key_None;
}

void UITextInput::UpdateHold(float dt)
{
    if (!m_heldKey && !m_heldCharacter)
        return;
    // Pages update before the frame's events reach them, but the keyboard has already
    // taken this frame's messages: a key let go (or let go and pressed again) since the
    // hold began ends it before any repeat, wherever the release fell between frames.
    UIManager* manager = UIManager::Find();
    // Without a keyboard to ask, this check is skipped and the hold relies on OnKeyReleased to end
    // it. With one, a hold whose key is unknown ends here before it repeats.
    if (WindowsKeyboard* keyboard = manager ? manager->FindKeyboard() : nullptr)
    {
        if (m_heldInputKey == Key_None || !keyboard->IsKeyDown(m_heldInputKey) ||
            keyboard->GetReleaseCount(m_heldInputKey) != m_heldReleaseCount)
        {
            StopHold();
            return;
        }
    }
    // The time held is counted from the frame that applied the press, so it never exceeds
    // the time the key has really been down.
    m_heldTime += dt > 0.0f ? dt : 0.0f;
    // Repeats fall due at 0.15, 0.30, 0.45 s and so on. A frame that takes the held time from 0.10
    // to 0.50 applies three and leaves the next due at 0.60.
    int32_t repeats = 0;
    while (m_heldTime >= m_nextRepeatTime && repeats < MaxRepeatsPerFrame)
    {
        if (m_heldKey)
            HandleKey(m_heldKey);
        if (m_heldCharacter)
            InsertCharacter(m_heldCharacter);
        m_nextRepeatTime += RepeatInterval;
        ++repeats;
    }
    // Still due here means the cap was hit, and the backlog is dropped. After a 10 s frame 66
    // repeats are due: 64 run, two are lost, and counting restarts from now.
    if (m_heldTime >= m_nextRepeatTime)
        m_nextRepeatTime = m_heldTime + RepeatInterval;
}

void UITextInput::OnKeyPressed(uint16_t key)
{
    // A repeated press of the held key is ignored, since UpdateHold makes the repeats. HandleKey
    // comes last because it performs the edit; keys it does not know start no hold.
    if (m_inputState == Input_Editing && key != m_heldKey && HandleKey(key))
    {
        m_heldKey = key;
        m_heldCharacter = 0;
        // The hold polls the keyboard by its own key numbers, so the virtual key is translated
        // first.
        StartHold(TranslateVirtualKey(key, 0));
    }
    UIElement::OnKeyPressed(key);
}

void UITextInput::OnKeyReleased(uint16_t key)
{
    // Any key's release ends the hold, not just that of the held key.
    StopHold();
    UIElement::OnKeyReleased(key);
}

void UITextInput::OnCharacter(uint16_t character)
{
    // Control codes such as 8 for Backspace also arrive as characters; HandleKey deals with those
    // keys, so they must not be inserted as text.
    if (character < 32)
        return;
    if (m_inputState == Input_Editing)
    {
        InsertCharacter(character);
        // Only one of m_heldKey and m_heldCharacter is set at a time, otherwise UpdateHold would
        // repeat both.
        m_heldKey = 0;
        m_heldCharacter = character;
        UIManager* manager = UIManager::Find();
        WindowsKeyboard* keyboard = manager ? manager->FindKeyboard() : nullptr;
        StartHold(keyboard ? keyboard->GetLastCharacterKey() : Key_None);
    }
    UIElement::OnCharacter(character);
}

// Returns true for keys the field claims, which lets them start a hold. Tab and Return are claimed
// but leave the text alone.
bool UITextInput::HandleKey(uint16_t key)
{
    switch (key)
    {
    case VirtualKey::Back: DeleteBeforeCaret(); return true;
    case VirtualKey::Tab: return true;
    case VirtualKey::Return: return true;
    case VirtualKey::End: SetCaret(static_cast<int32_t>(m_text.size())); return true;
    case VirtualKey::Home: SetCaret(0); return true;
    case VirtualKey::Left: SetCaret(m_caretIndex - 1); return true;
    case VirtualKey::Right: SetCaret(m_caretIndex + 1); return true;
    case VirtualKey::Delete: DeleteAtCaret(); return true;
    default: return false;
    }
}

void UITextInput::SetCaret(int32_t index)
{
    int32_t length = static_cast<int32_t>(m_text.size());
    // Clamping lets callers step past either end: in "abc", -1 becomes 0 and 5 becomes 3.
    m_caretIndex = index < 0 ? 0 : (index > length ? length : index);
    if (m_hasFont && m_caretElement)
    {
        m_caretElement->SetWorldPosition(GetCharPosition(m_caretIndex));
        // Showing the caret and restarting the timer keeps it solid while it moves.
        m_caretElement->SetVisible(true);
        m_blinkTimer = BlinkInterval;
    }
}

void UITextInput::InsertCharacter(uint16_t character)
{
    if (!m_hasFont)
        return;
    if (m_maxLength >= 1 && static_cast<int32_t>(m_text.size()) >= m_maxLength)
        return;
    int32_t length = static_cast<int32_t>(m_text.size());
    // SetText may have left the caret beyond a shorter text, and inserting there would be out of
    // range. With the caret at 1 in "ac", 'b' gives "abc" and caret 2.
    m_caretIndex = m_caretIndex < 0 ? 0 : (m_caretIndex > length ? length : m_caretIndex);
    m_text.insert(m_text.begin() + m_caretIndex, static_cast<wchar_t>(character));
    RefreshTextObject();
    SetCaret(m_caretIndex + 1);
}

void UITextInput::DeleteBeforeCaret()
{
    // The caret may be past the end after SetText gave a shorter text: bring it back first.
    int32_t length = static_cast<int32_t>(m_text.size());
    if (m_caretIndex > length)
        m_caretIndex = length;
    if (m_caretIndex >= 1 && !m_text.empty())
    {
        // Erases the character to the left: "abc" with the caret at 2 becomes "ac" with the caret
        // at 1.
        m_text.erase(static_cast<size_t>(m_caretIndex - 1), 1);
        RefreshTextObject();
        SetCaret(m_caretIndex - 1);
    }
}

void UITextInput::DeleteAtCaret()
{
    int32_t length = static_cast<int32_t>(m_text.size());
    if (m_caretIndex < 0)
        m_caretIndex = 0;
    if (m_caretIndex < length)
    {
        m_text.erase(static_cast<size_t>(m_caretIndex), 1);
        RefreshTextObject();
        // The index stays the same, but the new layout may have shifted that position, so the
        // caret is placed again.
        SetCaret(m_caretIndex);
    }
}

AABB UITextInput::GetBoundingBox(bool includeChildren)
{
    AABB box = AABB::Empty();
    if (m_hasFont)
    {
        Vector3 p = GetWorldPosition();
        Vector2 size = m_textObject ? Vector2(m_textObject->GetBoxWidth(), m_textObject->GetBoxHeight()) : m_boxSize;
        // For a 100 by 20 box at (10, 50), TextJustify_None spans x 10 to 110, while the other
        // three centre it, x -40 to 60; y is 40 to 60 in both cases.
        switch (m_justifyHoriz)
        {
        case TextJustify_Left:
        case TextJustify_Center:
        case TextJustify_Right: box = UICentredBox(p, size.x * 0.5f, size.y * 0.5f); break;
        case TextJustify_None:
            box = AABB(Vector3(p.x, p.y - size.y * 0.5f, 0.0f), Vector3(p.x + size.x, p.y + size.y * 0.5f, 0.0f));
            break;
        default: box = AABB(Vector3(0.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f)); break;
        }
    }
    if (includeChildren)
        MergeChildBoxes(box);
    return box;
}
