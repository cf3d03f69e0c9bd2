/*
 * Makes the tool's GUI application, choosing the offscreen platform unless QT_QPA_PLATFORM already
 * holds a non-empty value.
 */
#include "BatchCommand.h"

namespace korvane::batch {

std::unique_ptr<QGuiApplication> MakeBatchApplication(int& argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QGuiApplication>(argc, argv);
}

} // namespace korvane::batch
