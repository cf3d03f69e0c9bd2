/*
 * Declares the six command runners and the usage line each one adds to the help text. Every runner
 * takes the arguments that follow the command name, writes results to out and messages to err, and
 * returns the exit status. Usage strings that span several lines carry their own line breaks and
 * indent each continuation so that the description column lines up with the first line's.
 */
#pragma once

#include <QStringList>
#include <QTextStream>

namespace korvane::batch {

// What the usage text says of each command.
inline constexpr const char* kInfoUsage = "info MODEL                 summary of a model as JSON";
inline constexpr const char* kSetupUsage = "setup MODEL --dump DIR     coefficient and source grids as raw float32";
// This is two lines in one string. RunBatch puts two spaces before the first line only, so the
// second line is indented by hand to the description column.
inline constexpr const char* kSolveUsage = "solve MODEL [--method cg|cg-high|gauss] [--error PERCENT] -o OUT.KVF\n"
                                           "                             set up, solve and save the solved model";
inline constexpr const char* kRenderUsage =
    "render MODEL -o OUT.png|.jpg|.pdf|.svg [--view lines|map|both] [--scale color|mono|viridis]\n"
    "       [--mono] [--log] [--filter 0..100] [--density 9|21|41] [--smoothing none|normal|high]\n"
    "       [--side S] [--solve | --model-only] [--data] [--currents] [--title] [--as-printed]\n"
    "                             the drawing area as the window shows it (PNG, JPEG) or\n"
    "                             exports it (PDF, SVG), solving first when there is no field";
inline constexpr const char* kPrintUsage =
    "print MODEL -o OUT.pdf [--view lines|map|both] [--scale color|mono|viridis] [--mono]\n"
    "      [--log] [--filter 0..100] [--density 9|21|41] [--smoothing none|normal|high]\n"
    "      [--model-only] [--data] [--currents] [--map-on-white]\n"
    "                             the page Print gives, solving first when there is no field";

// Each option shown with "..." may be repeated, and every occurrence is kept in the order given.
inline constexpr const char* kMeasureUsage =
    "measure MODEL [--mesh-width-mm W] [--depth-mm D] [--amperes-per-unit I0] [--point X,Y]...\n"
    "        [--flux X1,Y1,X2,Y2]... [--force KIND:NUMBER]...\n"
    "                             fields, flux, forces, energy and currents in SI, as JSON;\n"
    "                             solving first when there is no field";

int RunInfo(const QStringList& args, QTextStream& out, QTextStream& err);
int RunSetup(const QStringList& args, QTextStream& out, QTextStream& err);
int RunSolve(const QStringList& args, QTextStream& out, QTextStream& err);
int RunRender(const QStringList& args, QTextStream& out, QTextStream& err);
int RunPrint(const QStringList& args, QTextStream& out, QTextStream& err);
int RunMeasure(const QStringList& args, QTextStream& out, QTextStream& err);

} // namespace korvane::batch
