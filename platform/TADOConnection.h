#pragma once

#include <QObject>
#include <QString>

// The connection holder: it only keeps a connection string. No database stands behind it.
class TADOConnection : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString ConnectionString READ connectionString WRITE setConnectionString)

public:
    explicit TADOConnection(QObject *owner = nullptr);

    QString connectionString() const { return m_connectionString; }
    void setConnectionString(const QString &text) { m_connectionString = text; }

private:
    QString m_connectionString;
};
