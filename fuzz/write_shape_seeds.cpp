// Writes one document of each input shape (spans never closed, paragraphs never closed, long
// runs, deep tables, ...) into a folder, as seeds for the fuzz run with long inputs: a shape
// that costs more than linear time shows up there as a timeout.
// write_shape_seeds FOLDER BYTES
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "input_shapes.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: write_shape_seeds FOLDER BYTES\n";
        return 2;
    }
    const std::string folder = argv[1];
    const std::size_t bytes = std::strtoul(argv[2], nullptr, 10);
    const auto shapes = sapwick::bench::InputShapes();
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        std::ofstream out(folder + "/shape-" + std::to_string(i) + ".htm", std::ios::binary);
        out << sapwick::bench::InputShapeDocument(shapes[i], bytes);
        if (!out) {
            std::cerr << "write_shape_seeds: cannot write into " << folder << "\n";
            return 1;
        }
    }
    return 0;
}
