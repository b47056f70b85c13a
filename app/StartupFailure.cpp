/*
 * Reports an exception that escapes start-up, and holds the program's main sequence. run() catches
 * whatever startUp throws, has kind() and text() build the message and passes it to the current
 * reporter, a plain-text message box unless setReporter() installed another. runQuorlin() creates
 * the window, publishes it through Database and stays in the event loop until that ends.
 */
#include "StartupFailure.h"

#include "ApplicationHandler.h"
#include "Banner.h"
#include "Exceptions.h"
#include "Unit1.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>
#include <QMessageBox>
#include <cxxabi.h>
#include <memory>
#include <typeinfo>

namespace StartupFailure {
namespace {
class MessageBoxReporter : public ErrorReporter
{
public:
    void showError(const QString &title, const QString &text) override
    {
        QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok);
        // The message may name a file or quote a value: shown as it is, never read as markup.
        box.setTextFormat(Qt::PlainText);
        box.exec();
    }
};

MessageBoxReporter messageBoxReporter;
ErrorReporter *currentReporter = &messageBoxReporter;

QString demangled(const char *name)
{
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it is released with free; if it fails,
    // the raw type name is shown.
    const std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                               &std::free);
    return QString::fromUtf8(status == 0 && readable ? readable.get() : name);
}

QString moduleName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}
} // namespace

QString text(const QString &kind, const QString &module, quintptr place, const QString &message)
{
    const QString fullStop = !message.isEmpty() && !message.endsWith(u'.') ? QStringLiteral(".") : QString();
    // One arg() call with all the strings fills the places in a single pass, so a %1 inside the
    // message stays as it is.
    return QStringLiteral("Exception %1 in module %2 at %3.\n%4%5")
        .arg(kind, module, QStringLiteral("%1").arg(place, 2 * int(sizeof(void *)), 16, QLatin1Char('0')).toUpper(),
             message, fullStop);
}

QString kind(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const Exception &e) {
        return QString::fromLatin1(e.className());
    } catch (const std::exception &e) {
        return demangled(typeid(e).name());
    } catch (...) {
        return QStringLiteral("Exception");
    }
}

void setReporter(ErrorReporter *reporter)
{
    currentReporter = reporter ? reporter : &messageBoxReporter;
}

int run(const std::function<int()> &startUp) noexcept
{
    try {
        return startUp();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // run() is noexcept: an exception from the reporter that got past here would end the
        // process through std::terminate.
        try {
            currentReporter->showError(QString::fromLatin1(title),
                                       text(kind(error), moduleName(), 0, exceptionMessage(error)));
        } catch (...) {
            // The program ends with the failure's exit code whether or not the box could be shown.
        }
        return 1;
    }
}

} // namespace StartupFailure

int runQuorlin()
{
    struct MainFormReference
    {
        explicit MainFormReference(TDatabase *window) { Database = window; }
        ~MainFormReference() { Database = nullptr; }
    };

    QApplication::setWindowIcon(QIcon(applicationIconPixmap()));
    TDatabase window;
    // Declared after the window, the reference is destroyed first, so Database is already null
    // while the window's destructor runs.
    const MainFormReference reference(&window);
    window.show();
    QApplication::exec();
    return 0;
}
