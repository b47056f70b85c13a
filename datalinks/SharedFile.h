#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <functional>

// A file that other programs read and write too (odbc.ini), changed so that it is never left
// damaged: read whole, then replaced by a new file in the same folder, flushed to disk before
// it is renamed over the old one, with the old one's owner, group and mode (or a narrower one).
// A symbolic link is followed: its target is replaced, the link stays.
// Every failure is said in words, naming the file, and leaves the old file as it was.
namespace datalinks {

// Which file a name stood for, and the last change to it seen.
struct FileIdentity
{
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modified = 0; // nanoseconds since the epoch
    bool operator==(const FileIdentity &) const = default;
};

class SharedFile
{
    Q_DECLARE_TR_FUNCTIONS(datalinks::SharedFile)

public:
    // Reads the file at path (it need not exist) and checks that it may be replaced. When there
    // is none, replace() makes it with newFileMode.
    explicit SharedFile(QString path, unsigned newFileMode = 0600);

    const QString &path() const { return m_path; }
    // The file that is read and replaced: the path with its symbolic links resolved.
    const QString &target() const { return m_target; }
    bool exists() const { return m_exists; }
    // Why the file cannot be read; empty when it was (or does not exist yet).
    const QString &readError() const { return m_readError; }
    // Why the file cannot be replaced (including why it cannot be read); empty when it can.
    const QString &replaceError() const { return m_replaceError; }
    const QByteArray &contents() const { return m_contents; }

    // Checks the new file under its temporary name, before it takes the old one's place: the
    // path to read, returning why it is wrong (empty when right).
    using Check = std::function<QString(const QString &path)>;

    // Replaces the file by one holding contents. Its mode is the old file's (newFileMode for a
    // new file), with the group's and others' bits cleared when privateToOwner. Refused when the
    // file changed since it was read; where there was none, one made meanwhile is never
    // replaced. Returns why it failed; empty on success. On failure no new file is left behind.
    QString replace(const QByteArray &contents, bool privateToOwner, const Check &check = {});
    // Whether the file on disk is no longer the one read: changed, replaced, made or removed by
    // another program since (or by replace()). False when it could not be read.
    bool changedSinceRead() const;
    // After a replace() that turned out wrong: puts back what was read (the same bytes, owner,
    // group and mode), or removes the file when there was none. Returns why it failed.
    QString restore();

private:
    void read();
    void checkReplaceable();
    QString changedMeanwhile() const;
    QString writeAndRename(const QByteArray &contents, unsigned mode, const Check &check, FileIdentity *written);

    QString m_path;
    QString m_target;
    bool m_exists = false;
    QString m_readError;
    QString m_replaceError;
    QByteArray m_contents;
    FileIdentity m_identity;
    unsigned m_mode = 0;
    unsigned m_newFileMode = 0600;
    unsigned m_owner = 0;
    unsigned m_group = 0;
    // What replace() put in place, so that restore() touches only that.
    bool m_replaced = false;
    FileIdentity m_written;
};

} // namespace datalinks
