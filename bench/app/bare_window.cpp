// The yardstick for quorlin's start-up: a bare Qt window with a button and a text box, at the
// main window's place and size, and nothing else.
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare window"));
    auto *button = new QPushButton(QStringLiteral("Button"), &window);
    auto *text = new QPlainTextEdit(&window);
    button->setGeometry(102, 78, 181, 19);
    text->setGeometry(12, 102, 355, 67);
    window.resize(379, 181);
    window.move(233, 176);
    window.show();
    return application.exec();
}
