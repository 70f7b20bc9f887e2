// SPDX-License-Identifier: MIT

// Runs GoogleTest inside a Qt application, so painters have fonts and widgets
// can be created.

#include "platform/widgets/ErrorReportingApplication.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    vexlo::ErrorReportingApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
