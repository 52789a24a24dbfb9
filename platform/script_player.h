// Internal to the platform: plays a parsed script, one step per poll.
#pragma once
#include <vector>

#include "platform/script.h"

namespace platform::script {

// Replaces the script being played (an empty list stops playing).
void load(std::vector<Step> steps);
bool loaded();

// Plays a script read as it is played: whenever the steps in hand are used up,
// `next` is asked for more (the steps of the next line or lines); it returns
// false at the end of the script. Only the steps of one read are held; the
// first are asked for at once.
using StepSource = bool (*)(std::vector<Step>* steps);
void load_source(StepSource next);

// Takes the next step: first writes every screenshot that is due, then applies
// one step to the input state. Returns false, changing nothing, once the script
// is used up.
bool advance();

// The steps still to come of a script given whole; of one read as it is
// played, those in hand.
long steps_left();

}  // namespace platform::script
