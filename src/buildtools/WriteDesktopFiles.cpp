// Build step: the application icon at the icon theme's sizes, the program folder's own
// copy of it, and the desktop entry, thumbnailer entry and AppStream metainfo that install
// with the program, all naming the same types.
#include <QDir>
#include <QImage>
#include <QString>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "cli/ThumbnailCommand.h"
#include "settings/DesktopFileTypes.h"
#include "settings/FileAssociation.h"
#include "ui/ApplicationIcon.h"

namespace {

// The search resumes just past the inserted value, so a value that itself contains the placeholder
// is not replaced again.
void replaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
    for (auto at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at + value.size()))
        text.replace(at, placeholder.size(), value);
}

// The metainfo template with the program's version and the types it opens.
bool writeMetainfo(const std::string& templatePath, const std::string& outputPath) {
    std::ifstream in(templatePath);
    std::stringstream text;
    text << in.rdbuf();
    // Checked after the read: a template that could not be opened leaves `in` failed, and the
    // function returns false before any output file is created.
    if (!in) return false;
    std::string metainfo = text.str();
    std::string mediatypes;
    // Each type gives one indented mediatype line, and the whole block takes the place of
    // @MEDIATYPES@.
    for (const auto& type : pix::openedMimeTypes()) mediatypes += "    <mediatype>" + type + "</mediatype>\n";
    replaceAll(metainfo, "@MEDIATYPES@", mediatypes);
    // The version comes from three build-time numbers; major 1, minor 4 and patch 0 give "1.4.0".
    replaceAll(metainfo, "@VERSION@",
               std::to_string(PIXALON_VERSION_MAJOR) + "." + std::to_string(PIXALON_VERSION_MINOR) + "." +
                   std::to_string(PIXALON_VERSION_PATCH));
    std::ofstream out(outputPath);
    out << metainfo;
    // The stream's state after writing reports both a failed open and a failed write.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char* argv[]) {
    // Status 2 marks wrong usage, kept apart from status 1 for a folder or file that could not be
    // made.
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s PROGRAM_FOLDER SHARE_FOLDER METAINFO_TEMPLATE\n", argv[0]);
        return 2;
    }
    const QString programFolder = QString::fromLocal8Bit(argv[1]);
    const QString share = QString::fromLocal8Bit(argv[2]);
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        // Both %2 take the same size, so 48 gives SHARE/icons/hicolor/48x48/apps.
        const QString folder = QString("%1/icons/hicolor/%2x%2/apps").arg(share).arg(size);
        if (!QDir().mkpath(folder) || !pix::ui::applicationIconImage(size).save(folder + "/pixalon.png")) return 1;
    }
    if (!QDir().mkpath(programFolder) ||
        !pix::ui::applicationIconImage(256).save(programFolder + "/pixalon.png"))
        return 1;
    if (!QDir().mkpath(share + "/applications") || !QDir().mkpath(share + "/thumbnailers")) return 1;
    // The entry streams are checked only at the end, so a failed entry still lets the thumbnailer
    // and metainfo be attempted.
    std::ofstream entry((share + "/applications/" + pix::kDesktopEntryName).toStdString());
    entry << pix::desktopEntryText("pixalon", "pixalon");
    std::ofstream thumbnailer((share + "/thumbnailers/pixalon.thumbnailer").toStdString());
    thumbnailer << pix::thumbnailerEntryText("pixalon");
    if (!QDir().mkpath(share + "/metainfo")) return 1;
    const bool metainfo = writeMetainfo(argv[3], (share + "/metainfo/org.pixalon.Pixalon.metainfo.xml").toStdString());
    return entry && thumbnailer && metainfo ? 0 : 1;
}
