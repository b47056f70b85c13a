#pragma once

#include <QWidget>
#include <memory>

namespace Ui {
class TDatabase;
}

// The main window: a banner, the button that builds a connection string, and the memo that shows
// it. Its layout is resources/Unit1.ui; its component name is "Database".
class TDatabase : public QWidget
{
    Q_OBJECT

public:
    // Creates the window for the screen it opens on.
    explicit TDatabase(QWidget *parent = nullptr);
    // Creates the window as on a screen of the given logical resolution (pixels per inch).
    explicit TDatabase(int screenDpi, QWidget *parent = nullptr);
    ~TDatabase() override;

    // The only size the window takes: its client area wraps Panel1.
    QSize fittingSize() const;

    // The build command: runs the connection-string editor on a fresh holder owned by this window
    // and replaces the memo's whole text with the holder's string. The memo's own text is never
    // passed on, so every press starts from an empty string and Cancel empties the memo.
    void Button1Click();

protected:
    // A size asked for from outside (a border drag, the maximise box) is replaced by the fitting size.
    void resizeEvent(QResizeEvent *event) override;

private:
    void applyScaling(int screenDpi);

    // The controls, named as in the layout: Panel1, Image1, Memo1, Button1.
    std::unique_ptr<Ui::TDatabase> ui;
    // Set while the editor runs: accessibility actions can press the button past the modal block.
    bool m_editorRunning = false;
};

// The main window once it is created; null before and after.
extern TDatabase *Database;

// The window's font on a screen of the given logical resolution: "MS Sans Serif" where it exists,
// else the nearest sans-serif face fontconfig offers, at the scaled pixel height.
QFont mainWindowFont(int screenDpi);
