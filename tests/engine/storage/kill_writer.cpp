// Writes values 0..count-1 into the store in the given data folder and reports each index on
// stdout (4 bytes, native order) once its set has returned. The durability test kills it.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/log.h"
#include "engine/storage/store.h"
#include "tests/engine/storage/kill_writer_values.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: store_kill_writer DATA_DIR COUNT\n");
        return 2;
    }
    engine::log::setConsole(false);
    engine::Store store;
    std::string why;
    if (!store.open(argv[1], &why)) {
        std::fprintf(stderr, "store_kill_writer: %s\n", why.c_str());
        return 1;
    }
    int count = std::atoi(argv[2]);
    for (int i = 0; i < count; ++i) {
        enginetest::writeValue(store, i);
        store.setInt("last", i);
        if (::write(STDOUT_FILENO, &i, sizeof i) != sizeof i) return 1;
    }
    return 0;
}
