#pragma once

#include <QString>
#include <exception>
#include <functional>

class ErrorReporter;

// What happens to an exception that escapes while the program starts or ends, outside the
// message loop, where the application's handler does not reach.
namespace StartupFailure {

inline constexpr auto title = "Application Error";

// The box's text: "Exception <kind> in module <module> at <place>.\n<message>", the message
// followed by a full stop when it is not empty and does not already end with one. The place is
// written as a pointer is on this platform, 16 upper-case hexadecimal digits.
QString text(const QString &kind, const QString &module, quintptr place, const QString &message);

// The exception's kind: the class name of one of the program's exceptions, the type name of a
// standard one, "Exception" for anything else.
QString kind(const std::exception_ptr &error);

// Installs the reporter the start-up failure box goes through; nullptr restores the message box
// (error icon, OK button).
void setReporter(ErrorReporter *reporter);

// Runs start-up, the message loop and shutdown. Returns what startUp returns; when an exception
// escapes it, shows the box titled "Application Error" and returns the exit code 1. The module is
// the program's file name. C++ keeps no record of where an exception was thrown, so the place is
// always shown as 0.
int run(const std::function<int()> &startUp) noexcept;

} // namespace StartupFailure

// The program: gives the application its icon, creates the main window, shows it and runs the
// message loop until the window is closed, then destroys the window and with it every holder.
// Returns the exit code 0.
int runQuorlin();
