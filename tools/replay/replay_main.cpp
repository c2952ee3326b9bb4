// tiderune-replay [--checksum] FILE: prints, per line of FILE, what the intake made of it.
#include <cstring>
#include <iostream>

#include "app/logic/replay_file.h"
#include "core/errors.h"
#include "replay_dump.h"

namespace {

constexpr const char* Usage =
    "usage: tiderune-replay [--checksum] FILE\n"
    "  prints, per line of FILE, what the intake made of it\n"
    "  --checksum  refuse sentences whose checksum is missing or wrong\n";

}  // namespace

int main(int argc, char** argv) {
    tiderune::replay::Options options;
    const char* path = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
            std::cout << Usage;
            return 0;
        }
        if (std::strcmp(argv[i], "--checksum") == 0) {
            options.checksumTest = true;
        } else if (argv[i][0] == '-' && argv[i][1] != '\0') {
            std::cerr << "tiderune-replay: unknown option " << argv[i] << "\n" << Usage;
            return 2;
        } else if (!path) {
            path = argv[i];
        } else {
            std::cerr << "tiderune-replay: one FILE only\n" << Usage;
            return 2;
        }
    }
    if (!path) {
        std::cerr << Usage;
        return 2;
    }
    // The program's own reader: a folder, a device or a pipe is refused as the replay
    // refuses it.
    tiderune::ReplayFile in;
    try {
        in.open(path);
    } catch (const tiderune::RuntimeError& e) {
        std::cerr << "tiderune-replay: cannot open " << path << " : " << e.description() << "\n";
        return 1;
    }
    tiderune::replay::replay(in, std::cout, options);
    std::cout.flush();
    if (!in.readError().empty()) {
        std::cerr << "tiderune-replay: cannot read " << path << " to its end : " << in.readError() << "\n";
        return 1;
    }
    return 0;
}
