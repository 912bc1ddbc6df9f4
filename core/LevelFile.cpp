#include "core/LevelFile.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/ConfigTable.h"

namespace {
using Ref = LevelDocument::Ref;

// A problem that ends the read: kept as text for the caller's log line.
struct ReadError {
    std::string what;
};

std::optional<int> numberValue(const Ref& v) {
    if (!v.isNumber()) return std::nullopt;
    const std::string_view lit = v.literal();
    const char* first = lit.data();
    const char* last = lit.data() + lit.size();
    if (lit.find_first_of(".eE") == std::string_view::npos) {
        long long whole = 0;
        const auto [end, ec] = std::from_chars(first, last, whole);
        if (ec != std::errc{} || end != last) return std::nullopt;
        if (whole < std::numeric_limits<int>::min() || whole > std::numeric_limits<int>::max()) return std::nullopt;
        return static_cast<int>(whole);
    }
    double real = 0;
    const auto [end, ec] = std::from_chars(first, last, real);
    if (ec != std::errc{} || end != last || !std::isfinite(real)) return std::nullopt;
    const double cut = std::trunc(real);
    if (cut < std::numeric_limits<int>::min() || cut > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(cut);
}

// A required number member of an object.
int requiredNumber(const Ref& object, const char* name, const char* where) {
    const auto v = object.member(name);
    if (!v) throw ReadError{std::string(where) + "\"" + name + "\" is missing"};
    const auto n = numberValue(*v);
    if (!n) throw ReadError{std::string(where) + "\"" + name + "\" is not a number in range"};
    return *n;
}

Ref requiredObject(const Ref& root, const char* name) {
    const auto v = root.member(name);
    if (!v) throw ReadError{std::string("\"") + name + "\" is missing"};
    if (!v->isObject()) throw ReadError{std::string("\"") + name + "\" is not an object"};
    return *v;
}

Ref requiredArray(const Ref& root, const char* name) {
    const auto v = root.member(name);
    if (!v) throw ReadError{std::string("\"") + name + "\" is missing"};
    if (!v->isArray()) throw ReadError{std::string("\"") + name + "\" is not an array"};
    return *v;
}

// A value read as text: a string as it stands, a number as written.
std::optional<std::string> textValue(const Ref& object, const char* name) {
    const auto v = object.member(name);
    if (!v || !(v->isString() || v->isNumber())) return std::nullopt;
    return v->text();
}

std::optional<int> intValue(const Ref& object, const char* name) {
    const auto v = object.member(name);
    if (!v) return std::nullopt;
    if (v->isNumber()) return ConfigTable::ToInt(v->literal());
    if (v->isString()) return ConfigTable::ToInt(v->text());
    return std::nullopt;
}

std::optional<BUBBLEDATA> cell(const Ref& v) {
    if (!v.isObject()) return std::nullopt;
    BUBBLEDATA c;
    auto key = textValue(v, "key");
    const auto row = intValue(v, "x");
    const auto col = intValue(v, "y");
    const auto s = intValue(v, "s");
    const auto i = intValue(v, "i");
    if (!key || !row || !col || !s || !i) return std::nullopt;
    c.key = std::move(*key);
    c.row = *row;
    c.col = *col;
    c.s = *s;
    c.i = *i;
    return c;
}

void requiredLayer(const Ref& root, const char* name, std::vector<BUBBLEDATA>& out) {
    const Ref layer = requiredArray(root, name);
    out.reserve(layer.size());
    std::size_t index = 0;
    for (const Ref& v : layer.elements()) {
        auto c = cell(v);
        if (!c) throw ReadError{std::string("\"") + name + "\" cell " + std::to_string(index) + " is malformed"};
        out.push_back(std::move(*c));
        ++index;
    }
}

// An optional layer keeps the cells before its first bad one.
void optionalLayer(const Ref& root, const char* name, std::vector<BUBBLEDATA>& out) {
    const auto layer = root.member(name);
    if (!layer || !layer->isArray()) return;
    out.reserve(layer->size());
    for (const Ref& v : layer->elements()) {
        auto c = cell(v);
        if (!c) return;
        out.push_back(std::move(*c));
    }
}

// Reads number members in order until the first one that is missing or not a
// number; returns whether all were read.
template <std::size_t N>
bool optionalNumbers(const Ref& root, const char* object, const std::array<const char*, N>& names,
                     std::array<int, N>& out) {
    const auto o = root.member(object);
    if (!o || !o->isObject()) return false;
    for (std::size_t k = 0; k < N; ++k) {
        const auto m = o->member(names[k]);
        if (!m) return false;
        const auto n = numberValue(*m);
        if (!n) return false;
        out[k] = *n;
    }
    return true;
}
}  // namespace

void LevelFile::DeleteCrLf(std::string& text) {
    std::size_t at = text.find("\r\n");
    if (at == std::string::npos) return;
    std::size_t write = at;
    for (std::size_t read = at; read < text.size();) {
        if (text[read] == '\r' && read + 1 < text.size() && text[read + 1] == '\n') {
            read += 2;
            continue;
        }
        text[write++] = text[read++];
    }
    text.resize(write);
}

std::optional<LevelFile> LevelFile::Read(std::string text, std::string& error) {
    DeleteCrLf(text);
    auto document = LevelDocument::Parse(std::move(text), &error);
    if (!document) {
        error = "not valid JSON: " + error;
        return std::nullopt;
    }
    LevelFile f;
    if (!f.readFrom(*document, error)) return std::nullopt;
    f.document = std::move(*document);
    return f;
}

std::optional<LevelFile> LevelFile::Read(const LevelDocument& document, std::string& error) {
    LevelFile f;
    if (!f.readFrom(document, error)) return std::nullopt;
    f.document = document;
    return f;
}

bool LevelFile::readFrom(const LevelDocument& doc, std::string& error) {
    if (doc.empty()) {
        error = "no document";
        return false;
    }
    LevelFile& f = *this;
    try {
        const Ref root = doc.root();
        if (!root.isObject()) throw ReadError{"the document is not an object"};

        f.BallNumber = requiredNumber(root, "BallNumber", "");
        const Ref star = requiredObject(root, "Star");
        f.star1 = requiredNumber(star, "star1", "\"Star\" ");
        f.star2 = requiredNumber(star, "star2", "\"Star\" ");
        f.star3 = requiredNumber(star, "star3", "\"Star\" ");

        optionalNumbers<4>(root, "ReadyBubble", {"R1", "R2", "R3", "R4"}, f.R);
        f.bGangComplete = optionalNumbers<5>(root, "Gang", {"Gang1", "Gang2", "Gang3", "Gang4", "Gang5"}, f.G);

        const Ref type = requiredObject(root, "LevelType");
        f.iLevelType = requiredNumber(type, "Type", "\"LevelType\" ");
        f.iLevelCount = requiredNumber(type, "Number", "\"LevelType\" ");

        const Ref chance = requiredArray(root, "ObjChance");
        f.ObjChance.reserve(chance.size());
        std::size_t index = 0;
        for (const Ref& entry : chance.elements()) {
            std::optional<std::string> key;
            std::optional<int> p;
            if (entry.isObject()) {
                key = textValue(entry, "Key");
                p = intValue(entry, "P");
            }
            if (!key || !p) throw ReadError{"\"ObjChance\" entry " + std::to_string(index) + " is malformed"};
            f.ObjChance.push_back({std::move(*key), *p});
            ++index;
        }

        requiredLayer(root, "bubble", f.bubble);
        requiredLayer(root, "sub", f.sub);
        optionalLayer(root, "qvsub", f.qvsub);
        optionalLayer(root, "down", f.down);
    } catch (const ReadError& e) {
        error = e.what;
        return false;
    }
    return true;
}
