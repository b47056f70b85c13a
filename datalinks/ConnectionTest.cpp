#include "ConnectionTest.h"

#include "DriverKeywords.h"
#include "OdbcCatalogue.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace datalinks {

namespace {

QString tr(const char *text) { return QCoreApplication::translate("datalinks", text); }

const QString helperName = QStringLiteral("quorlin-odbc-test");

// How long past the login timeout a silent child may run before it is killed.
constexpr int graceMilliseconds = 750;

TestResult failure(const QString &message, const QString &sqlState = QString())
{
    return {TestResult::Status::Failure, sqlState, message};
}

QStringList secretValues(const PropertyList &properties, DriverFamily family)
{
    QStringList secrets;
    for (const Property &p : properties) {
        if (!p.value.isEmpty() && isSecretKeyword(family, p.keyword))
            secrets.append(p.value);
    }
    return secrets;
}

bool isTrue(const QString &value)
{
    const QString v = value.trimmed().toLower();
    return v == u'1' || v == QLatin1String("yes") || v == QLatin1String("true") || v == QLatin1String("on");
}

// The SQLite driver says only "connect failed" for a missing file under NoCreat; say which file.
QString explainSqliteFailure(const PropertyList &properties)
{
    const QString database = properties.value(u"Database");
    if (database.isEmpty() || !isTrue(properties.value(u"NoCreat")) || QFileInfo::exists(database))
        return {};
    return tr("The database file \u201c%1\u201d does not exist, and NoCreat forbids creating it.").arg(database);
}

QString diedMessage()
{
    return tr("The connection test stopped unexpectedly: the driver crashed, or the test was killed.");
}

// Decodes the helper's answer: 'S', or 'F' + 5-character SQLSTATE + UTF-8 message.
TestResult decodeAnswer(const QByteArray &answer)
{
    if (answer == "S")
        return {TestResult::Status::Success, {}, tr("The connection succeeded.")};
    if (answer.startsWith('F') && answer.size() >= 6) {
        const QString state = QString::fromLatin1(answer.mid(1, 5)).trimmed();
        return failure(QString::fromUtf8(answer.mid(6)).trimmed(), state);
    }
    // Only a child that died mid-way says nothing (a sanitizer build turns a crash into an exit).
    return failure(diedMessage());
}

} // namespace

ConnectionTest::ConnectionTest(QObject *parent) : QObject(parent), m_helperProgram(defaultHelperProgram()) {}

ConnectionTest::~ConnectionTest() { stopProcess(); }

QString ConnectionTest::defaultHelperProgram()
{
    if (QCoreApplication::instance()) {
        const QFileInfo beside(QCoreApplication::applicationDirPath() + u'/' + helperName);
        if (beside.isExecutable())
            return beside.absoluteFilePath();
    }
    return QStringLiteral(QUORLIN_ODBC_TEST_INSTALLED);
}

void ConnectionTest::setHelperProgram(const QString &program) { m_helperProgram = program; }

bool ConnectionTest::isRunning() const { return m_process != nullptr; }

void ConnectionTest::start(const PropertyList &properties, int loginTimeoutSeconds)
{
    cancel();
    m_timeoutSeconds = std::max(1, loginTimeoutSeconds);
    m_properties = properties;
    m_family = familyForProperties(properties);
    m_secrets = secretValues(properties, m_family);

    PropertyList effective = properties;
    // MariaDB ignores SQL_ATTR_LOGIN_TIMEOUT and reads its own keyword instead.
    if (m_family == DriverFamily::MariaDB && !effective.contains(u"CONN_TIMEOUT"))
        effective.set(QStringLiteral("CONN_TIMEOUT"), QString::number(m_timeoutSeconds));
    const DriverWriteResult written = writeForDriver(effective, m_family);
    if (!written.warnings.isEmpty()) {
        const QuotingWarning &w = written.warnings.first();
        const TestResult result = failure(tr("The value of %1 cannot be passed to this driver intact. %2")
                                              .arg(w.keyword, w.reason));
        // Report as a running test would: after start() has returned.
        QMetaObject::invokeMethod(
            this, [this, result] { emit finished(result); }, Qt::QueuedConnection);
        return;
    }

    m_process = new QProcess(this);
    m_process->setProgram(m_helperProgram);
    m_process->setArguments({QStringLiteral("--login-timeout"), QString::number(m_timeoutSeconds)});
    m_process->setStandardErrorFile(QProcess::nullDevice());
    connect(m_process, &QProcess::finished, this, &ConnectionTest::onProcessFinished);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            const QString program = m_helperProgram;
            stopProcess();
            finish(failure(tr("The connection test program \u201c%1\u201d cannot be started.").arg(program)));
        }
    });

    m_watchdog = new QTimer(this);
    m_watchdog->setSingleShot(true);
    connect(m_watchdog, &QTimer::timeout, this, [this] {
        stopProcess();
        finish(failure(tr("The server did not answer within %n second(s).", nullptr, m_timeoutSeconds),
                       QStringLiteral("HYT00")));
    });

    m_process->start(QIODevice::ReadWrite);
    if (!m_process)
        return; // failed to start, already reported
    QByteArray text = written.text.toUtf8();
    m_process->write(text);
    m_process->closeWriteChannel();
    std::fill(text.begin(), text.end(), '\0');
    if (m_watchdog)
        m_watchdog->start(m_timeoutSeconds * 1000 + graceMilliseconds);
}

void ConnectionTest::cancel()
{
    if (!isRunning())
        return;
    stopProcess();
    finish({TestResult::Status::Cancelled, {}, tr("The connection test was cancelled.")});
}

void ConnectionTest::stopProcess()
{
    if (m_watchdog) {
        m_watchdog->stop();
        m_watchdog->deleteLater();
        m_watchdog = nullptr;
    }
    if (!m_process)
        return;
    QProcess *process = m_process;
    m_process = nullptr;
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        // SIGKILL cannot be ignored, so the child is gone at once; this only reaps it.
        process->waitForFinished(1000);
    }
    process->deleteLater();
}

void ConnectionTest::onProcessFinished()
{
    QProcess *process = m_process;
    if (!process)
        return;
    const bool crashed = process->exitStatus() == QProcess::CrashExit;
    const QByteArray answer = process->readAllStandardOutput();
    stopProcess();
    if (crashed) {
        finish(failure(diedMessage()));
        return;
    }
    TestResult result = decodeAnswer(answer);
    if (result.status == TestResult::Status::Failure && m_family == DriverFamily::SQLite) {
        const QString explanation = explainSqliteFailure(m_properties);
        if (!explanation.isEmpty())
            result.message = explanation + u'\n' + result.message;
    }
    finish(result);
}

void ConnectionTest::finish(const TestResult &result)
{
    TestResult scrubbed = result;
    scrubbed.message = scrubSecrets(result.message, m_secrets);
    m_secrets.clear();
    m_properties = PropertyList();
    emit finished(scrubbed);
}

TestResult testConnection(const PropertyList &properties, int timeoutSeconds)
{
    ConnectionTest test;
    QEventLoop loop;
    TestResult result;
    bool done = false;
    QObject::connect(&test, &ConnectionTest::finished, &loop, [&](const TestResult &r) {
        result = r;
        done = true;
        loop.quit();
    });
    test.start(properties, timeoutSeconds);
    if (!done)
        loop.exec();
    return result;
}

QString scrubSecrets(QString text, const QStringList &secrets)
{
    static const QString mask = QStringLiteral("****");
    QStringList forms;
    for (const QString &secret : secrets) {
        if (secret.isEmpty())
            continue;
        QString doubled = secret;
        doubled.replace(QLatin1String("}"), QLatin1String("}}"));
        // The written forms first, so that no brace or quote of them is left around the mask.
        forms << u'{' + doubled + u'}' << u'{' + secret + u'}' << doubled << secret;
    }
    // Longest first, so that a secret that contains another is masked whole.
    std::sort(forms.begin(), forms.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    for (const QString &form : forms)
        text.replace(form, mask);
    return text;
}

} // namespace datalinks
