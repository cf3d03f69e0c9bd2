// Every command of korvane_batch in a GUI application: korvane_batch hands
// its picture commands over to this program.
#include "BatchCommand.h"

int main(int argc, char* argv[])
{
    const auto app = korvane::batch::MakeBatchApplication(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return korvane::batch::RunBatch(QCoreApplication::arguments().mid(1), out, err);
}
