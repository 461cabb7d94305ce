// Sets filled from point files, and the data source exports, which connect nothing.
#include "graphlib/errors.h"
#include "graphlib/export_frame.h"
#include "graphlib/graph_sets.h"
#include "graphlib/layout.h"
#include "graphlib/point_files.h"
#include "core/file_io.h"

using namespace ktp;

namespace {

// These are error numbers, not codes: fail turns them into codes. The vector readers also return
// kOpenFailed and kReadFailed to load_vector, where 0 stands for success.
constexpr int kUnknownSet = 5;
constexpr int kNotConnected = 3;
constexpr int kDriverMissing = 17;
constexpr int kInvalidParameter = 16;
constexpr int kOpenFailed = 9;
constexpr int kReadFailed = 11;

// Hands back what report_error answers, so a caller can report and leave in a single return
// statement.
uint32_t fail(Graph& g, int number) { return report_error(g, error_code(number)); }

// The loaded vectors become the set's when their kinds fit the graph's axes.
uint32_t take_loaded(Graph& g, GraphSet& set, LoadedVectors& loaded) {
    // Both kinds are checked before anything is moved, so a mismatch on either axis leaves the set
    // with its old vectors. Both loaded vectors must exist by now, since their kinds are read
    // without a null test.
    if (!types_compatible(loaded.x->kind(), g.x.kind)) return fail(g, 14);
    if (!types_compatible(loaded.y->kind(), g.y.kind)) return fail(g, 15);
    replace_graph_set_vectors(g, set, std::move(loaded.x), std::move(loaded.y));
    return 1;
}

// Both vector loaders: arguments checked, values read, and only then the set changed. The
// chosen vector takes the values in the graph's kind; the other is dropped, except that a
// loaded Y gets X = 0, 1, 2, ...
template <typename Read>
int32_t load_vector(KtpGraphHandle handle, int32_t id, int32_t which, bool arguments_ok, Read read) {
    return reporting(handle, [&](Graph& g) -> uint32_t {
        // The set is looked up before the arguments are judged, so an unknown id together with a
        // bad argument is reported as the unknown id.
        GraphSet* set = find_graph_set(g, id);
        if (!set) return fail(g, kUnknownSet);
        if (!arguments_ok || (which != 0 && which != 1)) return fail(g, kInvalidParameter);
        std::vector<double> values;
        // The reader answers 0 or an error number. Nothing in the set has been touched yet, so a
        // failed read keeps the old points.
        const int error = read(values);
        if (error) return fail(g, error);
        const auto n = static_cast<int32_t>(values.size());
        // The vector is created in the axis's own kind and the doubles are stored into it, which
        // is why no types_compatible check is needed here as it is in take_loaded.
        std::unique_ptr<PointVector> chosen = PointVector::create(which == 0 ? g.x.kind : g.y.kind, n);
        std::unique_ptr<PointVector> x;
        std::unique_ptr<PointVector> y;
        // If create gives nothing, x and y both stay null and the set's vectors are replaced by
        // none.
        if (chosen) {
            for (int32_t i = 0; i < n; ++i) chosen->set(i, values[i]);
            if (which == 0) {
                x = std::move(chosen);
            } else {
                y = std::move(chosen);
                // Y values 5, 6 and 7 get the X values 0, 1 and 2. X is made in the X axis's kind,
                // whatever kind Y has.
                x = PointVector::create(g.x.kind, n);
                for (int32_t i = 0; i < n; ++i) x->set(i, i);
            }
        }
        replace_graph_set_vectors(g, *set, std::move(x), std::move(y));
        set->point_count = n;
        // Success is 0 here, whereas the whole-file loaders answer 1 through take_loaded.
        return 0;
    });
}

// The two file loaders cannot tell a dead handle to a graph window: they show the box that
// needs none, then answer error 8 as the other reporting exports do.
template <typename Work>
int32_t loading_file(KtpGraphHandle handle, Work work) {
    // The shared pointer is held until work returns, so the graph outlives the whole load.
    const std::shared_ptr<Graph> graph = find_graph(handle);
    if (!graph) return static_cast<int32_t>(report_fatal_error(kInvalidHandleCode));
    return static_cast<int32_t>(work(*graph));
}

// A connected set would go to the driver, which this library never loads.
uint32_t data_source_call(Graph& g, int32_t id) {
    GraphSet* set = find_graph_set(g, id);
    if (!set) return fail(g, kUnknownSet);
    // Every path through here ends in an error; the connection only decides which one. An
    // unconnected set reports 3, a connected one 17.
    if (set->connection == 0) return fail(g, kNotConnected);
    return fail(g, kDriverMissing);
}

}  // namespace

int32_t KtpLoadVECFile(KtpGraphHandle handle, int32_t id, const char* path) {
    return loading_file(handle, [&](Graph& g) -> uint32_t {
        // The set is found before the file is read, so an unknown id costs no file access.
        GraphSet* set = find_graph_set(g, id);
        if (!set) return fail(g, kUnknownSet);
        LoadedVectors loaded;
        const int result = read_vec_file(path, loaded);
        // A non-zero result is the reader's own numbering and has to be mapped to an error number
        // before fail can use it.
        if (result != 0) return fail(g, vec_result_error(result));
        return take_loaded(g, *set, loaded);
    });
}

int32_t KtpLoadBINFile(KtpGraphHandle handle, int32_t id, const char* path, int32_t offset, int32_t type,
                       int32_t count, int32_t redraw) {
    return loading_file(handle, [&](Graph& g) -> uint32_t {
        GraphSet* set = find_graph_set(g, id);
        if (!set) return fail(g, kUnknownSet);
        LoadedVectors loaded;
        const int result = read_bin_file(path, offset, type, count, loaded);
        if (result != 0) return fail(g, bin_result_error(result));
        const uint32_t taken = take_loaded(g, *set, loaded);
        // The repaint is asked for only when take_loaded answers 1, its success value.
        if (taken == 1 && redraw) invalidate_client(g);
        return taken;
    });
}

int32_t KtpLoadTextVector(KtpGraphHandle handle, int32_t id, int32_t which, const char* path, int32_t flag, int32_t,
                          int32_t first_line, int32_t count) {
    // A count of -1 is accepted, while 0 and anything below -1 are refused. The null test on path
    // belongs here because load_vector calls the reader only when ok is true.
    const bool ok = count != 0 && count >= -1 && (flag == 0 || flag == 1) && first_line >= 0 && path;
    return load_vector(handle, id, which, ok, [&](std::vector<double>& values) {
        return read_text_vector_values(path, first_line, count, values) ? 0 : kOpenFailed;
    });
}

int32_t KtpLoadBinVector(KtpGraphHandle handle, int32_t id, int32_t which, const char* path, int32_t element_offset,
                         int32_t type, int32_t count) {
    const bool ok = count != 0 && count >= -1 && element_offset >= 0 && type >= 0 && type <= 3 && path;
    return load_vector(handle, id, which, ok, [&](std::vector<double>& values) {
        std::string probe;
        // The file is read once just to tell a file that cannot be opened, error 9, from one whose
        // values cannot be read, error 11. The contents of probe are dropped.
        if (!read_binary_file(resolve_read_path(path), probe)) return kOpenFailed;
        return read_bin_vector_values(path, element_offset, type, count, values) ? 0 : kReadFailed;
    });
}

int32_t KtpLoadGraphSetData(KtpGraphHandle handle, int32_t id, const char*, int32_t) {
    return reporting(handle, [&](Graph& g) { return data_source_call(g, id); });
}

int32_t KtpSetGraphSetData(KtpGraphHandle handle, int32_t id, int32_t) {
    return reporting(handle, [&](Graph& g) { return data_source_call(g, id); });
}

// The connection calls answer fixed values without looking up the graph, so a dead handle gets the
// same answer as a live one. Only the two disconnecting and connecting results differ: 0 for the
// former, 1 for the latter.
int32_t KtpConnectGraphSet(KtpGraphHandle, uint32_t, uint32_t, uint32_t) { return 1; }
int32_t KtpDriverConnectGraphSet(KtpGraphHandle, uint32_t) { return 1; }
int32_t KtpDisconnectGraphSet(KtpGraphHandle, uint32_t, uint32_t) { return 0; }
int32_t KtpSetGraphSetConnectParam(KtpGraphHandle, uint32_t, uint32_t, uint32_t) { return 1; }
int32_t KtpGetGraphSetConnectParam(KtpGraphHandle, uint32_t, uint32_t, uint32_t) { return 1; }
