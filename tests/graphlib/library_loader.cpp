// The library's resources (its string table) exist once libKtp32.so is loaded: every test of
// this program runs with it loaded, as the programs that link it do.
#include <dlfcn.h>

namespace {

struct LoadLibrary {
    void* handle = dlopen(KTP32_LIBRARY, RTLD_NOW | RTLD_LOCAL);
};

const LoadLibrary kLoaded;

}  // namespace
