// translate_text runs for every text at every display: lookups per second over a language
// file of a few thousand entries, for texts it translates and texts it does not know.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/language.h"
#include "plat/random.h"

namespace {

// Times translate_text over two lists of texts, one written into a temporary language file and one
// that the file does not hold. The first call of fixture() builds both lists, writes the file and
// loads it, ahead of the timed loop of the benchmark that asks first. Both benchmarks then go
// round their list through run_lookups and report a rate. The folder is removed when the static
// fixture is destroyed at exit.
constexpr int entry_count = 4000;

const char* const words[] = {"Order", "Product", "Machine", "Supplier", "Contract", "Price", "Level",
                             "Stock",  "Report",  "Shift",   "Policy",   "Customer", "Demand", "Lead",
                             "Queue",  "Work",    "Cash",    "Expense",  "Advertising", "Export"};

std::string make_text(plat::RandomGenerator& gen) {
    std::string text;
    // A draw of 7 gives 2 + 3 = 5 words.
    const int n = 2 + gen.next() % 4;
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += words[gen.next() % std::size(words)];
    }
    // The number sets apart texts that happen to draw the same words.
    text += ' ';
    text += std::to_string(gen.next());
    return text;
}

struct Fixture {
    std::vector<std::string> known;
    std::vector<std::string> unknown;
    std::string folder;

    Fixture() {
        // The process id keeps two runs at the same time from deleting each other's file.
        folder = (std::filesystem::temp_directory_path() / ("vosk_bench_lng_" + std::to_string(getpid()))).string();
        std::filesystem::create_directories(folder);
        const std::string path = folder + "/vosk.lng";
        plat::RandomGenerator gen(1998);
        std::ofstream out(path, std::ios::binary);
        out << "Font=Arial\n";
        for (int i = 0; i < entry_count; ++i) {
            known.push_back(make_text(gen));
            out << known.back() << '=' << "Tr " << known.back() << '\n';
        }
        // Closed before the load, or the last buffered lines could be missing from the file.
        out.close();
        for (int i = 0; i < entry_count; ++i) {
            // Known texts end in a digit and these in '?', so none can equal a key.
            unknown.push_back(make_text(gen) + " ?");
        }
        set_language_file_path(path);
        load_language_file(0);
    }
    ~Fixture() {
        // With an error code a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void run_lookups(benchmark::State& state, const std::vector<std::string>& texts) {
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(translate_text(texts[i]));
        // Wraps by comparison, which spares the timed loop a division.
        i = i + 1 == texts.size() ? 0 : i + 1;
    }
    state.counters["lookups/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_TranslateHits(benchmark::State& state) {
    run_lookups(state, fixture().known);
}

void BM_TranslateMisses(benchmark::State& state) {
    run_lookups(state, fixture().unknown);
}

BENCHMARK(BM_TranslateHits);
BENCHMARK(BM_TranslateMisses);

}  // namespace

BENCHMARK_MAIN();
