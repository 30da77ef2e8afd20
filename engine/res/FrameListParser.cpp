/*
 * Reads an XML property list of sprite frames into FrameListEntry values. XmlTree::parse() turns
 * the text into an array of nodes; parseFrameList() walks from the root dictionary to the frames,
 * copies a frame's keys and values into a ParsedDict and hands that to frameFrom(), which
 * understands two key layouts. Missing nodes travel as kNone and missing values as null or
 * nullopt, so lookups chain without checks between them. One malformed frame fails the whole list,
 * and the caller's outputs are written only after the last frame has passed.
 */
#include "engine/res/FrameListParser.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace engine::frame_list {

namespace {

// Every number in a text such as "{{12,0},{30,28}}"; nothing when a part is not a number.
std::optional<std::vector<float>> numbersIn(const std::string& text) {
    // Braces, commas, spaces and tabs are skipped alike, so nesting is not checked:
    // "{{12,0},{30,28}}" gives 12, 0, 30, 28, and so does "12 0 30 28". Text without numbers gives
    // an empty list, which the callers' count checks turn away.
    std::vector<float> out;
    const char* p = text.c_str();
    while (*p) {
        if (*p == '{' || *p == '}' || *p == ',' || *p == ' ' || *p == '\t') {
            ++p;
            continue;
        }
        char* end = nullptr;
        // strtof takes the decimal mark from the current C locale, so "1.5" is read whole only
        // where that mark is a point.
        float v = std::strtof(p, &end);
        // Nothing consumed means no number starts here. The finite test turns away "inf", "nan"
        // and values too large for a float, such as "1e99".
        if (end == p || !std::isfinite(v))
            return std::nullopt;
        out.push_back(v);
        p = end;
    }
    return out;
}

// The first item with the key decides. If it came without a value the answer is null, even when a
// later item repeats the key with one.
const DictItem* find(const ParsedDict& dict, const char* name) {
    for (const DictItem& item : dict) {
        if (item.key == name)
            return item.present ? &item : nullptr;
    }
    return nullptr;
}

// The order of the names sets the preference, not the order of the items in the dictionary.
const DictItem* firstOf(const ParsedDict& dict, std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (const DictItem* v = find(dict, name))
            return v;
    }
    return nullptr;
}

// Numbers written as strings are taken too, but the text must hold exactly one: "12" passes,
// "{1,2}" and empty text do not.
std::optional<float> numberValue(const DictItem* v) {
    if (!v || (v->kind != "integer" && v->kind != "real" && v->kind != "string"))
        return std::nullopt;
    auto numbers = numbersIn(v->text);
    if (!numbers || numbers->size() != 1)
        return std::nullopt;
    return numbers->front();
}

std::optional<std::vector<float>> tupleValue(const DictItem* v, size_t count) {
    if (!v || v->kind != "string")
        return std::nullopt;
    auto numbers = numbersIn(v->text);
    if (!numbers || numbers->size() != count)
        return std::nullopt;
    return numbers;
}

}  // namespace

// The presence of a rectangle key picks the layout. Once it is there, a malformed rectangle fails
// the frame; the separate x, y, width and height keys are not tried instead.
std::optional<FrameListEntry> frameFrom(const std::string& name, const ParsedDict& dict) {
    FrameListEntry f;
    f.name = name;
    if (const DictItem* frame = firstOf(dict, {"frame", "textureRect"})) {
        auto rect = tupleValue(frame, 4);
        auto offset = tupleValue(firstOf(dict, {"offset", "spriteOffset"}), 2);
        auto source = tupleValue(firstOf(dict, {"sourceSize", "spriteSourceSize"}), 2);
        // Just the rectangle is required. An offset or source size that is missing or malformed
        // falls back to its default.
        if (!rect)
            return std::nullopt;
        f.rect = Rect((*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]);
        if (offset)
            f.offset = Vec2((*offset)[0], (*offset)[1]);
        // Without a source size the frame counts as untrimmed, as large as its rectangle.
        f.sourceSize = source ? Size((*source)[0], (*source)[1]) : f.rect.size;
        const DictItem* rotated = firstOf(dict, {"rotated", "textureRotated"});
        // A property list writes a boolean as an element, <true/> or <false/>, so the value is in
        // the element's name and not in its text.
        f.rotated = rotated && rotated->kind == "true";
    } else {
        auto x = numberValue(find(dict, "x"));
        auto y = numberValue(find(dict, "y"));
        auto w = numberValue(find(dict, "width"));
        auto h = numberValue(find(dict, "height"));
        if (!x || !y || !w || !h)
            return std::nullopt;
        f.rect = Rect(*x, *y, *w, *h);
        f.offset = Vec2(numberValue(find(dict, "offsetX")).value_or(0),
                        numberValue(find(dict, "offsetY")).value_or(0));
        auto ow = numberValue(find(dict, "originalWidth"));
        auto oh = numberValue(find(dict, "originalHeight"));
        // An original size is taken without its sign, so -64 gives 64; a missing one falls back to
        // the frame's own width or height.
        f.sourceSize = Size(ow ? std::abs(*ow) : *w, oh ? std::abs(*oh) : *h);
    }
    // Zero sizes pass, and offsets are left out of the test because a negative offset is valid.
    if (f.rect.origin.x < 0 || f.rect.origin.y < 0 || f.rect.size.width < 0 ||
        f.rect.size.height < 0 || f.sourceSize.width < 0 || f.sourceSize.height < 0) {
        return std::nullopt;
    }
    return f;
}

namespace {

// A small XML reader that takes what pugixml's default parse takes: elements, attributes (read
// and dropped), text and CDATA (text nodes), comments, processing instructions and a top-level
// DOCTYPE (skipped); the five named entities and numeric references decoded, line ends made
// "\n". Whitespace-only text and text outside the root element are dropped, as there.
class XmlTree {
public:
    enum class Kind { Document, Element, Text };
    struct Node {
        Kind kind = Kind::Document;
        std::string name;  // elements
        std::string text;  // text nodes
        // Nodes refer to one another by index into nodes_, so the links hold when the vector grows
        // and moves its contents. The document is node 0 and has no parent.
        int parent = -1;
        size_t place = 0;  // where it stands among its parent's children
        std::vector<int> children;
    };
    static constexpr int kNone = -1;

    // False, with the reason, when the text is not well formed in pugixml's sense.
    bool parse(std::string_view text, std::string* why);

    // Navigation as pugixml's: the first child element of the name, the next node of any kind,
    // the next element of the name, an element's name, and its first text child's text.
    int child(int node, std::string_view name) const;
    int nextSibling(int node) const;
    int nextSibling(int node, std::string_view name) const;
    std::string_view name(int node) const;
    std::string_view text(int node) const;

private:
    int add(Kind kind, int parent);
    // Answers false so that a caller can report and leave in one statement.
    static bool fail(const char* reason, std::string* why) {
        if (why)
            *why = std::string("not a frame list (") + reason + ")";
        return false;
    }
    // Reading past the end gives NUL, which is neither a space nor a name character, so the
    // scanning loops stop there without bounds checks of their own. parse() cuts the text at its
    // first NUL, so NUL can mean nothing but the end.
    char at(size_t i) const { return i < s_.size() ? s_[i] : '\0'; }
    bool startsAt(size_t i, std::string_view what) const {
        // compare() throws when its start lies past the end, so the position is tested first.
        return i <= s_.size() && s_.compare(i, what.size(), what) == 0;
    }
    size_t decodeText(size_t i, std::string* out) const;
    bool skipDoctype(size_t* i, std::string* why) const;

    // A view of the caller's text, read during parse(). Nodes copy their names and text, so later
    // navigation does not depend on it.
    std::string_view s_;
    std::vector<Node> nodes_;
};

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isStartSymbol(char c) {
    const auto u = static_cast<unsigned char>(c);
    // Bytes from 0x80 up belong to multi-byte UTF-8 characters; they are let into names without
    // being decoded.
    return u >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':';
}

bool isSymbol(char c) {
    return isStartSymbol(c) || (c >= '0' && c <= '9') || c == '-' || c == '.';
}

// The lead byte tells the length and the following bytes carry six bits each. 0xE9 takes two
// bytes: 0xC0 | 3 is 0xC3 and 0x80 | 0x29 is 0xA9. 0x20AC takes three: 0xE2, 0x82, 0xAC.
void appendUtf8(uint32_t c, std::string* out) {
    auto put = [&](uint32_t byte) {
        out->push_back(static_cast<char>(static_cast<uint8_t>(byte)));
    };
    if (c < 0x80) {
        put(c);
    } else if (c < 0x800) {
        put(0xC0 | (c >> 6));
        put(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        put(0xE0 | (c >> 12));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    } else {
        put(0xF0 | (c >> 18));
        put(0x80 | ((c >> 12) & 0x3F));
        put(0x80 | ((c >> 6) & 0x3F));
        put(0x80 | (c & 0x3F));
    }
}

int XmlTree::add(Kind kind, int parent) {
    // This can move the whole array, so a reference to a node must not be held across a call to
    // add().
    nodes_.push_back(Node{kind, {}, {}, parent, 0, {}});
    const int index = static_cast<int>(nodes_.size()) - 1;
    if (parent != kNone) {
        nodes_[index].place = nodes_[parent].children.size();
        nodes_[parent].children.push_back(index);
    }
    return index;
}

// Text from i up to the next '<' (or the end), entities decoded; answers where it stopped.
size_t XmlTree::decodeText(size_t i, std::string* out) const {
    while (i < s_.size() && s_[i] != '<') {
        const char c = s_[i];
        // "\r\n" and a lone "\r" both become a single "\n".
        if (c == '\r') {
            out->push_back('\n');
            i += at(i + 1) == '\n' ? 2 : 1;
            continue;
        }
        if (c != '&') {
            out->push_back(c);
            ++i;
            continue;
        }
        // A reference that does not complete is kept as it stands, '&' and all.
        static constexpr std::pair<std::string_view, char> kNamed[] = {
            {"&amp;", '&'}, {"&apos;", '\''}, {"&gt;", '>'}, {"&lt;", '<'}, {"&quot;", '"'}};
        bool done = false;
        // The closing ';' is part of the match. Decoded text is not scanned again: "&amp;lt;"
        // gives "&lt;" and not "<".
        for (const auto& [entity, value] : kNamed) {
            if (startsAt(i, entity)) {
                out->push_back(value);
                i += entity.size();
                done = true;
                break;
            }
        }
        if (!done && at(i + 1) == '#') {
            // Hexadecimal needs a lower-case x; "&#X41;" has no digit where one is expected and
            // stays as written.
            const bool hex = at(i + 2) == 'x';
            size_t j = i + (hex ? 3 : 2);
            uint32_t code = 0;
            bool digits = false;
            for (;; ++j) {
                const char d = at(j);
                if (d >= '0' && d <= '9') {
                    code = code * (hex ? 16 : 10) + static_cast<uint32_t>(d - '0');
                } else if (hex && ((d | ' ') >= 'a' && (d | ' ') <= 'f')) {
                    // Setting the bit of ' ' turns an upper-case letter into its lower-case form.
                    // For "&#x2F;" the code is 2 after the first digit, then 2 * 16 + 15 = 47, a
                    // '/'.
                    code = code * 16 + static_cast<uint32_t>((d | ' ') - 'a' + 10);
                } else {
                    break;
                }
                digits = true;
            }
            if (digits && at(j) == ';') {
                appendUtf8(code, out);
                i = j + 1;
                done = true;
            }
        }
        // Keeps the '&' alone and moves on by one, so what follows it is read as ordinary text.
        if (!done) {
            out->push_back('&');
            ++i;
        }
    }
    return i;
}

// From just after "<!DOCTYPE" past the '>' that closes it: nested <!...> groups, quoted
// strings, <?...?> and <!--...--> inside, and <![...]]> sections.
bool XmlTree::skipDoctype(size_t* i, std::string* why) const {
    const size_t n = s_.size();
    // Counts the open "<!" groups. In "<!DOCTYPE a [<!ELEMENT b ANY>]>" the inner "<!" raises it
    // to 1, the first '>' brings it back to 0 and the second '>' ends the DOCTYPE.
    size_t depth = 0;
    size_t k = *i;
    while (k < n) {
        // "<!-" is left for the comment branch below. If it does not begin a full "<!--", it
        // reaches the lone '<' branch and fails.
        if (startsAt(k, "<!") && at(k + 2) != '-') {
            if (at(k + 2) == '[') {
                // Sections nest: a "]]>" closes the innermost one, and the outer section ends when
                // none is left open inside it.
                size_t nested = 0;
                k += 3;
                bool ended = false;
                while (k < n && !ended) {
                    if (startsAt(k, "<![")) {
                        k += 3;
                        ++nested;
                    } else if (startsAt(k, "]]>")) {
                        k += 3;
                        if (nested == 0)
                            ended = true;
                        else
                            --nested;
                    } else {
                        ++k;
                    }
                }
                if (!ended)
                    return fail("bad DOCTYPE", why);
            } else {
                k += 2;
                ++depth;
            }
        } else if (s_[k] == '"' || s_[k] == '\'') {
            // Quoted text is jumped over whole, so a '>' or '<' inside it does not disturb the
            // depth.
            const size_t end = s_.find(s_[k], k + 1);
            if (end == std::string_view::npos)
                return fail("bad DOCTYPE", why);
            k = end + 1;
        } else if (startsAt(k, "<?")) {
            const size_t end = s_.find("?>", k + 2);
            if (end == std::string_view::npos)
                return fail("bad DOCTYPE", why);
            k = end + 2;
        } else if (startsAt(k, "<!--")) {
            const size_t end = s_.find("-->", k + 4);
            if (end == std::string_view::npos)
                return fail("bad DOCTYPE", why);
            k = end + 3;
        } else if (s_[k] == '<') {
            return fail("bad DOCTYPE", why);
        } else if (s_[k] == '>') {
            ++k;
            if (depth == 0) {
                *i = k;
                return true;
            }
            --depth;
        } else {
            ++k;
        }
    }
    return fail("bad DOCTYPE", why);
}

// One forward pass in which cursor is the innermost open element, or 0, the document, outside
// them. A start tag adds a node and moves into it; an end tag or "/>" moves back to the parent.
// Comments, instructions and the DOCTYPE add no node.
bool XmlTree::parse(std::string_view text, std::string* why) {
    // Text stops at a NUL byte, as a C string does.
    s_ = text.substr(0, text.find('\0'));
    nodes_.clear();
    int cursor = add(Kind::Document, kNone);
    // Steps over a UTF-8 byte order mark.
    size_t i = startsAt(0, "\xEF\xBB\xBF") ? 3 : 0;
    const size_t n = s_.size();
    while (i < n) {
        if (s_[i] != '<') {
            size_t j = i;
            while (j < n && isSpace(s_[j]))
                ++j;
            // White space that runs up to a tag or the end is dropped. That keeps a key and its
            // value adjacent siblings however the file is indented. Otherwise i has not moved, so
            // leading white space stays part of the text.
            if (j == n || s_[j] == '<') {
                i = j;
                continue;
            }
            if (cursor == 0) {  // text outside every element is dropped
                i = s_.find('<', j);
                if (i == std::string_view::npos)
                    break;
                continue;
            }
            std::string value;
            i = decodeText(i, &value);
            nodes_[add(Kind::Text, cursor)].text = std::move(value);
            continue;
        }
        ++i;  // past '<'
        const char c = at(i);
        if (isStartSymbol(c)) {
            const size_t nameStart = i;
            while (isSymbol(at(i)))
                ++i;
            cursor = add(Kind::Element, cursor);
            nodes_[cursor].name = std::string(s_.substr(nameStart, i - nameStart));
            // Steps past the character after the name, whatever it is. At the end of the text that
            // character is NUL and fails the space test below.
            const char after = at(i++);
            if (after == '>')
                continue;
            if (after == '/') {
                if (at(i) != '>')
                    return fail("bad start tag", why);
                ++i;
                cursor = nodes_[cursor].parent;
                continue;
            }
            if (!isSpace(after))
                return fail("bad start tag", why);
            // Attributes: name = "value" or 'value', each read and dropped.
            for (;;) {
                while (isSpace(at(i)))
                    ++i;
                const char a = at(i);
                if (isStartSymbol(a)) {
                    while (isSymbol(at(i)))
                        ++i;
                    char eq = at(i++);
                    if (isSpace(eq)) {
                        while (isSpace(at(i)))
                            ++i;
                        // The first read has already used up one space, so the '=' has to be read
                        // again after the rest.
                        eq = at(i++);
                    }
                    if (eq != '=')
                        return fail("bad attribute", why);
                    while (isSpace(at(i)))
                        ++i;
                    const char quote = at(i);
                    if (quote != '"' && quote != '\'')
                        return fail("bad attribute", why);
                    // The value runs to the same kind of quote that opened it, so it may hold the
                    // other kind as well as '<' and '>'.
                    const size_t close = s_.find(quote, i + 1);
                    if (close == std::string_view::npos)
                        return fail("bad attribute", why);
                    i = close + 1;
                    // Attributes need something between them: a="1"b="2" is refused.
                    if (isStartSymbol(at(i)))
                        return fail("bad attribute", why);
                } else if (a == '/') {
                    if (at(i + 1) != '>')
                        return fail("bad start tag", why);
                    i += 2;
                    cursor = nodes_[cursor].parent;
                    break;
                } else if (a == '>') {
                    ++i;
                    break;
                } else {
                    return fail("bad start tag", why);
                }
            }
        } else if (c == '/') {
            ++i;
            const size_t nameStart = i;
            while (isSymbol(at(i)))
                ++i;
            // An end tag must name the innermost open element, so "<a><b></a>" fails. The test for
            // 0 is needed because the document's name is empty and "</>" would match it.
            if (cursor == 0 || s_.substr(nameStart, i - nameStart) != nodes_[cursor].name)
                return fail("end tag does not match", why);
            cursor = nodes_[cursor].parent;
            while (isSpace(at(i)))
                ++i;
            if (at(i) != '>')
                return fail("bad end tag", why);
            ++i;
        } else if (c == '?') {
            ++i;
            if (!isStartSymbol(at(i)))
                return fail("bad processing instruction", why);
            while (isSymbol(at(i)))
                ++i;
            const size_t end = i < n ? s_.find("?>", i) : std::string_view::npos;
            if (end == std::string_view::npos)
                return fail("bad processing instruction", why);
            i = end + 2;
        } else if (c == '!') {
            ++i;
            if (at(i) == '-') {
                // The search begins after the opening "--", so "<!-->" does not close itself.
                const size_t end =
                    at(i + 1) == '-' ? s_.find("-->", i + 2) : std::string_view::npos;
                if (end == std::string_view::npos)
                    return fail("bad comment", why);
                i = end + 3;
            } else if (at(i) == '[') {
                if (!startsAt(i, "[CDATA["))
                    return fail("bad CDATA", why);
                // Skips the seven characters of "[CDATA[". Inside the section line ends are
                // normalised but references are not decoded, so "&amp;" stays five characters.
                const size_t from = i + 7;
                const size_t end = s_.find("]]>", from);
                if (end == std::string_view::npos)
                    return fail("bad CDATA", why);
                std::string value;
                for (size_t k = from; k < end; ++k) {
                    if (s_[k] == '\r') {
                        value.push_back('\n');
                        if (k + 1 < end && s_[k + 1] == '\n')
                            ++k;
                    } else {
                        value.push_back(s_[k]);
                    }
                }
                nodes_[add(Kind::Text, cursor)].text = std::move(value);
                i = end + 3;
            } else if (startsAt(i, "DOCTYPE")) {
                if (cursor != 0)
                    return fail("DOCTYPE inside an element", why);
                // skipDoctype() expects to start just after the seven letters of the word.
                i += 7;
                if (!skipDoctype(&i, why))
                    return false;
            } else {
                return fail("unknown tag", why);
            }
        } else {
            return fail("unknown tag", why);
        }
    }
    // Still inside an element at the end of the text, as in "<plist><dict>".
    if (cursor != 0)
        return fail("an element is not closed", why);
    // A text with just comments or instructions has no element and fails; more than one top-level
    // element is accepted.
    for (int top : nodes_[0].children) {
        if (nodes_[top].kind == Kind::Element)
            return true;
    }
    return fail("no root element", why);
}

int XmlTree::child(int node, std::string_view name) const {
    // kNone in gives kNone out, so calls can be nested: a missing "plist" makes the search for its
    // "dict" come out as kNone too.
    if (node == kNone)
        return kNone;
    for (int c : nodes_[node].children) {
        if (nodes_[c].kind == Kind::Element && nodes_[c].name == name)
            return c;
    }
    return kNone;
}

int XmlTree::nextSibling(int node) const {
    if (node == kNone || nodes_[node].parent == kNone)
        return kNone;
    const std::vector<int>& siblings = nodes_[nodes_[node].parent].children;
    // The stored place makes this a direct step, with no search through the parent's children.
    const size_t next = nodes_[node].place + 1;
    return next < siblings.size() ? siblings[next] : kNone;
}

int XmlTree::nextSibling(int node, std::string_view name) const {
    for (int next = nextSibling(node); next != kNone; next = nextSibling(next)) {
        if (nodes_[next].kind == Kind::Element && nodes_[next].name == name)
            return next;
    }
    return kNone;
}

std::string_view XmlTree::name(int node) const {
    return node == kNone || nodes_[node].kind != Kind::Element ? std::string_view()
                                                               : nodes_[node].name;
}

// For an element, the first text child alone counts: "<key>a<!-- x -->b</key>" holds two text
// nodes and answers "a". The view points into the tree, so it must be copied to outlive it.
std::string_view XmlTree::text(int node) const {
    if (node == kNone)
        return {};
    const Node* holder = nullptr;
    if (nodes_[node].kind == Kind::Text) {
        holder = &nodes_[node];
    } else {
        for (int c : nodes_[node].children) {
            if (nodes_[c].kind == Kind::Text) {
                holder = &nodes_[c];
                break;
            }
        }
    }
    if (!holder)
        return {};
    // A decoded "&#0;" ends the text, as it would a C string.
    std::string_view t = holder->text;
    return t.substr(0, t.find('\0'));
}

}  // namespace

bool parseFrameList(std::string_view text, std::vector<FrameListEntry>* out, std::string* why,
                    std::string* textureFileName) {
    XmlTree xml;
    if (!xml.parse(text, why))
        return false;
    // A property list dictionary is a flat run of keys and values, so a key's value is the node
    // right after it. The first key of the name wins, and a missing dictionary gives kNone.
    auto dictValue = [&](int dict, std::string_view name) {
        for (int key = xml.child(dict, "key"); key != XmlTree::kNone;
             key = xml.nextSibling(key, "key")) {
            if (xml.text(key) == name)
                return xml.nextSibling(key);
        }
        return XmlTree::kNone;
    };
    const int root = xml.child(xml.child(0, "plist"), "dict");
    const int frames = dictValue(root, "frames");
    if (frames == XmlTree::kNone || xml.name(frames) != "dict") {
        if (why)
            *why = "not a frame list (no frames dictionary)";
        return false;
    }
    std::vector<FrameListEntry> entries;
    for (int key = xml.child(frames, "key"); key != XmlTree::kNone;
         key = xml.nextSibling(key, "key")) {
        const std::string name(xml.text(key));
        const int dict = xml.nextSibling(key);
        std::optional<FrameListEntry> f;
        if (dict != XmlTree::kNone && xml.name(dict) == "dict") {
            ParsedDict items;
            for (int k = xml.child(dict, "key"); k != XmlTree::kNone;
                 k = xml.nextSibling(k, "key")) {
                const int value = xml.nextSibling(k);
                // A key with nothing after it is kept with an empty kind and text and marked as
                // not present, which find() reads as missing. "<true/>" arrives as kind "true"
                // with empty text.
                items.push_back({std::string(xml.text(k)), std::string(xml.name(value)),
                                 std::string(xml.text(value)), value != XmlTree::kNone});
            }
            f = frameFrom(name, items);
        }
        // f is also empty when the frame's value is missing or is not a dictionary. A frame
        // without a name is refused even if its numbers are good.
        if (!f || name.empty()) {
            if (why)
                *why = "frame \"" + name + "\" is malformed";
            return false;
        }
        entries.push_back(std::move(*f));
    }
    // The texture name is optional: without the metadata dictionary or the key, the lookups end in
    // kNone and the string becomes empty.
    if (textureFileName)
        *textureFileName =
            std::string(xml.text(dictValue(dictValue(root, "metadata"), "textureFileName")));
    *out = std::move(entries);
    return true;
}

}  // namespace engine::frame_list
