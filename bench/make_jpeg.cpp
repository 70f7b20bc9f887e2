// SPDX-License-Identifier: MIT

// Writes a photo-like JPEG of any size, row by row, for measuring what the
// clock costs on it (the hostile probe prints the peak resident size):
//   build/bench/vexlo-make-jpeg 8000 6000 /tmp/photo.jpg [rgb|cmyk|ycck]
//   build/tests/hostile/vexlo-hostile-probe picture /tmp/photo.jpg

#include "support/JpegFiles.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char** argv)
{
    using namespace vexlo::testing;
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s WIDTH HEIGHT PATH [rgb|cmyk|ycck]\n", argv[0]);
        return 2;
    }
    JpegInk ink = JpegInk::Rgb;
    if (argc > 4 && std::strcmp(argv[4], "cmyk") == 0)
        ink = JpegInk::InvertedCmyk;
    else if (argc > 4 && std::strcmp(argv[4], "ycck") == 0)
        ink = JpegInk::InvertedYcck;
    return writeJpeg(QString::fromLocal8Bit(argv[3]), std::atoi(argv[1]), std::atoi(argv[2]), photoLike, ink) ? 0 : 1;
}
