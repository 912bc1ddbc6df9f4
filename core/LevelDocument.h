#pragma once
// A parsed level file: strict JSON (RFC 8259) held as one flat array of values
// over the file's own text, so a 150-row level parses without an allocation per
// cell. Values are read through `LevelDocument::Ref`, a cheap cursor.
//
// Strings and numbers keep their span of the text: a number's text is its
// literal as written ("7", "30.9"), a string's is decoded on request.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class LevelDocument {
public:
    enum class Type : std::uint8_t { Null, False, True, Number, String, Array, Object };

private:
    // One value of the parsed text, kept flat in document order.
    struct ValueEntry {
        Type type;
        bool escaped = false;        // a string holding backslash escapes
        std::uint32_t begin = 0;     // span in the text: a string's inside, a number's literal
        std::uint32_t length = 0;
        std::uint32_t count = 0;     // members or elements
        std::uint32_t next = 0;      // index just past this value's subtree
    };

public:
    class Ref {
    public:
        Ref() = default;
        Ref(const LevelDocument* doc, std::uint32_t index) : doc_(doc), index_(index) {}

        Type type() const { return node().type; }
        bool isNumber() const { return type() == Type::Number; }
        bool isString() const { return type() == Type::String; }
        // A string without escapes: its literal is its text.
        bool isPlainString() const { return type() == Type::String && !node().escaped; }
        bool isArray() const { return type() == Type::Array; }
        bool isObject() const { return type() == Type::Object; }

        // Members of an object, elements of an array; 0 for anything else.
        std::uint32_t size() const;
        // An object's member by name (the last one when a name repeats).
        std::optional<Ref> member(std::string_view name) const;
        // An array's elements in order.
        std::vector<Ref> elements() const;
        // Calls f(name, value) for each member of an object, in file order.
        template <class F>
        void forEachMember(F&& f) const {
            const ValueEntry& n = node();
            if (n.type != Type::Object) return;
            std::uint32_t at = index_ + 1;
            for (std::uint32_t m = 0; m < n.count; ++m) {
                const ValueEntry& key = doc_->nodes_[at];
                const std::string_view raw(doc_->text_.data() + key.begin, key.length);
                if (key.escaped) {
                    const std::string name = decode(raw);
                    f(std::string_view(name), Ref(doc_, at + 1));
                } else {
                    f(raw, Ref(doc_, at + 1));
                }
                at = doc_->nodes_[at + 1].next;
            }
        }

        // A number's literal, or a string's decoded text; empty for other types.
        std::string text() const;
        // A number's literal as written, or a string's raw inside.
        std::string_view literal() const;

    private:
        friend class LevelDocument;
        const ValueEntry& node() const { return doc_->nodes_[index_]; }
        const LevelDocument* doc_ = nullptr;
        std::uint32_t index_ = 0;
    };

    LevelDocument() = default;

    // Parses `text` (kept by the document). On failure returns nothing and,
    // when given, fills `error` with what was wrong and where.
    static std::optional<LevelDocument> Parse(std::string text, std::string* error = nullptr);

    // The top-level value. Only valid on a parsed document.
    Ref root() const { return Ref(this, 0); }
    bool empty() const { return nodes_.empty(); }
    const std::string& source() const { return text_; }

    // Deepest nesting the parser accepts; deeper text is refused, not recursed into.
    static constexpr int kMaxDepth = 64;

private:
    class Parser;

    static std::string decode(std::string_view raw);
    bool keyEquals(const ValueEntry& key, std::string_view name) const;

    std::string text_;
    std::vector<ValueEntry> nodes_;
};
