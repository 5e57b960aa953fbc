#include "ui/Theme.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolTip>

namespace pix::ui {

namespace {

// Fusion with tool tips framed in a soft grey rather than in their text colour.
class DarkStyle : public QProxyStyle {
public:
    DarkStyle() : QProxyStyle("Fusion") {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_PanelTipLabel) return QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->fillRect(option->rect, QColor(80, 81, 84));
        painter->fillRect(option->rect.adjusted(1, 1, -1, -1), option->palette.toolTipBase());
    }
};

}  // namespace

void applyDarkTheme(QApplication& app) {
    app.setStyle(new DarkStyle);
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
    p.setColor(QPalette::ToolTipBase, QColor(30, 31, 32));
    p.setColor(QPalette::ToolTipText, QColor(226, 228, 232));
    p.setColor(QPalette::Highlight, QColor(70, 120, 190));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::Link, QColor(120, 170, 240));
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(130, 130, 130));
    // Disabled text is etched with the light colour; a light etch on a dark menu reads as
    // enabled text, so the etch takes the panel's own colour.
    p.setColor(QPalette::Disabled, QPalette::Light, window);
    app.setPalette(p);
    QToolTip::setPalette(p);
}

}  // namespace pix::ui
