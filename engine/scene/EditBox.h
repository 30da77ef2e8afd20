#pragma once

#include <cstdint>
#include <string>

#include "engine/input/TouchHandler.h"
#include "engine/scene/Node.h"

namespace engine {

class EditBox;
class StretchableFrame;
class TextLabel;

// What kinds of text a box accepts (numbered as the platform's keyboards are). Decimal takes
// digits and one '.'; the others take any text.
enum class EditBoxInputMode {
    Any = 0,
    EmailAddress = 1,
    Numeric = 2,
    PhoneNumber = 3,
    Url = 4,
    Decimal = 5,
    SingleLine = 6
};
// The label of the keyboard's return key; it does not change what the box does.
enum class EditBoxReturnType { Default = 0, Done = 1, Send = 2, Search = 3, Go = 4 };

class EditBoxDelegate {
public:
    virtual ~EditBoxDelegate() = default;
    virtual void editingDidBegin(EditBox* box) { (void)box; }
    virtual void editingDidEnd(EditBox* box) { (void)box; }
    // After every change made by typing (not by setText).
    virtual void textChanged(EditBox* box, const std::string& text) {
        (void)box;
        (void)text;
    }
    // The return key was pressed; editingDidEnd has been told just before.
    virtual void editingReturn(EditBox* box) { (void)box; }
};

// A one-line text input box over a stretchable background. A tap inside (priority -1,
// swallowing) focuses it and opens the keyboard; a tap that reaches it outside the box while it
// is focused closes the keyboard (and is not claimed). The host then feeds typed text through
// insertText / deleteBackward / returnPressed on the focused box. At most one box is focused at a
// time. The text (or, when empty, the placeholder) is drawn left-aligned and clipped to the box;
// while focused a blinking caret stands after the text.
class EditBox : public Node, public TouchHandler {
public:
    static constexpr int kTouchPriority = -1;

    // The background is a sprite frame of that name, else a picture file (StretchableFrame).
    static EditBox* create(const Size& size, const std::string& background);
    static EditBox* create(const Size& size, StretchableFrame* background);
    bool initWithSize(const Size& size, StretchableFrame* background);
    ~EditBox() override;

    void setText(const std::string& text);  // as given; does not notify the delegate
    const std::string& getText() const { return text_; }
    void setPlaceHolder(const std::string& text);
    const std::string& getPlaceHolder() const { return placeholder_; }
    void setFontName(const std::string& name);
    void setFontSize(int size);
    void setFontColor(const Color3B& color);
    void setPlaceholderFontColor(const Color3B& color);
    // Characters (not bytes) the user may type; 0 or less means no limit.
    void setMaxLength(int length) { maxLength_ = length; }
    int getMaxLength() const { return maxLength_; }
    void setInputMode(EditBoxInputMode mode) { inputMode_ = mode; }
    EditBoxInputMode getInputMode() const { return inputMode_; }
    void setReturnType(EditBoxReturnType type) { returnType_ = type; }
    EditBoxReturnType getReturnType() const { return returnType_; }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }

    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }

    // Focus: opening tells the delegate editingDidBegin (after closing any other focused box);
    // closing tells it editingDidEnd.
    void openKeyboard();
    void closeKeyboard();
    bool isEditing() const { return focused() == this; }
    // Whether the caret is in its shown half of the blink (it is drawn only while editing).
    bool caretShown() const;
    static EditBox* focused();

    // Typed input, taken only while focused, one character at a time (each accepted one is a
    // change told to the delegate). Characters the mode refuses and those past the maximum length
    // are dropped; a newline acts as the return key.
    void insertText(const std::string& utf8);
    void deleteBackward();
    void returnPressed();

    void setContentSize(const Size& size) override;
    void onEnter() override;
    void onExit() override;
    void visit(DrawList& list, const AffineTransform& parentToWorld, uint8_t parentOpacity,
               Color3B parentColor) override;

    bool onTouchBegan(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;

protected:
    EditBox() = default;

private:
    bool accepts(const std::string& character, bool hasPoint) const;
    void refreshLabel();
    void layout();
    void registerTouch();
    void unregisterTouch();

    StretchableFrame* background_ = nullptr;  // a child
    TextLabel* label_ = nullptr;              // a child
    std::string text_;
    std::string placeholder_;
    std::string fontName_ = "Arial";
    int fontSize_ = 20;
    Color3B fontColor_ = Color3B::white();
    Color3B placeholderColor_{128, 128, 128};
    int maxLength_ = 0;
    EditBoxInputMode inputMode_ = EditBoxInputMode::Any;
    EditBoxReturnType returnType_ = EditBoxReturnType::Default;
    EditBoxDelegate* delegate_ = nullptr;
    int touchPriority_ = kTouchPriority;
    bool touchEnabled_ = true;
    bool registered_ = false;
    uint64_t caretFrom_ = 0;  // the frame the blink last started from
};

}  // namespace engine
