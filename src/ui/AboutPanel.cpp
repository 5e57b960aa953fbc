/*
 * Builds the About panel: a pixel-art badge, the program name in a bold font twice the normal
 * size, a description, a version label filled in later by setVersion, and an OK button connected
 * to okClicked. The colours come from palette roles in the style sheet, so the panel follows the
 * current palette. It starts hidden and leaves showing it to the caller.
 */
#include "ui/AboutPanel.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace pix::ui {
namespace {

// A small pixel-art badge: a few coloured cells on a grid, like the canvas.
QPixmap badge() {
    // Six cells of 10 pixels, plus one pixel, give a 61×61 pixmap.
    constexpr int kCells = 6;
    constexpr int kCell = 10;
    static const char* const kPattern[kCells] = {
        "..bb..",
        ".bbbb.",
        "bbyybb",
        "bbyybb",
        ".rrrr.",
        "..rr..",
    };
    QPixmap pixmap(kCells * kCell + 1, kCells * kCell + 1);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    for (int row = 0; row < kCells; ++row) {
        for (int col = 0; col < kCells; ++col) {
            // '.' and any other character leave this dark grey.
            QColor cell(72, 73, 75);
            switch (kPattern[row][col]) {
                case 'b': cell = QColor(74, 163, 255); break;
                case 'y': cell = QColor(246, 204, 72); break;
                case 'r': cell = QColor(236, 96, 90); break;
                default: break;
            }
            // Each cell is drawn 1 pixel in and 9 pixels wide, leaving a transparent 1-pixel line
            // between cells. Column 2, for example, covers x = 21 to 29.
            p.fillRect(col * kCell + 1, row * kCell + 1, kCell - 1, kCell - 1, cell);
        }
    }
    // Painting finishes before the pixmap is returned.
    p.end();
    return pixmap;
}

}  // namespace

// version_ has the panel as its parent, so Qt deletes it with the panel.
AboutPanel::AboutPanel(QWidget* parent) : QWidget(parent), version_(new QLabel(this)) {
    setObjectName("aboutPanel");
    // A plain QWidget subclass paints its style-sheet background only with this attribute, so the
    // #aboutPanel rule needs it.
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(
        "#aboutPanel { background: palette(window); }"
        "QLabel { color: palette(window-text); }"
        "QLabel#aboutDescription, QLabel#aboutVersion { color: palette(placeholder-text); }"
        "QPushButton { background: palette(button); color: palette(button-text);"
        " border: 1px solid palette(mid); border-radius: 4px; padding: 5px 28px; }"
        "QPushButton:hover { background: palette(midlight); border-color: palette(highlight); }"
        "QPushButton:pressed { background: palette(dark); }");

    auto* picture = new QLabel(this);
    picture->setPixmap(badge());
    auto* name = new QLabel("Pixalon", this);
    name->setObjectName("aboutName");
    QFont nameFont = name->font();
    nameFont.setPointSizeF(nameFont.pointSizeF() * 2);
    nameFont.setBold(true);
    name->setFont(nameFont);
    auto* description = new QLabel("Icon and cursor editor", this);
    description->setObjectName("aboutDescription");
    version_->setObjectName("aboutVersion");
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("aboutOk");
    ok->setFocusPolicy(Qt::NoFocus);
    ok->setAccessibleName("OK");
    connect(ok, &QPushButton::clicked, this, &AboutPanel::okClicked);

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(picture, 0, Qt::AlignHCenter);
    layout->addSpacing(10);
    layout->addWidget(name, 0, Qt::AlignHCenter);
    layout->addWidget(description, 0, Qt::AlignHCenter);
    layout->addWidget(version_, 0, Qt::AlignHCenter);
    layout->addSpacing(18);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    layout->addStretch();

    // This reaches only the children created above; a widget added later keeps its default context
    // menu policy.
    for (QWidget* widget : findChildren<QWidget*>()) widget->setContextMenuPolicy(Qt::PreventContextMenu);
    setContextMenuPolicy(Qt::PreventContextMenu);
    hide();
}

// For example, "1.2.3" shows as "Version 1.2.3".
void AboutPanel::setVersion(const QString& version) { version_->setText("Version " + version); }

}  // namespace pix::ui
