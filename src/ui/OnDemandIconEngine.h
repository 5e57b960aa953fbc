#pragma once
#include <QIconEngine>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace pix::ui {

// An icon drawn at the size asked for each time it is wanted, keeping no picture: a kept
// picture per size and state, with the painter state Qt keeps beside it, would stay in
// memory for the life of the program.
class OnDemandIconEngine : public QIconEngine {
public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override {
        return QPixmap::fromImage(picture(size, mode));
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QImage shown = picture(rect.size() * ratio, mode);
        shown.setDevicePixelRatio(ratio);
        painter->drawImage(rect.topLeft(), shown);
    }

protected:
    virtual QImage picture(const QSize& size, QIcon::Mode mode) const = 0;
};

}  // namespace pix::ui
