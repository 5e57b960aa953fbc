#pragma once
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <vector>

namespace pix {
class Editor;
struct RgbaImage;
}

namespace pix::ui {

// Every image of the document at actual size (those over 256 a side shrunk to 256), top to
// bottom in file order, each with "W × H · N bits" under it; the one the canvas edits is highlighted. A click edits another.
class ImageStrip : public QWidget {
    Q_OBJECT
public:
    explicit ImageStrip(Editor& editor, QWidget* parent = nullptr);
    void updateFromEditor();
    QSize sizeHint() const override;
    // The image under a point of the widget, -1 when none.
    int imageAt(QPoint point) const;
    QRect itemRect(int index) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Item {
        std::shared_ptr<const RgbaImage> pixels;  // what `picture` shows, kept alive; none for a shrunk copy
        QImage picture;
        QString caption;
        int top = 0;
        int height = 0;
    };
    void rebuild();

    Editor& editor_;
    std::vector<Item> items_;
    std::uint64_t revision_ = ~std::uint64_t{0};
    int current_ = -1;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace pix::ui
