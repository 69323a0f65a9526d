// The program's dice as a test works out its known rolls: the generator
// seeded as the program seeds it at start-up under the harness's clock.
#pragma once

#include "rules/dice.h"

// Seeded at 2026-01-01 hour:minute:second UTC (LaunchOptions::fakeTime
// "2026-01-01 hh:mm:ss").
RandomState seededAt(int hour, int minute, int second);
