// What assistive technology reads as each control's name, in every window the program shows: the
// main window, the editor in both its states, each page of the property sheet (on a driver's
// fields and on a data source), Save as data source and Copy as. Each window holds values
// (a database "shop", a data source, a typed name), so that a control named by its value shows.
#include "CopyAs.h"
#include "DataLinkSheet.h"
#include "OdbcCatalogue.h"
#include "SaveDataSourceDialog.h"
#include "SheetRules.h"
#include "TConnEditForm.h"
#include "Unit1.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTest>

#include <functional>

using namespace datalinks;

namespace {

// A text as it reads without its mnemonic marks ("&&" is a plain "&").
QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// A caption as it names a control: without its mnemonic and its closing colon.
QString asName(const QString &caption)
{
    QString text = withoutMnemonic(caption).trimmed();
    if (text.endsWith(u':'))
        text.chop(1);
    return text;
}

// The name the program gives the control: the one it set, or else the label whose buddy it is,
// or a button's caption; empty when nothing names it.
QString givenName(const QWidget *control)
{
    if (!control->accessibleName().isEmpty())
        return asName(control->accessibleName());
    for (const QLabel *label : control->window()->findChildren<QLabel *>()) {
        if (label->buddy() == control && label->isVisible())
            return asName(label->text());
    }
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return asName(button->text());
    return {};
}

// What is not a control of its own: the parts of a compound control (the line inside a combo box
// or a spin box, a scroll area's viewport), a widget that hands its focus on (a tab widget to
// its tab bar), and a label, which is text read as it stands.
bool isControl(const QWidget *widget)
{
    const QWidget *parent = widget->parentWidget();
    return !qobject_cast<const QComboBox *>(parent) && !qobject_cast<const QAbstractSpinBox *>(parent)
        && widget->objectName() != u"qt_scrollarea_viewport" && !widget->focusProxy()
        && !qobject_cast<const QLabel *>(widget);
}

// Every shown control of the window that the keyboard can reach, each tab's page in turn.
void forEachFocusableControl(QWidget *window, const std::function<void(QWidget *, const QString &)> &visit)
{
    auto *tabs = window->findChild<QTabWidget *>();
    const int pages = tabs ? tabs->count() : 1;
    for (int page = 0; page < pages; ++page) {
        QString where = window->objectName();
        if (tabs) {
            tabs->setCurrentIndex(page);
            QCoreApplication::processEvents();
            where += u'/' + withoutMnemonic(tabs->tabText(page));
        }
        for (QWidget *widget : window->findChildren<QWidget *>()) {
            if (widget->isVisible() && (widget->focusPolicy() & Qt::TabFocus) && isControl(widget))
                visit(widget, where);
        }
    }
}

struct Reading
{
    QString name;
    QString value;
};

Reading readingOf(QObject *object)
{
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(object);
    if (!accessible)
        return {};
    return {accessible->text(QAccessible::Name), accessible->text(QAccessible::Value)};
}

// The settings of a string, as the sheet reads one handed to it.
DataLinkSettings settingsOf(const QString &string)
{
    const SheetPreset preset = presetFromString(string, familyForProperties);
    return preset.settings;
}

} // namespace

class TestAccessibleNames : public QObject
{
    Q_OBJECT

private slots:
    void everyControlIsNamedByItsLabel_data();
    void everyControlIsNamedByItsLabel();
    void copyAsNamesEachFormAndItsText();

private:
    // Checks every focusable control of the window, which is shown for it.
    void checkWindow(QWidget *window);
};

void TestAccessibleNames::everyControlIsNamedByItsLabel_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "main";
    QTest::newRow("editor with a data-link file") << "editor file";
    QTest::newRow("editor with a connection string") << "editor string";
    QTest::newRow("sheet on a server's fields") << "sheet fields";
    QTest::newRow("sheet on a data source") << "sheet data source";
    QTest::newRow("Save as data source") << "save data source";
}

void TestAccessibleNames::everyControlIsNamedByItsLabel()
{
    QFETCH(QString, window);
    if (window == u"main") {
        TDatabase main(96);
        auto *memo = main.findChild<QPlainTextEdit *>(QStringLiteral("Memo1"));
        QVERIFY(memo);
        memo->setPlainText(QStringLiteral("DRIVER={PostgreSQL Unicode};Database=shop"));
        checkWindow(&main);
    } else if (window.startsWith(u"editor")) {
        TConnEditForm editor(nullptr, [] { return QStringLiteral("/nonexistent"); });
        if (window == u"editor file") {
            editor.UseDataLinkFile->setChecked(true);
            editor.DataLinkFile->setEditText(QStringLiteral("shop.udl"));
        } else {
            editor.UseConnectionString->setChecked(true);
            editor.ConnectionString->setText(QStringLiteral("DRIVER={PostgreSQL Unicode};Database=shop"));
        }
        editor.SourceButtonClick(nullptr);
        checkWindow(&editor);
    } else if (window.startsWith(u"sheet")) {
        DataLinkSheet sheet;
        sheet.preset(settingsOf(
            window == u"sheet fields"
                ? QStringLiteral("DRIVER={PostgreSQL Unicode};Servername=db.example.com;Port=5433;Database=shop;"
                                 "Username=bob;SSLmode=require")
                : QStringLiteral("DSN=UserPg;Username=bob;Database=shop")));
        checkWindow(&sheet);
    } else {
        const PropertyList properties{{"DRIVER", "PostgreSQL Unicode"}, {"Servername", "db"}, {"Database", "shop"}};
        SaveDataSourceDialog dialog(properties, false);
        dialog.Name->setText(QStringLiteral("shop"));
        checkWindow(&dialog);
    }
}

// Each control the keyboard reaches has a name: the one its label (or its caption, or the name
// the program gave it) says, and never the value it holds.
void TestAccessibleNames::checkWindow(QWidget *window)
{
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QStringList wrong;
    int checked = 0;
    forEachFocusableControl(window, [&](QWidget *control, const QString &where) {
        const QString what = QStringLiteral("%1: %2 %3").arg(where, QString::fromLatin1(control->metaObject()->className()),
                                                         control->objectName());
        const Reading reading = readingOf(control);
        const QString given = givenName(control);
        if (reading.name.trimmed().isEmpty())
            wrong.append(what + QStringLiteral(" has no name"));
        else if (!given.isEmpty() && asName(reading.name) != given)
            wrong.append(QStringLiteral("%1 is named \"%2\", not \"%3\"").arg(what, reading.name, given));
        // An item view gives its name as its value too; a field named by what it holds does not
        // have the name it was given.
        if (!reading.value.isEmpty() && reading.name == reading.value && asName(reading.name) != given)
            wrong.append(QStringLiteral("%1 is named by its value \"%2\"").arg(what, reading.value));
        ++checked;
    });
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u'\n')));
    QVERIFY(checked > 0);
}

// The menu names each form as it reads, and the copied text shown after a choice is named as
// the copied text, not by what it holds.
void TestAccessibleNames::copyAsNamesEachFormAndItsText()
{
    setClipboardWriter([](const QString &) {});
    const auto restoreClipboard = qScopeGuard([] { setClipboardWriter(nullptr); });
    DataLinkSheet sheet;
    sheet.preset(settingsOf(QStringLiteral("DRIVER={PostgreSQL Unicode};Servername=db;Database=shop")));
    sheet.show();
    QVERIFY(QTest::qWaitForWindowExposed(&sheet));
    auto *menu = sheet.findChild<QMenu *>(QStringLiteral("CopyAsMenu"));
    QVERIFY(menu);
    menu->popup(sheet.mapToGlobal(QPoint(0, 0)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QAccessibleInterface *accessibleMenu = QAccessible::queryAccessibleInterface(menu);
    QVERIFY(accessibleMenu);
    const QList<QAction *> actions = menu->actions();
    QCOMPARE(accessibleMenu->childCount(), actions.size());
    QVERIFY(!actions.isEmpty());
    for (int i = 0; i < actions.size(); ++i)
        QCOMPARE(accessibleMenu->child(i)->text(QAccessible::Name), withoutMnemonic(actions.at(i)->text()));
    menu->findChild<QAction *>(QStringLiteral("CopyAs_odbc"))->trigger();
    menu->hide();

    auto *preview = sheet.findChild<QPlainTextEdit *>(QStringLiteral("CopyAsPreview"));
    QVERIFY(preview);
    QTRY_VERIFY(preview->isVisible());
    QVERIFY(preview->toPlainText().contains(u"shop"));
    const Reading reading = readingOf(preview);
    QCOMPARE(reading.name, QStringLiteral("Copied text"));
    QVERIFY(reading.value != reading.name);
}

QTEST_MAIN(TestAccessibleNames)
#include "tst_accessiblenames.moc"
