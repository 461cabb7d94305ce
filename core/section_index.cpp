/*
 * Scans a parameters file's text for bracketed headers, records where each body starts, then
 * derives lengths from neighbouring offsets. The closing-section check reads the index stored in
 * the file, so it has to run after the build.
 */
#include "core/section_index.h"

#include <string>

#include "core/text_coding.h"

namespace {
constexpr const char* kClosingSection = "END OF FILE";
}  // namespace

int16_t build_section_index(ParametersFile& file) {
    FileIndexList& index = file.index();
    index.RemoveAll();
    const std::string& text = file.text();
    size_t pos = 0;
    while (true) {
        const size_t open = text.find('[', pos);
        if (open == std::string::npos) break;
        const size_t close = text.find(']', open + 1);
        if (close == std::string::npos) break;
        std::string name = text.substr(open + 1, close - open - 1);
        if (file.coded()) decode_line(name);
        // The search does not stop at the next header: in "[A][B]^" both entries get the same
        // offset, and A ends up with length 0.
        size_t body = text.find('^', close + 1);
        if (body == std::string::npos) {
            if (name != kClosingSection) {
                pos = close + 1;
                continue;
            }
            body = close;
        }
        index.Append(new FileIndexEntry{name, static_cast<int32_t>(body), 0});
        pos = close + 1;
    }
    // The last entry keeps length 0.
    for (int16_t i = 0; i + 1 < index.count(); ++i) {
        index.Get(i)->length = index.Get(i + 1)->offset - index.Get(i)->offset;
    }
    return index.count();
}

void require_closing_section(const ParametersFile& file) {
    const FileIndexList& index = file.index();
    const FileIndexEntry* last = index.count() > 0 ? index.Get(static_cast<int16_t>(index.count() - 1)) : nullptr;
    if (!last || last->name != kClosingSection) refuse_section(kClosingSection);
}
