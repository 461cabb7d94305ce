/*
 * Builds the file dialog's controls and turns clicks, keys and closing into calls on a session
 * that it only refers to, so the session must outlive the window. The current folder and the
 * result live in the session; the window lists the folder again after its controls have changed
 * it. Activating a file in the list puts its name in the name field and then takes the same path
 * as the confirming button. When the session finishes, the window hides, and the result is read
 * from the session.
 */
#include "dlg_file_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>

#include "dlg_file_rules.h"
#include "plat/text.h"
#include "qt_text.h"

namespace plat::detail {
namespace {

QString layer_text(const char* text) { return to_qstring(translate_layer_text(text)); }

// Without filters the types box still holds one "All files" entry, so its index 0 lies past the
// end of the filter list; the empty pattern answered then takes every name.
std::string patterns_at(const FileDialogRequest& request, int index) {
    if (index < 0 || index >= static_cast<int>(request.filters.size())) return {};
    return request.filters[static_cast<size_t>(index)].patterns;
}

}  // namespace

FileDialogWindow::FileDialogWindow(FileDialogSession& session)
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      m_session(session) {
    setWindowTitle(to_qstring(session.title()));
    setWindowModality(Qt::ApplicationModal);

    m_folder = new QLineEdit(this);
    m_folder->setReadOnly(true);
    auto* up = new QPushButton(layer_text("Up"), this);
    up->setAutoDefault(false);
    m_list = new QListWidget(this);
    m_list->setUniformItemSizes(true);
    // A scroll bar across the bottom would take the room of part of a row: long names are elided.
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_name = new QLineEdit(to_qstring(session.request().name), this);
    m_types = new QComboBox(this);
    for (const FileFilter& f : session.request().filters) m_types->addItem(to_qstring(f.description));
    if (session.request().filters.empty()) m_types->addItem(layer_text("All files"));
    auto* ok = new QPushButton(layer_text(session.save() ? "Save" : "Open"), this);
    auto* cancel = new QPushButton(layer_text("Cancel"), this);
    ok->setAutoDefault(false);
    cancel->setAutoDefault(false);

    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(layer_text("Look in:"), this), 0, 0);
    grid->addWidget(m_folder, 0, 1);
    grid->addWidget(up, 0, 2);
    grid->addWidget(m_list, 1, 0, 1, 3);
    grid->addWidget(new QLabel(layer_text("File name:"), this), 2, 0);
    grid->addWidget(m_name, 2, 1);
    grid->addWidget(ok, 2, 2);
    grid->addWidget(new QLabel(layer_text("Files of type:"), this), 3, 0);
    grid->addWidget(m_types, 3, 1);
    grid->addWidget(cancel, 3, 2);

    connect(up, &QPushButton::clicked, this, [this] { go_up(); });
    connect(ok, &QPushButton::clicked, this, [this] { press_ok(); });
    connect(cancel, &QPushButton::clicked, this, [this] { press_cancel(); });
    connect(m_types, &QComboBox::currentIndexChanged, this, [this] { relist(); });
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) { entry_chosen(item); });
    connect(m_list, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) { entry_activated(item); });
    // The types box made its first entry current while it was being filled, before its signal was
    // connected, so the first listing has to be asked for here.
    relist();
    size_list_to_whole_rows();
    // The dialog keeps its size, so the list never shows part of a row at its bottom edge.
    grid->setSizeConstraint(QLayout::SetFixedSize);
    m_name->setFocus();
    // The proposed name is selected, so that a typed name replaces it.
    m_name->selectAll();
}

void FileDialogWindow::relist() {
    m_folder->setText(to_qstring(m_session.folder()));
    // Clearing deletes the items, so no QListWidgetItem pointer may be used after a relist.
    m_list->clear();
    const QIcon folder_icon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon file_icon = style()->standardIcon(QStyle::SP_FileIcon);
    for (const std::string& name : list_folder(m_session.folder(), patterns_at(m_session.request(), m_types->currentIndex()))) {
        const bool is_folder = !name.empty() && name.back() == '/';
        const QString shown = to_qstring(is_folder ? name.substr(0, name.size() - 1) : name);
        auto* item = new QListWidgetItem(is_folder ? folder_icon : file_icon, shown, m_list);
        // The row shows "docs" but stores "docs/": the slash under UserRole is how the other
        // methods tell a folder from a file.
        item->setData(Qt::UserRole, to_qstring(name));
    }
}

// Measured on a throwaway list with the same font and an icon, because an empty list has no row to
// give a hint for.
int FileDialogWindow::row_height() const {
    QListWidget probe;
    probe.setFont(m_list->font());
    probe.addItem(new QListWidgetItem(style()->standardIcon(QStyle::SP_FileIcon), QStringLiteral("Xg")));
    return probe.sizeHintForRow(0);
}

void FileDialogWindow::size_list_to_whole_rows() {
    constexpr int kRowsShown = 10;
    const int frame = m_list->frameWidth();
    // With rows 18 high and a frame of 1, the height is 10 * 18 + 2 * 1 = 182, which leaves 180
    // inside the frame: ten whole rows.
    m_list->setFixedSize(360, kRowsShown * row_height() + 2 * frame);
}

int FileDialogWindow::list_room() const { return m_list->viewport()->height(); }

std::vector<std::string> FileDialogWindow::listing() const {
    std::vector<std::string> names;
    for (int i = 0; i < m_list->count(); ++i) names.push_back(from_qstring(m_list->item(i)->data(Qt::UserRole).toString()));
    return names;
}

void FileDialogWindow::type_name(const QString& text) { m_name->setText(text); }

QString FileDialogWindow::name() const { return m_name->text(); }

void FileDialogWindow::type_keys(const QString& text) {
    // Where the keys go once the dialog is active: its focus widget.
    QWidget* target = focusWidget() ? focusWidget() : this;
    for (const QChar ch : text) {
        // Qt's key codes for Latin letters are their upper-case character codes, so 'a' is sent as
        // key 0x41 with the text "a".
        const int key = ch.toUpper().unicode();
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &press);
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(target, &release);
    }
}

bool FileDialogWindow::choose_filter(int index) {
    if (index < 0 || index >= m_types->count()) return false;
    // The list follows through currentIndexChanged; choosing the index that is already current
    // emits nothing and lists nothing anew.
    m_types->setCurrentIndex(index);
    return true;
}

// The name must be spelt as listing() gives it, with the slash for a folder. The loop is left
// right after the activation, since opening a folder deletes the items it walks over.
bool FileDialogWindow::activate(const std::string& listed_name) {
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        if (from_qstring(item->data(Qt::UserRole).toString()) != listed_name) continue;
        entry_activated(item);
        return true;
    }
    return false;
}

// A click on a folder leaves the name field alone, so a name typed for saving survives looking
// around.
void FileDialogWindow::entry_chosen(QListWidgetItem* item) {
    const QString name = item->data(Qt::UserRole).toString();
    if (!name.endsWith(QLatin1Char('/'))) m_name->setText(name);
}

void FileDialogWindow::entry_activated(QListWidgetItem* item) {
    // A copy, which stays valid when relist() deletes the item.
    const QString name = item->data(Qt::UserRole).toString();
    if (name.endsWith(QLatin1Char('/'))) {
        // In "/home/a" the entry "docs/" gives "/home/a/docs/", which cleanPath turns into
        // "/home/a/docs".
        m_session.open_folder(from_qstring(QDir::cleanPath(to_qstring(m_session.folder()) + QLatin1Char('/') + name)));
        relist();
        return;
    }
    m_name->setText(name);
    press_ok();
}

void FileDialogWindow::go_up() {
    QDir dir(to_qstring(m_session.folder()));
    if (!dir.cdUp()) return;
    m_session.open_folder(from_qstring(dir.absolutePath()));
    relist();
}

// The session's answer doesn't tell a refused name from an opened folder, so the folder is
// compared before and after. A new folder clears the name and is listed; a refused name stays in
// the field to be corrected. The folder is copied first because folder() refers to the string that
// confirm() changes.
void FileDialogWindow::press_ok() {
    const std::string folder_before = m_session.folder();
    m_session.confirm(from_qstring(m_name->text()));
    if (m_session.finished()) {
        hide();
    } else if (m_session.folder() != folder_before) {
        m_name->clear();
        relist();
    }
}

void FileDialogWindow::press_cancel() {
    m_session.cancel();
    hide();
}

void FileDialogWindow::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // In the list Enter activates the entry, which has done what it does already.
        if (!m_list->hasFocus()) press_ok();
        return;
    case Qt::Key_Escape: press_cancel(); return;
    default: QWidget::keyPressEvent(event);
    }
}

void FileDialogWindow::closeEvent(QCloseEvent* event) {
    // Closing from the title bar counts as a cancel, but only while the run is open: cancelling a
    // finished one would drop the chosen path.
    if (!m_session.finished()) m_session.cancel();
    event->accept();
}

}  // namespace plat::detail
