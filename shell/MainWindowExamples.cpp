// File > Open Example: the models shipped with the program, listed by title,
// opened as File > Open opens a model and never written to.
#include "MainWindow.h"

#include "HelpTexts.h"

#include "documents/ExampleFolder.h"
#include "documents/ProgramFolders.h"

#include <QAction>
#include <QMenu>

namespace korvane {

void MainWindow::ListExamplesInMenu()
{
    QMenu* menu = Menu("MnuFileExamples");
    menu->clear();
    examplesFolder_ = FindProgramFile(programFolder_, QStringLiteral("examples"));
    const std::vector<ExampleModel> examples = ListExampleModels(examplesFolder_);
    int number = 0;
    for (const ExampleModel& example : examples) {
        // A title is plain text: an ampersand in it is not an access key.
        QString caption = example.title;
        caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* action = menu->addAction(caption);
        action->setObjectName(QStringLiteral("Example%1").arg(++number));
        action->setProperty("helpContext", menu->menuAction()->property("helpContext"));
        action->setData(example.path);
        const QString path = example.path;
        connect(action, &QAction::triggered, this, [this, path] { OpenExampleCommand(path); });
    }
    if (examples.empty())
        menu->addAction(QStringLiteral("(no examples installed)"))->setEnabled(false);
}

void MainWindow::OpenExampleCommand(const QString& path)
{
    if (BeginOpen())
        OpenModelFile(path);
}

bool MainWindow::IsExampleModel(const std::string& path) const
{
    return !path.empty() && LiesInFolder(QString::fromStdString(path), examplesFolder_);
}

} // namespace korvane
