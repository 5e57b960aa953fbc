#pragma once
#include <QWidget>

class QLabel;

namespace pix::ui {

// Program name, description and version, shown in place of the canvas until
// the user presses OK. Hidden when created.
class AboutPanel : public QWidget {
    Q_OBJECT
public:
    explicit AboutPanel(QWidget* parent = nullptr);

    void setVersion(const QString& version);

signals:
    void okClicked();

private:
    QLabel* version_;
};

}  // namespace pix::ui
