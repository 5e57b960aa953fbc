#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace pix {
class IconSetExport;
}

namespace pix::ui {

// "Export Icon Set": a name, a folder and the list of files they give, over the core's
// IconSetExport, which checks, writes and reports.
class IconSetExportWindow : public QDialog {
public:
    IconSetExportWindow(IconSetExport& model, QWidget* parent);

private:
    void refresh();

    IconSetExport& model_;
    QLineEdit* txtName_;
    QLineEdit* txtFolder_;
    QPlainTextEdit* lstFiles_;
    QLabel* lblSizes_;
    QPushButton* cmdExport_;
};

}  // namespace pix::ui
