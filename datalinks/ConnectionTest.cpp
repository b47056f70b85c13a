#include "ConnectionTest.h"

#include <QProcess>
#include <QTimer>

namespace datalinks {

ConnectionTest::ConnectionTest(QObject *parent) : QObject(parent), m_helperProgram(defaultHelperProgram()) {}
ConnectionTest::~ConnectionTest() = default;
void ConnectionTest::start(const PropertyList &, int) {}
void ConnectionTest::cancel() {}
bool ConnectionTest::isRunning() const { return m_process != nullptr; }
QString ConnectionTest::defaultHelperProgram() { return {}; }
void ConnectionTest::setHelperProgram(const QString &program) { m_helperProgram = program; }
void ConnectionTest::onProcessFinished() {}
void ConnectionTest::finish(const TestResult &result) { emit finished(result); }
void ConnectionTest::stopProcess() {}
TestResult testConnection(const PropertyList &, int) { return {}; }
QString scrubSecrets(QString text, const QStringList &) { return text; }

} // namespace datalinks
