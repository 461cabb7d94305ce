#pragma once
// Ktp32, the charting library: a flat C interface over graphs bound to the caller's windows.
// Every call takes the graph handle first; a handle that is 0, destroyed or never issued makes
// a call do nothing (setters answer 0, outputs stay as they were) and the calls that answer a
// failure answer one: the error-reporting calls the code of error 8 (524289) without a box,
// the bookmark calls 1; KtpLoadVECFile and KtpLoadBINFile show the fatal box first.
#include <stdint.h>
#include "plat/types.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef uint32_t KtpGraphHandle;   // 0 is no graph; a handle is never issued twice in a process
typedef uint32_t KtpVectorHandle;  // point vector made by the library; 0 is none
typedef uint32_t KtpErrorCode;     // error number in the high 16 bits, module in the low 16

// Buffer sizes the library fills, terminator included.
#define KTP_LAST_ERROR_TEXT_SIZE 215
#define KTP_VALUE_TEXT_SIZE 64
#define KTP_BOOKMARK_TEXT_SIZE 104

// Window messages the library answers or sends to the bound window.
#define KTP_GM_APPENDPOINTS 0x057D
#define KTP_GM_BOOKMARKDBLCLK 0x05D8
#define KTP_GM_XVALUETEXT 0x0609  // wParam: pixel column; lParam: char[KTP_VALUE_TEXT_SIZE]
#define KTP_GM_YVALUETEXT 0x060A  // wParam: pixel row; lParam: char[KTP_VALUE_TEXT_SIZE]

#pragma pack(push, 1)
typedef struct KtpGraphSetInfo {
    int32_t id;
    char name[13];
    char connect_a[41];
    char connect_b[201];
    char query[201];
    int32_t point_count;
    uint32_t color;
    int32_t point_style;
    int32_t point_size;
    int32_t line_style;
    int32_t line_width;
} KtpGraphSetInfo;
#pragma pack(pop)

// Graph, window binding and errors
KtpGraphHandle KtpCreateGraph(plat::Hinstance instance, plat::Hwnd window);
int32_t KtpDestroyGraph(KtpGraphHandle graph);
plat::LResult KtpDefWndProc(plat::Hwnd window, plat::Uint message, plat::WParam wparam, plat::LParam lparam);
plat::LResult TestWndProc(plat::Hwnd window, plat::Uint message, plat::WParam wparam, plat::LParam lparam);
int32_t KtpRedrawGraph(KtpGraphHandle graph, int32_t mode, int32_t set_id);
int32_t KtpSetRunMode(KtpGraphHandle graph, int32_t mode);
KtpErrorCode KtpGetLastError(KtpGraphHandle graph);
int32_t KtpGetLastErrorMsg(KtpGraphHandle graph, char* buffer);
int32_t KtpClearError(KtpGraphHandle graph);

// Graph sets and points
int32_t KtpAddGraphSet(KtpGraphHandle graph, int32_t set_id, KtpVectorHandle x, KtpVectorHandle y, int32_t redraw);
int32_t KtpAddEmptyGraphSet(KtpGraphHandle graph, int32_t set_id);
int32_t KtpSetGraphSet(KtpGraphHandle graph, int32_t set_id, KtpVectorHandle x, KtpVectorHandle y, int32_t redraw);
int32_t KtpDeleteGraphSet(KtpGraphHandle graph, int32_t set_id, int32_t redraw);
int32_t KtpClearGraphSet(KtpGraphHandle graph, int32_t set_id, int32_t redraw);
int32_t KtpSetSampleGraph(KtpGraphHandle graph, int32_t set_id, int32_t waveform, int32_t redraw);
int32_t KtpSetPoint(KtpGraphHandle graph, int32_t set_id, int32_t index, const double* x, const double* y);
int32_t KtpAddPoint(KtpGraphHandle graph, int32_t set_id, const double* x, const double* y);
int32_t KtpSetDefaultX(KtpGraphHandle graph, int32_t on);
int32_t KtpSetAssumeX(KtpGraphHandle graph, int32_t mode);
int32_t KtpSetGraphSetColor(KtpGraphHandle graph, int32_t set_id, uint32_t color, int32_t redraw);
int32_t KtpSetGraphSetName(KtpGraphHandle graph, int32_t set_id, const char* name, int32_t redraw);
int32_t KtpSetGraphSetOrder(KtpGraphHandle graph, int32_t set_id, int32_t index, int32_t redraw);
int32_t KtpSetGraphSetSlot(KtpGraphHandle graph, int32_t set_id, int32_t slot, int32_t redraw);
int32_t KtpSetGraphSetVisible(KtpGraphHandle graph, int32_t set_id, int32_t on, int32_t redraw);
int32_t KtpSetGraphSetPointStyle(KtpGraphHandle graph, int32_t set_id, int32_t style, int32_t redraw);
int32_t KtpSetGraphSetPointSize(KtpGraphHandle graph, int32_t set_id, int32_t pixels, int32_t redraw);
int32_t KtpSetGraphSetLineStyle(KtpGraphHandle graph, int32_t set_id, int32_t style, int32_t redraw);
int32_t KtpSetGraphSetLineWidth(KtpGraphHandle graph, int32_t set_id, int32_t pixels, int32_t redraw);
int32_t KtpGetNumGraphSets(KtpGraphHandle graph, int32_t* count);
int32_t KtpGetGraphSetInfo(KtpGraphHandle graph, int32_t index, KtpGraphSetInfo* info);
int32_t KtpGetGraphSetInfoByID(KtpGraphHandle graph, int32_t set_id, KtpGraphSetInfo* info);
int32_t KtpIsGraphSetExist(KtpGraphHandle graph, int32_t set_id);
int32_t KtpGetGraphSetID(KtpGraphHandle graph, const char* name, int32_t* set_id);

// Appearance, slots and titles
int32_t KtpSetItemColor(KtpGraphHandle graph, uint32_t item, uint32_t color, int32_t redraw);
int32_t KtpSetFrameBorderStyle(KtpGraphHandle graph, int32_t style, int32_t redraw);
int32_t KtpSetFrameBorderWidth(KtpGraphHandle graph, int32_t pixels, int32_t redraw);
int32_t KtpSetGraphBorderStyle(KtpGraphHandle graph, int32_t style, int32_t redraw);
int32_t KtpSetGraphBorderWidth(KtpGraphHandle graph, int32_t pixels, int32_t redraw);
int32_t KtpSetGraphDisplaySpace(KtpGraphHandle graph, int32_t left, int32_t top, int32_t right, int32_t bottom,
                                int32_t redraw);
int32_t KtpSetAutoGraphLocation(KtpGraphHandle graph, int32_t on, int32_t redraw);
int32_t KtpSetAlignGraphToGrid(KtpGraphHandle graph, int32_t on, int32_t redraw);
int32_t KtpSetGraphSlots(KtpGraphHandle graph, int32_t count, int32_t redraw);
int32_t KtpSetGraphSlotSpace(KtpGraphHandle graph, int32_t pixels, int32_t redraw);
int32_t KtpSetSlotViewYMin(KtpGraphHandle graph, int32_t slot, double value, int32_t redraw);
int32_t KtpSetSlotViewYMax(KtpGraphHandle graph, int32_t slot, double value, int32_t redraw);
int32_t KtpSetSlotYTickEach(KtpGraphHandle graph, int32_t slot, double step, int32_t redraw);
int32_t KtpGetSlotRect(KtpGraphHandle graph, int32_t slot, plat::Rect* rect);
int32_t KtpGetGraphDisplayRect(KtpGraphHandle graph, plat::Rect* rect);
int32_t KtpGetWindowRect(KtpGraphHandle graph, plat::Rect* rect);
int32_t KtpSetMainTitleVisible(KtpGraphHandle graph, int32_t on, int32_t redraw);
int32_t KtpSetMainTitle(KtpGraphHandle graph, const char* text, int32_t redraw);
int32_t KtpSetMainTitleFont(KtpGraphHandle graph, plat::Hfont font, int32_t redraw);
int32_t KtpSetXTitleVisible(KtpGraphHandle graph, int32_t on, int32_t redraw);
int32_t KtpSetXTitle(KtpGraphHandle graph, const char* text, int32_t redraw);
int32_t KtpSetXTitleFont(KtpGraphHandle graph, plat::Hfont font, int32_t redraw);
int32_t KtpSetYTitleVisible(KtpGraphHandle graph, int32_t on, int32_t redraw);
int32_t KtpSetYTitle(KtpGraphHandle graph, const char* text, int32_t redraw);
int32_t KtpSetYTitleFont(KtpGraphHandle graph, plat::Hfont font, int32_t redraw);

// Axes, ticks, values, grid and views
int32_t KtpSetCoordinatesSystem(KtpGraphHandle graph, int32_t value, int32_t redraw);
int32_t KtpSetXType(KtpGraphHandle graph, int32_t kind, int32_t redraw);
int32_t KtpSetYType(KtpGraphHandle graph, int32_t kind, int32_t redraw);
int32_t KtpSetViewXMin(KtpGraphHandle graph, double value, int32_t redraw);
int32_t KtpSetViewXMax(KtpGraphHandle graph, double value, int32_t redraw);
int32_t KtpSetViewYMin(KtpGraphHandle graph, double value, int32_t redraw);
int32_t KtpSetViewYMax(KtpGraphHandle graph, double value, int32_t redraw);
int32_t KtpFitPointsInView(KtpGraphHandle graph, int32_t redraw);
int32_t KtpSetXMinMaxScale(KtpGraphHandle graph, int32_t mode, int32_t redraw);
int32_t KtpSetYMinMaxScale(KtpGraphHandle graph, int32_t mode, int32_t redraw);
int32_t KtpGetAxesInfo(KtpGraphHandle graph, double* steps);  // X tick step, Y tick step
int32_t KtpSetXAxisVisible(KtpGraphHandle graph, int32_t on, int32_t redraw);
int32_t KtpSetYAxisVisible(KtpGraphHandle graph, int32_t on, int32_t redraw);
int32_t KtpSetXAxisPos(KtpGraphHandle graph, int32_t position, int32_t redraw);
int32_t KtpSetYAxisPos(KtpGraphHandle graph, int32_t position, int32_t redraw);
int32_t KtpSetXAxisStyle(KtpGraphHandle graph, int32_t arrows, int32_t redraw);
int32_t KtpSetYAxisStyle(KtpGraphHandle graph, int32_t arrows, int32_t redraw);
int32_t KtpSetXAxisWidth(KtpGraphHandle graph, int32_t pixels, int32_t redraw);
int32_t KtpSetYAxisWidth(KtpGraphHandle graph, int32_t pixels, int32_t redraw);
int32_t KtpSetXTickVisible(KtpGraphHandle graph, int32_t on, int32_t redraw);
int32_t KtpSetYTickVisible(KtpGraphHandle graph, int32_t on, int32_t redraw);
int32_t KtpSetXTickScale(KtpGraphHandle graph, int32_t scale, int32_t redraw);
int32_t KtpSetYTickScale(KtpGraphHandle graph, int32_t scale, int32_t redraw);
int32_t KtpSetXTickEach(KtpGraphHandle graph, double step, int32_t redraw);
int32_t KtpSetYTickEach(KtpGraphHandle graph, double step, int32_t redraw);
int32_t KtpSetXTickPos(KtpGraphHandle graph, int32_t position, int32_t redraw);
int32_t KtpSetYTickPos(KtpGraphHandle graph, int32_t position, int32_t redraw);
int32_t KtpSetXTickType(KtpGraphHandle graph, int32_t type, int32_t redraw);
int32_t KtpSetYTickType(KtpGraphHandle graph, int32_t type, int32_t redraw);
int32_t KtpSetXTickSize(KtpGraphHandle graph, int32_t pixels, int32_t redraw);
int32_t KtpSetYTickSize(KtpGraphHandle graph, int32_t pixels, int32_t redraw);
int32_t KtpSetXBigTickVisible(KtpGraphHandle graph, int32_t on, int32_t redraw);
int32_t KtpSetYBigTickVisible(KtpGraphHandle graph, int32_t on, int32_t redraw);
int32_t KtpSetXBigTickEveryTick(KtpGraphHandle graph, int32_t every, int32_t redraw);
int32_t KtpSetYBigTickEveryTick(KtpGraphHandle graph, int32_t every, int32_t redraw);
int32_t KtpSetXBigTickSize(KtpGraphHandle graph, int32_t pixels, int32_t redraw);
int32_t KtpSetYBigTickSize(KtpGraphHandle graph, int32_t pixels, int32_t redraw);
int32_t KtpSetXValVisible(KtpGraphHandle graph, int32_t on, int32_t redraw);
int32_t KtpSetYValVisible(KtpGraphHandle graph, int32_t on, int32_t redraw);
int32_t KtpSetXValScale(KtpGraphHandle graph, int32_t scale, int32_t redraw);
int32_t KtpSetYValScale(KtpGraphHandle graph, int32_t scale, int32_t redraw);
int32_t KtpSetXValPos(KtpGraphHandle graph, int32_t position, int32_t redraw);
int32_t KtpSetYValPos(KtpGraphHandle graph, int32_t position, int32_t redraw);
int32_t KtpSetXValFont(KtpGraphHandle graph, plat::Hfont font, int32_t redraw);
int32_t KtpSetYValFont(KtpGraphHandle graph, plat::Hfont font, int32_t redraw);
int32_t KtpSetXValAutoFormatting(KtpGraphHandle graph, int32_t on, int32_t redraw);
int32_t KtpSetYValAutoFormatting(KtpGraphHandle graph, int32_t on, int32_t redraw);
int32_t KtpSetXValFormat(KtpGraphHandle graph, const char* format, int32_t redraw);
int32_t KtpSetYValFormat(KtpGraphHandle graph, const char* format, int32_t redraw);
int32_t KtpSetXValType(KtpGraphHandle graph, int32_t type, int32_t redraw);
int32_t KtpSetXValFirstMonth(KtpGraphHandle graph, int32_t month, int32_t redraw);
int32_t KtpSetXValMonths(KtpGraphHandle graph, const int32_t* months, int32_t count, int32_t redraw);
int32_t KtpSetXGridLineVisible(KtpGraphHandle graph, int32_t on, int32_t redraw);
int32_t KtpSetYGridLineVisible(KtpGraphHandle graph, int32_t on, int32_t redraw);
int32_t KtpSetXGridLineStyle(KtpGraphHandle graph, int32_t style, int32_t redraw);
int32_t KtpSetYGridLineStyle(KtpGraphHandle graph, int32_t style, int32_t redraw);
int32_t KtpSetXGridLineWidth(KtpGraphHandle graph, int32_t pixels, int32_t redraw);
int32_t KtpSetYGridLineWidth(KtpGraphHandle graph, int32_t pixels, int32_t redraw);
int32_t KtpSetXGridLineScale(KtpGraphHandle graph, int32_t scale, int32_t redraw);
int32_t KtpSetYGridLineScale(KtpGraphHandle graph, int32_t scale, int32_t redraw);
int32_t KtpSetXGridLineEach(KtpGraphHandle graph, double step, int32_t redraw);
int32_t KtpSetYGridLineEach(KtpGraphHandle graph, double step, int32_t redraw);

// Reference lines, labels and bookmarks. Ids are cut to 11 characters and texts to 103; a
// null id or text is empty. Reference line and label calls answer 1 or an error code.
int32_t KtpAddRef(KtpGraphHandle graph, const char* id, int32_t type, int32_t pen_style, int32_t width, double x1,
                  double y1, double x2, double y2, uint32_t color, int32_t redraw);
int32_t KtpRemoveRef(KtpGraphHandle graph, const char* id);
int32_t KtpRemoveAllRefs(KtpGraphHandle graph);
int32_t KtpAddLabel(KtpGraphHandle graph, const char* id, const char* text, const void* unused, int32_t mode, double x,
                    double y, int32_t a, int32_t b, uint32_t color, int32_t redraw);
int32_t KtpRemoveLabel(KtpGraphHandle graph, const char* id);
int32_t KtpRemoveAllLabels(KtpGraphHandle graph);
int32_t KtpSetLabelXY(KtpGraphHandle graph, const char* id, double x, double y, int32_t redraw);
int32_t KtpSetLabelText(KtpGraphHandle graph, const char* id, const char* text, int32_t redraw);
// Bookmark calls answer 0 on success and 1 on failure. A double click on a marker sends
// KTP_GM_BOOKMARKDBLCLK (wParam 1, lParam: double[2] {id, X as given, truncated}).
int32_t KtpAddBookmark(KtpGraphHandle graph, int32_t id, double x, const char* unused, int32_t flag, int32_t redraw);
int32_t KtpRemoveBookmark(KtpGraphHandle graph, int32_t id, int32_t redraw);
int32_t KtpRemoveAllBookmarks(KtpGraphHandle graph, int32_t redraw);
int32_t KtpGotoBookmark(KtpGraphHandle graph, int32_t id, int32_t unused);
// text: char[KTP_BOOKMARK_TEXT_SIZE]
int32_t KtpGetBookmark(KtpGraphHandle graph, int32_t index, int32_t* id, double* x, char* text);
int32_t KtpSetBookmarkRemark(KtpGraphHandle graph, int32_t id, const char* text);

// Point files and data sources. Loaders answer 1 on success or an error code; a failed load
// leaves the set as it was. which: 0 the X vector, 1 the Y vector.
int32_t KtpLoadVECFile(KtpGraphHandle graph, int32_t set_id, const char* path);
// type: 0 uint8, 1 int16, 2 int32, 3 float, 4 and 5 double; count -1 reads to the end.
int32_t KtpLoadBINFile(KtpGraphHandle graph, int32_t set_id, const char* path, int32_t byte_offset, int32_t type,
                       int32_t count, int32_t redraw);
// The vector loaders answer 0 on success or the error code.
int32_t KtpLoadTextVector(KtpGraphHandle graph, int32_t set_id, int32_t which, const char* path, int32_t flag,
                          int32_t unused, int32_t first_line, int32_t count);
int32_t KtpLoadBinVector(KtpGraphHandle graph, int32_t set_id, int32_t which, const char* path,
                         int32_t element_offset, int32_t type, int32_t count);
// No set is ever connected to a data source: these answer the error for an unknown set (5)
// or a set without a connection (3).
int32_t KtpLoadGraphSetData(KtpGraphHandle graph, int32_t set_id, const char* query, int32_t redraw);
int32_t KtpSetGraphSetData(KtpGraphHandle graph, int32_t set_id, int32_t redraw);
// These five do nothing and answer as shown.
int32_t KtpConnectGraphSet(KtpGraphHandle graph, uint32_t a, uint32_t b, uint32_t c);         // 1
int32_t KtpDriverConnectGraphSet(KtpGraphHandle graph, uint32_t a);                           // 1
int32_t KtpDisconnectGraphSet(KtpGraphHandle graph, uint32_t a, uint32_t b);                  // 0
int32_t KtpSetGraphSetConnectParam(KtpGraphHandle graph, uint32_t a, uint32_t b, uint32_t c); // 1
int32_t KtpGetGraphSetConnectParam(KtpGraphHandle graph, uint32_t a, uint32_t b, uint32_t c); // 1

// Scroller: a scroll bar in the graph window that shifts the drawing sideways by pixels; the
// view stays. Appearance 0 always shown (enabled while scrolling is possible), 1 shown only
// while it is possible; position 0 along the window's bottom, 1 below the X title; change
// unit 0 percent of the graph width, 1 X units. Each call answers 0.
int32_t KtpSetScrollerVisible(KtpGraphHandle graph, int32_t on, int32_t redraw);
int32_t KtpSetScrollerAppearance(KtpGraphHandle graph, int32_t mode, int32_t redraw);
int32_t KtpSetScrollerHeight(KtpGraphHandle graph, int32_t pixels);
int32_t KtpSetScrollerPos(KtpGraphHandle graph, int32_t position, int32_t redraw);
int32_t KtpSetScrollerAutoChange(KtpGraphHandle graph, int32_t on);
int32_t KtpSetScrollerSmallChange(KtpGraphHandle graph, double amount);
int32_t KtpSetScrollerBigChange(KtpGraphHandle graph, double amount);
int32_t KtpSetScrollerUnitChange(KtpGraphHandle graph, int32_t unit);
int32_t KtpSetScrollerDraggGraph(KtpGraphHandle graph, int32_t on);
int32_t KtpSetScrollerShowAddedPoint(KtpGraphHandle graph, int32_t on);
int32_t KtpScrollTo(KtpGraphHandle graph, int32_t unused);  // does nothing

// Printing on the default printer, the window's picture scaled from the desktop's width to the
// page's. Style 0 prints black on white, any other the screen colours. KtpPrint answers 0 when
// printed, 1 when there is no printer or the job failed; no box is shown.
int32_t KtpPrint(KtpGraphHandle graph);
int32_t KtpSetPrintStyle(KtpGraphHandle graph, int32_t style);

// Tracer: hair lines and a value box over the graph while a button is held (or always).
// Activation 0 left button, 1 right button, 2 always; line type 0 vertical, 1 horizontal,
// 2 both; value type 0 X, 1 Y, 2 both. Each call answers 0.
int32_t KtpSetTracerLineVisible(KtpGraphHandle graph, int32_t on);
int32_t KtpSetTracerLineActive(KtpGraphHandle graph, int32_t activation);
int32_t KtpSetTracerLineType(KtpGraphHandle graph, int32_t type);
int32_t KtpSetTracerLineColor(KtpGraphHandle graph, uint32_t color);
int32_t KtpSetTracerLineWidth(KtpGraphHandle graph, int32_t pixels);
int32_t KtpSetTracerValVisible(KtpGraphHandle graph, int32_t on);
int32_t KtpSetTracerValActive(KtpGraphHandle graph, int32_t activation);
int32_t KtpSetTracerValType(KtpGraphHandle graph, int32_t type);
int32_t KtpSetTracerValColor(KtpGraphHandle graph, uint32_t color);
int32_t KtpSetTracerValBkColor(KtpGraphHandle graph, uint32_t color);
int32_t KtpSetTracerValFont(KtpGraphHandle graph, plat::Hfont font);

#ifdef __cplusplus
}
#endif
