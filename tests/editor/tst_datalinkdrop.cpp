// A data-link file dragged from a file manager onto the editor's file list.
#include "DataLinkDrop.h"
#include "TConnEditForm.h"

#include <QLineEdit>
#include <QMimeData>
#include <QTest>

namespace {
using Urls = QList<QUrl>;

// Sends the drag and, when it is taken, the drop, as the window system delivers them.
bool dragAndDrop(QWidget *target, const Urls &urls)
{
    QMimeData data;
    data.setUrls(urls);
    const QPoint point = target->rect().center();
    QDragEnterEvent enter(point, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    if (!enter.isAccepted())
        return false;
    QDropEvent drop(QPointF(point), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &drop);
    return drop.isAccepted();
}
} // namespace

class TestDataLinkDrop : public QObject
{
    Q_OBJECT

private slots:
    void takesOneLocalDataLinkFile_data()
    {
        QTest::addColumn<Urls>("urls");
        QTest::addColumn<QString>("path"); // empty: not a data-link file

        const QUrl pubs = QUrl::fromLocalFile(QStringLiteral("/srv/links/pubs.udl"));
        QTest::newRow("a .udl file") << Urls{pubs} << "/srv/links/pubs.udl";
        QTest::newRow("upper case .UDL") << Urls{QUrl::fromLocalFile(QStringLiteral("/a/B.UDL"))} << "/a/B.UDL";
        QTest::newRow("blanks and non-ASCII in the path")
            << Urls{QUrl(QStringLiteral("file:///home/j%C3%BCrgen/My%20Links/n%C3%A4he.udl"))}
            << QString::fromUtf8("/home/jürgen/My Links/nähe.udl");
        QTest::newRow("two files") << Urls{pubs, pubs} << QString();
        QTest::newRow("nothing") << Urls{} << QString();
        QTest::newRow("another kind of file") << Urls{QUrl::fromLocalFile(QStringLiteral("/a/notes.txt"))} << QString();
        QTest::newRow("a name merely containing .udl")
            << Urls{QUrl::fromLocalFile(QStringLiteral("/a/pubs.udl.bak"))} << QString();
        QTest::newRow("a web address") << Urls{QUrl(QStringLiteral("https://example.org/pubs.udl"))} << QString();
    }

    void takesOneLocalDataLinkFile()
    {
        QFETCH(Urls, urls);
        QFETCH(QString, path);
        QCOMPARE(droppedDataLinkFile(urls).value_or(QString()), path);
    }

    // Dropped on the list (or the text part of it), the file is chosen as Browse chooses it; a
    // file that is not a data-link file is not taken.
    void dropOnTheListChoosesTheFile_data()
    {
        QTest::addColumn<bool>("onTextPart");
        QTest::newRow("on the list") << false;
        QTest::newRow("on its text") << true;
    }

    void dropOnTheListChoosesTheFile()
    {
        QFETCH(bool, onTextPart);
        TConnEditForm form(nullptr, [] { return QStringLiteral("/srv/none"); });
        form.UseDataLinkFile->setChecked(true);
        form.SourceButtonClick(nullptr);
        QWidget *target = onTextPart ? static_cast<QWidget *>(form.DataLinkFile->lineEdit()) : form.DataLinkFile;

        QVERIFY(!dragAndDrop(target, {QUrl::fromLocalFile(QStringLiteral("/tmp/notes.txt"))})
                || form.DataLinkFile->currentText() != QStringLiteral("/tmp/notes.txt"));
        QVERIFY(dragAndDrop(target, {QUrl::fromLocalFile(QStringLiteral("/tmp/links/pubs.udl"))}));
        QCOMPARE(form.DataLinkFile->currentText(), QStringLiteral("/tmp/links/pubs.udl"));
        QCOMPARE(form.state().dataLinkFile, QStringLiteral("/tmp/links/pubs.udl"));
    }
};

QTEST_MAIN(TestDataLinkDrop)
#include "tst_datalinkdrop.moc"
