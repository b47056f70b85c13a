#include "ConnectionTest.h"

#include "DataSourceEntries.h"
#include "DriverKeywords.h"
#include "OdbcCatalogue.h"
#include "SecretKeys.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QLocale>
#include <QProcess>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace datalinks {

namespace {

QString tr(const char *text) { return QCoreApplication::translate("datalinks", text); }

const QString helperName = QStringLiteral("quorlin-odbc-test");

// What we keep of the driver's own output; the rest is read and dropped, so a driver that floods
// its standard output costs neither memory nor a blocked child.
constexpr qsizetype maxDriverOutput = 4096;
// The most the child reads as the connection string (its own bound, in bytes of UTF-8).
constexpr qsizetype maxConnectionString = 4 * 1024 * 1024;
// The child cuts its message to 64 KiB; anything much longer is not its answer.
constexpr qsizetype maxAnswer = 256 * 1024;

TestResult failure(const QString &message, const QString &sqlState = QString())
{
    return {TestResult::Status::Failure, sqlState, message};
}

bool isSpecialSqliteName(const QString &database)
{
    return database == QLatin1String(":memory:") || database.startsWith(QLatin1String("file:"));
}

// The SQLite drivers say only "connect failed" for a file they cannot open; name the file and the
// reason. Empty when the file is there.
QString missingSqliteFile(const PropertyList &properties)
{
    const QString database = properties.value(u"Database");
    if (database.isEmpty() || isSpecialSqliteName(database))
        return {};
    const QFileInfo file(database);
    if (file.exists())
        return {};
    const QString folder = file.absolutePath();
    if (!QFileInfo(folder).isDir())
        return tr("The database file \u201c%1\u201d does not exist: its folder \u201c%2\u201d does not exist.")
            .arg(QDir::toNativeSeparators(database), QDir::toNativeSeparators(folder));
    return tr("The database file \u201c%1\u201d does not exist.").arg(QDir::toNativeSeparators(database));
}

QString diedMessage()
{
    return tr("The connection test stopped unexpectedly: the driver crashed, or the test was killed.");
}

// The part of the answer before its named fields.
QByteArray answerHead(const QByteArray &answer)
{
    const qsizetype end = answer.indexOf('\0');
    return end < 0 ? answer : answer.first(end);
}

bool isSuccessAnswer(const QByteArray &answer)
{
    const QByteArray head = answerHead(answer);
    return head == "S" || head == "L" || (head.startsWith('W') && head.size() >= 6);
}

// The named fields after the answer's head (datalinks/helper/AnswerFields.h), unescaped.
QMultiMap<QString, QString> answerFields(const QByteArray &answer)
{
    QMultiMap<QString, QString> fields;
    const qsizetype start = answer.indexOf('\0');
    if (start < 0)
        return fields;
    for (const QByteArray &line : answer.sliced(start + 1).split('\n')) {
        const qsizetype equals = line.indexOf('=');
        if (equals <= 0)
            continue;
        QByteArray value;
        for (qsizetype i = equals + 1; i < line.size(); ++i) {
            char c = line.at(i);
            if (c == '\\' && i + 1 < line.size()) {
                const char next = line.at(++i);
                c = next == 'n' ? '\n' : next == 'r' ? '\r' : next == '0' ? '\0' : next;
            }
            value += c;
        }
        fields.insert(QString::fromLatin1(line.first(equals)), QString::fromUtf8(value));
    }
    return fields;
}

// The helper's name for the server's kind, which picks its own queries and probe.
QString familyName(DriverFamily family)
{
    switch (family) {
    case DriverFamily::PostgreSQL:
        return QStringLiteral("postgresql");
    case DriverFamily::MariaDB:
        return QStringLiteral("mariadb");
    case DriverFamily::FreeTDS:
        return QStringLiteral("tds");
    case DriverFamily::Generic:
    case DriverFamily::SQLite:
        break;
    }
    return QStringLiteral("other");
}

// The keyword of the properties that plays the role for the family, or -1.
qsizetype indexOfRole(const PropertyList &properties, DriverFamily family, KeywordRole role)
{
    for (qsizetype i = 0; i < properties.size(); ++i) {
        const KeywordInfo *info = findKeyword(family, properties.at(i).keyword);
        if (info && info->role == role)
            return i;
    }
    return -1;
}

struct ProbeAddress
{
    QString host;
    QString port;
};

// Where the driver connects over TCP, when the properties say so plainly: one host, not a data
// source's, not a socket or a named instance. Empty otherwise, and no probe runs.
ProbeAddress probeAddressOf(const PropertyList &properties, DriverFamily family)
{
    if (family != DriverFamily::PostgreSQL && family != DriverFamily::MariaDB && family != DriverFamily::FreeTDS)
        return {};
    const qsizetype server = indexOfRole(properties, family, KeywordRole::Server);
    if (server < 0)
        return {};
    const QString host = properties.at(server).value.trimmed();
    if (host.isEmpty() || host.contains(u',') || host.contains(u'\\') || host.startsWith(u'/'))
        return {};
    // Connector/ODBC reaches "localhost" through its socket unless TCPIP asks for the network.
    if (family == DriverFamily::MariaDB && host == QLatin1String("localhost")
        && properties.value(u"TCPIP").trimmed() != QLatin1String("1"))
        return {};
    QString port;
    if (const qsizetype index = indexOfRole(properties, family, KeywordRole::Port); index >= 0)
        port = properties.at(index).value.trimmed();
    if (port.isEmpty()) {
        for (const KeywordInfo &info : keywordsFor(family)) {
            if (info.role == KeywordRole::Port)
                port = info.defaultValue;
        }
    }
    bool numeric = false;
    const int number = port.toInt(&numeric);
    if (!numeric || number < 1 || number > 65535)
        return {};
    return {host, QString::number(number)};
}

// The driver's output as text a person can read: invalid UTF-8 replaced, control characters
// other than line breaks and tabs dropped. Where the capture was cut inside a secret, the masking
// that follows could not recognise the piece before the cut, so that piece is masked now.
QString readableOutput(const QByteArray &bytes, qint64 total, const QStringList &secrets)
{
    QString text = QString::fromUtf8(bytes);
    const bool cut = total > bytes.size();
    if (cut)
        text = maskSecretCutAtEnd(text, secrets);
    text.removeIf([](QChar c) { return c.category() == QChar::Other_Control && c != u'\n' && c != u'\t'; });
    text = text.trimmed();
    if (cut)
        text += u'\n' + tr("(cut: %1 bytes in all)").arg(total);
    return text;
}

// Async-signal-safe: runs in the child between fork and exec.
void prepareChild(int answerFd, pid_t parent)
{
    // A group of its own, so that ending the test ends whatever the driver starts.
    setpgid(0, 0);
    // When we die the child goes too (it ends its group on SIGTERM); had we died before this
    // took effect, our pid would no longer be its parent's.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(126);
    // The answer pipe, alone of our descriptors, survives the exec.
    fcntl(answerFd, F_SETFD, 0);
}

} // namespace

ConnectionTest::ConnectionTest(QObject *parent)
    : QObject(parent), m_helperProgram(defaultHelperProgram()), m_graceMilliseconds(watchdogGraceMilliseconds)
{
}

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

void ConnectionTest::setWatchdogGrace(int milliseconds) { m_graceMilliseconds = milliseconds; }

bool ConnectionTest::isRunning() const { return m_process != nullptr; }

void ConnectionTest::start(const PropertyList &properties, int loginTimeoutSeconds)
{
    begin(properties, loginTimeoutSeconds, Mode::Test);
}

void ConnectionTest::startCatalogList(const PropertyList &properties, int loginTimeoutSeconds)
{
    begin(properties, loginTimeoutSeconds, Mode::ListCatalogs);
}

void ConnectionTest::begin(const PropertyList &properties, int loginTimeoutSeconds, Mode mode)
{
    cancel();
    m_mode = mode;
    m_timeoutSeconds = std::max(1, loginTimeoutSeconds);
    m_properties = properties;
    m_database.clear();
    m_family = familyForProperties(properties);
    m_secrets = secretValues(properties, m_family);

    if (mode == Mode::ListCatalogs && m_family == DriverFamily::SQLite) {
        reportLater(failure(tr("A SQLite database is a single file: there is no list of databases to choose from.")));
        return;
    }

    PropertyList effective = properties;
    // MariaDB ignores SQL_ATTR_LOGIN_TIMEOUT and reads its own keyword instead.
    if (m_family == DriverFamily::MariaDB && !effective.contains(u"CONN_TIMEOUT"))
        effective.set(QStringLiteral("CONN_TIMEOUT"), QString::number(m_timeoutSeconds));
    // A test must not create a database: the SQLite3 driver makes a missing file unless told not to.
    if (m_family == DriverFamily::SQLite)
        effective.set(QStringLiteral("NoCreat"), QStringLiteral("1"));
    const DriverWriteResult written = writeForDriver(effective, m_family);
    if (!written.warnings.isEmpty()) {
        const QuotingWarning &w = written.warnings.first();
        reportLater(failure(tr("The value of %1 cannot be passed to this driver intact. %2").arg(w.keyword, w.reason)));
        return;
    }

    QByteArray text = written.text.toUtf8();
    if (const qsizetype size = text.size(); size > maxConnectionString) {
        std::fill(text.begin(), text.end(), '\0');
        reportLater(failure(tr("The connection string is %1 bytes long, more than the %2 bytes a connection test "
                               "takes; nothing was tried.")
                                .arg(QLocale().toString(qint64(size)),
                                     QLocale().toString(qint64(maxConnectionString)))));
        return;
    }

    QStringList arguments{QStringLiteral("--login-timeout"), QString::number(m_timeoutSeconds),
                          QStringLiteral("--family"), familyName(m_family)};
    if (mode == Mode::ListCatalogs)
        arguments << QStringLiteral("--list-catalogs");
    // Through a data source, where the server is and which database opens may be the data
    // source's own settings, not the string's.
    const PropertyList asRead = asReadThroughDataSource(effective, m_family);
    const ProbeAddress probe = probeAddressOf(asRead, m_family);
    m_probeHost = probe.host;
    m_probePort = probe.port;
    if (!probe.host.isEmpty())
        arguments << QStringLiteral("--probe") << probe.host << probe.port;
    const qsizetype database = indexOfRole(asRead, m_family, KeywordRole::Database);
    m_database = database >= 0 ? asRead.at(database).value : QString();
    // psqlODBC reports a refused log-on and a missing database alike (08001, native 101): the
    // helper tells them apart by logging on to the database every user may open by default,
    // named in the string, where it wins over a data source's.
    if (m_family == DriverFamily::PostgreSQL && !m_database.isEmpty() && m_database != QLatin1String("postgres")
        && !text.contains('\0')) {
        PropertyList alternate = effective;
        const qsizetype own = indexOfRole(effective, m_family, KeywordRole::Database);
        alternate.set(own >= 0 ? effective.at(own).keyword : keywordForRole(m_family, KeywordRole::Database),
                      QStringLiteral("postgres"));
        const DriverWriteResult alternateText = writeForDriver(alternate, m_family);
        QByteArray bytes = alternateText.text.toUtf8();
        if (alternateText.warnings.isEmpty() && !bytes.contains('\0')
            && text.size() + 1 + bytes.size() <= maxConnectionString) {
            text += '\0' + bytes;
            arguments << QStringLiteral("--with-alternate");
        }
        std::fill(bytes.begin(), bytes.end(), '\0');
    }
    startHelper(text, arguments, !probe.host.isEmpty());
    std::fill(text.begin(), text.end(), '\0');
}

void ConnectionTest::reportLater(const TestResult &result)
{
    // Report as a running test would: after start() has returned.
    QMetaObject::invokeMethod(
        this, [this, result] { emit finished(result); }, Qt::QueuedConnection);
}

void ConnectionTest::startHelper(const QByteArray &connectionString, const QStringList &arguments, bool probing)
{
    int answerPipe[2];
    if (::pipe2(answerPipe, O_CLOEXEC) != 0) {
        reportLater(failure(tr("The connection test cannot be started: %1")
                                .arg(QString::fromLocal8Bit(std::strerror(errno)))));
        return;
    }
    m_answerFd = answerPipe[0];
    const int childAnswerFd = answerPipe[1];
    ::fcntl(m_answerFd, F_SETFL, O_NONBLOCK);
    m_answer.clear();
    m_answerTooLong = false;
    m_output.clear();
    m_outputSize = 0;
    m_answerNotifier = new QSocketNotifier(m_answerFd, QSocketNotifier::Read, this);
    connect(m_answerNotifier, &QSocketNotifier::activated, this, &ConnectionTest::readAnswer);

    m_process = new QProcess(this);
    m_process->setProgram(m_helperProgram);
    m_process->setArguments(arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUORLIN_ANSWER_FD"), QString::number(childAnswerFd));
    m_process->setProcessEnvironment(environment);
    m_process->setProcessChannelMode(QProcess::MergedChannels);
    const pid_t parent = ::getpid();
    m_process->setChildProcessModifier([childAnswerFd, parent] { prepareChild(childAnswerFd, parent); });
    connect(m_process, &QProcess::readyReadStandardOutput, this, &ConnectionTest::readDriverOutput);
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
        if (m_answerFd >= 0)
            readAnswer();
        const bool answered = isSuccessAnswer(m_answer);
        stopProcess();
        if (answered)
            finish(failure(tr("The connection was made, but the driver did not finish closing it.")));
        else
            finish(unanswered());
    });

    m_process->start(QIODevice::ReadWrite);
    // Only the child may hold the pipe's writing end, so that its death is the pipe's end.
    ::close(childAnswerFd);
    if (!m_process)
        return; // failed to start, already reported
    m_group = m_process->processId();
    m_process->write(connectionString);
    m_process->closeWriteChannel();
    if (m_watchdog)
        m_watchdog->start(m_timeoutSeconds * 1000 + m_graceMilliseconds + (probing ? probeAllowanceMilliseconds : 0));
}

TestResult ConnectionTest::unanswered() const
{
    TestResult result = failure(tr("The server did not answer within %n second(s).", nullptr, m_timeoutSeconds),
                                QStringLiteral("HYT00"));
    FailureEvidence evidence;
    evidence.family = m_family;
    evidence.sqlState = result.sqlState;
    evidence.host = m_probeHost;
    evidence.port = m_probePort;
    const FailureDiagnosis diagnosis = diagnoseFailure(evidence);
    result.cause = diagnosis.cause;
    result.explanation = diagnosis.explanation;
    return result;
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
    closeAnswerChannel();
    if (!m_process)
        return;
    QProcess *process = m_process;
    m_process = nullptr;
    process->disconnect(this);
    const qint64 group = m_group;
    m_group = 0;
    if (group > 0) {
        // The group outlives its leader while anything the driver started is still in it, and
        // its number is not reused until then; so this reaches exactly what is left of the test.
        ::kill(-pid_t(group), SIGKILL);
    }
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        // SIGKILL cannot be ignored, so the child is gone at once; this only reaps it.
        process->waitForFinished(1000);
    }
    process->deleteLater();
}

void ConnectionTest::closeAnswerChannel()
{
    if (m_answerNotifier) {
        m_answerNotifier->setEnabled(false);
        m_answerNotifier->deleteLater();
        m_answerNotifier = nullptr;
    }
    if (m_answerFd >= 0) {
        ::close(m_answerFd);
        m_answerFd = -1;
    }
}

void ConnectionTest::readAnswer()
{
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(m_answerFd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // At the end the notifier would fire for ever; the process's end finishes the test.
            if (n == 0 && m_answerNotifier)
                m_answerNotifier->setEnabled(false);
            return;
        }
        if (m_answer.size() + n > maxAnswer)
            m_answerTooLong = true;
        else
            m_answer.append(buffer, n);
    }
}

void ConnectionTest::readDriverOutput()
{
    if (!m_process)
        return;
    char chunk[16384];
    for (;;) {
        const qint64 n = m_process->read(chunk, sizeof chunk);
        if (n <= 0)
            return;
        m_outputSize += n;
        if (m_output.size() < maxDriverOutput)
            m_output.append(chunk, std::min(qsizetype(n), maxDriverOutput - m_output.size()));
    }
}

void ConnectionTest::onProcessFinished()
{
    QProcess *process = m_process;
    if (!process)
        return;
    const bool crashed = process->exitStatus() == QProcess::CrashExit;
    const int exitCode = process->exitCode();
    readDriverOutput();
    if (m_answerFd >= 0)
        readAnswer();
    stopProcess();
    TestResult result = decodeAnswer(crashed, exitCode);
    result.driverOutput = readableOutput(m_output, m_outputSize, m_secrets);
    if (result.status == TestResult::Status::Failure && !result.driverOutput.isEmpty())
        result.message += QLatin1String("\n\n") + tr("The driver's own output:") + u'\n' + result.driverOutput;
    finish(result);
}

// A success counts only with the clean exit that goes with it; a failure is one however it ends.
TestResult ConnectionTest::decodeAnswer(bool crashed, int exitCode) const
{
    if (m_answer.startsWith('M'))
        return failure(tr("The driver ran out of memory: it used all the address space the test allows "
                          "and was stopped."));
    if (m_answerTooLong)
        return failure(tr("The connection test gave an answer that could not be understood."));
    const QByteArray head = answerHead(m_answer);
    const QMultiMap<QString, QString> fields = answerFields(m_answer);
    if (isSuccessAnswer(m_answer)) {
        // The answer comes before the driver has ended; only the clean end makes it a success.
        if (crashed)
            return failure(tr("The connection was made, but the driver crashed while closing it."));
        if (exitCode != 0)
            return failure(tr("The connection was made, but the driver failed while closing it (the test "
                              "ended with exit code %1).")
                               .arg(exitCode));
        TestResult result{TestResult::Status::Success, {}, tr("The connection succeeded.")};
        if (head.startsWith('W')) {
            result.sqlState = QString::fromLatin1(head.mid(1, 5)).trimmed();
            result.information = QString::fromUtf8(head.mid(6)).trimmed();
        }
        result.facts = connectionFactsFromFields(fields, m_properties, m_family);
        if (head == "L") {
            // The helper lists them as the server gave them; values() gives the last first, hence
            // prepend. A name twice is one choice.
            for (const QString &name : fields.values(QStringLiteral("catalog"))) {
                if (!result.catalogs.contains(name))
                    result.catalogs.prepend(name);
            }
        }
        return result;
    }
    if (head.startsWith('F') && head.size() >= 6) {
        const QString state = QString::fromLatin1(head.mid(1, 5)).trimmed();
        TestResult result = failure(QString::fromUtf8(head.mid(6)).trimmed(), state);
        if (m_family == DriverFamily::SQLite) {
            if (const QString missing = missingSqliteFile(m_properties); !missing.isEmpty())
                result.message = missing + u'\n' + result.message;
        }
        FailureEvidence evidence;
        evidence.family = m_family;
        evidence.sqlState = state;
        evidence.nativeError = fields.value(QStringLiteral("native")).toLong();
        evidence.message = result.message;
        evidence.probe = fields.value(QStringLiteral("probe"));
        evidence.alternate = fields.value(QStringLiteral("alternate"));
        evidence.host = m_probeHost;
        evidence.port = m_probePort;
        evidence.database = m_database;
        const FailureDiagnosis diagnosis = diagnoseFailure(evidence);
        result.cause = diagnosis.cause;
        result.explanation = diagnosis.explanation;
        return result;
    }
    // Only a child that died mid-way says nothing (a sanitizer build turns a crash into an exit).
    return failure(diedMessage());
}

void ConnectionTest::finish(const TestResult &result)
{
    TestResult scrubbed = result;
    scrubbed.message = scrubSecrets(result.message, m_secrets);
    scrubbed.driverOutput = scrubSecrets(result.driverOutput, m_secrets);
    scrubbed.information = scrubSecrets(result.information, m_secrets);
    scrubbed.explanation = scrubSecrets(result.explanation, m_secrets);
    for (QString *fact : {&scrubbed.facts.dbmsName, &scrubbed.facts.dbmsVersion, &scrubbed.facts.driverName,
                          &scrubbed.facts.driverVersion, &scrubbed.facts.database, &scrubbed.facts.user,
                          &scrubbed.facts.tlsProtocol, &scrubbed.facts.tlsCipher})
        *fact = scrubSecrets(*fact, m_secrets);
    for (QString &name : scrubbed.catalogs)
        name = scrubSecrets(name, m_secrets);
    m_secrets.clear();
    m_properties = PropertyList();
    // The driver may have echoed the password into either; only the scrubbed copies live on.
    for (QByteArray *kept : {&m_answer, &m_output}) {
        kept->fill('\0');
        kept->clear();
    }
    emit finished(scrubbed);
}

namespace {

template<typename Start>
TestResult runToTheEnd(const QString &helperProgram, Start start)
{
    ConnectionTest test;
    if (!helperProgram.isEmpty())
        test.setHelperProgram(helperProgram);
    QEventLoop loop;
    TestResult result;
    bool done = false;
    QObject::connect(&test, &ConnectionTest::finished, &loop, [&](const TestResult &r) {
        result = r;
        done = true;
        loop.quit();
    });
    start(test);
    if (!done)
        loop.exec();
    return result;
}

} // namespace

TestResult testConnection(const PropertyList &properties, int timeoutSeconds, const QString &helperProgram)
{
    return runToTheEnd(helperProgram, [&](ConnectionTest &test) { test.start(properties, timeoutSeconds); });
}

TestResult listCatalogs(const PropertyList &properties, int timeoutSeconds, const QString &helperProgram)
{
    return runToTheEnd(helperProgram, [&](ConnectionTest &test) { test.startCatalogList(properties, timeoutSeconds); });
}

QString failureText(const TestResult &result)
{
    const QString driverText =
        result.sqlState.isEmpty() ? result.message : tr("[SQLSTATE %1] %2").arg(result.sqlState, result.message);
    if (result.explanation.isEmpty())
        return driverText;
    return result.explanation + u'\n' + tr("The driver said: %1").arg(driverText);
}

std::optional<QByteArray> runHelper(const QString &program, const QStringList &arguments, const QByteArray &input,
                                    int timeoutMs)
{
    int answerPipe[2];
    if (::pipe2(answerPipe, O_CLOEXEC) != 0)
        return std::nullopt;
    const int childAnswerFd = answerPipe[1];
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QUORLIN_ANSWER_FD"), QString::number(childAnswerFd));
    process.setProcessEnvironment(environment);
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([childAnswerFd, parent] { prepareChild(childAnswerFd, parent); });
    process.start();
    ::close(childAnswerFd);
    if (!process.waitForStarted()) {
        ::close(answerPipe[0]);
        return std::nullopt;
    }
    const qint64 group = process.processId();
    QElapsedTimer clock;
    clock.start();
    process.write(input);
    process.closeWriteChannel();
    process.waitForBytesWritten(timeoutMs);

    // Until the pipe's end: the child's exit, unless something it started holds the pipe too.
    QByteArray answer;
    for (;;) {
        const qint64 left = timeoutMs - clock.elapsed();
        pollfd watch{answerPipe[0], POLLIN, 0};
        if (left <= 0)
            break;
        const int ready = ::poll(&watch, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char buffer[4096];
        const ssize_t n = ::read(answerPipe[0], buffer, sizeof buffer);
        if (n <= 0 || answer.size() + n > maxAnswer)
            break;
        answer.append(buffer, n);
    }
    ::close(answerPipe[0]);
    if (group > 0)
        ::kill(-pid_t(group), SIGKILL);
    process.waitForFinished(1000);
    return answer;
}

QString scrubSecrets(QString text, const QStringList &secrets)
{
    return maskSecrets(std::move(text), secrets);
}

} // namespace datalinks
