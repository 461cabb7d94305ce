// Showing help by file and context id: finding the file, the box for one that cannot be
// read, and the viewer.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <string>
#include "help_file.h"
#include "help_viewer.h"
#include "layer_check.h"
#include "plat/help.h"
#include "plat/msgbox.h"
#include "plat/process.h"
#include "plat/text.h"
#include "qt_text.h"
#include "window_owner.h"

namespace plat::detail {
namespace {

QString joined(const QString& folder, const QString& part) {
    return folder.endsWith(u'/') ? folder + part : folder + u'/' + part;
}

// `name` inside `folder`, each component that does not exist as written looked up again
// ignoring ASCII letter case (the first match in sorted order).
QString resolve_ignoring_case(const QString& folder, const QString& name) {
    QString path = folder;
    for (const QString& part : QString(name).split(u'/', Qt::SkipEmptyParts)) {
        const QString exact = joined(path, part);
        if (QFileInfo::exists(exact) || part == QStringLiteral(".") || part == QStringLiteral("..")) {
            path = exact;
            continue;
        }
        QString found = part;
        const QStringList entries =
            QDir(path).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
        for (const QString& entry : entries) {
            if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                found = entry;
                break;
            }
        }
        path = joined(path, found);
    }
    return path;
}

// The file to read: an absolute name as it is; a relative one in the current folder, then in
// the program's. Both separators are accepted.
QString find_help_file(const std::string& file) {
    const QString name = to_qstring(file).replace(u'\\', u'/');
    if (name.startsWith(u'/')) return resolve_ignoring_case(QStringLiteral("/"), name);
    const QString here = resolve_ignoring_case(QDir::currentPath(), name);
    if (QFileInfo(here).isFile()) return here;
    return resolve_ignoring_case(QString::fromStdString(program_folder()), name);
}

void cannot_open_box(Hwnd owner, const std::string& file) {
    std::string text = translate_layer_text("Cannot open the help file %s.");
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, file);
    message_box(owner, text.c_str(), nullptr, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace
}  // namespace plat::detail

namespace plat {

using namespace detail;

bool show_help(Hwnd owner, const char* file, uint32_t command, uintptr_t data) {
    check_layer_thread();
    if (command == HELP_QUIT) {
        close_help_viewer();
        return true;
    }
    if (command != HELP_CONTEXT && command != HELP_CONTENTS) return false;
    const std::string name = file ? file : "";
    HelpFile help;
    const std::string path = name.empty() ? name : QFile::encodeName(find_help_file(name)).toStdString();
    if (name.empty() || !HelpFile::load(path, help)) {
        cannot_open_box(owner, name);
        return false;
    }
    HelpViewerWindow* viewer = open_help_viewer();
    viewer->set_file(std::move(help), path);
    if (command == HELP_CONTEXT) {
        viewer->show_topic(static_cast<int32_t>(data));
    } else {
        viewer->show_contents();
    }
    detail::set_owner_hint(viewer, owner);
    viewer->show();
    viewer->raise();
    return true;
}

namespace testing {

bool help_viewer_open() { return help_viewer() != nullptr; }

int32_t help_topic_shown() {
    const HelpViewerWindow* viewer = help_viewer();
    return viewer ? viewer->topic_shown() : -1;
}

std::string help_notice_shown() {
    const HelpViewerWindow* viewer = help_viewer();
    return viewer ? viewer->notice() : std::string();
}

bool follow_help_link(int32_t target) {
    HelpViewerWindow* viewer = help_viewer();
    return viewer && viewer->follow_link(target);
}

Rect help_viewer_rect() {
    const HelpViewerWindow* viewer = help_viewer();
    if (!viewer) return Rect{};
    const QRect g = viewer->geometry();
    return Rect{g.left(), g.top(), g.left() + g.width(), g.top() + g.height()};
}

bool save_help_viewer_png(const char* path) {
    HelpViewerWindow* viewer = help_viewer();
    return viewer && path && viewer->grab().save(QString::fromUtf8(path), "PNG");
}

}  // namespace testing
}  // namespace plat
