/*
 * Turns an exception into an error box: handleException extracts its message, completes the
 * punctuation, takes the title from the executable's name and hands both to the current reporter.
 * That reporter is a shared pointer not owned here, so an installed one must stay alive until it
 * is replaced.
 */
#include "ApplicationHandler.h"

#include "Exceptions.h"

#include <QApplication>
#include <QFileInfo>
#include <QMessageBox>

namespace {
class MessageBoxReporter : public ErrorReporter
{
public:
    void showError(const QString &title, const QString &text) override
    {
        QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, QApplication::activeWindow());
        // The message may name a file or quote a value: shown as it is, never read as markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
};

MessageBoxReporter messageBoxReporter;
ErrorReporter *currentReporter = &messageBoxReporter;
} // namespace

void setErrorReporter(ErrorReporter *reporter)
{
    currentReporter = reporter ? reporter : &messageBoxReporter;
}

QString messageForDisplay(const QString &message)
{
    // Only character codes are compared: "Failed" and "Failed?" gain a full stop, while "Failed!"
    // does not, because '!' is 33 and '.' is 46.
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

QString applicationTitleFromPath(const QString &executablePath)
{
    constexpr qsizetype maximumLength = 255;
    // With no slash, lastIndexOf gives -1 and the whole string is kept. "/opt/MyApp.bin.x" becomes
    // "Myapp".
    QString title = executablePath.mid(executablePath.lastIndexOf(u'/') + 1);
    title.truncate(title.indexOf(u'.') < 0 ? title.size() : title.indexOf(u'.'));
    if (title.size() > 1)
        title = title.left(1) + title.mid(1).toLower();
    title.truncate(maximumLength);
    return title;
}

QString applicationTitle()
{
    return applicationTitleFromPath(QCoreApplication::applicationFilePath());
}

QString exceptionMessage(const std::exception_ptr &error)
{
    try {
        // The pointer must not be null. Exception derives from std::exception, so its handler has
        // to come first.
        std::rethrow_exception(error);
    } catch (const Exception &e) {
        return e.message();
    } catch (const std::exception &e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Unknown exception");
    }
}

void handleException(const std::exception_ptr &error) noexcept
{
    try {
        currentReporter->showError(applicationTitle(), messageForDisplay(exceptionMessage(error)));
    } catch (...) {
        // The handler is the last line; a failure to show the box must not end the program.
    }
}
