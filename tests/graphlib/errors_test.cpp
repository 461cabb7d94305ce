// The error scheme: codes, texts from the library's string table, the boxes of run mode 1.
#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include "graph_window.h"
#include "graphlib/errors.h"
#include "graphlib/graph_table.h"
#include "plat/msgbox.h"

namespace {

using plat::testing::shown_message_boxes;

// Checks how the library reports errors: what it stores in the graph, what its message box says
// and what the exports return to a caller. The fixture tests call the report functions on a plain
// Graph object, while the last test goes through a bound graph's handle. Boxes are not waited for
// but read from the platform layer's record, which has to be cleared before a count means
// anything. The index in this table is the error number, and the strings must match the library's
// character for character, spelling and missing full stops included.
const char* const kTexts[] = {
    "Success.",
    "General failure.",
    "User cancel.",
    "No connect defined for this set.",
    "Fail to retrieve data.",
    "Specified Set ID not defined.",
    "Connection failed.",
    "Fail to find adminstrator DLL.",
    "Invalid graph handle.",
    "Fail to open file.",
    "Unknown file format.",
    "Fail to read file.",
    "Fail to write file.",
    "Memory allocation failure.",
    "Mismatch X data types.\nMay cause to data losses.",
    "Mismatch Y data types.\nMay cause to data losses.",
    "Invalid parameter.",
    "Unable to load connectivity DLL.",
    "Unable to find function in DLL.",
    "Reference ID already exist",
    "Reference ID does not exist",
    "Label ID already exist",
    "Label ID does not exist",
};

// The window object is declared before hwnd because make_window takes its address, and members are
// initialised in that order. TearDown destroys the window while the object still exists.
class ErrorReport : public testing::Test {
protected:
    void SetUp() override { plat::testing::clear_shown_message_boxes(); }
    graphtest::LoggingWindow window;
    plat::Hwnd hwnd = graphtest::make_window(&window);
    ktp::Graph graph;
    void TearDown() override { plat::destroy_window(hwnd); }
};

TEST_F(ErrorReport, EveryNumberShowsItsTextUnderTheLibrarysCaption) {
    graph.window = hwnd;
    for (int n = 0; n <= 22; ++n) {
        SCOPED_TRACE(n);
        // Each report adds a box to the record, so without clearing here the count of one would
        // fail from the second number on.
        plat::testing::clear_shown_message_boxes();
        const uint32_t code = ktp::error_code(n);
        EXPECT_EQ(ktp::report_error(graph, code), code);
        const std::string expected = "Error " + std::to_string(n) + ": " + kTexts[n];
        EXPECT_EQ(graph.last_error, code);
        EXPECT_EQ(graph.last_error_text, expected);
        ASSERT_EQ(shown_message_boxes().size(), 1u);
        const auto& box = shown_message_boxes()[0];
        EXPECT_EQ(box.text, expected);
        EXPECT_EQ(box.caption, "KT Interface API Error ");
        EXPECT_EQ(box.owner, hwnd);
        EXPECT_EQ(box.type, plat::MB_OK | plat::MB_ICONINFORMATION);
    }
    // A code holds the number in its upper 16 bits and the module, 1, in the lower: 19 * 65536 + 1
    // = 1245185.
    EXPECT_EQ(ktp::error_code(19), 1245185u);
    EXPECT_EQ(ktp::kInvalidHandleCode, 524289u);
}

TEST_F(ErrorReport, RunModesOtherThanOneOnlyStore) {
    for (int mode : {0, 2, -1}) {
        // The test above never sets run_mode and still gets its boxes, so showing them is the
        // default.
        graph.run_mode = mode;
        ktp::report_error(graph, ktp::error_code(21));
        EXPECT_EQ(graph.last_error, ktp::error_code(21));
        EXPECT_EQ(graph.last_error_text, "Error 21: Label ID already exist");
    }
    EXPECT_TRUE(shown_message_boxes().empty());
}

TEST_F(ErrorReport, ANumberWithoutTextAndForeignModules) {
    graph.window = hwnd;
    ktp::report_error(graph, ktp::error_code(40));
    EXPECT_EQ(graph.last_error_text, "Error 40: No description for this error!");
    // Puts a known error in place, so the loop can show that foreign modules replace the text but
    // leave the code.
    ktp::report_error(graph, ktp::error_code(5));
    for (uint32_t module : {2u, 101u, 102u, 103u, 0xFFFFu, 7u}) {
        SCOPED_TRACE(module);
        plat::testing::clear_shown_message_boxes();
        ktp::report_error(graph, (3u << 16) | module);
        EXPECT_EQ(graph.last_error, ktp::error_code(5));  // left as it was
        EXPECT_EQ(graph.last_error_text, "Unknown error");
        ASSERT_EQ(shown_message_boxes().size(), 1u);
        EXPECT_EQ(shown_message_boxes()[0].caption, "KT Error");
        EXPECT_EQ(shown_message_boxes()[0].text, "Unknown error");
    }
    // Module 0 is the library too.
    ktp::report_error(graph, 9u << 16);
    // The number 9 is read from the upper half as usual; a lower half of 0 is treated like 1.
    EXPECT_EQ(graph.last_error_text, "Error 9: Fail to open file.");
}

TEST_F(ErrorReport, TheFatalBoxHasNoOwnerAndStoresNothing) {
    // The fallback text appears although number 8 has one in the table, and the code comes back
    // unchanged.
    EXPECT_EQ(ktp::report_fatal_error(ktp::kInvalidHandleCode), ktp::kInvalidHandleCode);
    ASSERT_EQ(shown_message_boxes().size(), 1u);
    const auto& box = shown_message_boxes()[0];
    EXPECT_EQ(box.owner, 0u);
    EXPECT_EQ(box.text, "No description for this error!");
    EXPECT_EQ(box.caption, "Ketplot Fatal Error");
    EXPECT_EQ(box.type, plat::MB_OK | plat::MB_ICONINFORMATION | plat::MB_TASKMODAL);
    EXPECT_EQ(graph.last_error, 0u);
}

TEST(ErrorExports, LastErrorTextAndClearing) {
    graphtest::BoundGraph b;
    plat::testing::clear_shown_message_boxes();
    // The object behind the handle, so errors can be planted directly and then read through the
    // exports.
    ktp::Graph& graph = *ktp::find_graph(b.graph);
    char text[KTP_LAST_ERROR_TEXT_SIZE];
    // Fills the buffer so that an empty result must have been written by the call.
    std::memset(text, 'x', sizeof text);
    KtpGetLastErrorMsg(b.graph, text);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(KtpGetLastError(b.graph), 0u);

    KtpSetRunMode(b.graph, 0);
    ktp::report_error(graph, ktp::error_code(14));
    EXPECT_TRUE(shown_message_boxes().empty());
    EXPECT_EQ(KtpGetLastError(b.graph), ktp::error_code(14));
    KtpGetLastErrorMsg(b.graph, text);
    EXPECT_STREQ(text, "Error 14: Mismatch X data types.\nMay cause to data losses.");
    // The longest text stored fits the buffer with its terminator.
    graph.last_error_text = "Error -32768: " + std::string(200, 'd');
    // The planted text has 14 + 200 = 214 characters; what arrives must fill the buffer up to its
    // terminator.
    KtpGetLastErrorMsg(b.graph, text);
    EXPECT_EQ(std::strlen(text), static_cast<size_t>(KTP_LAST_ERROR_TEXT_SIZE - 1));

    KtpClearError(b.graph);
    EXPECT_EQ(KtpGetLastError(b.graph), 0u);
    KtpGetLastErrorMsg(b.graph, text);
    EXPECT_STREQ(text, "");
    KtpGetLastErrorMsg(b.graph, nullptr);  // no buffer: nothing written
}

}  // namespace
