#include "ui/Theme.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolTip>

#include "ui/IconArt.h"
#include "ui/OnDemandIconEngine.h"

namespace pix::ui {

namespace {

// The chevron of a menu bar or toolbar too narrow for its entries: pointing right, or down
// for a vertical bar.
class ChevronIconEngine : public OnDemandIconEngine {
public:
    explicit ChevronIconEngine(bool vertical) : vertical_(vertical) {}

    QIconEngine* clone() const override { return new ChevronIconEngine(vertical_); }
    QString key() const override { return QStringLiteral("pixalon-chevron"); }

protected:
    QImage picture(const QSize& size, QIcon::Mode mode) const override {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size.width() / 16.0, size.height() / 16.0);
        if (vertical_) {
            painter.rotate(90);
            painter.translate(0, -16);
        }
        painter.setPen(art::roundPen(mode == QIcon::Disabled ? art::kInkSoft : art::kInk, 1.6));
        for (const qreal left : {3.5, 8.5})
            painter.drawPolyline(QPolygonF({{left, 4.5}, {left + 4, 8}, {left, 11.5}}));
        return image;
    }

private:
    bool vertical_;
};

// Fusion with tool tips framed in a soft grey rather than in their text colour, and its
// bar chevrons drawn rather than read from three picture files while the menu bar is
// made, a millisecond of every start.
class DarkStyle : public QProxyStyle {
public:
    DarkStyle() : QProxyStyle("Fusion") {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new ChevronIconEngine(which == SP_ToolBarVerticalExtensionButton));
        return QProxyStyle::standardIcon(which, option, widget);
    }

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
