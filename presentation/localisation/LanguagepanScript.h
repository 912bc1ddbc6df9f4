#pragma once
// The selection marks of the language panel. So far only its open-instance
// slot; the language selection fills in the marks.
#include "engine/Node.h"
#include "engine/Object.h"

class LanguagepanScript : public engine::Component {
public:
    static inline engine::Weak<LanguagepanScript> action;
};
