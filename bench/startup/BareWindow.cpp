// The yardstick for Pixalon's start: a bare Qt main window with a menu and a toolbar, as
// large as Pixalon's window (bare-window [WIDTH HEIGHT]) so that both window buffers weigh
// the same.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle("Bare window");
    for (const char* title : {"&File", "&Edit", "&View", "&Help"}) {
        QMenu* menu = window.menuBar()->addMenu(title);
        menu->addAction("Item");
    }
    QToolBar* toolbar = window.addToolBar("Tools");
    for (const char* name : {"New", "Open", "Save"}) toolbar->addAction(name);
    window.resize(argc > 2 ? std::atoi(argv[1]) : 1024, argc > 2 ? std::atoi(argv[2]) : 760);
    window.show();
    return app.exec();
}
