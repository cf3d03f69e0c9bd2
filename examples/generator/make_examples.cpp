// Writes Korvane's example models, each a .KVF/.FL2/.TLE trio, into a folder:
//
//   korvane_make_examples FOLDER
//
// The shipped examples in examples/ are this program's output; a test keeps
// the two the same.
#include "ExampleModels.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::string error;
    if (!korvane::examples::WriteExamples(argv[1], error)) {
        std::fprintf(stderr, "korvane_make_examples: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
