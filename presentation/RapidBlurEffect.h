#pragma once
// The background blur of the main camera behind an open window. A scene may
// switch it on; the windows only switch it off. Nothing is drawn for it here.
#include "engine/Node.h"

class RapidBlurEffect : public engine::Component {};
