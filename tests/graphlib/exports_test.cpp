// The library as a caller sees it: the exports by name, nothing else of ours exported, and
// handles that name no live graph.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include "graph_window.h"
#include "graphlib/ktp32.h"
#include "plat/msgbox.h"

namespace {

// Tests the built shared library as its callers meet it. This list is the reference: one test
// compares it with the library's dynamic symbols, and the last compares it with the names in the
// two call tables. The tables wrap exports in lambdas of one signature, so the tests can loop over
// them with handles that name no live graph. Marker values in an Outputs show whether a call wrote
// anything. A new export needs its name here, both counts of 169 raised, and a row in one of the
// tables.
const char* const kExports[] = {
    "KtpCreateGraph", "KtpDestroyGraph", "KtpDefWndProc", "TestWndProc", "KtpRedrawGraph", "KtpSetRunMode",
    "KtpGetLastError", "KtpGetLastErrorMsg", "KtpClearError", "KtpAddGraphSet", "KtpAddEmptyGraphSet",
    "KtpSetGraphSet", "KtpDeleteGraphSet", "KtpClearGraphSet", "KtpSetSampleGraph", "KtpSetPoint", "KtpAddPoint",
    "KtpSetDefaultX", "KtpSetAssumeX", "KtpSetGraphSetColor", "KtpSetGraphSetName", "KtpSetGraphSetOrder",
    "KtpSetGraphSetSlot", "KtpSetGraphSetVisible", "KtpSetGraphSetPointStyle", "KtpSetGraphSetPointSize",
    "KtpSetGraphSetLineStyle", "KtpSetGraphSetLineWidth", "KtpGetNumGraphSets", "KtpGetGraphSetInfo",
    "KtpGetGraphSetInfoByID", "KtpIsGraphSetExist", "KtpGetGraphSetID", "KtpSetItemColor",
    "KtpSetFrameBorderStyle", "KtpSetFrameBorderWidth", "KtpSetGraphBorderStyle", "KtpSetGraphBorderWidth",
    "KtpSetGraphDisplaySpace", "KtpSetAutoGraphLocation", "KtpSetAlignGraphToGrid", "KtpSetGraphSlots",
    "KtpSetGraphSlotSpace", "KtpSetSlotViewYMin", "KtpSetSlotViewYMax", "KtpSetSlotYTickEach", "KtpGetSlotRect",
    "KtpGetGraphDisplayRect", "KtpGetWindowRect", "KtpSetMainTitleVisible", "KtpSetMainTitle",
    "KtpSetMainTitleFont", "KtpSetXTitleVisible", "KtpSetXTitle", "KtpSetXTitleFont", "KtpSetYTitleVisible",
    "KtpSetYTitle", "KtpSetYTitleFont", "KtpSetCoordinatesSystem", "KtpSetXType", "KtpSetYType",
    "KtpSetViewXMin", "KtpSetViewXMax", "KtpSetViewYMin", "KtpSetViewYMax", "KtpFitPointsInView",
    "KtpSetXMinMaxScale", "KtpSetYMinMaxScale", "KtpGetAxesInfo", "KtpSetXAxisVisible", "KtpSetYAxisVisible",
    "KtpSetXAxisPos", "KtpSetYAxisPos", "KtpSetXAxisStyle", "KtpSetYAxisStyle", "KtpSetXAxisWidth",
    "KtpSetYAxisWidth", "KtpSetXTickVisible", "KtpSetYTickVisible", "KtpSetXTickScale", "KtpSetYTickScale",
    "KtpSetXTickEach", "KtpSetYTickEach", "KtpSetXTickPos", "KtpSetYTickPos", "KtpSetXTickType",
    "KtpSetYTickType", "KtpSetXTickSize", "KtpSetYTickSize", "KtpSetXBigTickVisible", "KtpSetYBigTickVisible",
    "KtpSetXBigTickEveryTick", "KtpSetYBigTickEveryTick", "KtpSetXBigTickSize", "KtpSetYBigTickSize",
    "KtpSetXValVisible", "KtpSetYValVisible", "KtpSetXValScale", "KtpSetYValScale", "KtpSetXValPos",
    "KtpSetYValPos", "KtpSetXValFont", "KtpSetYValFont", "KtpSetXValAutoFormatting", "KtpSetYValAutoFormatting",
    "KtpSetXValFormat", "KtpSetYValFormat", "KtpSetXValType", "KtpSetXValFirstMonth", "KtpSetXValMonths",
    "KtpSetXGridLineVisible", "KtpSetYGridLineVisible", "KtpSetXGridLineStyle", "KtpSetYGridLineStyle",
    "KtpSetXGridLineWidth", "KtpSetYGridLineWidth", "KtpSetXGridLineScale", "KtpSetYGridLineScale",
    "KtpSetXGridLineEach", "KtpSetYGridLineEach", "KtpAddRef", "KtpRemoveRef", "KtpRemoveAllRefs", "KtpAddLabel",
    "KtpRemoveLabel", "KtpRemoveAllLabels", "KtpSetLabelXY", "KtpSetLabelText", "KtpAddBookmark", "KtpRemoveBookmark",
    "KtpRemoveAllBookmarks", "KtpGotoBookmark", "KtpGetBookmark", "KtpSetBookmarkRemark",
    "KtpSetScrollerVisible", "KtpSetScrollerAppearance", "KtpSetScrollerHeight", "KtpSetScrollerPos",
    "KtpSetScrollerAutoChange", "KtpSetScrollerSmallChange", "KtpSetScrollerBigChange", "KtpSetScrollerUnitChange",
    "KtpSetScrollerDraggGraph", "KtpSetScrollerShowAddedPoint", "KtpScrollTo", "KtpSetTracerLineVisible",
    "KtpSetTracerLineActive", "KtpSetTracerLineType", "KtpSetTracerLineColor", "KtpSetTracerLineWidth",
    "KtpSetTracerValVisible", "KtpSetTracerValActive", "KtpSetTracerValType", "KtpSetTracerValColor",
    "KtpSetTracerValBkColor", "KtpSetTracerValFont", "KtpLoadVECFile", "KtpLoadBINFile", "KtpLoadTextVector",
    "KtpLoadBinVector", "KtpLoadGraphSetData", "KtpSetGraphSetData", "KtpConnectGraphSet", "KtpDriverConnectGraphSet",
    "KtpDisconnectGraphSet", "KtpSetGraphSetConnectParam", "KtpGetGraphSetConnectParam", "KtpPrint",
    "KtpSetPrintStyle",
};

TEST(Ktp32Library, FindsEveryExportByNameAndExportsNothingElseOfOurs) {
    // Three checks close the circle. The list has 169 entries, every symbol that nm shows without
    // a leading underscore must be in it, and 169 different ones must have been seen. Together
    // they also rule out a name listed twice: the set would then hold fewer than 169 names, and
    // the last count could not be reached without an unexpected symbol.
    ASSERT_EQ(std::size(kExports), 169u);
    // RTLD_NOLOAD loads nothing: it returns a handle only when the library is already part of this
    // process, so the test looks at the same copy it is linked with. A null result means that the
    // path in KTP32_LIBRARY is not the loaded one. The successful call still takes a reference,
    // which dlclose gives back below.
    void* library = dlopen(KTP32_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << dlerror();
    for (const char* name : kExports) {
        // dlsym also searches the libraries that this one depends on, so a hit alone does not
        // prove that the library defines the name itself. The symbol listing below settles that.
        EXPECT_NE(dlsym(library, name), nullptr) << name;
    }
    dlclose(library);

    // The dynamic symbol table: our names are the exports; core's and the model's are hidden.
    std::set<std::string> expected(std::begin(kExports), std::end(kExports));
    // -D reads the dynamic symbol table, the one other modules link against, and --defined-only
    // drops the symbols the library merely imports. The command is built by joining adjacent
    // string literals, so KTP32_LIBRARY has to be defined as a quoted string.
    FILE* pipe = popen("nm -D --defined-only " KTP32_LIBRARY, "r");
    ASSERT_NE(pipe, nullptr);
    char line[512];
    std::set<std::string> seen;
    while (std::fgets(line, sizeof line, pipe)) {
        std::string name = line;
        // A line has the form "address type name", so the name is what follows the last space:
        // "00012340 T KtpPrint" yields "KtpPrint". In a line without a space find_last_of returns
        // npos, and adding 1 wraps that to 0, so the whole line is taken.
        name = name.substr(name.find_last_of(' ') + 1);
        // Cuts the newline that fgets leaves at the end. If the line had none, the position equals
        // the length and erase removes nothing.
        name.erase(name.find_last_not_of("\n") + 1);
        // rfind with position 0 can only match at the start, which makes this a test for a leading
        // underscore without searching the rest of the name.
        if (name.rfind("_", 0) == 0) continue;  // the toolchain's own (_init, __bss_start, ...)
        seen.insert(name);
        EXPECT_TRUE(expected.count(name)) << "exported: " << name;
    }
    pclose(pipe);
    // Catches names missing from the library, and also a listing that failed: if nm printed
    // nothing, the loop above would have had nothing to object to and only this count would fail.
    EXPECT_EQ(seen.size(), 169u);
}

// Reads the dependencies recorded in the library's dynamic section. These are the direct ones
// only; what libplatform.so needs in turn does not appear and is not judged here.
TEST(Ktp32Library, NeedsOnlyThePlatformLayerOfOurs) {
    FILE* pipe = popen("readelf -d " KTP32_LIBRARY, "r");
    ASSERT_NE(pipe, nullptr);
    char line[512];
    std::set<std::string> needed;
    while (std::fgets(line, sizeof line, pipe)) {
        const std::string text = line;
        const size_t open = text.find("Shared library: [");
        if (open == std::string::npos) continue;
        // 17 is the length of "Shared library: [", so start points at the first character of the
        // name. From "Shared library: [libc.so.6]" the next line cuts "libc.so.6". Changing the
        // search text means changing this number too.
        const size_t start = open + 17;
        needed.insert(text.substr(start, text.find(']', start) - start));
    }
    pclose(pipe);
    // Besides stating the dependency, this fails when readelf gives no output; with an empty set
    // the loop below would pass without checking a single name.
    EXPECT_TRUE(needed.count("libplatform.so"));
    for (const std::string& name : needed) {
        // Prefixes are compared because the names end in version numbers. The dot in "libm." and
        // "libc." keeps the match narrow: "libc.so.6" passes, while a name such as "libcore.so"
        // does not. The two sanitizer runtimes are allowed so that the test also holds in builds
        // that link them.
        const bool system = name.rfind("libstdc++", 0) == 0 || name.rfind("libm.", 0) == 0 ||
                            name.rfind("libgcc_s", 0) == 0 || name.rfind("libc.", 0) == 0 ||
                            name.rfind("libasan", 0) == 0 || name.rfind("libubsan", 0) == 0;
        EXPECT_TRUE(system || name == "libplatform.so") << name;  // no Qt, no other library of ours
    }
}

// The arguments for one call, both the values it reads and the places it could write to. The
// defaults are chosen to be recognisable, so a field that still holds its default afterwards was
// left alone. The tests build a new one for each table row; otherwise a write by one export would
// be blamed on those after it.
struct Outputs {
    // Serves as input for the point calls, which take it as both x and y, and as an output place
    // for KtpGetBookmark.
    double value = 2.5;
    // Input only: the month positions handed to KtpSetXValMonths.
    int32_t months[3] = {0, 22, 44};
    // Receives counts and ids; -77 is neither a count nor an id used in these tests, so a write
    // would be noticed.
    int32_t number = -77;
    double steps[2] = {-1.0, -2.0};
    KtpGraphSetInfo info{};
    plat::Rect rect{1, 2, 3, 4};
    char text[KTP_LAST_ERROR_TEXT_SIZE] = "untouched";
};

using Call = std::function<int32_t(KtpGraphHandle, Outputs&)>;

// The exports expected to answer 0 when the handle names no live graph, whatever their other
// arguments are. The lambdas pass small ordinary values and real pointers, so the handle is the
// only thing wrong with the call. An export that answers something else, or may show a box,
// belongs in kAnsweringCalls, because the loop over this table accepts no other answer and no box.
const struct {
    // Shown in the failure trace, and compared with kExports in the coverage test, so it has to be
    // spelled exactly like the export it stands for.
    const char* name;
    // The handle is a parameter rather than part of the row, so the same row can be run against
    // each of the bad handles.
    Call call;
} kCalls[] = {
        {"KtpDestroyGraph", [](KtpGraphHandle g, Outputs&) { return KtpDestroyGraph(g); }},
        {"KtpRedrawGraph", [](KtpGraphHandle g, Outputs&) { return KtpRedrawGraph(g, 1, 1); }},
        {"KtpSetRunMode", [](KtpGraphHandle g, Outputs&) { return KtpSetRunMode(g, 1); }},
        {"KtpClearError", [](KtpGraphHandle g, Outputs&) { return KtpClearError(g); }},
        {"KtpAddGraphSet", [](KtpGraphHandle g, Outputs&) { return KtpAddGraphSet(g, 1, 1, 1, 1); }},
        {"KtpAddEmptyGraphSet", [](KtpGraphHandle g, Outputs&) { return KtpAddEmptyGraphSet(g, 1); }},
        {"KtpSetGraphSet", [](KtpGraphHandle g, Outputs&) { return KtpSetGraphSet(g, 1, 1, 1, 1); }},
        {"KtpDeleteGraphSet", [](KtpGraphHandle g, Outputs&) { return KtpDeleteGraphSet(g, 1, 1); }},
        {"KtpClearGraphSet", [](KtpGraphHandle g, Outputs&) { return KtpClearGraphSet(g, 1, 1); }},
        {"KtpSetSampleGraph", [](KtpGraphHandle g, Outputs&) { return KtpSetSampleGraph(g, 1, 1, 1); }},
        {"KtpSetPoint", [](KtpGraphHandle g, Outputs& out) { return KtpSetPoint(g, 1, 1, &out.value, &out.value); }},
        {"KtpAddPoint", [](KtpGraphHandle g, Outputs& out) { return KtpAddPoint(g, 1, &out.value, &out.value); }},
        {"KtpSetDefaultX", [](KtpGraphHandle g, Outputs&) { return KtpSetDefaultX(g, 1); }},
        {"KtpSetAssumeX", [](KtpGraphHandle g, Outputs&) { return KtpSetAssumeX(g, 1); }},
        {"KtpSetGraphSetColor", [](KtpGraphHandle g, Outputs&) { return KtpSetGraphSetColor(g, 1, 1, 1); }},
        {"KtpSetGraphSetName", [](KtpGraphHandle g, Outputs&) { return KtpSetGraphSetName(g, 1, "Name", 1); }},
        {"KtpSetGraphSetOrder", [](KtpGraphHandle g, Outputs&) { return KtpSetGraphSetOrder(g, 1, 1, 1); }},
        {"KtpSetGraphSetSlot", [](KtpGraphHandle g, Outputs&) { return KtpSetGraphSetSlot(g, 1, 1, 1); }},
        {"KtpSetGraphSetVisible", [](KtpGraphHandle g, Outputs&) { return KtpSetGraphSetVisible(g, 1, 1, 1); }},
        {"KtpSetGraphSetPointStyle", [](KtpGraphHandle g, Outputs&) { return KtpSetGraphSetPointStyle(g, 1, 1, 1); }},
        {"KtpSetGraphSetPointSize", [](KtpGraphHandle g, Outputs&) { return KtpSetGraphSetPointSize(g, 1, 1, 1); }},
        {"KtpSetGraphSetLineStyle", [](KtpGraphHandle g, Outputs&) { return KtpSetGraphSetLineStyle(g, 1, 1, 1); }},
        {"KtpSetGraphSetLineWidth", [](KtpGraphHandle g, Outputs&) { return KtpSetGraphSetLineWidth(g, 1, 1, 1); }},
        {"KtpGetNumGraphSets", [](KtpGraphHandle g, Outputs& out) { return KtpGetNumGraphSets(g, &out.number); }},
        {"KtpGetGraphSetInfo", [](KtpGraphHandle g, Outputs& out) { return KtpGetGraphSetInfo(g, 1, &out.info); }},
        {"KtpGetGraphSetInfoByID", [](KtpGraphHandle g, Outputs& out) { return KtpGetGraphSetInfoByID(g, 1, &out.info); }},
        {"KtpGetGraphSetID", [](KtpGraphHandle g, Outputs& out) { return KtpGetGraphSetID(g, "Name", &out.number); }},
        {"KtpSetItemColor", [](KtpGraphHandle g, Outputs&) { return KtpSetItemColor(g, 1, 1, 1); }},
        {"KtpSetFrameBorderStyle", [](KtpGraphHandle g, Outputs&) { return KtpSetFrameBorderStyle(g, 1, 1); }},
        {"KtpSetFrameBorderWidth", [](KtpGraphHandle g, Outputs&) { return KtpSetFrameBorderWidth(g, 1, 1); }},
        {"KtpSetGraphBorderStyle", [](KtpGraphHandle g, Outputs&) { return KtpSetGraphBorderStyle(g, 1, 1); }},
        {"KtpSetGraphBorderWidth", [](KtpGraphHandle g, Outputs&) { return KtpSetGraphBorderWidth(g, 1, 1); }},
        {"KtpSetGraphDisplaySpace", [](KtpGraphHandle g, Outputs&) { return KtpSetGraphDisplaySpace(g, 1, 1, 1, 1, 1); }},
        {"KtpSetAutoGraphLocation", [](KtpGraphHandle g, Outputs&) { return KtpSetAutoGraphLocation(g, 1, 1); }},
        {"KtpSetAlignGraphToGrid", [](KtpGraphHandle g, Outputs&) { return KtpSetAlignGraphToGrid(g, 1, 1); }},
        {"KtpSetGraphSlots", [](KtpGraphHandle g, Outputs&) { return KtpSetGraphSlots(g, 1, 1); }},
        {"KtpSetGraphSlotSpace", [](KtpGraphHandle g, Outputs&) { return KtpSetGraphSlotSpace(g, 1, 1); }},
        {"KtpSetSlotViewYMin", [](KtpGraphHandle g, Outputs&) { return KtpSetSlotViewYMin(g, 1, 1.5, 1); }},
        {"KtpSetSlotViewYMax", [](KtpGraphHandle g, Outputs&) { return KtpSetSlotViewYMax(g, 1, 1.5, 1); }},
        {"KtpSetSlotYTickEach", [](KtpGraphHandle g, Outputs&) { return KtpSetSlotYTickEach(g, 1, 1.5, 1); }},
        {"KtpGetSlotRect", [](KtpGraphHandle g, Outputs& out) { return KtpGetSlotRect(g, 1, &out.rect); }},
        {"KtpGetGraphDisplayRect", [](KtpGraphHandle g, Outputs& out) { return KtpGetGraphDisplayRect(g, &out.rect); }},
        {"KtpGetWindowRect", [](KtpGraphHandle g, Outputs& out) { return KtpGetWindowRect(g, &out.rect); }},
        {"KtpSetMainTitleVisible", [](KtpGraphHandle g, Outputs&) { return KtpSetMainTitleVisible(g, 1, 1); }},
        {"KtpSetMainTitle", [](KtpGraphHandle g, Outputs&) { return KtpSetMainTitle(g, "Name", 1); }},
        {"KtpSetMainTitleFont", [](KtpGraphHandle g, Outputs&) { return KtpSetMainTitleFont(g, 0, 1); }},
        {"KtpSetXTitleVisible", [](KtpGraphHandle g, Outputs&) { return KtpSetXTitleVisible(g, 1, 1); }},
        {"KtpSetXTitle", [](KtpGraphHandle g, Outputs&) { return KtpSetXTitle(g, "Name", 1); }},
        {"KtpSetXTitleFont", [](KtpGraphHandle g, Outputs&) { return KtpSetXTitleFont(g, 0, 1); }},
        {"KtpSetYTitleVisible", [](KtpGraphHandle g, Outputs&) { return KtpSetYTitleVisible(g, 1, 1); }},
        {"KtpSetYTitle", [](KtpGraphHandle g, Outputs&) { return KtpSetYTitle(g, "Name", 1); }},
        {"KtpSetYTitleFont", [](KtpGraphHandle g, Outputs&) { return KtpSetYTitleFont(g, 0, 1); }},
        {"KtpSetCoordinatesSystem", [](KtpGraphHandle g, Outputs&) { return KtpSetCoordinatesSystem(g, 1, 1); }},
        {"KtpSetXType", [](KtpGraphHandle g, Outputs&) { return KtpSetXType(g, 1, 1); }},
        {"KtpSetYType", [](KtpGraphHandle g, Outputs&) { return KtpSetYType(g, 1, 1); }},
        {"KtpSetViewXMin", [](KtpGraphHandle g, Outputs&) { return KtpSetViewXMin(g, 1.5, 1); }},
        {"KtpSetViewXMax", [](KtpGraphHandle g, Outputs&) { return KtpSetViewXMax(g, 1.5, 1); }},
        {"KtpSetViewYMin", [](KtpGraphHandle g, Outputs&) { return KtpSetViewYMin(g, 1.5, 1); }},
        {"KtpSetViewYMax", [](KtpGraphHandle g, Outputs&) { return KtpSetViewYMax(g, 1.5, 1); }},
        {"KtpFitPointsInView", [](KtpGraphHandle g, Outputs&) { return KtpFitPointsInView(g, 1); }},
        {"KtpSetXMinMaxScale", [](KtpGraphHandle g, Outputs&) { return KtpSetXMinMaxScale(g, 1, 1); }},
        {"KtpSetYMinMaxScale", [](KtpGraphHandle g, Outputs&) { return KtpSetYMinMaxScale(g, 1, 1); }},
        {"KtpGetAxesInfo", [](KtpGraphHandle g, Outputs& out) { return KtpGetAxesInfo(g, out.steps); }},
        {"KtpSetXAxisVisible", [](KtpGraphHandle g, Outputs&) { return KtpSetXAxisVisible(g, 1, 1); }},
        {"KtpSetYAxisVisible", [](KtpGraphHandle g, Outputs&) { return KtpSetYAxisVisible(g, 1, 1); }},
        {"KtpSetXAxisPos", [](KtpGraphHandle g, Outputs&) { return KtpSetXAxisPos(g, 1, 1); }},
        {"KtpSetYAxisPos", [](KtpGraphHandle g, Outputs&) { return KtpSetYAxisPos(g, 1, 1); }},
        {"KtpSetXAxisStyle", [](KtpGraphHandle g, Outputs&) { return KtpSetXAxisStyle(g, 1, 1); }},
        {"KtpSetYAxisStyle", [](KtpGraphHandle g, Outputs&) { return KtpSetYAxisStyle(g, 1, 1); }},
        {"KtpSetXAxisWidth", [](KtpGraphHandle g, Outputs&) { return KtpSetXAxisWidth(g, 1, 1); }},
        {"KtpSetYAxisWidth", [](KtpGraphHandle g, Outputs&) { return KtpSetYAxisWidth(g, 1, 1); }},
        {"KtpSetXTickVisible", [](KtpGraphHandle g, Outputs&) { return KtpSetXTickVisible(g, 1, 1); }},
        {"KtpSetYTickVisible", [](KtpGraphHandle g, Outputs&) { return KtpSetYTickVisible(g, 1, 1); }},
        {"KtpSetXTickScale", [](KtpGraphHandle g, Outputs&) { return KtpSetXTickScale(g, 1, 1); }},
        {"KtpSetYTickScale", [](KtpGraphHandle g, Outputs&) { return KtpSetYTickScale(g, 1, 1); }},
        {"KtpSetXTickEach", [](KtpGraphHandle g, Outputs&) { return KtpSetXTickEach(g, 1.5, 1); }},
        {"KtpSetYTickEach", [](KtpGraphHandle g, Outputs&) { return KtpSetYTickEach(g, 1.5, 1); }},
        {"KtpSetXTickPos", [](KtpGraphHandle g, Outputs&) { return KtpSetXTickPos(g, 1, 1); }},
        {"KtpSetYTickPos", [](KtpGraphHandle g, Outputs&) { return KtpSetYTickPos(g, 1, 1); }},
        {"KtpSetXTickType", [](KtpGraphHandle g, Outputs&) { return KtpSetXTickType(g, 1, 1); }},
        {"KtpSetYTickType", [](KtpGraphHandle g, Outputs&) { return KtpSetYTickType(g, 1, 1); }},
        {"KtpSetXTickSize", [](KtpGraphHandle g, Outputs&) { return KtpSetXTickSize(g, 1, 1); }},
        {"KtpSetYTickSize", [](KtpGraphHandle g, Outputs&) { return KtpSetYTickSize(g, 1, 1); }},
        {"KtpSetXBigTickVisible", [](KtpGraphHandle g, Outputs&) { return KtpSetXBigTickVisible(g, 1, 1); }},
        {"KtpSetYBigTickVisible", [](KtpGraphHandle g, Outputs&) { return KtpSetYBigTickVisible(g, 1, 1); }},
        {"KtpSetXBigTickEveryTick", [](KtpGraphHandle g, Outputs&) { return KtpSetXBigTickEveryTick(g, 1, 1); }},
        {"KtpSetYBigTickEveryTick", [](KtpGraphHandle g, Outputs&) { return KtpSetYBigTickEveryTick(g, 1, 1); }},
        {"KtpSetXBigTickSize", [](KtpGraphHandle g, Outputs&) { return KtpSetXBigTickSize(g, 1, 1); }},
        {"KtpSetYBigTickSize", [](KtpGraphHandle g, Outputs&) { return KtpSetYBigTickSize(g, 1, 1); }},
        {"KtpSetXValVisible", [](KtpGraphHandle g, Outputs&) { return KtpSetXValVisible(g, 1, 1); }},
        {"KtpSetYValVisible", [](KtpGraphHandle g, Outputs&) { return KtpSetYValVisible(g, 1, 1); }},
        {"KtpSetXValScale", [](KtpGraphHandle g, Outputs&) { return KtpSetXValScale(g, 1, 1); }},
        {"KtpSetYValScale", [](KtpGraphHandle g, Outputs&) { return KtpSetYValScale(g, 1, 1); }},
        {"KtpSetXValPos", [](KtpGraphHandle g, Outputs&) { return KtpSetXValPos(g, 1, 1); }},
        {"KtpSetYValPos", [](KtpGraphHandle g, Outputs&) { return KtpSetYValPos(g, 1, 1); }},
        {"KtpSetXValFont", [](KtpGraphHandle g, Outputs&) { return KtpSetXValFont(g, 0, 1); }},
        {"KtpSetYValFont", [](KtpGraphHandle g, Outputs&) { return KtpSetYValFont(g, 0, 1); }},
        {"KtpSetXValAutoFormatting", [](KtpGraphHandle g, Outputs&) { return KtpSetXValAutoFormatting(g, 1, 1); }},
        {"KtpSetYValAutoFormatting", [](KtpGraphHandle g, Outputs&) { return KtpSetYValAutoFormatting(g, 1, 1); }},
        {"KtpSetXValFormat", [](KtpGraphHandle g, Outputs&) { return KtpSetXValFormat(g, "Name", 1); }},
        {"KtpSetYValFormat", [](KtpGraphHandle g, Outputs&) { return KtpSetYValFormat(g, "Name", 1); }},
        {"KtpSetXValType", [](KtpGraphHandle g, Outputs&) { return KtpSetXValType(g, 1, 1); }},
        {"KtpSetXValFirstMonth", [](KtpGraphHandle g, Outputs&) { return KtpSetXValFirstMonth(g, 1, 1); }},
        {"KtpSetXValMonths", [](KtpGraphHandle g, Outputs& out) { return KtpSetXValMonths(g, out.months, 1, 1); }},
        {"KtpSetXGridLineVisible", [](KtpGraphHandle g, Outputs&) { return KtpSetXGridLineVisible(g, 1, 1); }},
        {"KtpSetYGridLineVisible", [](KtpGraphHandle g, Outputs&) { return KtpSetYGridLineVisible(g, 1, 1); }},
        {"KtpSetXGridLineStyle", [](KtpGraphHandle g, Outputs&) { return KtpSetXGridLineStyle(g, 1, 1); }},
        {"KtpSetYGridLineStyle", [](KtpGraphHandle g, Outputs&) { return KtpSetYGridLineStyle(g, 1, 1); }},
        {"KtpSetXGridLineWidth", [](KtpGraphHandle g, Outputs&) { return KtpSetXGridLineWidth(g, 1, 1); }},
        {"KtpSetYGridLineWidth", [](KtpGraphHandle g, Outputs&) { return KtpSetYGridLineWidth(g, 1, 1); }},
        {"KtpSetXGridLineScale", [](KtpGraphHandle g, Outputs&) { return KtpSetXGridLineScale(g, 1, 1); }},
        {"KtpSetYGridLineScale", [](KtpGraphHandle g, Outputs&) { return KtpSetYGridLineScale(g, 1, 1); }},
        {"KtpSetXGridLineEach", [](KtpGraphHandle g, Outputs&) { return KtpSetXGridLineEach(g, 1.5, 1); }},
        {"KtpSetYGridLineEach", [](KtpGraphHandle g, Outputs&) { return KtpSetYGridLineEach(g, 1.5, 1); }},
};

// Runs the table with three bad handles while a live graph stands by, then checks that neither the
// caller's variables nor that graph changed. The order at the start matters: the second graph is
// created after the first is destroyed, so a handle value given out again would be noticed before
// the loop begins.
TEST(Ktp32Library, HandlesThatNameNoLiveGraphDoNothing) {
    graphtest::BoundGraph destroyed;
    // Gives the graph the set id that most rows ask for, so the destroyed graph did once hold
    // something for those calls to find.
    KtpAddEmptyGraphSet(destroyed.graph, 1);
    const KtpGraphHandle dead = destroyed.graph;
    KtpDestroyGraph(dead);
    // The handle was destroyed directly, behind the wrapper's back; setting it to 0 leaves the
    // wrapper without a reference to the dead graph.
    destroyed.graph = 0;
    graphtest::BoundGraph live;  // issued after: a handle is never issued again
    ASSERT_NE(live.graph, dead);
    // Three different cases: no handle at all, one that was valid until a moment ago, and a number
    // made up for the test.
    const KtpGraphHandle bad[] = {0, dead, 0x7FFF1234u};
    // Cleared once, before the loops, because no call in this test may show a box. The check at
    // the end therefore speaks for all handles and rows together.
    plat::testing::clear_shown_message_boxes();
    for (KtpGraphHandle handle : bad) {
        SCOPED_TRACE(handle);
        for (const auto& c : kCalls) {
            // The traces nest, so a failure inside the row names both the handle and the export;
            // the line number alone would be the same for the whole table.
            SCOPED_TRACE(c.name);
            Outputs out;
            EXPECT_EQ(c.call(handle, out), 0);
            // These four checks cover the fields that the rows of this table pass as output:
            // number, steps, info and rect. The value and month fields are only read by the calls
            // here.
            EXPECT_EQ(out.number, -77);
            EXPECT_EQ(out.steps[0], -1.0);
            // Outputs initialises info to zeros, so 0 is its untouched state.
            EXPECT_EQ(out.info.id, 0);
            EXPECT_EQ(out.rect, (plat::Rect{1, 2, 3, 4}));
        }
        // This export and the next ones are called by hand because their answers need checks of
        // their own, some of them different from the table's plain 0.
        EXPECT_EQ(KtpIsGraphSetExist(handle, 1), 0);
        // 8 * 65536 + 1 = 524289, the code for an invalid handle. The bad handle has no graph to
        // store an error in, so the answer itself carries the code, where a live graph without
        // errors answers 0.
        EXPECT_EQ(KtpGetLastError(handle), 8u * 65536u + 1u);
        Outputs out;
        // Differs from the getters in the table: it answers 0 but does write, turning "untouched"
        // into an empty string. A caller can therefore print the buffer without looking at the
        // answer.
        EXPECT_EQ(KtpGetLastErrorMsg(handle, out.text), 0);
        EXPECT_STREQ(out.text, "");
        // The same rule for creation: without a window there is no graph, and the caller gets 0,
        // which is one of the bad handles tested here.
        EXPECT_EQ(KtpCreateGraph(0, 0), 0u);
    }
    EXPECT_TRUE(plat::testing::shown_message_boxes().empty());
    // The live graph saw none of it.
    int32_t count = -1;
    // count starts at -1, so the 0 expected next must have been written by this call. It also
    // shows that the table's calls to add set 1 did not end up in the live graph.
    KtpGetNumGraphSets(live.graph, &count);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(KtpGetLastError(live.graph), 0u);
}

// The exports whose answer tells the caller something, as the program calls them. With a handle
// that names no live graph: the error-reporting ones answer error 8, the bookmark ones failure,
// and only the two file loaders show a box, the fatal one that needs no graph window.
constexpr int32_t kError8 = 8 * 65536 + 1;

// Extends the rows of kCalls by what differs between these exports: the answer for a bad handle
// and whether a box comes with it. Both are stated per row and not derived from the name, because
// related exports can differ.
struct AnsweringCall {
    const char* name;
    Call call;
    // One of three values: kError8, 1 or 0. A 1 stands for failure among the bookmark and
    // connection calls, and 0 is what exports such as the scroller, tracer and print ones give
    // back.
    int32_t dead_answer;
    // The test expects exactly one box where this is true and none where it is false, so a wrong
    // flag fails in either direction.
    bool fatal_box;
};

// Neighbours do not always agree: KtpRemoveRef answers error 8 but KtpRemoveAllRefs 0, and
// KtpConnectGraphSet answers 1 but KtpDisconnectGraphSet 0. The file paths do not exist, yet the
// loaders are expected to answer with the handle's error and not with error 9 for a file that
// cannot be opened, so the bad handle takes precedence. A row's expected answer should change only
// together with the library's behaviour, since callers can see it.
const AnsweringCall kAnsweringCalls[] = {
        {"KtpAddRef", [](KtpGraphHandle g, Outputs&) { return KtpAddRef(g, "R1", 0, 0, 1, 0, 1.0, 0, 1.0, 0, 1); },
         kError8, false},
        {"KtpRemoveRef", [](KtpGraphHandle g, Outputs&) { return KtpRemoveRef(g, "R1"); }, kError8, false},
        {"KtpRemoveAllRefs", [](KtpGraphHandle g, Outputs&) { return KtpRemoveAllRefs(g); }, 0, false},
        {"KtpAddLabel",
         [](KtpGraphHandle g, Outputs&) { return KtpAddLabel(g, "L1", "Jan", nullptr, 0, 1.0, 2.0, 0, 0, 0, 1); },
         kError8, false},
        {"KtpRemoveLabel", [](KtpGraphHandle g, Outputs&) { return KtpRemoveLabel(g, "L1"); }, kError8, false},
        {"KtpRemoveAllLabels", [](KtpGraphHandle g, Outputs&) { return KtpRemoveAllLabels(g); }, 0, false},
        {"KtpSetLabelXY", [](KtpGraphHandle g, Outputs&) { return KtpSetLabelXY(g, "L1", 3.0, 4.0, 1); }, kError8, false},
        {"KtpSetLabelText", [](KtpGraphHandle g, Outputs&) { return KtpSetLabelText(g, "L1", "Feb", 1); }, kError8,
         false},
        {"KtpAddBookmark", [](KtpGraphHandle g, Outputs&) { return KtpAddBookmark(g, 7, 1.0, nullptr, 0, 1); }, 1, false},
        {"KtpRemoveBookmark", [](KtpGraphHandle g, Outputs&) { return KtpRemoveBookmark(g, 7, 1); }, 1, false},
        {"KtpRemoveAllBookmarks", [](KtpGraphHandle g, Outputs&) { return KtpRemoveAllBookmarks(g, 1); }, 1, false},
        {"KtpGotoBookmark", [](KtpGraphHandle g, Outputs&) { return KtpGotoBookmark(g, 7, 0); }, 1, false},
        {"KtpGetBookmark",
         [](KtpGraphHandle g, Outputs& out) { return KtpGetBookmark(g, 0, &out.number, &out.value, out.text); }, 1,
         false},
        {"KtpSetBookmarkRemark", [](KtpGraphHandle g, Outputs&) { return KtpSetBookmarkRemark(g, 7, "Note"); }, 1, false},
        {"KtpLoadVECFile", [](KtpGraphHandle g, Outputs&) { return KtpLoadVECFile(g, 1, "/nonexistent/demo.vec"); },
         kError8, true},
        {"KtpLoadBINFile",
         [](KtpGraphHandle g, Outputs&) { return KtpLoadBINFile(g, 1, "/nonexistent/demo.bin", 0, 1, -1, 1); }, kError8,
         true},
        {"KtpLoadTextVector",
         [](KtpGraphHandle g, Outputs&) { return KtpLoadTextVector(g, 1, 1, "/nonexistent/demo.txt", 0, 0, 0, -1); },
         kError8, false},
        {"KtpLoadBinVector",
         [](KtpGraphHandle g, Outputs&) { return KtpLoadBinVector(g, 1, 1, "/nonexistent/demo.bin", 0, 1, -1); },
         kError8, false},
        {"KtpLoadGraphSetData", [](KtpGraphHandle g, Outputs&) { return KtpLoadGraphSetData(g, 1, "Query", 1); },
         kError8, false},
        {"KtpSetGraphSetData", [](KtpGraphHandle g, Outputs&) { return KtpSetGraphSetData(g, 1, 1); }, kError8, false},
        {"KtpConnectGraphSet", [](KtpGraphHandle g, Outputs&) { return KtpConnectGraphSet(g, 1, 1, 1); }, 1, false},
        {"KtpDriverConnectGraphSet", [](KtpGraphHandle g, Outputs&) { return KtpDriverConnectGraphSet(g, 1); }, 1, false},
        {"KtpDisconnectGraphSet", [](KtpGraphHandle g, Outputs&) { return KtpDisconnectGraphSet(g, 1, 1); }, 0, false},
        {"KtpSetGraphSetConnectParam", [](KtpGraphHandle g, Outputs&) { return KtpSetGraphSetConnectParam(g, 1, 1, 1); },
         1, false},
        {"KtpGetGraphSetConnectParam", [](KtpGraphHandle g, Outputs&) { return KtpGetGraphSetConnectParam(g, 1, 1, 1); },
         1, false},
        {"KtpSetScrollerVisible", [](KtpGraphHandle g, Outputs&) { return KtpSetScrollerVisible(g, 1, 1); }, 0, false},
        {"KtpSetScrollerAppearance", [](KtpGraphHandle g, Outputs&) { return KtpSetScrollerAppearance(g, 1, 1); }, 0,
         false},
        {"KtpSetScrollerHeight", [](KtpGraphHandle g, Outputs&) { return KtpSetScrollerHeight(g, 18); }, 0, false},
        {"KtpSetScrollerPos", [](KtpGraphHandle g, Outputs&) { return KtpSetScrollerPos(g, 1, 1); }, 0, false},
        {"KtpSetScrollerAutoChange", [](KtpGraphHandle g, Outputs&) { return KtpSetScrollerAutoChange(g, 1); }, 0, false},
        {"KtpSetScrollerSmallChange", [](KtpGraphHandle g, Outputs&) { return KtpSetScrollerSmallChange(g, 10.0); }, 0,
         false},
        {"KtpSetScrollerBigChange", [](KtpGraphHandle g, Outputs&) { return KtpSetScrollerBigChange(g, 40.0); }, 0,
         false},
        {"KtpSetScrollerUnitChange", [](KtpGraphHandle g, Outputs&) { return KtpSetScrollerUnitChange(g, 1); }, 0, false},
        {"KtpSetScrollerDraggGraph", [](KtpGraphHandle g, Outputs&) { return KtpSetScrollerDraggGraph(g, 1); }, 0, false},
        {"KtpSetScrollerShowAddedPoint", [](KtpGraphHandle g, Outputs&) { return KtpSetScrollerShowAddedPoint(g, 1); },
         0, false},
        {"KtpScrollTo", [](KtpGraphHandle g, Outputs&) { return KtpScrollTo(g, 0); }, 0, false},
        {"KtpSetTracerLineVisible", [](KtpGraphHandle g, Outputs&) { return KtpSetTracerLineVisible(g, 1); }, 0, false},
        {"KtpSetTracerLineActive", [](KtpGraphHandle g, Outputs&) { return KtpSetTracerLineActive(g, 1); }, 0, false},
        {"KtpSetTracerLineType", [](KtpGraphHandle g, Outputs&) { return KtpSetTracerLineType(g, 1); }, 0, false},
        {"KtpSetTracerLineColor", [](KtpGraphHandle g, Outputs&) { return KtpSetTracerLineColor(g, 1); }, 0, false},
        {"KtpSetTracerLineWidth", [](KtpGraphHandle g, Outputs&) { return KtpSetTracerLineWidth(g, 1); }, 0, false},
        {"KtpSetTracerValVisible", [](KtpGraphHandle g, Outputs&) { return KtpSetTracerValVisible(g, 1); }, 0, false},
        {"KtpSetTracerValActive", [](KtpGraphHandle g, Outputs&) { return KtpSetTracerValActive(g, 1); }, 0, false},
        {"KtpSetTracerValType", [](KtpGraphHandle g, Outputs&) { return KtpSetTracerValType(g, 1); }, 0, false},
        {"KtpSetTracerValColor", [](KtpGraphHandle g, Outputs&) { return KtpSetTracerValColor(g, 1); }, 0, false},
        {"KtpSetTracerValBkColor", [](KtpGraphHandle g, Outputs&) { return KtpSetTracerValBkColor(g, 1); }, 0, false},
        {"KtpSetTracerValFont", [](KtpGraphHandle g, Outputs&) { return KtpSetTracerValFont(g, 0); }, 0, false},
        {"KtpPrint", [](KtpGraphHandle g, Outputs&) { return KtpPrint(g); }, 0, false},
        {"KtpSetPrintStyle", [](KtpGraphHandle g, Outputs&) { return KtpSetPrintStyle(g, 1); }, 0, false},
};

// Works in two stages: it first proves that the tables leave no export out, then runs the second
// table against the bad handles. The first table is only counted here, as its calls are made in
// the test before.
TEST(Ktp32Library, EveryExportFamilyAnswersADeadHandleAsItsFamilyDoes) {
    // Both tables and the calls checked by name above cover every export.
    std::set<std::string> covered = {"KtpCreateGraph", "KtpDefWndProc", "TestWndProc", "KtpIsGraphSetExist",
                                     "KtpGetLastError", "KtpGetLastErrorMsg"};
    // covered starts with the six names that stand in neither table, and the tables add theirs.
    // Comparing whole sets fails both ways: for an export without a row, and for a row whose name
    // is misspelt or no longer exported. Order does not matter.
    for (const auto& c : kCalls) covered.insert(c.name);
    for (const auto& c : kAnsweringCalls) covered.insert(c.name);
    EXPECT_EQ(covered, std::set<std::string>(std::begin(kExports), std::end(kExports)));

    graphtest::BoundGraph destroyed;
    KtpAddEmptyGraphSet(destroyed.graph, 1);
    const KtpGraphHandle dead = destroyed.graph;
    KtpDestroyGraph(dead);
    destroyed.graph = 0;
    graphtest::BoundGraph live;
    // Unlike in the test before, the live graph gets a set with id 1, the id the rows use. A call
    // that reached the wrong graph would find a real target there instead of failing for lack of
    // one.
    KtpAddEmptyGraphSet(live.graph, 1);
    const KtpGraphHandle bad[] = {0, dead, 0x7FFF1234u};
    for (KtpGraphHandle handle : bad) {
        SCOPED_TRACE(handle);
        for (const auto& c : kAnsweringCalls) {
            SCOPED_TRACE(c.name);
            // Cleared for each row, since here the number of boxes depends on the row; a box from
            // one loader would otherwise be counted against the exports after it.
            plat::testing::clear_shown_message_boxes();
            Outputs out;
            EXPECT_EQ(c.call(handle, out), c.dead_answer);
            // number and text are among the places KtpGetBookmark is given to write to. Its
            // failure must leave them alone, in contrast to KtpGetLastErrorMsg, which empties the
            // text for a bad handle.
            EXPECT_EQ(out.number, -77);
            EXPECT_STREQ(out.text, "untouched");
            const auto& boxes = plat::testing::shown_message_boxes();
            EXPECT_EQ(boxes.size(), c.fatal_box ? 1u : 0u);
            // The size check above is an EXPECT and does not stop the test, so the size is asked
            // again before boxes[0] is read; with an empty record that access would be out of
            // range.
            if (c.fatal_box && boxes.size() == 1) {
                // The box has no owner because a handle without a graph leads to no window. Its
                // text is the general fallback, although the answer carries number 8.
                EXPECT_EQ(boxes[0].owner, 0u);
                EXPECT_EQ(boxes[0].text, "No description for this error!");
                EXPECT_EQ(boxes[0].caption, "Ketplot Fatal Error");
            }
        }
    }
    // The live graph saw none of it: no error stored, no item added.
    EXPECT_EQ(KtpGetLastError(live.graph), 0u);
    // 1 is failure here: bookmark 7, which the KtpAddBookmark row tried to add through the bad
    // handles, must not exist in the live graph.
    EXPECT_EQ(KtpGotoBookmark(live.graph, 7, 0), 1);
    // 20 * 65536 + 1 = 1310721, the code for a reference id that does not exist. Any other answer
    // would mean that the KtpAddRef row had put "R1" into the live graph.
    EXPECT_EQ(KtpRemoveRef(live.graph, "R1"), 20 * 65536 + 1);  // there was none to remove
}

}  // namespace
