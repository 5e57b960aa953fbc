/*
 * Edits a CursorThemeMaker in a modal dialog. The line edits and the checkbox write into the model
 * as the user types or toggles. The role table has one row per model role, showing that role's
 * file, or its link after an arrow. The row buttons act on the one selected row, which
 * selectedRole finds, and each change ends in refresh. refresh copies the model's folder and each
 * row's file or link back into the widgets, and enables the row buttons only while a row is
 * selected. Make Theme asks the model to make the theme, then shows its preview sheet below the
 * table.
 */
#include "ui/CursorThemeWindow.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QImage>
#include <QInputDialog>
#include <QLabel>
#include <QPixmap>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include "ui/NamedButton.h"

namespace pix::ui {

namespace {
// Converts the model's std::string values into Qt text; every model text shown in the dialog
// passes through here.
QString qText(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

CursorThemeWindow::CursorThemeWindow(pix::CursorThemeMaker& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("frmTheme");
    setWindowTitle("Cursor Theme");
    setModal(true);

    txtName_ = new QLineEdit(qText(model_.name()));
    txtName_->setObjectName("txtName");
    // textEdited fires only for user edits, not for setText, so refresh writing into the boxes
    // cannot loop back into the model. Unlike the other boxes, a name edit is followed by refresh,
    // which rewrites the folder box whenever the model's folder differs from it.
    connect(txtName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.setName(text.toStdString());
        refresh();
    });
    txtInherits_ = new QLineEdit(qText(model_.inherits()));
    txtInherits_->setObjectName("txtInherits");
    txtInherits_->setPlaceholderText("none");
    connect(txtInherits_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.setInherits(text.trimmed().toStdString()); });
    // Starts empty; the refresh at the end of the constructor fills it from model_.folder().
    txtFolder_ = new QLineEdit;
    txtFolder_->setObjectName("txtFolder");
    connect(txtFolder_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.setFolder(text.toStdString()); });

    chkWindows_ = new QCheckBox("Also as a Windows cursor scheme (.cur, .ani and install.inf)");
    chkWindows_->setObjectName("chkWindows");
    chkWindows_->setChecked(model_.windows());
    connect(chkWindows_, &QCheckBox::toggled, this, [this](bool on) { model_.setWindows(on); });

    tblRoles_ = new QTableWidget(0, 2);
    tblRoles_->setObjectName("tblRoles");
    tblRoles_->setHorizontalHeaderLabels({"Pointer (older names)", "File or link"});
    tblRoles_->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblRoles_->setSelectionMode(QAbstractItemView::SingleSelection);
    tblRoles_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblRoles_->verticalHeader()->hide();
    tblRoles_->horizontalHeader()->setStretchLastSection(true);
    // Fills only column 0; the column 1 items are created lazily by refresh.
    addRows();
    tblRoles_->setWordWrap(false);
    tblRoles_->setColumnWidth(0, 380);

    const auto button = [this](const char* name, const char* caption, auto handler) {
        return namedButton(this, name, caption, handler);
    };
    // Wraps a row action so that it runs only while a row is selected, with the row as a size_t,
    // followed by refresh. With no selection the click does nothing.
    const auto withRole = [this](auto change) {
        return [this, change] {
            if (selectedRole() < 0) return;
            change(static_cast<std::size_t>(selectedRole()));
            refresh();
        };
    };
    cmdChoose_ = button("cmdChoose", "Choose File...", withRole([this](std::size_t role) { model_.chooseFile(role); }));
    // Not wrapped in withRole, because linkSelected checks the selection and refreshes by itself.
    cmdLink_ = button("cmdLink", "Link To...", [this] { linkSelected(); });
    cmdClear_ = button("cmdClear", "Clear", withRole([this](std::size_t role) { model_.clearFile(role); }));
    cmdAddName_ = button("cmdAddName", "Add Name...", [this] { addName(); });
    cmdMake_ = button("cmdMake", "Make Theme", [this] {
        model_.make();
        showPreview();
    });
    cmdMake_->setDefault(true);
    cmdExit_ = button("cmdExit", "Exit", [this] { reject(); });
    // The signal's row and column arguments are ignored; like Choose File..., this acts on
    // selectedRole().
    connect(tblRoles_, &QTableWidget::cellDoubleClicked, this, withRole([this](std::size_t role) {
                model_.chooseFile(role);
            }));
    // Keeps the enabled state of the three row buttons in step with the selection.
    connect(tblRoles_, &QTableWidget::itemSelectionChanged, this, [this] { refresh(); });

    auto* fields = new QFormLayout;
    fields->addRow("Name:", txtName_);
    fields->addRow("Inherits:", txtInherits_);
    fields->addRow("Folder:", txtFolder_);
    fields->addRow("", chkWindows_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdChoose_);
    buttons->addWidget(cmdLink_);
    buttons->addWidget(cmdClear_);
    buttons->addWidget(cmdAddName_);
    buttons->addStretch();
    buttons->addWidget(cmdMake_);
    buttons->addWidget(cmdExit_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(tblRoles_, 1);
    lblPreview_ = new QLabel;
    lblPreview_->setObjectName("lblPreview");
    lblPreview_->setAlignment(Qt::AlignCenter);
    lblPreview_->setMinimumHeight(48);
    layout->addWidget(lblPreview_);
    layout->addLayout(buttons);
    resize(640, 520);
    // This first refresh fills the folder box and column 1, and disables the row buttons, since no
    // row is selected yet.
    refresh();
}

void CursorThemeWindow::showPreview() {
    const auto& sheet = model_.preview();
    // With no preview sheet the label keeps whatever it showed before.
    if (!sheet) return;
    QImage image(sheet->width, sheet->height, QImage::Format_ARGB32);
    // Copies the sheet pixel by pixel into an ARGB32 image, carrying each pixel's alpha through
    // qRgba.
    for (int y = 0; y < sheet->height; ++y)
        for (int x = 0; x < sheet->width; ++x) {
            const pix::Rgba p = sheet->at(x, y);
            image.setPixel(x, y, qRgba(p.r, p.g, p.b, p.a));
        }
    lblPreview_->setPixmap(QPixmap::fromImage(image));
    lblPreview_->setToolTip("The pointers of the theme as it was made");
}

void CursorThemeWindow::addRows() {
    // Starts at the table's current row count, so it can be called again after the model grows.
    // Example: 10 rows and roleCount 11 after addName gives one insertRow, for row 10. The tooltip
    // lists the role's names.
    for (int row = tblRoles_->rowCount(); row < static_cast<int>(model_.roleCount()); ++row) {
        tblRoles_->insertRow(row);
        auto* item = new QTableWidgetItem(qText(model_.roleText(static_cast<std::size_t>(row))));
        item->setToolTip(qText(model_.roleNames(static_cast<std::size_t>(row))));
        tblRoles_->setItem(row, 0, item);
    }
}

void CursorThemeWindow::linkSelected() {
    const int role = selectedRole();
    if (role < 0) return;
    QStringList names;
    // Offers the name of every other row; the selected row itself is left out.
    for (std::size_t row = 0; row < model_.roleCount(); ++row)
        if (static_cast<int>(row) != role) names << qText(model_.rowName(row));
    bool chosen = false;
    // The list is editable (the true argument), so any typed name is accepted, not only those
    // listed. Index 0 is preselected.
    const QString target = QInputDialog::getItem(this, "Link To", qText("Name " + model_.rowName(role) + " leads to:"),
                                                 names, 0, true, &chosen);
    // A cancelled dialog links nothing, but refresh still runs.
    if (chosen) model_.linkTo(static_cast<std::size_t>(role), target.trimmed().toStdString());
    refresh();
}

void CursorThemeWindow::addName() {
    bool chosen = false;
    const QString name = QInputDialog::getText(this, "Add Name", "Cursor name (an old name to draw apart, or any other):",
                                               QLineEdit::Normal, QString(), &chosen);
    // Stops when the dialog is cancelled or when the model's addName returns false. Otherwise the
    // new rows are appended and the last one is selected.
    if (!chosen || !model_.addName(name.trimmed().toStdString())) return;
    addRows();
    tblRoles_->selectRow(tblRoles_->rowCount() - 1);
    refresh();
}

int CursorThemeWindow::selectedRole() const {
    const QList<QTableWidgetSelectionRange> ranges = tblRoles_->selectedRanges();
    // -1 when nothing is selected. With SelectRows and SingleSelection, the first range's top row
    // is the selected row.
    return ranges.isEmpty() ? -1 : ranges.front().topRow();
}

void CursorThemeWindow::refresh() {
    // Set only when it differs, so typing in the box keeps its cursor.
    if (txtFolder_->text() != qText(model_.folder())) txtFolder_->setText(qText(model_.folder()));
    for (int row = 0; row < tblRoles_->rowCount(); ++row) {
        const auto index = static_cast<std::size_t>(row);
        // A row with a link shows the link after an arrow, hiding any file; a row without one
        // shows its file.
        const QString file = model_.link(index).empty() ? qText(model_.file(index))
                                                        : QString::fromUtf8("\u2192 ") + qText(model_.link(index));
        QTableWidgetItem* item = tblRoles_->item(row, 1);
        if (!item) tblRoles_->setItem(row, 1, item = new QTableWidgetItem);
        // The text is written only when it changed, so unchanged cells are left alone.
        if (item->text() != file) item->setText(file);
    }
    const bool selected = selectedRole() >= 0;
    cmdChoose_->setEnabled(selected);
    cmdLink_->setEnabled(selected);
    cmdClear_->setEnabled(selected);
}

}  // namespace pix::ui
