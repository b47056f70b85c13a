#pragma once

#include <sys/types.h>

#include <vector>

// Keeping hold of every process started below us, however it detaches (Descendants.cpp says
// how, and why so).

// From now on every orphan below us becomes our child.
void becomeSubreaper();
// Kills every process below us, and those known, again and again until none is left (or a
// short while has passed), reaping each.
void endDescendants(const std::vector<pid_t> &known);
