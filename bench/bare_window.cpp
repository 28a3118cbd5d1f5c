// A bare Qt program that shows a maximised window with the kinds of widgets the main
// window has and quits at its first paint: the floor for the program's start-up.
// "bare_window empty" shows the same window without a widget in it, for Qt's own share.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstring>

namespace {

class Window : public QMainWindow {
protected:
    void paintEvent(QPaintEvent* event) override
    {
        QMainWindow::paintEvent(event);
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    Window window;
    window.setWindowTitle("Bare");
    if (argc > 1 && std::strcmp(argv[1], "empty") == 0) {
        window.showMaximized();
        return QApplication::exec();
    }
    for (const char* title : {"Work", "Editor", "Actions", "Help"}) {
        QMenu* menu = window.menuBar()->addMenu(title);
        for (int i = 0; i < 5; ++i) menu->addAction(QString("Item %1").arg(i));
    }
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    for (int i = 0; i < 7; ++i) {
        auto* button = new QToolButton(client);
        button->setIcon(window.style()->standardIcon(QStyle::SP_FileIcon));
        button->setGeometry(4, 90 + 56 * i, 52, 52);
    }
    auto* tabs = new QTabBar(client);
    for (const char* title : {"Chapters", "Characters", "Ideas", "Locations"}) tabs->addTab(title);
    tabs->move(430, 40);
    (new QTableWidget(0, 4, client))->setGeometry(431, 85, 828, 500);
    (new QTreeWidget(client))->setGeometry(70, 40, 346, 700);
    (new QPlainTextEdit(client))->setGeometry(430, 600, 830, 140);
    window.statusBar()->addWidget(new QLabel("Chapters: 0"));
    window.statusBar()->addWidget(new QLabel("Actual chapter: none selected"), 1);
    window.showMaximized();
    return QApplication::exec();
}
