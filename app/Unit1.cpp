#include "Unit1.h"

#include "AdoConEd.h"
#include "ApplicationHandler.h"
#include "Banner.h"
#include "FormScaling.h"
#include "MainWindowLayout.h"
#include "TADOConnection.h"
#include "WaylandFixedSize.h"
#include "ui_Unit1.h"

#include <QAccessibleWidget>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScopedValueRollback>
#include <QScreen>

TDatabase *Database = nullptr;

namespace {
// The main window is a plain QWidget, which Qt's accessibility reports as a filler; screen
// readers announce a top-level window by the frame role.
QAccessibleInterface *mainWindowAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1String("TDatabase") && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Window);
    return nullptr;
}

int logicalDpiOf(const QWidget *widget)
{
    const QScreen *screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInchY()) : MainWindowLayout::designDpi;
}
} // namespace

QFont mainWindowFont(int screenDpi)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    // Without the family, fontconfig picks the nearest face of this kind.
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(MainWindowLayout::fontPixelHeight(screenDpi));
    font.setWeight(QFont::Normal);
    font.setItalic(false);
    return font;
}

TDatabase::TDatabase(QWidget *parent)
    : TDatabase(-1, parent)
{
}

TDatabase::TDatabase(int screenDpi, QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::TDatabase>())
{
    static const bool accessibleRoleInstalled = [] {
        QAccessible::installFactory(mainWindowAccessible);
        return true;
    }();
    Q_UNUSED(accessibleRoleInstalled);
    ui->setupUi(this);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
    // A connection string seldom has blanks, so a long one is broken where the line ends.
    ui->Memo1->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);

    applyScaling(screenDpi > 0 ? screenDpi : logicalDpiOf(this));
    move(MainWindowLayout::windowPosition);

    connect(ui->Button1, &QPushButton::clicked, this, [this] { guarded([this] { Button1Click(); }); });
    ui->Memo1->setFocus();
}

void TDatabase::applyScaling(int screenDpi)
{
    setFont(mainWindowFont(screenDpi));

    MainWindowLayout::Geometry design;
    design.panel = ui->Panel1->geometry();
    design.image = ui->Image1->geometry();
    design.memo = ui->Memo1->geometry();
    design.button = ui->Button1->geometry();
    const MainWindowLayout::Geometry scaled = MainWindowLayout::scaled(design, textHeightOfZero(font()));

    ui->Panel1->setGeometry(scaled.panel);
    ui->Image1->setGeometry(scaled.image);
    ui->Memo1->setGeometry(scaled.memo);
    ui->Button1->setGeometry(scaled.button);
    ui->Image1->setPixmap(bannerPixmap(scaled.banner, devicePixelRatioF()));
    // Auto-size: the client area wraps the panel, and no other size is offered to the user.
    setFixedSize(scaled.clientSize());
}

TDatabase::~TDatabase() = default;

QSize TDatabase::fittingSize() const
{
    return ui->Panel1->size();
}

void TDatabase::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    guarded([this] {
        // The fixed size keeps a window manager from offering another one; without a window
        // manager (or with one that ignores the hint) the X server applies the request, so the
        // fitting size is asked for again. A window maximised under Wayland must keep the
        // compositor's size until it is restored (WaylandFixedSize).
        if (size() != fittingSize() && !WaylandFixedSize::takesCompositorSize(this))
            resize(fittingSize());
    });
}

void TDatabase::Button1Click()
{
    if (m_editorRunning)
        return;
    const QScopedValueRollback running(m_editorRunning, true);
    auto *holder = new TADOConnection(this);
    RunConnectionEditor(holder);
    const QString text = holder->connectionString();
    // Qt lays out a run without a break opportunity in time quadratic in its length when it may
    // break at word boundaries (9 s at 400 000 characters, hours at 10 MB); a text that long
    // is broken anywhere instead, which is linear.
    constexpr qsizetype longestWordWrappedText = 65536;
    ui->Memo1->setWordWrapMode(text.size() > longestWordWrappedText ? QTextOption::WrapAnywhere
                                                                     : QTextOption::WrapAtWordBoundaryOrAnywhere);
    ui->Memo1->setPlainText(text);
}
