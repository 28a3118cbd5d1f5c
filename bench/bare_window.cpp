// A bare Qt program that shows a maximised window with the kinds of widgets the main
// window has and quits at its first paint: the floor for the program's start-up.
//   bare_window          the widgets, empty
//   bare_window empty    the same window without a widget in it, for Qt's own share
//   bare_window work     the widgets showing what the main window shows of the largest
//                        work (see maximum_work.cpp): 255 chapters of five columns in the
//                        grid, the work, its chapters and one scene each in the tree,
//                        expanded, with an icon per node; the floor for starting with it.
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTabBar>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <cstring>

namespace {

constexpr int kChapters = 255;

class Window : public QMainWindow {
public:
    QWidget* tabs = nullptr;
    QWidget* grid = nullptr;
    QWidget* tree = nullptr;
    QWidget* panel = nullptr;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QMainWindow::paintEvent(event);
        QTimer::singleShot(0, qApp, &QApplication::quit);
    }
    // The main window's proportions, so that both show as many rows at any screen size.
    void resizeEvent(QResizeEvent* event) override
    {
        QMainWindow::resizeEvent(event);
        if (!tabs) return;
        const int width = this->width();
        const int height = this->height();
        const int left = width / 3, top = 40, tabsWidth = width - left - 10, tabsHeight = height - 220;
        tabs->setGeometry(left, top, tabsWidth, 30);
        grid->setGeometry(left + 5, top + 45, tabsWidth - 10, tabsHeight - 55);
        tree->setGeometry(70, top, left - 80, height - top - 50);
        panel->setGeometry(left, top + tabsHeight + 5, tabsWidth, height - top - tabsHeight - 55);
    }
};

// The grid's chapters, as plain strings of the largest work's lengths.
void FillGrid(QTableWidget& table)
{
    const QString name(64, 'n');
    // Rows as high as the main window's, without row numbers.
    table.verticalHeader()->hide();
    table.verticalHeader()->setDefaultSectionSize(table.fontMetrics().height() + 8);
    table.setWordWrap(false);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setColumnCount(5);
    table.setHorizontalHeaderLabels({"Number", "Name", "Scenes", "Description", "Words"});
    table.setRowCount(kChapters);
    for (int row = 0; row < kChapters; ++row) {
        table.setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        table.setItem(row, 1, new QTableWidgetItem(name));
        table.setItem(row, 2, new QTableWidgetItem(QStringLiteral("1")));
        table.setItem(row, 3, new QTableWidgetItem(name));
        table.setItem(row, 4, new QTableWidgetItem(QString()));
    }
}

// The tree of the work, its chapters and a scene in each, labelled, expanded.
void FillTree(QTreeWidget& tree, const QIcon& icon)
{
    tree.setHeaderHidden(true);
    tree.setIconSize(QSize(20, 20));
    const QString name(64, 'n');
    auto* root = new QTreeWidgetItem(QStringList("Work: " + QString(96, 'w')));
    root->setIcon(0, icon);
    for (int chapter = 1; chapter <= kChapters; ++chapter) {
        auto* node = new QTreeWidgetItem(root, QStringList(QString("Chapter %1: ").arg(chapter) + name));
        node->setIcon(0, icon);
        auto* scene = new QTreeWidgetItem(node, QStringList("Scene 1: " + name));
        scene->setIcon(0, icon);
    }
    tree.addTopLevelItem(root);
    tree.expandAll();
}

}  // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    Window window;
    window.setWindowTitle("Bare");
    const bool empty = argc > 1 && std::strcmp(argv[1], "empty") == 0;
    const bool work = argc > 1 && std::strcmp(argv[1], "work") == 0;
    if (empty) {
        window.showMaximized();
        return QApplication::exec();
    }
    for (const char* title : {"Work", "Editor", "Actions", "Help"}) {
        QMenu* menu = window.menuBar()->addMenu(title);
        for (int i = 0; i < 5; ++i) menu->addAction(QString("Item %1").arg(i));
    }
    auto* client = new QWidget(&window);
    window.setCentralWidget(client);
    const QIcon icon = window.style()->standardIcon(QStyle::SP_FileIcon);
    for (int i = 0; i < 7; ++i) {
        auto* button = new QToolButton(client);
        button->setIcon(icon);
        button->setGeometry(4, 90 + 56 * i, 52, 52);
    }
    auto* tabs = new QTabBar(client);
    for (const char* title : {"Chapters", "Characters", "Ideas", "Locations"}) tabs->addTab(title);
    auto* table = new QTableWidget(0, 4, client);
    auto* tree = new QTreeWidget(client);
    window.tabs = tabs;
    window.grid = table;
    window.tree = tree;
    window.panel = new QPlainTextEdit(client);
    if (work) {
        FillGrid(*table);
        FillTree(*tree, icon);
    }
    window.statusBar()->addWidget(new QLabel(work ? "Chapters: 255" : "Chapters: 0"));
    window.statusBar()->addWidget(new QLabel("Actual chapter: none selected"), 1);
    window.showMaximized();
    return QApplication::exec();
}
