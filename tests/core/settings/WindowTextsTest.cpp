/*
 * Tests applyWindowTexts, which reads a window's title and control texts from that window's
 * section of a language file and passes each text to a setter callback. Recorder builds a
 * WindowTexts whose callbacks store what they receive, keyed by windowTextKey. The tests then
 * inspect which texts arrived for indexed keys, missing keys, a missing file and each control
 * kind.
 */
#include <gtest/gtest.h>

#include <map>

#include "support/TempFolder.h"
#include "settings/WindowTexts.h"

namespace pix {
namespace {

// Records what applyWindowTexts hands to each control, by key.
struct Recorder {
    // "<untouched>" shows whether the title callback ran at all.
    std::string title = "<untouched>";
    std::map<std::string, std::string> texts;

    WindowTexts window(const std::string& name, std::vector<std::pair<std::string, int>> names, ControlKind kind) {
        // The window name also names the section that is read. The controls list starts empty and
        // is filled below.
        WindowTexts w{name, [this](const std::string& t) { title = t; }, {}};
        for (const auto& [control, index] : names) {
            WindowControl c{control, index, kind, {}};
            // The key comes from the control's name and index. As the tests use them, index -1
            // gives the bare name and index n gives "name_n".
            const std::string key = windowTextKey(c);
            // The callbacks capture this, so the Recorder must outlive the WindowTexts it returns.
            c.setText = [this, key](const std::string& t) { texts[key] = t; };
            w.controls.push_back(c);
        }
        return w;
    }
};

TEST(WindowTexts, TitleAndControlsComeFromTheWindowSection) {
    testing::TempFolder folder;
    const std::string file = folder.write("English.ini",
        "[frmSize]\nfrmSize=Icon Size\noptSize_0=16 x 16\noptSize_5=Custom\noptSize=not indexed\n"
        "[Other]\noptSize_1=wrong section\n");
    Recorder r;
    applyWindowTexts(r.window("frmSize", {{"optSize", 0}, {"optSize", 1}, {"optSize", 5}}, ControlKind::OptionButton),
                     file);
    EXPECT_EQ(r.title, "Icon Size");
    EXPECT_EQ(r.texts["optSize_0"], "16 x 16");
    EXPECT_EQ(r.texts["optSize_1"], "");  // a control without a key becomes empty
    EXPECT_EQ(r.texts["optSize_5"], "Custom");
}

TEST(WindowTexts, MissingTitleKeyOrFileTitlesTheWindowWithItsName) {
    testing::TempFolder folder;
    // A file without the title key and a file that does not exist must behave the same way.
    for (const std::string& file : {folder.write("NoTitle.ini", "[Form2]\ncmdOK=OK\n"), folder.file("absent.ini")}) {
        Recorder r;
        // The preset text shows that a control with no key is overwritten with empty text, not
        // left alone.
        r.texts["mnuExit"] = "<untouched>";
        applyWindowTexts(r.window("Form2", {{"cmdOK", -1}, {"mnuExit", -1}}, ControlKind::CommandButton), file);
        EXPECT_EQ(r.title, "Form2");
        EXPECT_EQ(r.texts["mnuExit"], "");
    }
}

TEST(WindowTexts, OnlyControlKindsThatTakePartAreSet) {
    testing::TempFolder folder;
    const std::string file = folder.write("English.ini", "[Form1]\nctl=text\n");
    // Each of these kinds must receive the text.
    for (ControlKind kind : {ControlKind::Label, ControlKind::Frame, ControlKind::CommandButton, ControlKind::TextBox,
                             ControlKind::MenuItem, ControlKind::CheckBox, ControlKind::OptionButton}) {
        Recorder r;
        applyWindowTexts(r.window("Form1", {{"ctl", -1}}, kind), file);
        EXPECT_EQ(r.texts["ctl"], "text") << static_cast<int>(kind);
    }
    Recorder other;
    applyWindowTexts(other.window("Form1", {{"ctl", -1}}, ControlKind::Other), file);
    // A control of kind Other is never handed a text, so its callback does not run and leaves no
    // entry.
    EXPECT_FALSE(other.texts.contains("ctl"));
}

}  // namespace
}  // namespace pix
