// The help file: parsed, and its contents and every linked topic looked up.
#include <string_view>

#include "../platform/src/help_file.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using plat::detail::HelpFile;
    const HelpFile help = HelpFile::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    help.contents();
    for (const auto& topic : help.topics())
        for (const auto& block : topic.blocks)
            for (const auto& span : block.spans)
                if (span.is_link) help.find(span.target);
    return 0;
}
