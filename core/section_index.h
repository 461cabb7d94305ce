#pragma once
// The section index of a parameters file: where each "[NAME]" section's body starts.
#include "core/params.h"

// Rebuilds the file's index in one pass over its whole text. Each header "[NAME]" followed
// later by a '^' gives an entry at that '^' (the name decoded when the file is coded); "END OF
// FILE" needs no '^': its ']' stands in. A header without ']', or one with no '^' anywhere
// after it, is not indexed. Every entry but the last gets the length up to
// the next entry's offset. Answers the number of entries.
int16_t build_section_index(ParametersFile& file);

// A scenario must end with its closing section "END OF FILE": otherwise its last section would
// never be read (the last entry is taken for the closing one). A file without it stops the
// program with the missing SECTION report naming "END OF FILE".
void require_closing_section(const ParametersFile& file);
