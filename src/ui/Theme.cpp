#include "ui/Theme.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace pix::ui {

void applyDarkTheme(QApplication& app) {
    app.setStyle(QStyleFactory::create("Fusion"));
    QPalette p;
    const QColor window(46, 47, 48);
    const QColor panel(64, 64, 64);
    p.setColor(QPalette::Window, window);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::Base, QColor(36, 37, 38));
    p.setColor(QPalette::AlternateBase, panel);
    p.setColor(QPalette::Text, Qt::white);
    p.setColor(QPalette::Button, panel);
    p.setColor(QPalette::ButtonText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(250, 250, 220));
    p.setColor(QPalette::ToolTipText, Qt::black);
    p.setColor(QPalette::Highlight, QColor(70, 120, 190));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(120, 170, 240));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(130, 130, 130));
    // Disabled text is etched with the light colour; a light etch on a dark menu reads as
    // enabled text, so the etch takes the panel's own colour.
    p.setColor(QPalette::Disabled, QPalette::Light, window);
    app.setPalette(p);
}

}  // namespace pix::ui
