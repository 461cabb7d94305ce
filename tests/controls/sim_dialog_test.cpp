// The dialog base: centring, the interface font, translated texts, registration with the view
// and the frame, the translator's id display after the subclass's initialisation, the id
// lists, the arrow cursor, the Help button and WM_CLOSE from outside.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "controls/sim_dialog.h"
#include "core/language.h"
#include "dialog_host_doubles.h"
#include "plat/control_styles.h"
#include "plat/gdi.h"
#include "plat/geometry.h"
#include "plat/help.h"
#include "plat/input.h"
#include "temp_folder.h"

namespace {

using hosttest::StandInFrame;
using hosttest::StandInView;

constexpr uint32_t ID_NAME = 100;
constexpr uint32_t ID_EDIT = 101;

// Places and sizes are in dialog units, not pixels. The edit starts without text, so anything in
// it later was put there by the dialog.
const plat::DialogControl kControls[] = {
    {"STATIC", ID_NAME, "Name", 7, 7, 40, 8, plat::WS_VISIBLE | plat::SS_LEFT},
    {"EDIT", ID_EDIT, "", 50, 5, 80, 12, plat::WS_VISIBLE | plat::WS_TABSTOP | plat::WS_BORDER | plat::ES_AUTOHSCROLL},
    {"BUTTON", 1, "Close", 140, 5, 50, 14, plat::WS_VISIBLE | plat::WS_TABSTOP | plat::BS_DEFPUSHBUTTON},
    {"BUTTON", ID_DIALOG_HELP, "Help", 140, 22, 50, 14, plat::WS_VISIBLE | plat::WS_TABSTOP | plat::BS_PUSHBUTTON},
};
const plat::DialogTemplate kTemplate{9001, 200, 60, "Order", plat::WS_POPUP | plat::WS_CAPTION | plat::DS_MODALFRAME,
                                     8, "MS Sans Serif", kControls};

// Logs what it sees, may run a step at the end of its own initialisation, and may close itself
// (by a posted WM_CLOSE) at its first paint, noting the edit's text then.
class ProbeDialog : public CSimDialog {
public:
    using CSimDialog::CSimDialog;
    using CSimDialog::set_help_context;

    // The steps in the order they happened; tests compare the whole list, so a missing or extra
    // step fails too.
    std::vector<std::string> log;
    std::function<void(ProbeDialog&)> at_init;
    bool close_at_first_paint = false;
    std::string edit_at_first_paint;
    // What was on top of the two registries on entry to on_init_dialog, before the base class did
    // its part; 0 means there was no such link.
    plat::Hwnd registered_with_view_at_init = 0;
    plat::Hwnd registered_with_frame_at_init = 0;

    // The registries are read before the base class is called, which separates what happens at
    // creation from what the base's initialisation adds.
    bool on_init_dialog() override {
        if (owner_view() != nullptr) registered_with_view_at_init = owner_view()->dialogs().top();
        if (frame_link() != nullptr) registered_with_frame_at_init = frame_link()->dialogs().top();
        const bool result = CSimDialog::on_init_dialog();
        log.push_back("init done");
        // The step runs after the base's initialisation, so the dialog is already registered with
        // the view and the frame.
        if (at_init) at_init(*this);
        return result;
    }
    plat::LResult window_proc(plat::Uint message, plat::WParam wparam, plat::LParam lparam) override {
        // Logged before the message is dispatched, so "aid" appears whichever handler takes it,
        // including a subclass's own.
        if (message == WM_TRANSLATOR_AID) log.push_back("aid");
        if (message == plat::WM_PAINT && !painted) {
            painted = true;
            log.push_back("paint");
            // The text is taken before the base class handles the paint, so it shows what had been
            // set by the time painting began.
            edit_at_first_paint = plat::get_dlg_item_text(hwnd(), ID_EDIT);
            // Posted and not sent, so this paint is finished before the dialog starts to close.
            if (close_at_first_paint) plat::post_message(hwnd(), plat::WM_CLOSE);
        }
        return CSimDialog::window_proc(message, wparam, lparam);
    }

private:
    // Keeps later paints out of the log, whose length would otherwise depend on how often the
    // window is redrawn.
    bool painted = false;
};

// A subclass with its own use of message 1025.
class OwnAidDialog : public ProbeDialog {
public:
    using ProbeDialog::ProbeDialog;
    int32_t own_aid_calls = 0;

protected:
    void OnOwnAid() { ++own_aid_calls; }
    MSGMAP_DECLARE()
};

// The entry takes the message for this class; messages without an entry go on to ProbeDialog's
// handling.
MSGMAP_BEGIN(OwnAidDialog, ProbeDialog)
MSG_ENTRY(WM_TRANSLATOR_AID, OnOwnAid)
MSGMAP_END()

void add_translation(const char* source, const char* translation) {
    // Entries are filed under the source text's first byte, so "Order" goes under 'O'; the cast
    // keeps that byte from being negative.
    LanguageEntry* entry = add_language_entry(static_cast<uint8_t>(source[0]));
    // A fatal assertion in a helper leaves the helper alone; the calling test runs on.
    ASSERT_NE(entry, nullptr);
    std::strcpy(entry->source, source);
    std::strcpy(entry->translation, translation);
}

// Installs the frame link and a fixed desktop for each test. The view is not installed but passed
// to a dialog's constructor, so a test can leave it out.
class SimDialog : public ::testing::Test {
protected:
    void SetUp() override {
        plat::testing::set_desktop_size(1024, 768);
        set_frame_link(&frame);
    }
    void TearDown() override {
        set_frame_link(nullptr);
        reset_language_table();
        plat::testing::clear_desktop_size();
    }

    StandInView view;
    StandInFrame frame;
};

TEST(DialogCentring, CentredOrRightOfThePaneStripInSigned16Bits) {
    struct Case {
        const char* what;
        plat::Size desktop;
        plat::Size dialog;
        bool session_open;
        int16_t x;
        int16_t y;
    };
    // Without a session the origin is half the space left: (1024 - 400) / 2 = 312. With one, the
    // 130-wide strip is counted in: (130 + 1024 - 400) / 2 = 377. A width of 900 would start at
    // 127 and end at 1027, past the edge, so it is put at 114, which is 1024 - 900 less 10. The
    // last case gives 34950, which in signed 16 bits is 34950 - 65536 = -30586.
    const Case cases[] = {
        {"no session", {1024, 768}, {400, 300}, false, 312, 234},
        {"no session, odd sizes truncate", {1023, 767}, {301, 201}, false, 361, 283},
        {"no session, larger than the desktop", {800, 600}, {1000, 700}, false, -100, -50},
        {"session: centred right of the strip", {1024, 768}, {400, 300}, true, 377, 234},
        {"session: right edge met exactly", {1024, 768}, {894, 300}, true, 130, 234},
        {"session: past the right edge", {1024, 768}, {900, 300}, true, 114, 234},
        {"session: odd sum truncates", {1025, 768}, {401, 300}, true, 377, 234},
        {"beyond 16 bits wraps", {70000, 768}, {100, 100}, false, -30586, 334},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DialogOrigin origin = centred_dialog_origin(c.desktop, c.dialog, c.session_open);
        EXPECT_EQ(origin.x, c.x);
        EXPECT_EQ(origin.y, c.y);
    }
}

TEST_F(SimDialog, PlacedByTheCentringRuleWithItsSizeKept) {
    for (const bool open : {false, true}) {
        SCOPED_TRACE(open ? "session open" : "no session");
        view.open = open;
        ProbeDialog dialog(kTemplate, &view, 0);
        ASSERT_TRUE(dialog.create());
        const plat::Rect r = plat::window_rect(dialog.hwnd());
        // The expected place is worked out from the window's outer size, caption and border
        // included, since that is what gets centred.
        const DialogOrigin expected = centred_dialog_origin({1024, 768}, {r.width(), r.height()}, open);
        EXPECT_EQ(r.left, expected.x);
        EXPECT_EQ(r.top, expected.y);
        plat::Rect client = plat::client_rect(dialog.hwnd());
        // The template's 200 by 60 dialog units are turned into pixels and compared with the
        // client area, because a template's size leaves out the caption and border.
        plat::Rect units{0, 0, kTemplate.cx, kTemplate.cy};
        plat::map_dialog_rect(dialog.hwnd(), &units);
        EXPECT_EQ(client.width(), units.width());
        EXPECT_EQ(client.height(), units.height());
        plat::destroy_window(dialog.hwnd());
    }
}

TEST_F(SimDialog, EveryChildGetsTheEightPointInterfaceFontInTheLanguagesFace) {
    TempFolder temp;
    const std::filesystem::path folder = temp.path();
    // The stream is a temporary and closes at the end of this statement, so the file is complete
    // before it is loaded.
    std::ofstream(folder / "arial.lng") << "Font=Arial\nOrder=Commande\n";
    struct Case {
        const char* language_file;
        const char* face;
    };
    for (const Case& c : {Case{"none.lng", "Ms Sans Serif"}, Case{"arial.lng", "Arial"}}) {
        SCOPED_TRACE(c.language_file);
        // No none.lng is written to the folder, so the first case shows the default face. The path
        // has to be set before the load, and the load done before the dialog makes its font.
        set_language_file_path((folder / c.language_file).string());
        load_language_file(0);
        ProbeDialog dialog(kTemplate, &view, 0);
        ASSERT_TRUE(dialog.create());
        ASSERT_NE(dialog.interface_font(), 0u);
        EXPECT_NE(dialog.interface_font(), dialog.dialog_font()) << "not the template's font";
        plat::LogFont lf;
        ASSERT_TRUE(plat::get_object(dialog.interface_font(), lf));
        EXPECT_EQ(lf.height, plat::font_height_from_points(8));
        EXPECT_EQ(lf.weight, 100);
        EXPECT_EQ(lf.italic, 0);
        EXPECT_STREQ(lf.face_name, c.face);
        // The controls are asked one by one, since a window does not take over its parent's font
        // by itself.
        for (const uint32_t id : {ID_NAME, ID_EDIT, 1u, ID_DIALOG_HELP}) {
            EXPECT_EQ(static_cast<plat::Hfont>(plat::send_dlg_item_message(dialog.hwnd(), id, plat::WM_GETFONT)),
                      dialog.interface_font())
                << "control " << id;
        }
        plat::destroy_window(dialog.hwnd());
    }
    // The loaded face outlives this test, so the absent none.lng is loaded again after the Arial
    // case.
    set_language_file_path((folder / "none.lng").string());
    load_language_file(0);
    set_language_file_path("");
}

TEST_F(SimDialog, TextsTranslatedAndTheCaptionOnlyWithAnOwnerView) {
    add_translation("Order", "Commande");
    add_translation("Name", "Nom");
    add_translation("Close", "Fermer");
    struct Case {
        const char* what;
        ViewLink* owner;
        const char* caption;
    };
    // The view decides about the caption alone: the controls are translated in both cases, and
    // "Help", which has no entry, keeps its text.
    const Case cases[] = {{"with an owner view", &view, "Commande"}, {"without one", nullptr, "Order"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ProbeDialog dialog(kTemplate, c.owner, 0);
        ASSERT_TRUE(dialog.create());
        EXPECT_EQ(plat::get_window_text(dialog.hwnd()), c.caption);
        EXPECT_EQ(plat::get_dlg_item_text(dialog.hwnd(), ID_NAME), "Nom");
        EXPECT_EQ(plat::get_dlg_item_text(dialog.hwnd(), 1), "Fermer");
        EXPECT_EQ(plat::get_dlg_item_text(dialog.hwnd(), ID_DIALOG_HELP), "Help");
        plat::destroy_window(dialog.hwnd());
    }
}

TEST_F(SimDialog, RegistersWithTheViewAtCreationAndTheFrameAtInitialisation) {
    ProbeDialog outer(kTemplate, &view, 0);
    ASSERT_TRUE(outer.create());
    // At the start of initialisation the dialog is already on top with the view but not yet with
    // the frame; after create() it is on top with both.
    EXPECT_EQ(outer.registered_with_view_at_init, outer.hwnd());
    EXPECT_EQ(outer.registered_with_frame_at_init, 0u);
    EXPECT_EQ(view.registry.top(), outer.hwnd());
    EXPECT_EQ(frame.registry.top(), outer.hwnd());

    // A dialog opened from the first one takes over; closing it hands the registration back.
    ProbeDialog inner(kTemplate, &view, outer.hwnd());
    ASSERT_TRUE(inner.create());
    EXPECT_EQ(view.registry.top(), inner.hwnd());
    EXPECT_EQ(frame.registry.top(), inner.hwnd());
    // The inner dialog closes first and the outer one comes back to the top, so the registries
    // work as stacks.
    plat::destroy_window(inner.hwnd());
    EXPECT_EQ(view.registry.top(), outer.hwnd());
    EXPECT_EQ(frame.registry.top(), outer.hwnd());

    // One without an owner view registers nowhere and takes nothing away when it goes.
    ProbeDialog ownerless(kTemplate, nullptr, 0);
    ASSERT_TRUE(ownerless.create());
    EXPECT_EQ(view.registry.top(), outer.hwnd());
    EXPECT_EQ(frame.registry.top(), outer.hwnd());
    plat::destroy_window(ownerless.hwnd());
    EXPECT_EQ(frame.registry.top(), outer.hwnd());

    plat::destroy_window(outer.hwnd());
    EXPECT_TRUE(view.registry.empty());
    EXPECT_TRUE(frame.registry.empty());
}

TEST_F(SimDialog, WithoutAFrameTheDialogStillOpensAndCloses) {
    // Takes away the link made in SetUp; registration with the view must not depend on there being
    // a frame.
    set_frame_link(nullptr);
    ProbeDialog dialog(kTemplate, &view, 0);
    ASSERT_TRUE(dialog.create());
    EXPECT_EQ(view.registry.top(), dialog.hwnd());
    plat::destroy_window(dialog.hwnd());
    EXPECT_TRUE(view.registry.empty());
}

TEST_F(SimDialog, AClosePostedToTheRegisteredDialogEndsItAsCancel) {
    ProbeDialog dialog(kTemplate, &view, 0);
    // The handle is taken from the view's registry and not from the dialog, so this also proves
    // the right window was registered. The close is posted during initialisation and waits until
    // the modal loop runs.
    dialog.at_init = [this](ProbeDialog&) { plat::post_message(view.dialogs().top(), plat::WM_CLOSE); };
    EXPECT_EQ(dialog.do_modal(), plat::IDCANCEL);
    EXPECT_TRUE(view.registry.empty());
    EXPECT_TRUE(frame.registry.empty());
}

TEST_F(SimDialog, TranslatorAidAfterTheSubclassesInitialisationAndBeforeTheFirstPaint) {
    struct Case {
        const char* what;
        bool has_view;
        bool show_ids;
        bool own_handler;
        std::vector<std::string> log;
        std::string edit;
    };
    // A posted message is delivered ahead of WM_PAINT, which is made when the queue has nothing
    // else, so the aid comes between initialisation and the first paint.
    const std::vector<std::string> with_aid{"init done", "aid", "paint"};
    const std::vector<std::string> without_aid{"init done", "paint"};
    // With the switch off the aid is still posted and logged, but no id is shown, so the switch
    // acts in the handler. In the last case the switch is on, yet the subclass's handler takes the
    // message and the edit gets no id.
    const Case cases[] = {
        {"switch on", true, true, false, with_aid, "ID=101"},
        {"switch off", true, false, false, with_aid, ""},
        {"no owner view: nothing posted", false, false, false, without_aid, ""},
        {"the subclass's own handler replaces the aid", true, true, true, with_aid, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view.ids = c.show_ids;
        // Both objects are made, but only the one picked below gets a window; the other stays
        // unused for that case.
        OwnAidDialog own(kTemplate, c.has_view ? &view : nullptr, 0);
        ProbeDialog plain(kTemplate, c.has_view ? &view : nullptr, 0);
        ProbeDialog& dialog = c.own_handler ? own : plain;
        // do_modal returns when the dialog ends, so without this the test would wait for a user.
        dialog.close_at_first_paint = true;
        EXPECT_EQ(dialog.do_modal(), plat::IDCANCEL);
        EXPECT_EQ(dialog.log, c.log);
        EXPECT_EQ(dialog.edit_at_first_paint, c.edit);
        if (c.own_handler) {
            EXPECT_EQ(own.own_aid_calls, 1);
        }
    }
}

TEST_F(SimDialog, IdListsKeepFiftyIds) {
    ProbeDialog dialog(kTemplate, &view, 0);
    // One more id than a list holds is offered to both lists. AddId fills the second list with
    // 1001 to 1050 and the other call fills the first with 2001 to 2050. No window is needed for
    // this.
    for (int32_t id = 1; id <= 51; ++id) {
        dialog.AddId(1000 + id);
        dialog.AddIdToFirstList(2000 + id);
    }
    EXPECT_EQ(dialog.second_ids().size(), 50u);
    EXPECT_EQ(dialog.first_ids().size(), 50u);
    EXPECT_EQ(dialog.IsIdInSecondList(1001), 1);
    EXPECT_EQ(dialog.IsIdInSecondList(1050), 1);
    EXPECT_EQ(dialog.IsIdInSecondList(1051), 0) << "the 51st was ignored";
    EXPECT_EQ(dialog.IsIdInSecondList(2001), 0) << "the first list is another list";
    ASSERT_FALSE(dialog.first_ids().empty());
    // The last id is the 50th offered, so the extra one was dropped and did not push out an
    // earlier entry.
    EXPECT_EQ(dialog.first_ids().back(), 2050);
}

TEST_F(SimDialog, TheMouseOverTheDialogShowsTheArrow) {
    ProbeDialog dialog(kTemplate, &view, 0);
    ASSERT_TRUE(dialog.create());
    // The wait cursor is set first, so an arrow afterwards must come from the dialog's handling of
    // the mouse move.
    plat::set_cursor(plat::load_cursor(plat::IDC_WAIT));
    plat::send_message(dialog.hwnd(), plat::WM_MOUSEMOVE, 0, plat::make_lparam(5, 5));
    EXPECT_EQ(plat::get_cursor(), plat::load_cursor(plat::IDC_ARROW));
    plat::destroy_window(dialog.hwnd());
}

TEST_F(SimDialog, HelpOpensTheViewerAtTheDialogsContext) {
    TempFolder temp;
    const std::filesystem::path folder = temp.path();
    std::ofstream(folder / "vosk.hlp") << "#1 Contents\nAll topics.\n\n#42 Placing an order\nHow to order.\n";
    const std::filesystem::path before = std::filesystem::current_path();
    // The help file is named without a folder, so it is found through the current directory, which
    // has to be changed before the button is used.
    std::filesystem::current_path(folder);

    struct Case {
        int32_t context;
        bool opens;
    };
    // Context 0 stands for no help topic and must leave the viewer closed; 42 must open it at the
    // topic with that number.
    for (const Case c : {Case{0, false}, Case{42, true}}) {
        SCOPED_TRACE(c.context);
        ProbeDialog dialog(kTemplate, &view, 0);
        dialog.set_help_context(c.context);
        ASSERT_TRUE(dialog.create());
        // This is the command a press on the Help button would send, with the button's id in the
        // low word and its handle as the second parameter.
        plat::send_message(dialog.hwnd(), plat::WM_COMMAND, plat::make_wparam(ID_DIALOG_HELP, 0),
                           static_cast<plat::LParam>(plat::get_dlg_item(dialog.hwnd(), ID_DIALOG_HELP)));
        EXPECT_EQ(plat::testing::help_viewer_open(), c.opens);
        if (c.opens) {
            EXPECT_EQ(plat::testing::help_topic_shown(), 42);
        }
        // The viewer is not closed along with the dialog here, so it is told to quit, which keeps
        // one case from affecting the next.
        plat::show_help(0, "vosk.hlp", plat::HELP_QUIT, 0);
        plat::destroy_window(dialog.hwnd());
    }
    // The old directory is restored before `temp` goes out of scope, so the process is not left
    // standing in the temporary folder.
    std::filesystem::current_path(before);
}

}  // namespace
