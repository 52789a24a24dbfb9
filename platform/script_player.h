// Internal to the platform: plays a parsed script, one step per poll.
#pragma once
#include <vector>

#include "platform/script.h"

namespace platform::script {

// Replaces the script being played (an empty list stops playing).
void load(std::vector<Step> steps);
bool loaded();

// Takes the next step: first writes every screenshot that is due, then applies
// one step to the input state. Returns false, changing nothing, once the script
// is used up.
bool advance();

long steps_left();

}  // namespace platform::script
