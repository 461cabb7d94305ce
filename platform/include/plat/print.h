#pragma once
// Printing on the default printer without a dialog.
//
// The system profile's "windows" / "device" entry names the default printer as
// "printer,driver,port": the desktop's default printer, or on a machine without one the
// layer's PDF writer ("PDF,pdf,PDF:"), whose every job becomes "NAME yyyy-mm-dd hhmmss.pdf" in
// the user's documents folder (the current folder without one), reported on standard error.
//
// A printer context draws by the same pixel rules as any other, at 300 dots per inch; its
// device capabilities give the page in device pixels. Drawing lands on the current page; each
// end_page sends it to the printer and starts a blank one, so a page ended last is not sent
// again by end_doc. The old escapes map onto these calls.
#include <cstdint>
#include "plat/types.h"

namespace plat {

// The context of the printer `device` (the first field of the device entry); 0 when there is
// no such printer. Released with delete_dc, which abandons a job still running.
Hdc create_dc(const char* driver, const char* device, const char* port);

struct DocInfo {
    const char* doc_name = nullptr;
};

// Print job results: above 0 success, SP_ERROR failure.
enum : int { SP_ERROR = -1 };

// Starts a job (its first page ready for drawing); answers a job number above 0.
int start_doc(Hdc hdc, const DocInfo& info);
// A page is always ready while a job runs: start_page only checks that one does.
int start_page(Hdc hdc);
// Sends the page drawn to the printer and starts a blank one.
int end_page(Hdc hdc);
// Ends the job; nothing is written for a job without pages.
int end_doc(Hdc hdc);
// Abandons the job; a file it was writing is removed.
int abort_doc(Hdc hdc);

// The old escapes: STARTDOC (the document name in `in_data`, `in_size` bytes at most),
// NEWFRAME (end_page), ENDDOC and ABORTDOC. Answers above 0 on success, 0 for an escape it
// does not know, SP_ERROR on failure.
enum : int { NEWFRAME = 1, ABORTDOC = 2, STARTDOC = 10, ENDDOC = 11 };
int escape(Hdc hdc, int escape, int in_size, const char* in_data, void* out_data);

namespace testing {

// Where print jobs go: a PDF file path (the PDF writer is then the default printer and every
// job writes that file, replacing it) or "none" (no printer at all: the device entry is
// missing). Null or empty goes back to the desktop's printer.
void set_printer_target(const char* target);

}  // namespace testing
}  // namespace plat
