#pragma once
#include <QWidget>

namespace pix {
class Editor;
}

namespace pix::ui {

// The document at actual size, centred in its grey frame box, framed one pixel outside.
class PreviewView : public QWidget {
    Q_OBJECT
public:
    explicit PreviewView(Editor& editor, QWidget* parent = nullptr);
    void updateFromEditor();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Editor& editor_;
};

}  // namespace pix::ui
