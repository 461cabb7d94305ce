// rescomp: compiles resource text files into a C++ source for one program or library.
//   rescomp --module NAME [--program] --output FILE.cpp [--depfile FILE.d] RESOURCE-FILE...
// A fault is reported as "FILE:LINE: message" and fails with exit code 1, leaving no output.
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>
#include "resource_parser.h"
#include "source_writer.h"

namespace {

// A module, an output and at least one input are required; an empty depfile means that none is
// written.
struct Options {
    std::string module;
    bool is_program = false;
    std::string output;
    std::string depfile;
    std::vector<std::string> inputs;
};

// Exit code 2 tells a wrong command line from a failed compilation, which gives 1.
int usage() {
    std::fprintf(stderr, "usage: rescomp --module NAME [--program] --output FILE.cpp [--depfile FILE.d] FILE...\n");
    return 2;
}

bool parse_options(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        // An option standing last without its value fails its own test and falls through to the
        // "--" branch, so "rescomp --module" ends in the usage text.
        const bool has_value = i + 1 < argc;
        if (std::strcmp(argv[i], "--module") == 0 && has_value) {
            options.module = argv[++i];
        } else if (std::strcmp(argv[i], "--output") == 0 && has_value) {
            options.output = argv[++i];
        } else if (std::strcmp(argv[i], "--depfile") == 0 && has_value) {
            options.depfile = argv[++i];
        } else if (std::strcmp(argv[i], "--program") == 0) {
            options.is_program = true;
        } else if (argv[i][0] == '-' && argv[i][1] == '-') {
            return false;
        } else {
            // Inputs keep their command line order, which is the order they are parsed in. An
            // argument with a single dash also lands here as a file name.
            options.inputs.push_back(argv[i]);
        }
    }
    return !options.module.empty() && !options.output.empty() && !options.inputs.empty();
}

// Writes through a temporary name, so a failed run never leaves a half-written file that a
// later build would take as up to date.
bool write_file(const std::string& path, const std::string& content) {
    const std::string temporary = path + ".tmp";
    {
        // The inner block closes the stream before the rename below.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << content;
        // Flushing pushes out buffered bytes, so a full disk shows here. A failed open shows here
        // too, since the stream is then already in a failed state.
        if (!out.flush()) {
            std::fprintf(stderr, "rescomp: cannot write %s\n", temporary.c_str());
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "rescomp: cannot write %s\n", path.c_str());
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

std::string escape_for_depfile(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\') {
            out += '\\';
        } else if (c == '$') {
            out += '$';
        }
        out += c;
    }
    return out;
}

// Builds one make rule, with the output as target and each dependency on a continued line of its
// own.
std::string depfile_text(const std::string& output, const std::vector<std::string>& dependencies) {
    std::string text = escape_for_depfile(output) + ":";
    for (const std::string& dependency : dependencies) {
        text += " \\\n  " + escape_for_depfile(dependency);
    }
    return text + "\n";
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse_options(argc, argv, options)) {
        return usage();
    }
    rescomp::ResourceSet set;
    // One parser serves all inputs, so an id claimed in one file clashes with the same id of that
    // kind in a later one.
    rescomp::ResourceParser parser(set);
    for (const std::string& input : options.inputs) {
        if (!parser.parse_file(input)) {
            std::fprintf(stderr, "%s\n", parser.error().c_str());
            // Also removes the output of an earlier successful run, which a build would otherwise
            // take as the result of the failed one.
            std::remove(options.output.c_str());
            return 1;
        }
    }
    // Reached only when all inputs have parsed, so the generator gets a complete set.
    if (!write_file(options.output, rescomp::generate_source(set, options.module, options.is_program))) {
        return 1;
    }
    // The dependencies were gathered during parsing and include the bitmap and cursor files the
    // inputs name.
    if (!options.depfile.empty() && !write_file(options.depfile, depfile_text(options.output, set.dependencies))) {
        return 1;
    }
    return 0;
}
