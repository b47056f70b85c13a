#pragma once

#include "Command.h"

#include <memory>
#include <vector>

namespace cli {

// Every headless command, in the order --help lists them.
const std::vector<std::unique_ptr<Command>> &commands();
// The command of that name, or nullptr.
Command *findCommand(const QString &name);

} // namespace cli
