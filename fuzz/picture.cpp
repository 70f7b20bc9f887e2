// SPDX-License-Identifier: MIT

// Picture loading as start-up does it, the same bytes as a .bmp and a .jpg.

#include "FuzzFolder.h"
#include "platform/picture/JpegDecoder.h"
#include "platform/picture/PictureLoader.h"

#include <QImageReader>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // A lower bound than the program's keeps each run short; the bound
    // itself is what is exercised, whatever its value.
    QImageReader::setAllocationLimit(32);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace vexlo;
    for (const QString& name : {QStringLiteral("picture.bmp"), QStringLiteral("picture.jpg")}) {
        const QString path = fuzz::writeInput(name, data, size);
        QImage picture(8, 8, QImage::Format_RGB32);
        QString stored;
        int messages = 0;
        const bool loaded = LoadPicture(path, picture, stored, [&](const QString&) { ++messages; });
        const qint64 bytes = qint64(picture.width()) * picture.height() * 4;
        if (stored != path || messages > 1 || loaded == picture.isNull()
            || (loaded && bytes > DefaultJpegLimits().maxImageBytes))
            std::abort();
    }
    return 0;
}
