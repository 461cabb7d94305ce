#pragma once
// The window of a shown file dialog: the folder, its listing, the name field, the filters and
// the two buttons. Confirming and cancelling go to the dialog's session.
#include <QWidget>
#include <string>
#include <vector>
#include "dlg_file_session.h"

class QComboBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace plat::detail {

class FileDialogWindow : public QWidget {
public:
    explicit FileDialogWindow(FileDialogSession& session);

    const std::string& folder() const { return m_session.folder(); }
    // Folders end in '/'.
    std::vector<std::string> listing() const;
    void type_name(const QString& text);
    QString name() const;
    // Keys typed into the dialog, as the user types them.
    void type_keys(const QString& text);
    // The height of one listed row, and of the room the list shows rows in.
    int row_height() const;
    int list_room() const;
    bool choose_filter(int index);
    bool activate(const std::string& listed_name);
    void press_ok();
    void press_cancel();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void relist();
    void size_list_to_whole_rows();
    void go_up();
    void entry_chosen(QListWidgetItem* item);
    void entry_activated(QListWidgetItem* item);

    FileDialogSession& m_session;
    QLineEdit* m_folder = nullptr;
    QListWidget* m_list = nullptr;
    QLineEdit* m_name = nullptr;
    QComboBox* m_types = nullptr;
};

}  // namespace plat::detail
