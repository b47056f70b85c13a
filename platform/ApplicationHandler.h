#pragma once

#include <QString>
#include <exception>
#include <utility>

// Shows an error to the user. The application installs the message box; tests install a recorder.
class ErrorReporter
{
public:
    virtual ~ErrorReporter() = default;
    virtual void showError(const QString &title, const QString &text) = 0;
};

// Installs the reporter the application's handler uses; nullptr restores the message box.
void setErrorReporter(ErrorReporter *reporter);

// The message as the handler shows it: a full stop is appended when the last character has a
// greater code than '.'; an empty message stays empty.
QString messageForDisplay(const QString &message);
// The title the program gets from its executable's path: without the directory, cut at the
// first full stop, every character after the first in lower case, at most 255 characters.
QString applicationTitleFromPath(const QString &executablePath);
QString applicationTitle();
// The message an exception carries, whatever its type.
QString exceptionMessage(const std::exception_ptr &error);

// The application's handler: shows the exception's message in an error box. Never throws.
void handleException(const std::exception_ptr &error) noexcept;

// Runs an event handler so that no exception crosses a Qt frame: whatever escapes it goes to
// the application's handler, and the program goes on.
template<typename Handler>
void guarded(Handler &&handler) noexcept
{
    try {
        std::forward<Handler>(handler)();
    } catch (...) {
        handleException(std::current_exception());
    }
}
