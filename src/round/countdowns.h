// Round-end countdowns of triggers and modifiers, announced on the main
// window (cleared by the caller). Each returns how many it announced.
#pragma once

int countDownTriggers();
int countDownModifiers();
