#pragma once
// The host for routines that must outlive the object or scene that starts them.
#include "core/Singleton.h"

class CoroutineController : public DDOLSingleton<CoroutineController> {};
