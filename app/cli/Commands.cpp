/*
 * Builds the list of headless commands once and finds a command in it by name.
 */
#include "Commands.h"

#include "ConvertCommand.h"
#include "DatabasesCommand.h"
#include "DriversCommand.h"
#include "LibraryVerdictCache.h"
#include "TestCommand.h"

namespace cli {

const std::vector<std::unique_ptr<Command>> &commands()
{
    // Built on the first call and kept until the program ends, so the pointers findCommand()
    // returns stay valid.
    static const std::vector<std::unique_ptr<Command>> all = [] {
        std::vector<std::unique_ptr<Command>> list;
        list.push_back(std::make_unique<ConvertCommand>());
        list.push_back(std::make_unique<TestCommand>());
        list.push_back(std::make_unique<DatabasesCommand>());
        auto drivers = std::make_unique<DriversCommand>();
        // Set before the move, while the pointer still has the type DriversCommand.
        drivers->setVerdictCache(LibraryVerdictCache::defaultFile());
        list.push_back(std::move(drivers));
        return list;
    }();
    return all;
}

// The match is exact, case included: "Test" finds nothing.
Command *findCommand(const QString &name)
{
    for (const auto &command : commands()) {
        if (command->name() == name)
            return command.get();
    }
    return nullptr;
}

} // namespace cli
