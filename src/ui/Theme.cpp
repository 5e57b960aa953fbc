#include "ui/Theme.h"

#include <QApplication>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QStyleOption>
#include <QToolTip>

#include "ui/IconArt.h"
#include "ui/Look.h"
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
        painter.setPen(art::roundPen(mode == QIcon::Disabled ? look().inkSoft : look().ink, 1.6));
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
class WindowStyle : public QProxyStyle {
public:
    WindowStyle() : QProxyStyle("Fusion") {}

    QIcon standardIcon(StandardPixmap which, const QStyleOption* option, const QWidget* widget) const override {
        if (which == SP_ToolBarHorizontalExtensionButton || which == SP_ToolBarVerticalExtensionButton)
            return QIcon(new ChevronIconEngine(which == SP_ToolBarVerticalExtensionButton));
        return QProxyStyle::standardIcon(which, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element != PE_PanelTipLabel) return QProxyStyle::drawPrimitive(element, option, painter, widget);
        painter->fillRect(option->rect, look().toolTipFrame);
        painter->fillRect(option->rect.adjusted(1, 1, -1, -1), option->palette.toolTipBase());
    }
};

}  // namespace

void applyLook(QApplication& app, const Look& chosen) {
    if (!dynamic_cast<WindowStyle*>(app.style())) app.setStyle(new WindowStyle);
    setLook(chosen);
    QPalette p;
    p.setColor(QPalette::Window, chosen.window);
    p.setColor(QPalette::WindowText, chosen.text);
    p.setColor(QPalette::Base, chosen.base);
    p.setColor(QPalette::AlternateBase, chosen.panel);
    p.setColor(QPalette::Text, chosen.text);
    p.setColor(QPalette::Button, chosen.panel);
    p.setColor(QPalette::ButtonText, chosen.text);
    p.setColor(QPalette::ToolTipBase, chosen.toolTipBase);
    p.setColor(QPalette::ToolTipText, chosen.toolTipText);
    p.setColor(QPalette::Highlight, chosen.highlight);
    p.setColor(QPalette::HighlightedText, chosen.highlightedText);
    p.setColor(QPalette::Link, chosen.link);
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, chosen.disabledText);
    if (chosen.dark) {
        // Disabled text is etched with the light colour; a light etch on a dark menu reads
        // as enabled text, so the etch takes the panel's own colour.
        p.setColor(QPalette::Disabled, QPalette::Light, chosen.window);
    }
    // The style sheets' palette() colours, the roles the dialogs' frames and buttons use.
    p.setColor(QPalette::Mid, chosen.dark ? QColor(96, 96, 96) : QColor(170, 173, 178));
    p.setColor(QPalette::Midlight, chosen.hoverFill);
    p.setColor(QPalette::Dark, chosen.dark ? chosen.checkedFill : chosen.pressedFill);
    p.setColor(QPalette::PlaceholderText, chosen.caption);
    app.setPalette(p);
    QToolTip::setPalette(p);
    // A style sheet takes the palette's colours when it is set: the windows made already
    // (the dialogs kept hidden between uses among them) set theirs again.
    for (QWidget* widget : QApplication::allWidgets())
        if (!widget->styleSheet().isEmpty()) widget->setStyleSheet(widget->styleSheet());
}

}  // namespace pix::ui
