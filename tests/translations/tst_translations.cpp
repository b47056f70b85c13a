// The program's texts in other languages: every caption is looked up in the catalogue under the
// context lupdate files it in, and no caption is cut off in German or French at 96 dpi.
#include "ConnectionFacts.h"
#include "CopyAs.h"
#include "DataLinkSheet.h"
#include "DataLinkSource.h"
#include "DriverKeywords.h"
#include "Forms.h"
#include "TConnEditForm.h"
#include "Translations.h"
#include "OdbcCatalogue.h"
#include "Unit1.h"

#include <QDialogButtonBox>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyleOption>
#include <QTabWidget>
#include <QTest>
#include <QTranslator>
#include <QTreeWidget>
#include <QXmlStreamReader>

#include <functional>
#include <memory>
#include <vector>

using namespace datalinks;

namespace {
const QString pseudoMark = QStringLiteral("\u2039");

// Translates exactly what the German catalogue holds, context and all, into a marked copy of the
// English: a text that shows unmarked was never looked up, or under another context.
class PseudoTranslator : public QTranslator
{
public:
    explicit PseudoTranslator(const QString &tsFile)
    {
        QFile file(tsFile);
        if (!file.open(QIODevice::ReadOnly))
            return;
        QXmlStreamReader xml(&file);
        QString context;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == u"name")
                context = xml.readElementText();
            else if (xml.name() == u"source")
                m_known.insert(context + u'\x1f' + xml.readElementText());
        }
    }
    bool isEmpty() const override { return m_known.isEmpty(); }
    QString translate(const char *context, const char *source, const char *, int) const override
    {
        const QString text = QString::fromUtf8(source);
        if (!m_known.contains(QString::fromUtf8(context) + u'\x1f' + text))
            return {};
        return pseudoMark + text;
    }

private:
    QSet<QString> m_known;
};

// The three windows a user meets: the main window, the editor, and the property sheet on a
// PostgreSQL driver (so its fields are there), each shown so its layouts settle.
struct Windows
{
    Windows()
    {
        main = std::make_unique<TDatabase>(96);
        editor = std::make_unique<TConnEditForm>(nullptr, [] { return QStringLiteral("/nonexistent"); });
        editor->UseDataLinkFile->setChecked(true);
        editor->SourceButtonClick(nullptr);
        sheet = std::make_unique<DataLinkSheet>();
        DataLinkSettings settings;
        settings.properties.set(QStringLiteral("DRIVER"), QStringLiteral("PostgreSQL Unicode"));
        settings.family = DriverFamily::PostgreSQL;
        sheet->preset(settings);
        for (QWidget *window : all())
            window->show();
        QCoreApplication::processEvents();
    }
    std::vector<QWidget *> all() const { return {main.get(), editor.get(), sheet.get()}; }
    std::unique_ptr<TDatabase> main;
    std::unique_ptr<TConnEditForm> editor;
    std::unique_ptr<DataLinkSheet> sheet;
};

// Visits every visible widget of every window, each tab of a tab widget in turn.
void forEachShownWidget(const Windows &windows, const std::function<void(QWidget *)> &visit)
{
    for (QWidget *window : windows.all()) {
        const auto tabWidgets = window->findChildren<QTabWidget *>();
        const int pages = tabWidgets.isEmpty() ? 1 : tabWidgets.constFirst()->count();
        for (int page = 0; page < pages; ++page) {
            if (!tabWidgets.isEmpty()) {
                tabWidgets.constFirst()->setCurrentIndex(page);
                QCoreApplication::processEvents();
            }
            visit(window);
            for (QWidget *widget : window->findChildren<QWidget *>()) {
                if (widget->isVisible() && (tabWidgets.isEmpty() || page == tabWidgets.constFirst()->currentIndex()))
                    visit(widget);
            }
        }
    }
}

// Every text a user reads on the widget, with where it was found.
QList<std::pair<QString, QString>> textsOf(QWidget *widget)
{
    QList<std::pair<QString, QString>> texts;
    const QString where = QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
    if (widget->isWindow())
        texts.append({where + QStringLiteral(" title"), widget->windowTitle()});
    if (const auto *label = qobject_cast<QLabel *>(widget))
        texts.append({where, label->text()});
    if (const auto *button = qobject_cast<QAbstractButton *>(widget))
        texts.append({where, button->text()});
    if (const auto *group = qobject_cast<QGroupBox *>(widget))
        texts.append({where, group->title()});
    if (const auto *tabs = qobject_cast<QTabWidget *>(widget)) {
        for (int i = 0; i < tabs->count(); ++i)
            texts.append({where + QStringLiteral(" tab"), tabs->tabText(i)});
    }
    if (const auto *tree = qobject_cast<QTreeWidget *>(widget)) {
        for (int i = 0; i < tree->columnCount(); ++i)
            texts.append({where + QStringLiteral(" header"), tree->headerItem()->text(i)});
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            texts.append({where + QStringLiteral(" group"), tree->topLevelItem(i)->text(0)});
    }
    if (const auto *line = qobject_cast<QLineEdit *>(widget))
        texts.append({where + QStringLiteral(" placeholder"), line->placeholderText()});
    // A choice's note, shown as the tool tip of its item in the list.
    if (const auto *combo = qobject_cast<QComboBox *>(widget)) {
        for (int i = 0; i < combo->count(); ++i)
            texts.append({where + QStringLiteral(" item tool tip"), combo->itemData(i, Qt::ToolTipRole).toString()});
    }
    texts.append({where + QStringLiteral(" accessible name"), widget->accessibleName()});
    texts.append({where + QStringLiteral(" tool tip"), widget->toolTip()});
    return texts;
}

QString withoutMnemonic(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// The room a control gives its caption, and the width the caption takes.
std::pair<int, int> roomAndNeed(QWidget *widget)
{
    const QFontMetrics metrics = widget->fontMetrics();
    if (auto *check = qobject_cast<QCheckBox *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(check);
        option.text = check->text();
        const QRect contents = check->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, check);
        return {contents.width(), metrics.horizontalAdvance(withoutMnemonic(check->text()))};
    }
    if (auto *radio = qobject_cast<QRadioButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(radio);
        option.text = radio->text();
        const QRect contents = radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        return {contents.width(), metrics.horizontalAdvance(withoutMnemonic(radio->text()))};
    }
    if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
        return {contents.width(), metrics.horizontalAdvance(withoutMnemonic(button->text()))};
    }
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        if (label->text().isEmpty() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text()))
            return {0, 0};
        if (label->wordWrap())
            return {label->height(), label->heightForWidth(label->width())};
        return {label->contentsRect().width(), metrics.horizontalAdvance(withoutMnemonic(label->text()))};
    }
    if (auto *group = qobject_cast<QGroupBox *>(widget)) {
        QStyleOptionGroupBox option;
        option.initFrom(group);
        option.text = group->title();
        option.subControls = QStyle::SC_GroupBoxLabel;
        const QRect frame = group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, group);
        return {frame.width(), metrics.horizontalAdvance(withoutMnemonic(group->title()))};
    }
    return {0, 0};
}
} // namespace

class TestTranslations : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QCOMPARE(qRound(QGuiApplication::primaryScreen()->logicalDotsPerInch()), 96); }

    // Under the pseudo-catalogue every caption comes out marked; what stays English is listed.
    // Passed over: the editor's caption, which is made of component names, what unixODBC
    // reports, and the standard buttons, which Qt's own catalogue translates. This runs first:
    // the drivers' keyword labels are looked up once, when their tables are first used.
    void everyCaptionGoesThroughTheCatalogue()
    {
        PseudoTranslator pseudo(QStringLiteral(QUORLIN_SOURCE_TS "/quorlin_de.ts"));
        QVERIFY(!pseudo.isEmpty());
        QVERIFY(QCoreApplication::installTranslator(&pseudo));
        QStringList unmarked;
        {
            Windows windows;
            // What unixODBC says of its drivers is shown as it stands.
            QSet<QString> catalogueData;
            for (const DriverInfo &driver : installedDrivers()) {
                for (const QString &value : driver.attributes)
                    catalogueData.insert(value);
            }
            forEachShownWidget(windows, [&](QWidget *widget) {
                // A button box's standard buttons carry Qt's own texts, from Qt's catalogue.
                const auto *box = qobject_cast<QDialogButtonBox *>(widget->parentWidget());
                const auto *button = qobject_cast<QAbstractButton *>(widget);
                if (box && button && box->standardButton(const_cast<QAbstractButton *>(button)) != QDialogButtonBox::NoButton)
                    return;
                for (const auto &[where, text] : textsOf(widget)) {
                    if (catalogueData.contains(text))
                        continue;
                    const QString plain = withoutMnemonic(text).trimmed();
                    if (plain.isEmpty() || text.startsWith(pseudoMark) || text.trimmed().startsWith(pseudoMark))
                        continue;
                    if (widget == windows.editor.get() && where.endsWith(QStringLiteral(" title"))
                        && text == QStringLiteral("Database. ConnectionString"))
                        continue;
                    unmarked.append(where + QStringLiteral(": ") + text);
                }
            });
            // Every driver's field labels and choice notes, also those of drivers the sheet does
            // not show here.
            for (const DriverFamily family : {DriverFamily::Generic, DriverFamily::PostgreSQL, DriverFamily::MariaDB,
                                              DriverFamily::SQLite, DriverFamily::FreeTDS}) {
                for (const KeywordInfo &info : keywordsFor(family)) {
                    for (const QString &text : QStringList{info.label} + info.choiceNotes) {
                        if (!text.startsWith(pseudoMark))
                            unmarked.append(QStringLiteral("Field %1: %2").arg(info.keyword, text));
                    }
                }
            }
        }
        QCoreApplication::removeTranslator(&pseudo);
        unmarked.removeDuplicates();
        QVERIFY2(unmarked.isEmpty(), qPrintable(QStringLiteral("Stays English:\n  ") + unmarked.join(QStringLiteral("\n  "))));
    }

    // What the code outside the windows says (the forms' reasons, Copy as's note, what a
    // connection was) is looked up under the context lupdate files it in.
    void messagesGoThroughTheCatalogue()
    {
        PseudoTranslator pseudo(QStringLiteral(QUORLIN_SOURCE_TS "/quorlin_de.ts"));
        QVERIFY(QCoreApplication::installTranslator(&pseudo));
        DataLinkSettings settings;
        settings.family = DriverFamily::PostgreSQL;
        settings.properties = {{"DRIVER", "PostgreSQL Unicode"}, {"Servername", "h"}};
        ConnectionFacts facts;
        facts.dbmsName = QStringLiteral("PostgreSQL");
        const QStringList messages = {
            findForm(QStringLiteral("jdbc"))->read(QStringLiteral("jdbc:mysql://h:70000/d")).error,
            findForm(QStringLiteral("jdbc"))->read(QStringLiteral("jdbc:mysql:loadbalance://h/d")).error,
            findForm(QStringLiteral("odbc"))->title,
            copyAsText(settings, *findForm(QStringLiteral("libpq-uri"))).note,
            connectionFactLines(facts).value(0),
        };
        QCoreApplication::removeTranslator(&pseudo);
        for (const QString &message : messages)
            QVERIFY2(message.startsWith(pseudoMark), qPrintable(message));
    }

    // Each caption fits its control at 96 dpi, in English as drawn and in each translation.
    void captionsFitInEachLanguage_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::newRow("C") << "C";
        QTest::newRow("en_US") << "en_US";
        QTest::newRow("de_DE") << "de_DE";
        QTest::newRow("fr_FR") << "fr_FR";
    }

    void captionsFitInEachLanguage()
    {
        QFETCH(QString, locale);
        const auto translatorsBefore = QCoreApplication::instance()->findChildren<QTranslator *>();
        cli::installTranslations(*QCoreApplication::instance(), QLocale(locale), QStringLiteral(QUORLIN_QM_DIR));
        const auto installed = QCoreApplication::instance()->findChildren<QTranslator *>();
        const bool english = locale == u"C" || locale.startsWith(u"en");
        // English is the source: no catalogue is loaded, so every caption is the drawn one.
        QCOMPARE(installed.size() - translatorsBefore.size(), english ? 0 : 2);

        QStringList cut;
        {
            Windows windows;
            if (!english)
                QVERIFY(windows.main->findChild<QPushButton *>(QStringLiteral("Button1"))->text()
                        != QStringLiteral("Build database connection string"));
            else
                QCOMPARE(windows.main->findChild<QPushButton *>(QStringLiteral("Button1"))->text(),
                         QStringLiteral("Build database connection string"));
            forEachShownWidget(windows, [&](QWidget *widget) {
                const auto [room, need] = roomAndNeed(widget);
                if (need > room)
                    cut.append(QStringLiteral("%1 %2 \"%3\": needs %4, has %5")
                                   .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(),
                                        textsOf(widget).value(widget->isWindow() ? 1 : 0).second)
                                   .arg(need)
                                   .arg(room));
            });
        }
        for (QTranslator *translator : installed) {
            if (!translatorsBefore.contains(translator)) {
                QCoreApplication::removeTranslator(translator);
                delete translator;
            }
        }
        cut.removeDuplicates();
        QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
    }
};

QTEST_MAIN(TestTranslations)
#include "tst_translations.moc"
