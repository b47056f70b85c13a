#pragma once

#include <QFile>
#include <QString>

#include <sql.h>
#include <sqlext.h>

// A connection through the real driver manager to the recording test driver, which writes to
// recordFile the library it was loaded as and the string it was given.
struct RecordedConnection
{
    bool ok = false;
    QString loaded;   // the library the driver manager loaded, relative to the fixture folder
    QString received; // the string the driver was given
};

inline RecordedConnection connectRecorded(const QString &text, const QString &recordFile, const QString &fixtureDir)
{
    QFile::remove(recordFile);
    RecordedConnection result;
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env);
    SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc);
    QByteArray in = text.toUtf8();
    SQLCHAR out[4096];
    SQLSMALLINT outLength = 0;
    const SQLRETURN rc = SQLDriverConnect(dbc, nullptr, reinterpret_cast<SQLCHAR *>(in.data()), SQL_NTS, out,
                                          sizeof out, &outLength, SQL_DRIVER_NOPROMPT);
    result.ok = SQL_SUCCEEDED(rc);
    if (result.ok)
        SQLDisconnect(dbc);
    SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    SQLFreeHandle(SQL_HANDLE_ENV, env);

    QFile record(recordFile);
    if (record.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> fields = record.readLine().chopped(1).split('\t');
        if (fields.size() == 3) {
            result.loaded = QString::fromUtf8(fields.at(0)).remove(fixtureDir + u'/');
            result.received = QString::fromUtf8(fields.at(2));
        }
    }
    return result;
}
