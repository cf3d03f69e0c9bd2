// What the window writes besides models: a page printed to a file, the plot's
// numbers and the preferences at the end. Each is written whole or not at
// all, and a failure is said once, with where and why.

#include "QtFileBytes.h"
#include "WindowHarness.h"

#include "FileSizeLimit.h"
#include "ModalAnswerer.h"
#include "SmallFileSystem.h"

#include "documents/ModelDocument.h"
#include "documents/ModelFile.h"
#include "documents/Preferences.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

namespace korvane {
namespace {

using korvane::testing::Bytes;
using korvane::testing::WriteBytes;
using korvane::testing::Files;

using testing::AnswerFileDialog;
using testing::AnswerPrintDialog;
using testing::ModalAnswer;
using testing::OpenSampleModel;
using testing::WindowUnderTest;

class WrittenFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        w.CloseTip();
        OpenSampleModel(w, QStringLiteral("printed.KVF"), 50, w->State().model.geometry.S);
        ASSERT_TRUE(FieldShown(w->State().model));
    }

    // Prints to `pdf` through the print box; what the warning said, if one
    // came.
    QString PrintTo(const QString& pdf)
    {
        QString warning;
        ModalAnswer print(AnswerPrintDialog(pdf));
        ModalAnswer ok(QMessageBox::Ok, &warning);
        w.Click("SpeedButton3");
        return warning;
    }

    WindowUnderTest w;
};

// Print to File once left a PDF cut off at 8,192 bytes and said nothing.
TEST_F(WrittenFiles, APageThatCannotBeWrittenWholeKeepsTheOldFileAndSaysWhy)
{
    const QString folder = w.Folder() + QStringLiteral("pages");
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString pdf = folder + QStringLiteral("/page.pdf");
    WriteBytes(pdf, "an older page");
    QString warning;
    {
        korvane::testing::FileSizeLimit limit(8192);
        ASSERT_TRUE(limit.Active());
        warning = PrintTo(pdf);
    }
    EXPECT_TRUE(warning.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << warning.toStdString();
    EXPECT_TRUE(warning.contains(QStringLiteral("page.pdf"))) << warning.toStdString();
    EXPECT_EQ(Bytes(pdf), QByteArray("an older page"));
    EXPECT_EQ(Files(folder), QStringList{QStringLiteral("page.pdf")});
    EXPECT_EQ(w->State().commands.mode, WindowMode::Idle);

    EXPECT_TRUE(PrintTo(pdf).isEmpty());
    EXPECT_EQ(testing::PdfPages(pdf), 1);
    EXPECT_TRUE(Bytes(pdf).trimmed().endsWith("%%EOF"));
}

TEST_F(WrittenFiles, APageOnAFullDiskKeepsTheOldFileAndSaysWhy)
{
    const QString folder = w.Folder() + QStringLiteral("pages");
    ASSERT_TRUE(QDir().mkpath(folder));
    korvane::testing::SmallFileSystem fs(folder, "size=256k");
    if (!fs.Mounted())
        GTEST_SKIP() << fs.Reason();
    const QString pdf = folder + QStringLiteral("/page.pdf");
    for (const off_t spare : {0, 8192}) {
        WriteBytes(pdf, "an older page");
        ASSERT_TRUE(fs.FillLeaving(spare));
        const QString warning = PrintTo(pdf);
        EXPECT_TRUE(warning.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << spare << ": "
                                                                                       << warning.toStdString();
        EXPECT_EQ(Bytes(pdf), QByteArray("an older page")) << spare;
        EXPECT_EQ(Files(folder), (QStringList{QStringLiteral("filler"), QStringLiteral("page.pdf")})) << spare;
        ASSERT_TRUE(fs.RemoveFiller());
    }
}

// Save plot data once warned but left an empty file in place of the old one.
TEST_F(WrittenFiles, PlotDataThatCannotBeWrittenWholeKeepsTheOldFile)
{
    w.Trigger("MnuAnalyseSet");
    w.Trigger("MnuAnalyseRun");
    w.Click("SpeedButton27");
    const MeshGeometry& g = w->State().model.geometry;
    auto node = [&](int col, int row) {
        return QPoint(Trunc((static_cast<float>(col) + 0.5f) * g.sx),
                      g.y0 + Trunc((static_cast<float>(row) + 0.5f) * g.sy));
    };
    testing::Drag(w, node(10, 25), node(40, 25));
    ASSERT_TRUE(w->State().meter.plotShown);
    const QString csv = w.Folder() + QStringLiteral("plot.csv");
    WriteBytes(csv, "older,plot\n");
    QString warning;
    {
        korvane::testing::FileSizeLimit limit(64);
        ASSERT_TRUE(limit.Active());
        ModalAnswer answer(AnswerFileDialog(csv));
        ModalAnswer replace(QMessageBox::Yes); // the file dialog's question about the file that is there
        ModalAnswer ok(QMessageBox::Ok, &warning);
        w.Click("SavePlotData");
    }
    EXPECT_TRUE(warning.contains(QString::fromLocal8Bit(std::strerror(EFBIG)))) << warning.toStdString();
    EXPECT_EQ(Bytes(csv), QByteArray("older,plot\n"));
    EXPECT_FALSE(Files(w.Folder()).join(' ').contains(QStringLiteral("plot.csv.")));
}

// A failed write of the preferences at the end is said once, naming the
// folder and the reason; the files that were there stay.
TEST(WrittenPreferences, AFailedWriteAtTheEndIsSaidOnce)
{
    WindowUnderTest w;
    w.CloseTip();
    ASSERT_TRUE(QFile::exists(w.Folder() + kPreferenceFileName) ||
                WritePreferenceFile(w.Folder() + kPreferenceFileName, {}));
    const QByteArray before = Bytes(w.Folder() + kPreferenceFileName);
    korvane::testing::FileSizeLimit limit(4);
    ASSERT_TRUE(limit.Active());
    ModalAnswerer answerer(QMessageBox::Ok);
    w->close();
    ASSERT_EQ(answerer.Count(), 1);
    EXPECT_EQ(answerer.icons[0], QMessageBox::Warning);
    EXPECT_TRUE(answerer.texts[0].contains(QDir::toNativeSeparators(w.Folder())) ||
                answerer.texts[0].contains(QDir::toNativeSeparators(w->ProgramFolder())))
        << answerer.texts[0].toStdString();
    EXPECT_TRUE(answerer.texts[0].contains(QString::fromLocal8Bit(std::strerror(EFBIG))))
        << answerer.texts[0].toStdString();
    EXPECT_EQ(Bytes(w.Folder() + kPreferenceFileName), before);
}

// The user's settings live in one folder named after the program: the
// preferences of an installed program and the Live Field tick alike.
TEST(WrittenPreferences, TheUsersSettingsShareOneFolderNamedAfterTheProgram)
{
    QStandardPaths::setTestModeEnabled(true);
    const QString settings = Session::UserSettings().fileName();
    EXPECT_EQ(QFileInfo(QFileInfo(settings).absolutePath()).fileName(), QStringLiteral("Korvane1")) << settings.toStdString();
    EXPECT_TRUE(SettingsFolder(QStringLiteral("/no/such/program/folder/")).endsWith(QStringLiteral("/Korvane1/")));
}

// A window started on a model whose save was killed half-way: the lock file
// the save left holds nothing, the old data file aside comes back, and the
// model opens without a question.
TEST(StartingOnAModel, WhatAKilledSaveLeftIsClearedUpAndTheModelOpens)
{
    QTemporaryDir models;
    const QString model = models.filePath(QStringLiteral("m.KVF"));
    testing::WriteSampleModel(model, 50, 600);
    ModelReadResult before = ReadModelFile(model.toStdString());
    ASSERT_TRUE(before.data) << before.error;
    const SaveFileNames left = SaveFileNamesFor(*ModelFileNamesFor(model.toStdString()), "5a1-2b-0");
    ASSERT_TRUE(QFile::rename(model, QString::fromStdString(left.old[0])));
    WriteBytes(model + QStringLiteral(".kvlock"), "rubbish\n../../elsewhere\n");

    testing::WindowSetUp setUp;
    setUp.startupModel = model;
    ModalAnswerer answerer(QMessageBox::Ok);
    WindowUnderTest w(setUp);
    EXPECT_EQ(answerer.Count(), 0) << answerer.texts.join(' ').toStdString();
    EXPECT_EQ(w->State().model.document.currentFileName, model.toStdString());
    EXPECT_EQ(w->State().model.document.title, before.data->title);
    EXPECT_EQ(Files(models.path()), (QStringList{"m.FL2", "m.KVF", "m.TLE"}));
}

} // namespace
} // namespace korvane
