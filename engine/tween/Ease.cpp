/*
 * Turns a linear time fraction into an eased one, and converts curves to and from the names used
 * in data files. evaluateEase settles both ends of the range itself and passes what lies between
 * to the matching tweeny equation through run. easeName and easeFromName search one shared table,
 * so a name written by the first reads back as the same curve. Nothing here keeps state between
 * calls. A new curve needs an enumerator, a case in the switch and a row in the table.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cstdint>  // tweeny 3 uses the fixed-width integer types without including this

#include <tweeny/easing.h>

namespace engine {

namespace {

// Every curve is run from 0 to 1, which keeps clear of the few tweeny equations
// that misuse a non-zero start value.
template <class E>
float run(const E& easing, float t) {
    // The float end points make tweeny compute in float; integer ones would give whole numbers.
    return easing.run(t, 0.0f, 1.0f);
}

struct Named {
    Ease ease;
    std::string_view name;
};

// Ten families of three plus Linear make 31. A count larger than the rows would still compile,
// leaving spare entries that read as Linear with an empty name.
constexpr std::array<Named, 31> kNames{{
    {Ease::Linear, "Linear"},
    {Ease::InSine, "InSine"},       {Ease::OutSine, "OutSine"},       {Ease::InOutSine, "InOutSine"},
    {Ease::InQuad, "InQuad"},       {Ease::OutQuad, "OutQuad"},       {Ease::InOutQuad, "InOutQuad"},
    {Ease::InCubic, "InCubic"},     {Ease::OutCubic, "OutCubic"},     {Ease::InOutCubic, "InOutCubic"},
    {Ease::InQuart, "InQuart"},     {Ease::OutQuart, "OutQuart"},     {Ease::InOutQuart, "InOutQuart"},
    {Ease::InQuint, "InQuint"},     {Ease::OutQuint, "OutQuint"},     {Ease::InOutQuint, "InOutQuint"},
    {Ease::InExpo, "InExpo"},       {Ease::OutExpo, "OutExpo"},       {Ease::InOutExpo, "InOutExpo"},
    {Ease::InCirc, "InCirc"},       {Ease::OutCirc, "OutCirc"},       {Ease::InOutCirc, "InOutCirc"},
    {Ease::InBack, "InBack"},       {Ease::OutBack, "OutBack"},       {Ease::InOutBack, "InOutBack"},
    {Ease::InElastic, "InElastic"}, {Ease::OutElastic, "OutElastic"}, {Ease::InOutElastic, "InOutElastic"},
    {Ease::InBounce, "InBounce"},   {Ease::OutBounce, "OutBounce"},   {Ease::InOutBounce, "InOutBounce"},
}};

}  // namespace

float evaluateEase(Ease ease, float t) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    using E = tweeny::easing;
    // At t = 0.5, InQuad gives 0.25 and OutQuad 0.75. The Back and Elastic curves leave 0..1 on
    // the way, so callers must accept fractions outside it.
    switch (ease) {
        case Ease::Linear: return run(E::linear, t);
        case Ease::InSine: return run(E::sinusoidalIn, t);
        case Ease::OutSine: return run(E::sinusoidalOut, t);
        case Ease::InOutSine: return run(E::sinusoidalInOut, t);
        case Ease::InQuad: return run(E::quadraticIn, t);
        case Ease::OutQuad: return run(E::quadraticOut, t);
        case Ease::InOutQuad: return run(E::quadraticInOut, t);
        case Ease::InCubic: return run(E::cubicIn, t);
        case Ease::OutCubic: return run(E::cubicOut, t);
        case Ease::InOutCubic: return run(E::cubicInOut, t);
        case Ease::InQuart: return run(E::quarticIn, t);
        case Ease::OutQuart: return run(E::quarticOut, t);
        case Ease::InOutQuart: return run(E::quarticInOut, t);
        case Ease::InQuint: return run(E::quinticIn, t);
        case Ease::OutQuint: return run(E::quinticOut, t);
        case Ease::InOutQuint: return run(E::quinticInOut, t);
        case Ease::InExpo: return run(E::exponentialIn, t);
        case Ease::OutExpo: return run(E::exponentialOut, t);
        case Ease::InOutExpo: return run(E::exponentialInOut, t);
        case Ease::InCirc: return run(E::circularIn, t);
        case Ease::OutCirc: return run(E::circularOut, t);
        case Ease::InOutCirc: return run(E::circularInOut, t);
        case Ease::InBack: return run(E::backIn, t);
        case Ease::OutBack: return run(E::backOut, t);
        case Ease::InOutBack: return run(E::backInOut, t);
        case Ease::InElastic: return run(E::elasticIn, t);
        case Ease::OutElastic: return run(E::elasticOut, t);
        case Ease::InOutElastic: return run(E::elasticInOut, t);
        case Ease::InBounce: return run(E::bounceIn, t);
        case Ease::OutBounce: return run(E::bounceOut, t);
        case Ease::InOutBounce: return run(E::bounceInOut, t);
    }
    // Reached only by a value that is no enumerator, such as a cast integer; it then moves
    // linearly, in step with easeName's fallback.
    return t;
}

std::string_view easeName(Ease ease) {
    for (const auto& n : kNames)
        if (n.ease == ease) return n.name;
    return "Linear";
}

std::optional<Ease> easeFromName(std::string_view name) {
    for (const auto& n : kNames)
        if (n.name == name) return n.ease;
    // The match is exact and case-sensitive: "outquad" ends here, and the caller picks the
    // default.
    return std::nullopt;
}

}  // namespace engine
