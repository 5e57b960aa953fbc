#pragma once
#include <QComboBox>

namespace pix::ui {

// The brush width chooser of the tool palette, drawn in the toolbar's dark look with a
// chevron for its list.
class BrushWidthBox : public QComboBox {
public:
    explicit BrushWidthBox(QWidget* parent = nullptr);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    // Left and Right step through the widths as Up and Down do.
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace pix::ui
