#pragma once

// Utf8 lives in engine_util so that code below the renderer can share it.
#include "engine/util/Utf8.h"
