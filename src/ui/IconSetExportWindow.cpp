/*
 * Edits an IconSetExport in a modal dialog. The name and folder boxes write into the model as the
 * user types, and Browse sets the folder from a directory chooser. A read-only list shows the
 * files the model plans to write. refresh rebuilds that list from plannedFiles and enables Export
 * only while the plan is not empty. Export closes the dialog only when exportSet succeeds.
 */
#include "ui/IconSetExportWindow.h"

#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "dialogs/IconSetExport.h"
#include "ui/NamedButton.h"

namespace pix::ui {

IconSetExportWindow::IconSetExportWindow(IconSetExport& model, QWidget* parent) : QDialog(parent), model_(model) {
    setObjectName("frmIconSet");
    setWindowTitle("Export Icon Set");
    setModal(true);

    txtName_ = new QLineEdit(QString::fromStdString(model_.name()));
    txtName_->setObjectName("txtName");
    connect(txtName_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // The name is trimmed before it reaches the model, and the file list is rebuilt after each
        // name edit. Folder edits pass the text untrimmed and do not rebuild the list.
        model_.setName(text.trimmed().toStdString());
        refresh();
    });
    txtFolder_ = new QLineEdit(QString::fromStdString(model_.folder()));
    txtFolder_->setObjectName("txtFolder");
    connect(txtFolder_, &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.setFolder(text.toStdString()); });
    auto* cmdBrowse = namedButton(this, "cmdBrowse", "Browse...", [this] {
        const QString chosen = QFileDialog::getExistingDirectory(this, "Folder for the icon set", txtFolder_->text());
        // A cancelled chooser returns an empty string, which leaves the folder unchanged.
        if (chosen.isEmpty()) return;
        txtFolder_->setText(chosen);
        // setText does not emit textEdited, so the model is told explicitly.
        model_.setFolder(chosen.toStdString());
    });
    auto* folderRow = new QHBoxLayout;
    folderRow->addWidget(txtFolder_, 1);
    folderRow->addWidget(cmdBrowse);

    // Filled once from the model; refresh does not update it.
    lblSizes_ = new QLabel(QString::fromStdString(model_.ownSizesText()));
    lblSizes_->setWordWrap(true);
    lstFiles_ = new QPlainTextEdit;
    lstFiles_->setObjectName("lstFiles");
    lstFiles_->setReadOnly(true);
    lstFiles_->setLineWrapMode(QPlainTextEdit::NoWrap);
    lstFiles_->setMinimumSize(520, 300);

    cmdExport_ = namedButton(this, "cmdExport", "Export", [this] {
        // A failed export leaves the dialog open.
        if (model_.exportSet()) accept();
    });
    cmdExport_->setDefault(true);
    auto* cmdCancel = namedButton(this, "cmdCancel", "Cancel", [this] { reject(); });
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(cmdExport_);
    buttons->addWidget(cmdCancel);

    auto* fields = new QFormLayout;
    fields->addRow("Name:", txtName_);
    fields->addRow("Folder:", folderRow);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addWidget(new QLabel("Files to be written in the folder:"));
    layout->addWidget(lstFiles_, 1);
    layout->addWidget(lblSizes_);
    layout->addLayout(buttons);
    refresh();
}

void IconSetExportWindow::refresh() {
    const auto files = model_.plannedFiles();
    QStringList lines;
    for (const std::string& line : files) lines << QString::fromStdString(line);
    // An empty plan shows a hint instead of file names and disables Export.
    lstFiles_->setPlainText(files.empty() ? QStringLiteral("(a name without \"/\" gives the files)") : lines.join('\n'));
    cmdExport_->setEnabled(!files.empty());
}

}  // namespace pix::ui
