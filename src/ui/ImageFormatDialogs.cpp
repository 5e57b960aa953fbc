/*
 * Three modal dialogs, each built on the stack and run with exec. Each one returns std::nullopt
 * when cancelled, and otherwise the values read from its widgets. They share helpers: a depth
 * combo whose item data is the depth, side spin boxes limited to IconImage::kMaxSide, and an
 * OK/Cancel box wired to accept and reject.
 */
#include "ui/ImageFormatDialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QPushButton>
#include <algorithm>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QVBoxLayout>

#include "document/IconImage.h"

namespace pix::ui {

namespace {

// Any depth other than 1, 4, 8 or 24 gets the 32-bit caption.
QString depthCaption(int depth) {
    switch (depth) {
    case 1: return QObject::tr("1 bit - 2 colours");
    case 4: return QObject::tr("4 bits - 16 colours");
    case 8: return QObject::tr("8 bits - 256 colours");
    case 24: return QObject::tr("24 bits - true colour");
    default: return QObject::tr("32 bits - true colour with alpha");
    }
}

// If current is not in kImageDepths, the combo keeps its first item, which Qt selects when the
// first item is added.
QComboBox* depthBox(int current) {
    auto* box = new QComboBox;
    box->setObjectName("depth");
    for (int depth : kImageDepths) {
        box->addItem(depthCaption(depth), depth);
        if (depth == current) box->setCurrentIndex(box->count() - 1);
    }
    return box;
}

// The spin box clamps the starting value into 1 to kMaxSide.
QSpinBox* sideBox(const char* name, int value) {
    auto* box = new QSpinBox;
    box->setObjectName(name);
    box->setRange(1, IconImage::kMaxSide);
    box->setValue(value);
    return box;
}

QDialogButtonBox* okCancel(QDialog& dialog) {
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    return buttons;
}

}  // namespace

std::optional<ImageFormat> askNewImage(QWidget* parent, const ImageFormat& start) {
    QDialog dialog(parent);
    dialog.setObjectName("NewImageDialog");
    dialog.setWindowTitle(QObject::tr("New Image"));
    auto* sizes = new QComboBox;
    sizes->setObjectName("size");
    // Item data is the side length, and Custom carries 0, so follow can tell a preset from Custom.
    for (int side : kNewImageSides) sizes->addItem(QStringLiteral("%1 × %1").arg(side), side);
    sizes->addItem(QObject::tr("Custom"), 0);
    const int preset = sizes->findData(start.width);
    // A preset is selected only for a square start whose side is listed. For example, 48x48
    // selects "48 × 48", while 48x32 or an unlisted square selects Custom.
    sizes->setCurrentIndex(start.width == start.height && preset >= 0 ? preset : sizes->count() - 1);
    auto* width = sideBox("width", start.width);
    auto* height = sideBox("height", start.height);
    auto* custom = new QHBoxLayout;
    custom->addWidget(width);
    custom->addWidget(new QLabel(QStringLiteral("×")));
    custom->addWidget(height);
    // A preset writes its side into both boxes and locks them. Custom unlocks them and keeps
    // whatever values they hold.
    const auto follow = [=] {
        const int side = sizes->currentData().toInt();
        width->setEnabled(side == 0);
        height->setEnabled(side == 0);
        if (side != 0) {
            width->setValue(side);
            height->setValue(side);
        }
    };
    QObject::connect(sizes, &QComboBox::currentIndexChanged, &dialog, follow);
    // The index was set before the connection, so follow is called once by hand to bring the boxes
    // into line with it.
    follow();
    auto* depth = depthBox(start.depth);

    auto* form = new QFormLayout;
    form->addRow(QObject::tr("Size:"), sizes);
    form->addRow(QObject::tr("Width × height:"), custom);
    form->addRow(QObject::tr("Colours:"), depth);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(QObject::tr("The new image is made from the current one.")));
    layout->addLayout(form);
    layout->addWidget(okCancel(dialog));
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // The spin boxes always hold the result, since choosing a preset has already copied its side
    // into them.
    return ImageFormat{width->value(), height->value(), depth->currentData().toInt()};
}

std::optional<std::vector<int>> askDrawingSizes(QWidget* parent, const std::vector<int>& checked) {
    QDialog dialog(parent);
    dialog.setObjectName("DrawingSizesDialog");
    dialog.setWindowTitle(QObject::tr("Open Drawing"));
    auto* layout = new QVBoxLayout(&dialog);
    auto* note = new QLabel(QObject::tr("Each size is drawn from the drawing itself. Make the icon at:"));
    note->setWordWrap(true);
    layout->addWidget(note);
    auto* grid = new QGridLayout;
    // Boxes are kept in kNewImageSides order and laid out two to a row: entry at goes to row at/2,
    // column at%2.
    std::vector<std::pair<int, QCheckBox*>> boxes;
    for (int side : kNewImageSides) {
        auto* box = new QCheckBox(QStringLiteral("%1 × %1").arg(side));
        box->setObjectName(QStringLiteral("size%1").arg(side));
        box->setChecked(std::find(checked.begin(), checked.end(), side) != checked.end());
        const int at = static_cast<int>(boxes.size());
        grid->addWidget(box, at / 2, at % 2);
        boxes.emplace_back(side, box);
    }
    layout->addLayout(grid);
    auto* buttons = okCancel(dialog);
    layout->addWidget(buttons);
    // At least one size, or there is no icon to make.
    const auto follow = [&boxes, buttons] {
        const bool any = std::any_of(boxes.begin(), boxes.end(), [](const auto& entry) { return entry.second->isChecked(); });
        buttons->button(QDialogButtonBox::Ok)->setEnabled(any);
    };
    for (const auto& entry : boxes) QObject::connect(entry.second, &QCheckBox::toggled, &dialog, follow);
    // OK starts disabled when none of the listed sides is among checked.
    follow();
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Sides come back in kNewImageSides order, not the order of checked, and entries of checked
    // that are not listed are dropped.
    std::vector<int> sides;
    for (const auto& [side, box] : boxes)
        if (box->isChecked()) sides.push_back(side);
    return sides;
}

std::optional<int> askImageDepth(QWidget* parent, int current) {
    QDialog dialog(parent);
    dialog.setObjectName("ImageDepthDialog");
    dialog.setWindowTitle(QObject::tr("Image Depth"));
    auto* depth = depthBox(current);
    auto* note = new QLabel(QObject::tr(
        "At 24 bits or fewer, pixels less than half opaque become transparent and the others opaque; "
        "at 8 bits or fewer the colours become the standard palette's. At 32 bits every pixel keeps "
        "its opacity."));
    note->setWordWrap(true);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(depth);
    layout->addWidget(note);
    layout->addWidget(okCancel(dialog));
    // A fixed width gives the wrapped note a readable line length; the height follows from the
    // wrapped layout.
    dialog.resize(360, dialog.sizeHint().height());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return depth->currentData().toInt();
}

}  // namespace pix::ui
