// translate_dialog: the texts of STATIC and BUTTON children at any depth, never an edit's.
#include <gtest/gtest.h>

#include <string>

#include "core/language.h"
#include "temp_folder.h"
#include "plat/control_styles.h"
#include "plat/window.h"

namespace {

// Builds a real popup window with child controls, loads a small language file and compares the
// window texts after translate_dialog has run. The language table and its path are shared by the
// whole program, so the fixture points the path into a temporary folder before each test and
// empties the table after it. The table has to be loaded before the dialog is translated.
class TranslateDialog : public ::testing::Test {
protected:
    void SetUp() override {
        set_language_file_path(tmp.file("vosk.lng"));
        plat::WndClass wc;
        wc.class_name = "CoreTranslateDialogTest";
        plat::register_class(wc);
        dialog = plat::create_window(0, "CoreTranslateDialogTest", "Open", plat::WS_POPUP, 0, 0, 300, 200, 0, 0, nullptr);
    }
    void TearDown() override {
        plat::destroy_window(dialog);
        // Loading from a path without a file empties the table. Otherwise entries such as
        // Open=Ouvrir would stay for later tests in the same process.
        set_language_file_path(tmp.file("none.lng"));
        load_language_file(0);
        set_language_file_path("");
    }
    plat::Hwnd control(plat::Hwnd parent, const char* cls, const char* text, uint32_t style, uint32_t id) {
        return plat::create_window(0, cls, text, plat::WS_CHILD | style, 0, 0, 50, 20, parent, id, nullptr);
    }
    TempFolder tmp;
    plat::Hwnd dialog = 0;
};

TEST_F(TranslateDialog, StaticsAndButtonsAtAnyDepth) {
    tmp.put("vosk.lng", "Font=Arial\nOpen=Ouvrir\nSave=Enregistrer\nName=Nom\nGroup=Groupe\nKeep=Garder\n");
    ASSERT_EQ(load_language_file(0), 1);
    const plat::Hwnd label = control(dialog, "STATIC", "Name", 0, 10);
    // A zero handle means the control could not be created; the test is then skipped, not failed.
    if (label == 0) {
        GTEST_SKIP() << "the layer has no standard controls yet";
    }
    // The class names are spelled Button, button, BUTTON and static on purpose: letter case must
    // not matter when they are matched.
    const plat::Hwnd button = control(dialog, "Button", "Save", plat::BS_PUSHBUTTON, 11);
    const plat::Hwnd check = control(dialog, "button", "Open", plat::BS_AUTOCHECKBOX, 12);
    const plat::Hwnd group = control(dialog, "BUTTON", "Group", plat::BS_GROUPBOX, 13);
    // Keep has a translation in the file, so an unchanged text proves that the edit was passed
    // over and not that the lookup found nothing. The same holds for Open on the pane.
    const plat::Hwnd edit = control(dialog, "EDIT", "Keep", 0, 14);
    plat::WndClass wc;
    wc.class_name = "CoreTranslatePane";
    plat::register_class(wc);
    const plat::Hwnd pane = control(dialog, "CoreTranslatePane", "Open", 0, 15);
    const plat::Hwnd nested = control(pane, "static", "Save", 0, 16);
    const plat::Hwnd unknown = control(dialog, "STATIC", "Other", 0, 17);

    translate_dialog(dialog);
    EXPECT_EQ(plat::get_window_text(label), "Nom");
    EXPECT_EQ(plat::get_window_text(button), "Enregistrer");
    EXPECT_EQ(plat::get_window_text(check), "Ouvrir");
    EXPECT_EQ(plat::get_window_text(group), "Groupe");
    EXPECT_EQ(plat::get_window_text(edit), "Keep");         // never an edit
    EXPECT_EQ(plat::get_window_text(pane), "Open");         // not a STATIC or BUTTON
    EXPECT_EQ(plat::get_window_text(nested), "Enregistrer"); // found below another child
    EXPECT_EQ(plat::get_window_text(unknown), "Other");
    EXPECT_EQ(plat::get_window_text(dialog), "Open");       // the caption is its owner's business
}

TEST_F(TranslateDialog, AnEmptyTableChangesNothing) {
    // No vosk.lng was put into the folder, so loading returns 0 and each lookup gives back the
    // text it was asked for.
    ASSERT_EQ(load_language_file(0), 0);
    const plat::Hwnd label = control(dialog, "STATIC", "Name", 0, 10);
    if (label == 0) {
        GTEST_SKIP() << "the layer has no standard controls yet";
    }
    translate_dialog(dialog);
    EXPECT_EQ(plat::get_window_text(label), "Name");
}

}  // namespace
