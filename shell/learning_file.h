#pragma once
// The learning file "VOSK.LRN" in the program's folder: read into the learning tables, and
// written back with the results after each rated run, coded again when it was read coded.
#include <string>

#include "shell/learning_tables.h"

constexpr const char* LEARNING_FILE_NAME = "VOSK.LRN";

enum class LearnLoad { loaded, missing, refused };

// Empties the tables and reads the file. A missing section ends the program with the reader's
// report; a file beyond the tables' limits, or with a text holding '$', '[' or ']' (which the
// file could not be written back with), is refused after a box naming the limit or the item,
// and the tables stay empty. Display names and texts longer than their fields are cut.
LearnLoad load_learning_file(const std::string& program_folder, LearningTables& tables);

// The whole file, line by line, as the loader reads it.
std::string learning_file_text(const LearningTables& tables);

// Replaces the file through a temporary one; false, after the "errno=%d" box captioned
// "Debug", when it cannot be written (the file on disk stays as it was).
bool write_learning_file(const LearningTables& tables);
