// SPDX-License-Identifier: MIT

// The snapshot tool's command line: arguments separated by NUL bytes.

#include "tools/SnapshotOptions.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QStringList arguments;
    for (const QByteArray& argument : bytes.split('\0'))
        arguments << QString::fromUtf8(argument);
    QString error;
    const auto options = vexlo::ParseSnapshotArguments(arguments, error);
    // A refusal always says why; an acceptance always has a moment and a picture to write.
    if (!options && error.isEmpty())
        std::abort();
    if (options && (options->framePath.isEmpty() || !options->at.isValid()))
        std::abort();
    return 0;
}
