#pragma once

// The timer is shared by the benchmarks that leave the GL driver aside.
#include "benchmarks/support/GlTimer.h"
