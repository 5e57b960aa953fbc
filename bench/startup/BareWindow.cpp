// The yardstick for Pixalon's start: a bare Qt main window with a menu and a toolbar, as
// large as Pixalon's window so that both window buffers weigh the same.
#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QToolBar>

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
    window.resize(1024, 760);
    window.show();
    return app.exec();
}
