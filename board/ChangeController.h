#pragma once
// Marks the swap control of the ready queue: a release on an object that
// carries it swaps the queue instead of shooting.
#include "engine/Node.h"

class ChangeController : public engine::Component {};
