#pragma once

#include "ConnectionFacts.h"
#include "ConnectionString.h"
#include "FailureCause.h"

#include <QMetaType>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class QProcess;
class QSocketNotifier;
class QTimer;

// Test Connection: opens (and closes) a connection with the given properties in a child process
// of our own, quorlin-odbc-test, so a cancel kills it at once and a driver that hangs or crashes
// costs only that child. The connection string reaches the child on its standard input, never on
// its command line or in its environment, and no result text contains a secret value. The child's
// answer comes on a pipe of its own; what the driver writes to the child's standard output and
// error is kept, cut, as the driver's own output. The child leads a process group of its own, and
// the whole group is ended with the test, so nothing a driver starts outlives it.
namespace datalinks {

// How long past the login timeout a child that has not ended is given before it is killed: long
// enough for a driver that keeps the timeout to report it, short enough that a test with a driver
// that ignores it ends soon after the timeout the user chose.
inline constexpr int watchdogGraceMilliseconds = 750;
// What the child is given past the login timeout to look at the server's address itself after a
// failure (at least this long, even when the driver used up the whole timeout).
inline constexpr int probeAllowanceMilliseconds = 1000;

struct TestResult
{
    enum class Status { Success, Failure, Cancelled };
    Status status = Status::Failure;
    // The driver's SQLSTATE, when it gave one: of the failure, or of the information that came
    // with a success.
    QString sqlState;
    // The driver's message, or ours; scrubbed of every secret value of the properties.
    QString message;
    // What the driver wrote to standard output and error, cut to its first few thousand
    // characters and scrubbed like the message; a failure's message ends with it.
    QString driverOutput;
    // On a success, what the driver said with it (SQL_SUCCESS_WITH_INFO: a changed database
    // context, a server's notice), one diagnostic record a line; scrubbed like the message.
    // Empty when it said nothing.
    QString information;
    // On a success, what the connection was: server, driver, database, user, encryption, and
    // how long the log-on took (connectionFactLines and connectionFactsJson show them).
    ConnectionFacts facts;
    // On a failure, the layer it happened at, and a sentence naming it with what to try, to be
    // shown above the driver's own message; Unknown and empty when the layer is not known.
    FailureCause cause = FailureCause::Unknown;
    QString explanation;
    // Of a listing (ConnectionTest::startCatalogList) that succeeded: the databases the server
    // offers this user, in the server's order.
    QStringList catalogs;
};

// How a failed test reads: the explanation, when the layer is known, above the driver's words
// ("The driver said: [SQLSTATE x] ..."); else the driver's words alone, with the SQLSTATE.
// Without the leading "Test connection failed: ", which the caller's own sentence gives.
QString failureText(const TestResult &result);

class ConnectionTest : public QObject
{
    Q_OBJECT

public:
    explicit ConnectionTest(QObject *parent = nullptr);
    // Kills a running child.
    ~ConnectionTest() override;

    // Starts a test; a running one is cancelled first. The login timeout (at least 1 second) is
    // set on the connection, and for MariaDB also as CONN_TIMEOUT; a child that has not ended
    // within it, plus watchdogGraceMilliseconds, is killed and the test fails. A success is one
    // only when the child, having answered so, also ends cleanly: a driver that crashes or fails
    // while closing the connection or unloading fails the test.
    void start(const PropertyList &properties, int loginTimeoutSeconds);
    // Lists the databases the server offers this user, as start() tests the connection: in the
    // same child, with the same timeout, cancel, memory limit and masking; the result's catalogs
    // hold the list, and a failure says why as a failed test does. SQLite has no such list: it
    // fails at once, saying so.
    void startCatalogList(const PropertyList &properties, int loginTimeoutSeconds);
    // Kills the child at once and reports Cancelled. Does nothing when no test runs.
    void cancel();
    bool isRunning() const;

    // The helper program: beside the running program, else in the installed libexec folder.
    static QString defaultHelperProgram();
    // Replaces the helper program, for tests.
    void setHelperProgram(const QString &program);
    // How long past the login timeout the child may run before it is killed; a test that times
    // a driver's own timeout makes it long, so that only the driver can end the wait.
    void setWatchdogGrace(int milliseconds);

signals:
    void finished(const datalinks::TestResult &result);

private:
    enum class Mode { Test, ListCatalogs };
    void begin(const PropertyList &properties, int loginTimeoutSeconds, Mode mode);
    void reportLater(const TestResult &result);
    void startHelper(const QByteArray &connectionString, const QStringList &arguments, bool probing);
    void onProcessFinished();
    void readDriverOutput();
    void readAnswer();
    void finish(const TestResult &result);
    void stopProcess();
    void closeAnswerChannel();
    TestResult decodeAnswer(bool crashed, int exitCode) const;
    // The watchdog's verdict: the child outlived the login timeout.
    TestResult unanswered() const;

    QString m_helperProgram;
    QProcess *m_process = nullptr;
    QTimer *m_watchdog = nullptr;
    // The child's pid, which is also its process group's.
    qint64 m_group = 0;
    int m_answerFd = -1;
    QSocketNotifier *m_answerNotifier = nullptr;
    QByteArray m_answer;
    bool m_answerTooLong = false;
    QByteArray m_output;
    qint64 m_outputSize = 0;
    QStringList m_secrets;
    PropertyList m_properties;
    DriverFamily m_family = DriverFamily::Generic;
    int m_timeoutSeconds = 0;
    int m_graceMilliseconds;
    Mode m_mode = Mode::Test;
    QString m_probeHost;
    QString m_probePort;
    // The database the driver is to open: the string's, else its data source's.
    QString m_database;
};

// Runs a test and waits for it in a local event loop (so a QCoreApplication must exist), through
// the helper program given, or the one found beside the program when none is.
TestResult testConnection(const PropertyList &properties, int timeoutSeconds, const QString &helperProgram = {});
// The same for a listing of the databases (ConnectionTest::startCatalogList).
TestResult listCatalogs(const PropertyList &properties, int timeoutSeconds, const QString &helperProgram = {});

// Runs the helper program to completion with the given arguments and input, as a connection
// test runs it (its answer on a pipe of its own, in a process group that is ended afterwards),
// waiting at most timeoutMs for its answer. nullopt when it cannot be started.
std::optional<QByteArray> runHelper(const QString &program, const QStringList &arguments, const QByteArray &input,
                                    int timeoutMs);

// Masks the secrets in a driver's text as maskSecrets (SecretKeys.h) does: every written form, and
// the start of one where a line was cut inside it.
QString scrubSecrets(QString text, const QStringList &secrets);

} // namespace datalinks

Q_DECLARE_METATYPE(datalinks::TestResult)
