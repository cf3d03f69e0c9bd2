#include "BatchCommand.h"

#include <QCoreApplication>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return korvane::batch::RunBatch(QCoreApplication::arguments().mid(1), out, err);
}
