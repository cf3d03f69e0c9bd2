#pragma once

#include <QStringList>
#include <QTextStream>

namespace korvane::batch {

int RunInfo(const QStringList& args, QTextStream& out, QTextStream& err);
int RunSetup(const QStringList& args, QTextStream& out, QTextStream& err);
int RunSolve(const QStringList& args, QTextStream& out, QTextStream& err);
int RunRender(const QStringList& args, QTextStream& out, QTextStream& err);
int RunPrint(const QStringList& args, QTextStream& out, QTextStream& err);
int RunMeasure(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace korvane::batch
