/*
 * A coroutine that just waits, then ends without changing state.
 */
#include "services/GooglePlay3Panel.h"

engine::Routine GooglePlay3Panel::resggg() { co_await engine::wait(0.2); }
