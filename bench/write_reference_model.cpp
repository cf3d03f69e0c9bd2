// Writes the analysis benchmarks' reference model, or the ring of the
// accuracy set, as a model file at a given mesh size, for measurements that
// run the batch tool on a file:
//
//   write_reference_model OUT.KVF [N] [--ring]

#include "analysis_accuracy_models.h"
#include "analysis_reference_model.h"

#include "documents/ModelDocument.h"

#include <cstdio>
#include <cstdlib>
#include <string>

using namespace korvane;

int main(int argc, char** argv)
{
    std::string output;
    int N = 300;
    bool ring = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--ring")
            ring = true;
        else if (output.empty())
            output = arg;
        else
            N = std::atoi(arg.c_str());
    }
    if (output.empty()) {
        std::fprintf(stderr, "usage: %s OUT.KVF [N] [--ring]\n", argv[0]);
        return 2;
    }
    ModelState state;
    InitialiseModelState(state, N, bench::kReferenceSide);
    if (ring) {
        const bench::AccuracyModel model = bench::RingModel(static_cast<float>(bench::kReferenceSide));
        state.tables = model.tables;
        state.externalField = model.field;
    } else {
        bench::BuildReferenceModel(state.tables, state.externalField);
    }
    const ModelWriteResult written = WriteModel(output, state);
    if (!written.written) {
        std::fprintf(stderr, "cannot write %s: %s\n", output.c_str(), written.error.c_str());
        return 1;
    }
    return 0;
}
