#pragma once
// The choice a language button of the language panel stands for. So far only
// its number; the language selection gives it its click.
#include "engine/Node.h"

class languageLoad : public engine::Component {
public:
    // 1 Korean, 2 Simplified Chinese, 3 Traditional Chinese, 4 English,
    // 5 German, 6 Japanese, 7 French.
    int LangType = 1;
};
