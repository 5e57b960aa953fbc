#pragma once
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <map>
#include <string>
#include <vector>

#include "ports/ToolbarMovie.h"
#include "settings/WindowTexts.h"

class QButtonGroup;
class QToolButton;
class QWidget;

class QLabel;

namespace pix::ui {

class AboutPanel;
class BrushWidthButton;

// The native toolbar. It speaks the toolbar protocol: every click is sent as a
// command string through fsCommand, and the editor's state arrives as string
// variables (dim flags, document size, transparent colour, version).
// The three widgets are parented to the host given here; the main window
// places them. Widgets nobody adopted are deleted with the toolbar.
class Toolbar : public QObject, public ToolbarMovie {
    Q_OBJECT
public:
    explicit Toolbar(QWidget* host = nullptr, QObject* parent = nullptr);
    ~Toolbar() override;

    void setVariable(const std::string& name, const std::string& value) override;
    std::string getVariable(const std::string& name) const override;

    // File, edit, filter, shift, flip, turn, size and help commands, laid out in a row.
    QWidget* commandBar() const;
    // The drawing tools in two columns, and the brush width chooser under them.
    QWidget* toolPalette() const;
    // New, Duplicate and Delete Image in a row, over the image strip.
    QWidget* imageBar() const;
    // Hidden until the main window shows it in place of the canvas; made on first use,
    // since most sessions never show it.
    QWidget* aboutPanel();
    bool hasAboutPanel() const;

    // The toolbar's controls that Tab reaches: the others have letter or Ctrl keys.
    QWidget* transparentColorButton() const;
    QWidget* brushWidthBox() const;

    // Shows the tool of that command as the active one; any other command shows none.
    void setCurrentTool(const QString& command);
    // Shows the brush width entry without sending a command.
    void setBrushWidthIndex(int index);
    // The buttons' names and the brush chooser's caption as the language file gives them.
    std::vector<WindowControl> windowControls();
    // Gives the parts with colours of their own those of the look now.
    void colorParts();

signals:
    void fsCommand(const QString& command, const QString& argument);

private:
    QToolButton* makeButton(const QString& command, const QString& name, const QString& keys, QWidget* parent);
    void buildCommandBar(QWidget* host);
    void buildToolPalette(QWidget* host);
    void buildImageBar(QWidget* host);
    void showDocumentSize();

    std::map<std::string, std::string> variables_;
    QPointer<QWidget> commandBar_;
    QPointer<QWidget> toolPalette_;
    QPointer<QWidget> imageBar_;
    QPointer<QWidget> host_;
    QPointer<AboutPanel> aboutPanel_;
    QHash<QString, QPointer<QToolButton>> buttons_;
    QPointer<QButtonGroup> tools_;
    QPointer<BrushWidthButton> brushWidth_;
    QPointer<QLabel> brushCaption_;
};

}  // namespace pix::ui
