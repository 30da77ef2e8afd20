/*
 * Lets the player edit UTF-8 text in a box, with at most one box holding the keyboard at a time. A
 * touch that begins and ends inside opens the keyboard; insertText, deleteBackward and
 * returnPressed then work only while the box is editing, and tell the delegate after the state has
 * changed. The label shows text_ or the placeholder, so changes to either go through refreshLabel.
 * Touches are registered only while the box is on a running scene and enabled.
 */
#include "engine/scene/EditBox.h"

#include "engine/base/Create.h"
#include "engine/base/RefPtr.h"
#include "engine/director/Director.h"
#include "engine/input/Touch.h"
#include "engine/render/DrawList.h"
#include "engine/scene/StretchableFrame.h"
#include "engine/scene/TextLabel.h"

namespace engine {

namespace {

// Returns a reference so callers can both read and set the focus. The pointer does not own the
// box, so onExit and the destructor must clear it.
EditBox*& focusedBox() {
    static EditBox* box = nullptr;
    return box;
}

// Text is kept as UTF-8; these split it into characters.
size_t characterLength(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    // The lead byte's high bits give the length: 0xc3 >> 5 is 0x6, so two bytes.
    if ((lead >> 5) == 0x6)
        return 2;
    if ((lead >> 4) == 0xe)
        return 3;
    if ((lead >> 3) == 0x1e)
        return 4;
    return 1;  // a stray continuation byte counts alone
}

// A character cut short at the end still counts as one, since the step past the end just stops the
// loop.
size_t countCharacters(const std::string& s) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); i += characterLength(static_cast<unsigned char>(s[i])))
        ++n;
    return n;
}

// A visible box under a hidden ancestor must not take touches, so the whole parent chain is
// checked.
bool shownInTree(const Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible())
            return false;
    }
    return true;
}

constexpr float kTextPadding = 8;
// The caret blinks as a phone's does: shown for half a second, hidden for half a second.
constexpr uint64_t kCaretBlinkFrames = 30;
constexpr float kCaretWidth = 2;

}  // namespace

EditBox* EditBox::create(const Size& size, const std::string& background) {
    return create(size, StretchableFrame::create(background));
}

EditBox* EditBox::create(const Size& size, StretchableFrame* background) {
    auto* box = new EditBox();
    return finishCreate(box, box->initWithSize(size, background));
}

bool EditBox::initWithSize(const Size& size, StretchableFrame* background) {
    if (!Node::init())
        return false;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    background_ = background ? background : StretchableFrame::createWithTexture(nullptr);
    addChild(background_, -1);
    label_ = TextLabel::create("", fontName_, static_cast<float>(fontSize_));
    // Anchored at its left middle, so the text grows rightwards from the padding.
    label_->setAnchorPoint(Vec2(0, 0.5f));
    addChild(label_);
    // Comes after both children exist, so that layout places them.
    setContentSize(size);
    refreshLabel();
    return true;
}

EditBox::~EditBox() {
    if (focusedBox() == this)
        focusedBox() = nullptr;
    unregisterTouch();
}

EditBox* EditBox::focused() {
    return focusedBox();
}

void EditBox::setContentSize(const Size& size) {
    Node::setContentSize(size);
    layout();
}

void EditBox::layout() {
    const Size& size = getContentSize();
    // The size may be set before initWithSize has made the children, hence the null checks.
    if (background_) {
        background_->setContentSize(size);
        background_->setPosition(size.width / 2, size.height / 2);
    }
    if (label_)
        label_->setPosition(kTextPadding, size.height / 2);
}

void EditBox::refreshLabel() {
    if (!label_)
        return;
    const bool showPlaceholder = text_.empty();
    label_->setString(showPlaceholder ? placeholder_ : text_);
    label_->setColor(showPlaceholder ? placeholderColor_ : fontColor_);
}

// Does not tell the delegate, so a delegate may call this from textChanged without being called
// back again.
void EditBox::setText(const std::string& text) {
    text_ = text;
    refreshLabel();
}

void EditBox::setPlaceHolder(const std::string& text) {
    placeholder_ = text;
    refreshLabel();
}

void EditBox::setFontName(const std::string& name) {
    fontName_ = name;
    label_->setFontName(name);
}

void EditBox::setFontSize(int size) {
    fontSize_ = size;
    label_->setFontSize(static_cast<float>(size));
}

void EditBox::setFontColor(const Color3B& color) {
    fontColor_ = color;
    refreshLabel();
}

void EditBox::setPlaceholderFontColor(const Color3B& color) {
    placeholderColor_ = color;
    refreshLabel();
}

void EditBox::setTouchPriority(int priority) {
    touchPriority_ = priority;
    // The priority is handed over at registration, so a registered box must be removed and added
    // again.
    if (registered_) {
        unregisterTouch();
        registerTouch();
    }
}

void EditBox::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled) {
        // A box that is not running only keeps the flag; onEnter registers it later.
        unregisterTouch();
    } else if (isRunning()) {
        registerTouch();
    }
}

void EditBox::registerTouch() {
    if (registered_)
        return;
    Director::getInstance().getTouchDispatcher().addTargetedHandler(this, touchPriority_, true);
    registered_ = true;
}

void EditBox::unregisterTouch() {
    if (!registered_)
        return;
    Director::getInstance().getTouchDispatcher().removeHandler(this);
    registered_ = false;
}

void EditBox::onEnter() {
    Node::onEnter();
    if (touchEnabled_)
        registerTouch();
}

void EditBox::onExit() {
    unregisterTouch();
    // Leaving the screen drops the keyboard without telling a delegate that may be going too.
    if (focusedBox() == this)
        focusedBox() = nullptr;
    Node::onExit();
}

void EditBox::openKeyboard() {
    if (focusedBox() == this)
        return;
    RefPtr<EditBox> keep(this);  // a delegate may remove the box while being told
    // The other box's delegate hears editingDidEnd before this one's hears editingDidBegin.
    if (EditBox* other = focusedBox())
        other->closeKeyboard();
    focusedBox() = this;
    caretFrom_ = Director::getInstance().getTotalFrames();
    if (delegate_)
        delegate_->editingDidBegin(this);
}

void EditBox::closeKeyboard() {
    if (focusedBox() != this)
        return;
    RefPtr<EditBox> keep(this);
    // Cleared before the delegate is told, so a closeKeyboard call from inside editingDidEnd
    // returns at once.
    focusedBox() = nullptr;
    if (delegate_)
        delegate_->editingDidEnd(this);
}

// Decimal mode takes ASCII digits and one point, with no sign: after "1.5" another "." is refused.
// Other modes refuse only a carriage return, as insertText handles the newline itself.
bool EditBox::accepts(const std::string& character, bool hasPoint) const {
    if (inputMode_ != EditBoxInputMode::Decimal)
        return character != "\r";
    if (character.size() != 1)
        return false;
    const char c = character[0];
    return (c >= '0' && c <= '9') || (c == '.' && !hasPoint);
}

void EditBox::insertText(const std::string& utf8) {
    if (!isEditing())
        return;
    RefPtr<EditBox> keep(this);
    // One character at a time, as keys arrive: the delegate may rewrite the text after each, and
    // the limit and the mode apply to what the box holds by then.
    for (size_t i = 0; i < utf8.size() && isEditing();) {
        // Limits a sequence cut short at the end: a final 0xe2 claims 3 bytes but only 1 is left.
        const size_t n =
            std::min(characterLength(static_cast<unsigned char>(utf8[i])), utf8.size() - i);
        const std::string character = utf8.substr(i, n);
        i += n;
        if (character == "\n") {
            // Whatever follows the newline is dropped.
            returnPressed();
            return;
        }
        // The limit counts characters, not bytes, and 0 or less means no limit.
        const bool full =
            maxLength_ > 0 && countCharacters(text_) >= static_cast<size_t>(maxLength_);
        // A refused character is skipped and the rest still tried: "1a2" in Decimal mode adds
        // "12".
        if (full || !accepts(character, text_.find('.') != std::string::npos))
            continue;
        setText(text_ + character);
        caretFrom_ = Director::getInstance().getTotalFrames();  // typing keeps it in sight
        if (delegate_)
            delegate_->textChanged(this, text_);
    }
}

void EditBox::deleteBackward() {
    if (!isEditing() || text_.empty())
        return;
    RefPtr<EditBox> keep(this);
    // Steps back over continuation bytes to remove a whole character: "a" plus a three-byte
    // character has size 4, so cut goes from 3 to 1 and "a" stays.
    size_t cut = text_.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xc0) == 0x80)
        --cut;
    setText(text_.substr(0, cut));
    if (delegate_)
        delegate_->textChanged(this, text_);
}

void EditBox::returnPressed() {
    if (!isEditing())
        return;
    RefPtr<EditBox> keep(this);
    // The delegate hears editingDidEnd first, then editingReturn. It may be unset in between, so
    // it is tested again below.
    closeKeyboard();
    if (delegate_)
        delegate_->editingReturn(this);
}

bool EditBox::onTouchBegan(Touch* touch) {
    if (!touchEnabled_ || !shownInTree(this))
        return false;
    // In the box's own space the test is a plain rectangle from the origin, even when the box is
    // scaled or rotated.
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    const bool inside = Rect(Vec2(), getContentSize()).containsPoint(p);
    // A tap elsewhere puts the keyboard away, as on a phone, and goes on to whatever is there.
    if (!inside && isEditing())
        closeKeyboard();
    return inside;
}

void EditBox::onTouchEnded(Touch* touch) {
    // Tested again at release, so a finger that slid off the box does not open the keyboard.
    const Vec2 p = convertToNodeSpace(touch->getLocation());
    if (touchEnabled_ && Rect(Vec2(), getContentSize()).containsPoint(p))
        openKeyboard();
}

void EditBox::visit(DrawList& list, const AffineTransform& parentToWorld, uint8_t parentOpacity,
                    Color3B parentColor) {
    if (!isVisible())
        return;
    const AffineTransform toWorld = nodeToParentTransform().then(parentToWorld);
    // Pushed after the visibility return and popped after the caret, so pushes and pops stay
    // paired and long text and caret are both cut at the box.
    list.pushClip(toWorld.applyToRect(Rect(Vec2(), getContentSize())));
    // Takes the parent's transform, not toWorld, or the box's own transform would be applied
    // twice.
    Node::visit(list, parentToWorld, parentOpacity, parentColor);
    if (isEditing() && caretShown()) {
        // Where the next character goes: after the text (the placeholder is not the text).
        const float x = kTextPadding + (text_.empty() ? 0 : label_->getContentSize().width) + 1;
        // The caret is 60% of the box's height and centred: a box 50 high gets a caret of 30,
        // starting at 10.
        const float height = getContentSize().height * 0.6f;
        const AffineTransform at =
            AffineTransform::translation(x, (getContentSize().height - height) / 2).then(toWorld);
        list.addRect(at, Size(kCaretWidth, height),
                     Color4B{fontColor_.r, fontColor_.g, fontColor_.b,
                             static_cast<uint8_t>(parentOpacity * getOpacity() / 255)});
    }
    list.popClip();
}

bool EditBox::caretShown() const {
    // Frames 0 to 29 after caretFrom_ show the caret, 30 to 59 hide it, and 60 shows it again.
    return (Director::getInstance().getTotalFrames() - caretFrom_) / kCaretBlinkFrames % 2 == 0;
}

}  // namespace engine
