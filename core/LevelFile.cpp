/*
 * Turns the flat JSON values of a LevelDocument into the plain fields of a LevelFile. Text goes
 * through DeleteCrLf and LevelDocument::Parse first, while the other Read takes a document already
 * parsed; both then call readFrom, which takes the members of the root object in a fixed order.
 * The required helpers throw ReadError, which readFrom turns into a false result with the message
 * in error, whereas the optional helpers stop quietly and keep what they had read. The document is
 * stored in the result last, after the fields have been filled from it.
 */
#include "core/LevelFile.h"

#include <charconv>
#include <cstring>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/ConfigTable.h"

namespace {
using Ref = LevelDocument::Ref;

// A problem that ends the read: kept as text for the caller's log line.
struct ReadError {
    std::string what;
};

// Cuts a fraction toward zero, so "30.9" gives 30 and "-0.5" gives 0. A literal with no dot or
// exponent stays in integers throughout; "1e3" takes the double path and gives 1000.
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
    // The test is made on the cut value, so 2147483647.5 passes as 2147483647. It has to precede
    // the cast, because converting a double outside the int range is undefined behaviour.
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

// A required number member that must lie in [min, max].
int requiredNumber(const Ref& object, const char* name, const char* where, int min, int max) {
    const int n = requiredNumber(object, name, where);
    if (n < min || n > max)
        throw ReadError{std::string(where) + "\"" + name + "\" is " + std::to_string(n) + ", not from " +
                        std::to_string(min) + " to " + std::to_string(max)};
    return n;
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
std::optional<std::string> textOf(const Ref& v) {
    if (!v.isString() && !v.isNumber()) return std::nullopt;
    return v.text();
}

// A decimal integer as the tables read one (spaces and a sign allowed); plain
// short digit runs, nearly every cell value, take the quick road.
std::optional<int> toInt(std::string_view t) {
    const bool negative = !t.empty() && t[0] == '-';
    const std::size_t first = negative ? 1 : 0;
    // Nine digits reach at most 999999999, which an int holds, so the loop needs no overflow
    // check. Longer text, a lone "-", or text with a space or "+" in it falls through to
    // ConfigTable::ToInt.
    if (t.size() > first && t.size() - first <= 9) {
        int v = 0;
        std::size_t k = first;
        for (; k < t.size() && t[k] >= '0' && t[k] <= '9'; ++k) v = v * 10 + (t[k] - '0');
        if (k == t.size()) return negative ? -v : v;
    }
    return ConfigTable::ToInt(t);
}

std::optional<int> intOf(const Ref& v) {
    // Without escapes the raw span is already the text, which spares building a string per cell
    // value; an escaped string must be decoded before its digits can be seen.
    if (v.isNumber() || v.isPlainString()) return toInt(v.literal());
    if (v.isString()) return toInt(v.text());
    return std::nullopt;
}

// A nullopt leaves the verdict to the caller: requiredLayer refuses the file, optionalLayer ends
// its layer there. "key" may be any text or number, while the other four must read as integers.
std::optional<BUBBLEDATA> cell(const Ref& v) {
    if (!v.isObject()) return std::nullopt;
    // One pass over the members; a repeated name takes its last value, and a
    // name that is none of the five makes the cell malformed.
    Ref key, row, col, s, i;
    bool seen[5] = {};
    bool unknown = false;
    v.forEachMember([&](std::string_view name, const Ref& value) {
        if (name == "key") key = value, seen[0] = true;
        else if (name == "x") row = value, seen[1] = true;
        else if (name == "y") col = value, seen[2] = true;
        else if (name == "s") s = value, seen[3] = true;
        else if (name == "i") i = value, seen[4] = true;
        else unknown = true;
    });
    if (unknown) return std::nullopt;
    // A Ref still at its default has no document behind it, so all five names must be confirmed
    // before textOf and intOf look at the values.
    for (bool b : seen)
        if (!b) return std::nullopt;
    auto text = textOf(key);
    const auto r = intOf(row);
    const auto c = intOf(col);
    const auto sv = intOf(s);
    const auto iv = intOf(i);
    if (!text || !r || !c || !sv || !iv) return std::nullopt;
    return BUBBLEDATA{std::move(*text), *r, *c, *sv, *iv};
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
        // Written as each number is read: with R1 and R2 present and R3 missing, the first two are
        // kept and the later slots stay as the caller set them.
        out[k] = *n;
    }
    return true;
}
}  // namespace

void LevelFile::DeleteCrLf(std::string& text) {
    std::size_t at = text.find("\r\n");
    if (at == std::string::npos) return;
    std::size_t write = at;
    std::size_t read = at;
    // Moves the runs between the pairs down in one copy each.
    while (read < text.size()) {
        // At the top of the loop read stands on a pair. For "a\r\nb\r\nc", write starts at 1 and
        // read goes to 3, b moves to 1, read goes from 4 to 6 and c moves to 2, leaving a length
        // of 3.
        read += 2;  // over the pair at `read`
        const std::size_t next = text.find("\r\n", read);
        const std::size_t end = next == std::string::npos ? text.size() : next;
        // Source and target can overlap, as write trails read by just two characters per pair
        // passed; memmove allows that and memcpy does not.
        std::memmove(text.data() + write, text.data() + read, end - read);
        write += end - read;
        read = end;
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
    // This must run before the document is moved, since its Refs point into *document. The fields
    // it fills own their values and outlast those Refs.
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
    // root() is entry 0 of the value array, which an empty document does not have.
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

        // The result is dropped here, as a partial ReadyBubble simply keeps zeros for the rest.
        // For Gang it is stored, because LevelManager::applyFile rolls for extra buckets on a
        // challenge level only when all five were read.
        optionalNumbers<4>(root, "ReadyBubble", {"R1", "R2", "R3", "R4"}, f.R);
        f.bGangComplete = optionalNumbers<5>(root, "Gang", {"Gang1", "Gang2", "Gang3", "Gang4", "Gang5"}, f.G);

        const Ref type = requiredObject(root, "LevelType");
        f.iLevelType = requiredNumber(type, "Type", "\"LevelType\" ", kMinLevelType, kMaxLevelType);
        f.iLevelCount = requiredNumber(type, "Number", "\"LevelType\" ", 1, kMaxLevelGoal);

        const Ref chance = requiredArray(root, "ObjChance");
        f.ObjChance.reserve(chance.size());
        std::size_t index = 0;
        std::int64_t odds = 0;  // the draw runs on an int: their sum must be one
        for (const Ref& entry : chance.elements()) {
            std::optional<std::string> key;
            std::optional<int> p;
            if (entry.isObject()) {
                if (const auto k = entry.member("Key")) key = textOf(*k);
                if (const auto pv = entry.member("P")) p = intOf(*pv);
            }
            if (!key || !p) throw ReadError{"\"ObjChance\" entry " + std::to_string(index) + " is malformed"};
            f.ObjChance.push_back({std::move(*key), *p});
            ++index;
            odds += *p;
            // Tested after each addition, so the running sum itself must stay in range. Odds of
            // 2000000000 and 200000000 are each a valid int but sum to 2200000000, over
            // 2147483647, and are refused at entry 1.
            if (odds > std::numeric_limits<int>::max() || odds < std::numeric_limits<int>::min())
                throw ReadError{"\"ObjChance\" odds sum past the int range at entry " + std::to_string(index - 1)};
        }

        requiredLayer(root, "bubble", f.bubble);
        requiredLayer(root, "sub", f.sub);
        optionalLayer(root, "qvsub", f.qvsub);
        optionalLayer(root, "down", f.down);
    } catch (const ReadError& e) {
        // Fields filled before the throw stay filled; both Read functions drop the half-read
        // LevelFile on a false result.
        error = e.what;
        return false;
    }
    return true;
}
