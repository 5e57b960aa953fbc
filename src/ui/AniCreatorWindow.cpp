/*
 * Shows the AniCreator model through Qt views: a drive box, a folder tree and a "*.cur" file list
 * built on two QFileSystemModel instances, plus the frame list, preview, interval and duration
 * boxes. Each user action goes to the model first, and refresh() then rebuilds the frame list, the
 * selected step's controls and the preview from the model, so the widgets keep no state of their
 * own besides revealPending_. prepare() runs before each showing: it stops the pointer, loads the
 * model and shows its drive, folder and interval. eventFilter watches the tree's viewport to stop
 * the automatic reveal once the user handles the tree, and passes mouse releases there on to the
 * model.
 */
#include "ui/AniCreatorWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QStorageInfo>
#include <QTreeView>
#include <QVBoxLayout>

#include "settings/WindowTexts.h"
#include "ui/AnimatedPointer.h"
#include "ui/FileDialogStyle.h"
#include "ui/ImageConversion.h"
#include "ui/NamedButton.h"

namespace pix::ui {

namespace {
// Side in pixels of the square preview; larger pictures are scaled down to fit it, smaller ones
// are centred at their own size.
constexpr int kPreviewSide = 36;
// Captions the labels start with; applyTexts replaces them from the language file.
constexpr const char* kIntervalCaption = "Time Interval:";
constexpr const char* kIntervalUnitCaption = "msecs.";

QString qString(const std::string& text) { return QString::fromStdString(text); }
}  // namespace

// picPrev: white, with the last file clicked drawn in its middle.
class AniPreview : public QWidget {
public:
    // Keeps a reference to the model, which must outlive the preview; every paint reads the
    // model's preview afresh.
    explicit AniPreview(const pix::AniCreator& model) : model_(model) {
        setObjectName("picPrev");
        setFixedSize(kPreviewSide, kPreviewSide);
        // paintEvent fills the whole rectangle white, so Qt need not clear the background first.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const auto& picture = model_.preview();
        // With no preview picture, or an empty one, the box stays plain white.
        if (!picture || picture->empty()) return;
        QImage image = toAlphaQImage(*picture, kNoColor);
        // A 64 x 32 picture becomes 36 x 18 and is drawn at (0, 9); a 16 x 16 one is not scaled
        // and is drawn at (10, 10).
        if (image.width() > kPreviewSide || image.height() > kPreviewSide)
            image = image.scaled(kPreviewSide, kPreviewSide, Qt::KeepAspectRatio, Qt::FastTransformation);
        painter.drawImage((kPreviewSide - image.width()) / 2, (kPreviewSide - image.height()) / 2, image);
    }

private:
    const pix::AniCreator& model_;
};

// buildLists must run before buildLayout, which places the widgets it creates. The filter
// installed on the whole application sends every event through eventFilter, which always hands it
// on to PointerTrialWindow::eventFilter.
AniCreatorWindow::AniCreatorWindow(pix::AniCreator& model, const std::string& languageFile, QWidget* parent)
    : PointerTrialWindow(languageFile, parent), model_(model) {
    setObjectName("frmAni");
    setWindowTitle("Create Animated Cursor");
    setWindowFlag(Qt::Tool);
    setModal(true);
    setStyleSheet(fileDialogStyleSheet());
    buildLists();
    buildLayout();
    qApp->installEventFilter(this);
}

void AniCreatorWindow::buildLists() {
    drvDrive_ = new QComboBox;
    drvDrive_->setObjectName("drvDrive");
    // activated is emitted only for a choice the user makes, so showFolder's setCurrentIndex does
    // not come back here.
    connect(drvDrive_, &QComboBox::activated, this, [this](int index) {
        model_.driveChanged(drvDrive_->itemData(index).toString().toStdString());
        showFolder();
    });

    folders_ = new QFileSystemModel(this);
    // The tree lists folders and drives only, without the "." and ".." entries.
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    // Watching from the filesystem root lets index() find any drive or folder path that showFolder
    // asks for.
    folders_->setRootPath("/");
    drDir_ = new QTreeView;
    drDir_->setObjectName("drDir");
    drDir_->setModel(folders_);
    drDir_->setHeaderHidden(true);
    // Only the name column stays visible.
    for (int column = 1; column < folders_->columnCount(); ++column) drDir_->hideColumn(column);
    // A folder picked in the tree is in view already: moving the tree under the pointer would
    // leave the click's release, and the highlight, on another folder.
    connect(drDir_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        // The folder the model already has is skipped, so showFolder setting the tree's current
        // item to it does not call folderChanged again.
        if (!current.isValid()) return;
        const std::string folder = folders_->filePath(current).toStdString();
        if (folder == model_.folder()) return;
        revealPending_ = false;
        model_.folderChanged(folder);
        drDir_->expand(current);
        showFiles();
    });
    drDir_->viewport()->installEventFilter(this);
    // The folders load in the background; a folder set by the window comes into view once it
    // is listed, until the user takes the tree in hand.
    connect(folders_, &QFileSystemModel::directoryLoaded, this, [this] {
        // directoryLoaded comes once for each folder as it finishes loading, so while the reveal
        // is pending the current folder is centred again as each level fills in.
        if (revealPending_ && drDir_->currentIndex().isValid())
            drDir_->scrollTo(drDir_->currentIndex(), QAbstractItemView::PositionAtCenter);
    });

    files_ = new QFileSystemModel(this);
    files_->setFilter(QDir::Files);
    files_->setNameFilters({"*.cur"});
    // Files that do not match "*.cur" are hidden rather than shown disabled.
    files_->setNameFilterDisables(false);
    fleFile_ = new QListView;
    fleFile_->setObjectName("fleFile");
    fleFile_->setModel(files_);
    // A single click only tells the model which file was clicked, which the preview then draws; a
    // double click adds the file as a frame.
    connect(fleFile_, &QListView::clicked, this, [this](const QModelIndex& index) {
        model_.fileClicked(files_->fileName(index).toStdString());
        refresh();
    });
    connect(fleFile_, &QListView::doubleClicked, this, [this](const QModelIndex& index) {
        model_.add(files_->fileName(index).toStdString());
        refresh();
    });

    lstFiles_ = new QListWidget;
    lstFiles_->setObjectName("lstFiles");
    // refresh() rebuilds the list with its signals blocked, so these two handlers run only for the
    // user's own clicks and moves.
    connect(lstFiles_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        model_.frameClicked(lstFiles_->row(item));
        refresh();
    });
    connect(lstFiles_, &QListWidget::currentRowChanged, this, [this](int row) {
        model_.selectFrame(row);
        refreshSelection();
    });

    // The preview repaints from the model, so refresh() calling update() on it is what shows a
    // newly clicked file.
    picPrev_ = new AniPreview(model_);
}

void AniCreatorWindow::buildLayout() {
    // Each button gets the object name that its applyTexts entry uses.
    const auto button = [this](const char* name, const char* caption, auto handler) {
        return namedButton(this, name, caption, handler);
    };
    // With no file selected in the list, std::nullopt is passed to the model.
    cmdAdd_ = button("cmdAdd", "->", [this] {
        model_.add(selectedFile());
        refresh();
    });
    cmdAddAll_ = button("cmdAddAll", "->>>", [this] {
        model_.addAll(listedFiles());
        refresh();
    });
    cmdDelete_ = button("cmdDelete", "<-", [this] {
        model_.removeSelected();
        refresh();
    });
    cmdDeleteAll_ = button("cmdDeleteAll", "<<<-", [this] {
        model_.removeAll();
        refresh();
    });
    // Wraps a change to the frame order so that the button runs it and then refresh().
    const auto reorder = [this](auto change) {
        return [this, change] {
            change();
            refresh();
        };
    };
    cmdUp_ = button("cmdUp", "Up", reorder([this] { model_.moveSelected(-1); }));
    cmdDown_ = button("cmdDown", "Down", reorder([this] { model_.moveSelected(1); }));
    cmdRepeat_ = button("cmdRepeat", "Repeat", reorder([this] { model_.repeatSelected(); }));
    // "&&" shows one literal ampersand in the caption instead of marking a shortcut key.
    cmdCreate_ = button("cmdCreate", "Create ANI && Test", [this] { create(); });
    // As the default button, Create is pressed by Enter.
    cmdCreate_->setDefault(true);
    cmdExit_ = button("cmdExit", "Exit", [this] { reject(); });

    txtInterval_ = new QLineEdit;
    txtInterval_->setObjectName("txtInterval");
    txtInterval_->setFixedWidth(64);
    // textChanged also fires when the text is set from code, so prepare() and applyTexts setting
    // the box both write model_.interval.
    connect(txtInterval_, &QLineEdit::textChanged, this, [this](const QString& text) {
        model_.interval = text.toStdString();
        refresh();
    });
    txtDuration_ = new QLineEdit;
    txtDuration_->setObjectName("txtDuration");
    txtDuration_->setFixedWidth(64);
    txtDuration_->setPlaceholderText("interval");
    // textEdited fires only for typing, so refreshSelection() putting the model's duration in the
    // box does not send it back to setSelectedDuration.
    connect(txtDuration_, &QLineEdit::textEdited, this, [this](const QString& text) {
        model_.setSelectedDuration(text.toStdString());
        refresh();
    });
    label3_ = new QLabel("Duration of the selected frame, msecs.:");
    label3_->setObjectName("Label3");
    label3_->setBuddy(txtDuration_);
    lblTiming_ = new QLabel;
    lblTiming_->setObjectName("lblTiming");
    lblTiming_->setWordWrap(true);
    label1_ = new QLabel(kIntervalCaption);
    label1_->setObjectName("Label1");
    label2_ = new QLabel(kIntervalUnitCaption);
    label2_->setObjectName("Label2");

    // In the row of lists, the folder column and the file list each take 3 parts of the spare
    // width and the frame column 4; the button and preview columns keep their natural width.
    auto* folderColumn = new QVBoxLayout;
    folderColumn->addWidget(drvDrive_);
    folderColumn->addWidget(drDir_, 1);
    auto* moveColumn = new QVBoxLayout;
    // The stretches above and below keep the four move buttons centred vertically.
    moveColumn->addStretch();
    for (QPushButton* push : {cmdAdd_, cmdAddAll_, cmdDelete_, cmdDeleteAll_}) moveColumn->addWidget(push);
    moveColumn->addStretch();
    auto* previewColumn = new QVBoxLayout;
    previewColumn->addWidget(picPrev_);
    previewColumn->addStretch();

    auto* order = new QHBoxLayout;
    for (QPushButton* push : {cmdUp_, cmdDown_, cmdRepeat_}) order->addWidget(push);
    auto* duration = new QHBoxLayout;
    duration->addWidget(label3_);
    duration->addWidget(txtDuration_);
    duration->addStretch();
    auto* frameColumn = new QVBoxLayout;
    frameColumn->addWidget(lstFiles_, 1);
    frameColumn->addLayout(order);
    frameColumn->addLayout(duration);
    frameColumn->addWidget(lblTiming_);

    auto* lists = new QHBoxLayout;
    lists->addLayout(folderColumn, 3);
    lists->addWidget(fleFile_, 3);
    lists->addLayout(moveColumn);
    lists->addLayout(frameColumn, 4);
    lists->addLayout(previewColumn);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(label1_);
    bottom->addWidget(txtInterval_);
    bottom->addWidget(label2_);
    bottom->addStretch();
    bottom->addWidget(cmdCreate_);
    bottom->addWidget(cmdExit_);

    auto* layout = new QVBoxLayout(this);
    // The lists take all the extra height; the bottom row keeps its own.
    layout->addLayout(lists, 1);
    layout->addLayout(bottom);
    resize(860, 440);
}

// The order matters: fillDrives needs the drive the model loaded, and showFolder needs that drive
// in the box.
void AniCreatorWindow::prepare() {
    pointer_->stop();
    model_.load();
    fillDrives();
    showFolder();
    txtInterval_->setText(qString(model_.interval));
    refresh();
}

void AniCreatorWindow::fillDrives() {
    // "/" stays first; each ready mounted volume is added once, and the model's drive is added
    // even when it is not mounted, so showFolder's findData always finds it. Only the entries
    // after "/" are sorted: "/", "/mnt/b", "/media/a" become "/", "/media/a", "/mnt/b".
    QStringList roots{"/"};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes())
        if (volume.isValid() && volume.isReady() && !roots.contains(volume.rootPath())) roots << volume.rootPath();
    const QString drive = qString(model_.drive());
    if (!roots.contains(drive)) roots << drive;
    std::sort(roots.begin() + 1, roots.end());
    drvDrive_->clear();
    // Each item's data is its own root path, which the activated handler passes to driveChanged.
    for (const QString& root : roots) drvDrive_->addItem(root, root);
}

void AniCreatorWindow::showFolder() {
    const QString drive = qString(model_.drive());
    const QString folder = qString(model_.folder());
    drvDrive_->setCurrentIndex(drvDrive_->findData(drive));
    // With the drive as the tree's root, only that drive's folders show.
    drDir_->setRootIndex(folders_->index(drive));
    const QModelIndex current = folders_->index(folder);
    // A folder the file model cannot index leaves the tree's current item as it was.
    if (current.isValid()) {
        drDir_->setCurrentIndex(current);
        drDir_->expand(current);
        drDir_->scrollTo(current, QAbstractItemView::PositionAtCenter);
    }
    // Set after the scroll above, so later directoryLoaded signals keep the folder centred until
    // the user presses or scrolls in the tree.
    revealPending_ = true;
    showFiles();
}

// setRootPath returns the folder's index, which becomes the list's root, so the list shows that
// folder's files.
void AniCreatorWindow::showFiles() { fleFile_->setRootIndex(files_->setRootPath(qString(model_.folder()))); }

// Walks the rows the file model has under the list's root, in their order, leaving out folders.
std::vector<std::string> AniCreatorWindow::listedFiles() const {
    std::vector<std::string> names;
    const QModelIndex root = fleFile_->rootIndex();
    for (int row = 0; row < files_->rowCount(root); ++row) {
        const QModelIndex index = files_->index(row, 0, root);
        if (!files_->isDir(index)) names.push_back(files_->fileName(index).toStdString());
    }
    return names;
}

// The first selected index is used; with no selection the result is std::nullopt.
std::optional<std::string> AniCreatorWindow::selectedFile() const {
    const QModelIndexList selected = fleFile_->selectionModel()->selectedIndexes();
    if (selected.isEmpty()) return std::nullopt;
    return files_->fileName(selected.front()).toStdString();
}

void AniCreatorWindow::create() {
    model_.create();
    refresh();
    // followTrial() starts or ends the pointer trial according to the model's trial after
    // create().
    followTrial();
}

void AniCreatorWindow::refresh() {
    QStringList rows;
    // One row per step, in the model's order, with the text the model gives for it.
    for (std::size_t i = 0; i < model_.steps().size(); ++i) rows << qString(model_.stepText(i));
    {
        // The blocker stops clear(), addItems() and setCurrentRow() from calling the model's
        // selectFrame() while the list is rebuilt; refreshSelection() is called directly
        // afterwards instead.
        const QSignalBlocker blocker(lstFiles_);
        lstFiles_->clear();
        lstFiles_->addItems(rows);
        lstFiles_->setCurrentRow(model_.selectedFrame());
    }
    refreshSelection();
    picPrev_->update();
}

void AniCreatorWindow::refreshSelection() {
    // A selectedFrame() below zero means no step is selected; the duration box and the three order
    // buttons are then disabled.
    const bool selected = model_.selectedFrame() >= 0;
    const QString duration = qString(model_.selectedDuration());
    // Set only when it differs, so typing in the box keeps its cursor.
    if (txtDuration_->text() != duration) txtDuration_->setText(duration);
    txtDuration_->setEnabled(selected);
    for (QPushButton* push : {cmdUp_, cmdDown_, cmdRepeat_}) push->setEnabled(selected);
    lblTiming_->setText(qString(model_.timingNote()));
}

bool AniCreatorWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == drDir_->viewport()) {
        // A press or a wheel turn on the tree means the user has taken it in hand, so the folder
        // is no longer brought into view.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::Wheel) revealPending_ = false;
        if (event->type() == QEvent::MouseButtonRelease) model_.folderListReleased();
    }
    return PointerTrialWindow::eventFilter(watched, event);
}

// Texts are looked up under the form name "frmAni" and each control's object name; labels go
// through labelCaption and the other controls take the text as it is. Controls without an entry
// keep the texts given in buildLayout.
void AniCreatorWindow::applyTexts() {
    WindowTexts texts{"frmAni", [this](const std::string& title) { setWindowTitle(qString(title)); }, {}};
    const auto label = [](QLabel* widget) {
        return [widget](const std::string& text) { widget->setText(labelCaption(qString(text))); };
    };
    const auto plain = [](auto* widget) { return [widget](const std::string& text) { widget->setText(qString(text)); }; };
    texts.controls = {
        {"cmdAdd", -1, ControlKind::CommandButton, plain(cmdAdd_)},
        {"cmdAddAll", -1, ControlKind::CommandButton, plain(cmdAddAll_)},
        {"cmdDelete", -1, ControlKind::CommandButton, plain(cmdDelete_)},
        {"cmdDeleteAll", -1, ControlKind::CommandButton, plain(cmdDeleteAll_)},
        {"Label1", -1, ControlKind::Label, label(label1_)},
        {"txtInterval", -1, ControlKind::TextBox, plain(txtInterval_)},
        {"Label2", -1, ControlKind::Label, label(label2_)},
        {"cmdUp", -1, ControlKind::CommandButton, plain(cmdUp_)},
        {"cmdDown", -1, ControlKind::CommandButton, plain(cmdDown_)},
        {"cmdRepeat", -1, ControlKind::CommandButton, plain(cmdRepeat_)},
        {"Label3", -1, ControlKind::Label, label(label3_)},
        {"cmdCreate", -1, ControlKind::CommandButton, plain(cmdCreate_)},
        {"cmdExit", -1, ControlKind::CommandButton, plain(cmdExit_)},
    };
    applyWindowTexts(texts, languageFile_);
}

}  // namespace pix::ui
