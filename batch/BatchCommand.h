#pragma once

#include "documents/ModelState.h"

#include <QGuiApplication>
#include <QStringList>
#include <QTextStream>

#include <memory>
#include <string>
#include <vector>

namespace korvane::batch {

// Exit status of a command refused for bad input.
inline constexpr int kBadInput = 2;

struct BatchCommand {
    const char* name;
    const char* usage;
    int (*run)(const QStringList& args, QTextStream& out, QTextStream& err);
};

// Every command of the tool, each run in this process; the dispatcher and
// the usage text come from here.
const std::vector<BatchCommand>& BatchCommands();

// The whole command line after the program's name: the usage text for no
// command or --help, else the named command of `commands` (by default every
// command); the exit status.
int RunBatch(QStringList args, QTextStream& out, QTextStream& err);
int RunBatch(const std::vector<BatchCommand>& commands, QStringList args, QTextStream& out, QTextStream& err);

// The application the picture commands run in. Pictures and pages need
// fonts, which need a GUI application; a tool run from scripts must not need
// a display for it, so the platform is offscreen unless one was chosen.
std::unique_ptr<QGuiApplication> MakeBatchApplication(int& argc, char** argv);

// Prints one line to stderr and gives the bad-input status.
int Refuse(QTextStream& err, const QString& message);

// Opens a model for the tool. The drawing side is the one the model was
// saved with, so objects fall on the same cells as in the window that saved
// it. False with a one-line reason when the model cannot be read; what the
// user should know about a model that was read goes to `err` as a note.
bool LoadModel(const QString& path, ModelState& state, std::string& error, QTextStream& err);

} // namespace korvane::batch
