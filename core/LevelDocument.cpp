/*
 * Parses JSON text into one flat array of entries and reads values back from it without building a
 * tree. The parser descends recursively and appends an entry for a container before those of its
 * children, so a subtree is one unbroken run, and `next` names the entry just behind it. Strings
 * and numbers are kept as offsets into the document's own text and are decoded only when asked
 * for. A Ref is a document pointer with an entry index, so the document must stay in place while
 * Refs are in use.
 */
#include "core/LevelDocument.h"

#include <cstring>
#include <limits>

// Reads the text once from front to back, each routine starting at p_ and leaving it just behind
// what it consumed. A false result ends the whole parse, and the half-filled document is then
// dropped by Parse.
class LevelDocument::Parser {
public:
    Parser(LevelDocument& doc) : doc_(doc), text_(doc.text_), p_(text_.data()), end_(text_.data() + text_.size()) {}

    bool run() {
        // Offsets and entry indexes are 32 bits wide. Each entry uses up at least one character,
        // so this one check keeps both in range.
        if (text_.size() >= std::numeric_limits<std::uint32_t>::max()) return fail("text too long");
        // Only a guess to save reallocations: 600 characters reserve 104 entries, and the array
        // still grows if more are needed.
        doc_.nodes_.reserve(text_.size() / 6 + 4);
        skipSpace();
        if (!value(0)) return false;
        skipSpace();
        // One document is one value, so "1 2" fails here.
        if (p_ != end_) return fail("unexpected text after the document");
        return true;
    }

    std::string error;

private:
    // Keeps the first message only, which is the one nearest the cause. Returning false lets
    // callers fail and leave in one statement.
    bool fail(const char* what) {
        if (error.empty()) error = std::string(what) + " at offset " + std::to_string(p_ - text_.data());
        return false;
    }

    void skipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
    }

    std::uint32_t offset(const char* at) const { return static_cast<std::uint32_t>(at - text_.data()); }

    // Gives an index and not a reference, because a later push may move the array.
    std::uint32_t push(Type type) {
        doc_.nodes_.push_back(ValueEntry{type});
        return static_cast<std::uint32_t>(doc_.nodes_.size() - 1);
    }

    // Chooses by the first character alone. Anything unknown goes to number(), so a stray 'x' is
    // reported as an invalid number.
    bool value(int depth) {
        if (p_ == end_) return fail("value expected");
        switch (*p_) {
            case '{': return object(depth);
            case '[': return array(depth);
            case '"': return string();
            case 't': return word("true", Type::True);
            case 'f': return word("false", Type::False);
            case 'n': return word("null", Type::Null);
            default: return number();
        }
    }

    bool word(const char* w, Type type) {
        const std::size_t n = std::strlen(w);
        // The remaining length is tested first, so memcmp does not read past the end.
        if (static_cast<std::size_t>(end_ - p_) < n || std::memcmp(p_, w, n) != 0) return fail("invalid literal");
        const std::uint32_t i = push(type);
        p_ += n;
        doc_.nodes_[i].next = i + 1;
        return true;
    }

    static bool digit(char c) { return c >= '0' && c <= '9'; }

    // Checks the form and converts nothing, so no precision is lost: "-0.5e+3" is kept as its
    // seven characters.
    bool number() {
        const char* start = p_;
        if (p_ != end_ && *p_ == '-') ++p_;
        if (p_ == end_ || !digit(*p_)) return fail("invalid number");
        if (*p_ == '0') {
            // A leading zero ends the integer part. In "01" the 1 is left over, and the caller
            // rejects it as unexpected text.
            ++p_;
        } else {
            while (p_ != end_ && digit(*p_)) ++p_;
        }
        if (p_ != end_ && *p_ == '.') {
            ++p_;
            if (p_ == end_ || !digit(*p_)) return fail("invalid number");
            while (p_ != end_ && digit(*p_)) ++p_;
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            ++p_;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !digit(*p_)) return fail("invalid number");
            while (p_ != end_ && digit(*p_)) ++p_;
        }
        const std::uint32_t i = push(Type::Number);
        ValueEntry& n = doc_.nodes_[i];
        n.begin = offset(start);
        n.length = static_cast<std::uint32_t>(p_ - start);
        n.next = i + 1;
        return true;
    }

    static int hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Records the text between the quotes with its escapes untouched. For "a\nb" written with a
    // backslash that is four characters and escaped set.
    bool string() {
        ++p_;  // the opening quote
        const char* start = p_;
        bool escaped = false;
        for (;;) {
            // Plain characters are the common case: run over them in one go.
            while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20) ++p_;
            if (p_ == end_) return fail("unterminated string");
            if (*p_ == '"') break;
            // The run above stops only at the end, a quote, a backslash or a byte below 0x20, so
            // this must be a control character. The comparison there is unsigned so that UTF-8
            // bytes from 0x80 up do not count as negative.
            if (*p_ != '\\') return fail("control character in string");
            escaped = true;
            ++p_;
            if (p_ == end_) return fail("unterminated string");
            switch (*p_) {
                case '"': case '\\': case '/': case 'b': case 'f': case 'n': case 'r': case 't': ++p_; break;
                case 'u':
                    ++p_;
                    // Only the four digits are checked here; whether surrogates pair up is decided
                    // in decode.
                    for (int k = 0; k < 4; ++k, ++p_)
                        if (p_ == end_ || hex(*p_) < 0) return fail("invalid \\u escape");
                    break;
                default: return fail("invalid escape");
            }
        }
        const std::uint32_t i = push(Type::String);
        ValueEntry& n = doc_.nodes_[i];
        n.escaped = escaped;
        n.begin = offset(start);
        n.length = static_cast<std::uint32_t>(p_ - start);
        n.next = i + 1;
        ++p_;  // the closing quote
        return true;
    }

    bool array(int depth) {
        return container(depth, Type::Array, ']', "unterminated array", "',' or ']' expected",
                         [&] { return value(depth + 1); });
    }

    bool object(int depth) {
        // A member is stored as its name entry followed directly by its value, an order that
        // Ref::member depends on. Repeated names are all kept.
        return container(depth, Type::Object, '}', "unterminated object", "',' or '}' expected", [&] {
            if (p_ == end_ || *p_ != '"') return fail("member name expected");
            if (!string()) return false;
            skipSpace();
            if (p_ == end_ || *p_ != ':') return fail("':' expected");
            ++p_;
            skipSpace();
            return value(depth + 1);
        });
    }

    // An array or an object: its opening character is at p_; `entry` reads one
    // element or member, the routine the separators and the closing one.
    template <class Entry>
    bool container(int depth, Type type, char close, const char* unterminated, const char* separatorExpected,
                   Entry entry) {
        // Limits the recursion, and so the stack, that deeply nested text can demand. The
        // outermost value has depth 0.
        if (depth >= kMaxDepth) return fail("nesting too deep");
        // Pushed before the children so that it precedes them; count and next are filled in once
        // they are known.
        const std::uint32_t i = push(type);
        ++p_;
        skipSpace();
        std::uint32_t count = 0;
        if (p_ != end_ && *p_ == close) {
            ++p_;
        } else {
            for (;;) {
                if (!entry()) return false;
                ++count;
                skipSpace();
                if (p_ == end_) return fail(unterminated);
                if (*p_ == close) {
                    ++p_;
                    break;
                }
                if (*p_ != ',') return fail(separatorExpected);
                // After a comma another entry is required, so "[1,]" fails when the value reader
                // meets the ']'.
                ++p_;
                skipSpace();
            }
        }
        // Looked up again by index, since the children's pushes may have moved the array.
        ValueEntry& n = doc_.nodes_[i];
        n.count = count;
        // For [1,[2,3],4] the entries are 0 outer, 1, 2 inner, 3, 4 and 5; the inner array's next
        // is 5 and the outer one's is 6.
        n.next = static_cast<std::uint32_t>(doc_.nodes_.size());
        return true;
    }

    // Members are initialised in this order, and p_ and end_ read text_, so text_ must stay ahead
    // of them.
    LevelDocument& doc_;
    const std::string& text_;
    const char* p_;
    const char* end_;
};

std::optional<LevelDocument> LevelDocument::Parse(std::string text, std::string* error) {
    LevelDocument doc;
    // The text moves into the document before the parser is made, because the parser takes raw
    // pointers into it.
    doc.text_ = std::move(text);
    Parser parser(doc);
    if (!parser.run()) {
        if (error) *error = parser.error;
        return std::nullopt;
    }
    // Entries hold offsets and not pointers, so they stay right when the document moves to the
    // caller.
    return doc;
}

namespace {
// Writes one to four bytes by size: U+00E9 becomes C3 A9. Surrogate values must be replaced before
// the call, as they are not checked here.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Needs four valid hex digits at the position. Setting bit 0x20 folds 'A' to 'a', so "00E9" and
// "00e9" both give 233.
std::uint32_t hex4(std::string_view s, std::size_t at) {
    std::uint32_t v = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        const char c = s[at + k];
        v = v * 16 + static_cast<std::uint32_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return v;
}
}  // namespace

// The parser has checked every escape, so this only translates them.
std::string LevelDocument::decode(std::string_view raw) {
    std::string out;
    out.reserve(raw.size());
    for (std::size_t k = 0; k < raw.size(); ++k) {
        const char c = raw[k];
        if (c != '\\') {
            out += c;
            continue;
        }
        const char e = raw[++k];
        switch (e) {
            case 'b': out += '\b'; break;
            case 'f': out += '\f'; break;
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case 'u': {
                std::uint32_t cp = hex4(raw, k + 1);
                // Leaves k on the last hex digit; the loop's own step then moves past it.
                k += 4;
                // A high surrogate followed by its low half is one character;
                // a lone half becomes the replacement character.
                if (cp >= 0xD800 && cp <= 0xDBFF && k + 6 < raw.size() && raw[k + 1] == '\\' && raw[k + 2] == 'u') {
                    const std::uint32_t low = hex4(raw, k + 3);
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        // Each half carries ten bits: D83D and DE00 give 0x10000 + 0xF400 + 0x200
                        // = 0x1F600.
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        k += 6;
                    } else {
                        // Only the high half is replaced. k stays put, so the escape behind it is
                        // decoded on its own.
                        cp = 0xFFFD;
                    }
                } else if (cp >= 0xD800 && cp <= 0xDFFF) {
                    cp = 0xFFFD;
                }
                appendUtf8(out, cp);
                break;
            }
            default: out += e; break;  // '"', '\\', '/'
        }
    }
    return out;
}

bool LevelDocument::keyEquals(const ValueEntry& key, std::string_view name) const {
    const std::string_view raw(text_.data() + key.begin, key.length);
    if (!key.escaped) return raw == name;
    return decode(raw) == name;
}

std::uint32_t LevelDocument::Ref::size() const {
    const ValueEntry& n = node();
    return n.type == Type::Array || n.type == Type::Object ? n.count : 0;
}

// Walks all members without stopping at a match, so the last of repeated names wins: {"a":1,"a":2}
// gives 2. Anything but an object gives nothing.
std::optional<LevelDocument::Ref> LevelDocument::Ref::member(std::string_view name) const {
    const ValueEntry& n = node();
    if (n.type != Type::Object) return std::nullopt;
    std::optional<Ref> found;
    std::uint32_t at = index_ + 1;
    for (std::uint32_t m = 0; m < n.count; ++m) {
        const std::uint32_t valueAt = at + 1;
        if (doc_->keyEquals(doc_->nodes_[at], name)) found = Ref(doc_, valueAt);
        // The value's next skips its whole subtree, so nested members are not mistaken for this
        // object's own.
        at = doc_->nodes_[valueAt].next;
    }
    return found;
}

// Keeps document order. An empty array and a value that is no array both give an empty list.
std::vector<LevelDocument::Ref> LevelDocument::Ref::elements() const {
    std::vector<Ref> out;
    const ValueEntry& n = node();
    if (n.type != Type::Array) return out;
    out.reserve(n.count);
    std::uint32_t at = index_ + 1;
    for (std::uint32_t e = 0; e < n.count; ++e) {
        out.emplace_back(doc_, at);
        at = doc_->nodes_[at].next;
    }
    return out;
}

// The view points into the document's text and must not outlive it. A string comes with its
// escapes still in place, which text() translates.
std::string_view LevelDocument::Ref::literal() const {
    const ValueEntry& n = node();
    if (n.type != Type::Number && n.type != Type::String) return {};
    return std::string_view(doc_->text_.data() + n.begin, n.length);
}

// A number comes back exactly as written; containers, true, false and null give an empty string.
std::string LevelDocument::Ref::text() const {
    const ValueEntry& n = node();
    if (n.type == Type::String && n.escaped) return decode(literal());
    return std::string(literal());
}
