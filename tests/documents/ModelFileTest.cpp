/*
 * Exercises saving and reading a model kept as three files beside each other: a binary data file,
 * a binary settings file of four-byte records and a text title file. Tests write a model, inspect
 * or tamper with the bytes on disk through the fixture helpers, and read it back. They check exact
 * layouts and byte-for-byte round trips. They check that bad input is refused with a one-line
 * reason and leaves the open model untouched, and that a failed save leaves the old trio whole
 * with no leftovers. A SaveSteps subclass makes one chosen write or rename fail, so each step of a
 * save can be driven to failure.
 */
#include "documents/BinaryRecords.h"
#include "documents/ModelDocument.h"

#include "FileBytes.h"
#include "ModelFixtures.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

using namespace korvane;
using korvane::testing::RichModel;
using korvane::testing::ModelTrio;
using korvane::testing::Slurp;
using korvane::testing::Spit;
using korvane::testing::SmallModel;
using korvane::testing::TrioOnDisk;

namespace {

// Each test gets a fresh fixture, so its QTemporaryDir is a new folder that is removed when the
// test ends.
class ModelFiles : public ::testing::Test {
protected:
    QTemporaryDir dir;
    std::string Path(const char* name) const { return QDir(dir.path()).filePath(name).toStdString(); }
};

} // namespace

TEST_F(ModelFiles, EmptyFiftyModelHasTheExactFileSizes)
{
    ModelState s;
    InitialiseModelState(s, 50, 600);
    const std::string M = Path("empty.KVF");
    ASSERT_TRUE(WriteModel(M, s).written);
    const ModelTrio t = TrioOnDisk(Path("empty"));
    // 14420 bytes is 3605 four-byte values: four leading values, no object values, the 60 × 60
    // solution grid of 3600 values, and one trailing value, the same layout the round-trip test
    // counts.
    EXPECT_EQ(t.data.size(), 14420u);
    // 136 bytes is 34 four-byte records; GetInt32 takes a zero-based record index, so index 33 is
    // record 34, the last one.
    EXPECT_EQ(t.settings.size(), 136u);
    // The data file starts and ends with the same four bytes; the corruption test zeroes the
    // trailing copy to make a file refused.
    EXPECT_EQ(t.data.substr(0, 4), std::string("\x00\xC0\x79\x44", 4));
    EXPECT_EQ(t.data.substr(t.data.size() - 4), std::string("\x00\xC0\x79\x44", 4));
    // The first and last settings records hold the same value; the corruption test changes each
    // one to get a refusal.
    EXPECT_EQ(GetInt32(t.settings, 0), 999);
    EXPECT_EQ(GetInt32(t.settings, 24), 1); // 50 × 50 ticked
    // Indexes 30, 31 and 32 hold W, N and the drawing side; the corruption test's "huge W" and "W
    // and N mismatched" cases change records 31 and 32.
    EXPECT_EQ(GetInt32(t.settings, 30), 60);
    EXPECT_EQ(GetInt32(t.settings, 31), 50);
    EXPECT_EQ(GetInt32(t.settings, 32), 600);
    EXPECT_EQ(GetInt32(t.settings, 33), 999);
    // An empty title is still written as one line ending, CR LF.
    EXPECT_EQ(t.title, "\r\n");
}

TEST_F(ModelFiles, EveryKindRoundTripsByteForByte)
{
    ModelState original = RichModel();
    const std::string M = Path("rich.KVF");
    ASSERT_TRUE(WriteModel(M, original).written);
    const ModelTrio first = TrioOnDisk(Path("rich"));
    // Index 15 holds the magnet table's value count: 20 is two records of ten values each.
    EXPECT_EQ(GetInt32(first.settings, 15), 20); // two magnets
    EXPECT_EQ(GetInt32(first.settings, 18), 3);  // one wire
    // Four leading values, each table's values in turn, the 96 × 96 solution grid and one trailing
    // value, all four bytes each.
    EXPECT_EQ(first.data.size(), (4 + 10 + 10 + 20 + 10 + 10 + 3 + 96 * 96 + 1) * 4u);
    // Float 66 is the third value of the only wire record, so the wire table comes after every
    // other table.
    EXPECT_EQ(GetFloat(first.data, 4 + 10 + 10 + 20 + 10 + 10 + 2), -7.0f); // wire after the others

    ModelState reread;
    // The state starts at 50 and 640, but reading replaces N, W and the title with what the file
    // holds.
    InitialiseModelState(reread, 50, 640);
    const ReadModelResult r = ReadModel(M, reread);
    ASSERT_TRUE(r.ok) << r.error;
    EXPECT_EQ(r.savedSide, 640);
    EXPECT_EQ(reread.geometry.N, 80);
    EXPECT_EQ(reread.geometry.W, 96);
    EXPECT_EQ(reread.document.title, original.document.title);
    EXPECT_EQ(reread.lines.lineDensity, 41);
    EXPECT_EQ(reread.externalField.verticalIndex, 1);
    EXPECT_TRUE(FieldShown(reread));
    EXPECT_FALSE(reread.grids.setUpValid);

    // Saving the reread state must reproduce every byte of all three files, so nothing is lost or
    // normalised on the way through.
    ASSERT_TRUE(WriteModel(Path("again.KVF"), reread).written);
    const ModelTrio second = TrioOnDisk(Path("again"));
    EXPECT_EQ(second.settings, first.settings);
    EXPECT_EQ(second.data, first.data);
    EXPECT_EQ(second.title, first.title);
}

TEST_F(ModelFiles, LowerCaseNameWritesAndReadsTheQuirkyTitleName)
{
    ModelState s = RichModel();
    const std::string M = Path("coil.kvf");
    ASSERT_TRUE(WriteModel(M, s).written);
    // With a lower-case .kvf, the settings file still takes .FL2, but the title file keeps .kvf
    // before .TLE.
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("coil.FL2"))));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("coil.kvf.TLE"))));
    ModelState r;
    InitialiseModelState(r, 50, 640);
    ASSERT_TRUE(ReadModel(M, r).ok);
    EXPECT_EQ(r.document.title, s.document.title);
}

TEST_F(ModelFiles, UnacceptableNameWritesNothing)
{
    ModelState s = RichModel();
    const ModelWriteResult w = WriteModel(Path("coil.Kvf"), s);
    EXPECT_FALSE(w.written);
    EXPECT_FALSE(w.nameAccepted);
    // A refused name leaves the folder empty, so not even a temporary or lock file is made.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());
}

TEST_F(ModelFiles, LegacyOriginIsSubtractedFromPointsOnly)
{
    // The legacy files are encoded directly, with the origin stored, and named with a lower-case
    // .mag beside .FLG and .TLE.
    ModelFileData d;
    d.originX = 10;
    d.originY = 40;
    const float magnet[10] = {110, 140, 150, 140, 150, 190, 110, 190, 1, 9};
    const float circle[10] = {210, 240, 20, 50, 0, 0, 0, 0, 5, 0};
    ASSERT_TRUE(AppendRecord(d.tables, ObjectKind::Magnet, magnet));
    ASSERT_TRUE(AppendRecord(d.tables, ObjectKind::CircDomain, circle));
    d.solution.assign(3600, 0.0f);
    d.title = "old";
    Spit(Path("rig.FLG"), EncodeSettingsFile(d));
    Spit(Path("rig.mag"), EncodeDataFile(d));
    Spit(Path("rig.TLE"), "old\n");
    const ModelReadResult r = ReadModelFile(Path("rig.mag"));
    ASSERT_TRUE(r.data) << r.error;
    const auto& m = r.data->tables[ObjectKind::Magnet].values;
    // The origin (10, 40) is taken off each point: corner (110, 140) becomes (100, 100) and corner
    // (110, 190) becomes (100, 150), while value 9, the strength, is left as it was.
    EXPECT_EQ(m[0], 100.0f);
    EXPECT_EQ(m[1], 100.0f);
    EXPECT_EQ(m[6], 100.0f);
    EXPECT_EQ(m[7], 150.0f);
    EXPECT_EQ(m[9], 9.0f);
    const auto& c = r.data->tables[ObjectKind::CircDomain].values;
    // The circle's centre (210, 240) becomes (200, 200), but its value 20 is not shifted.
    EXPECT_EQ(c[0], 200.0f);
    EXPECT_EQ(c[1], 200.0f);
    EXPECT_EQ(c[2], 20.0f); // radii are lengths, not points
    EXPECT_EQ(r.data->title, "old");
}

TEST_F(ModelFiles, TitleReadingAcceptsLineFeedsAndLatin1)
{
    ModelState s;
    InitialiseModelState(s, 50, 600);
    ASSERT_TRUE(WriteModel(Path("t.KVF"), s).written);
    // These bytes are Latin-1 rather than UTF-8, and the lines end in LF alone; only the first
    // line is taken as the title.
    Spit(Path("t.TLE"), "Caf\xE9 mod\xE8le\nsecond line\n");
    ModelReadResult r = ReadModelFile(Path("t.KVF"));
    ASSERT_TRUE(r.data);
    EXPECT_EQ(r.data->title, "Café modèle");
}

// Each corruption must be refused with a reason and leave the open model alone.
TEST_F(ModelFiles, CorruptedFilesAreRefusedAndTheModelStaysAsItWas)
{
    ModelState source = RichModel();
    const std::string M = Path("bad.KVF");
    ASSERT_TRUE(WriteModel(M, source).written);
    const ModelTrio good = TrioOnDisk(Path("bad"));

    // Record numbers here are one-based: record r takes the four bytes from (r − 1) × 4, so record
    // 1 is at byte 0 and record 34 at byte 132.
    auto settingsWith = [&](int record, std::int32_t value) {
        std::string s = good.settings;
        std::string v;
        PutInt32(v, value);
        s.replace(static_cast<std::size_t>(record - 1) * 4, 4, v);
        return s;
    };
    std::string badEnd = good.data;
    // Zeroing the last four bytes breaks the trailing marker but keeps the data file its full
    // length.
    badEnd.replace(badEnd.size() - 4, 4, std::string("\0\0\0\0", 4));
    struct Case { const char* what; std::string settings, data; bool dropTitle; };
    const Case cases[] = {
        {"first settings marker", settingsWith(1, 998), good.data, false},
        {"last settings marker", settingsWith(34, 0), good.data, false},
        {"last data marker", good.settings, badEnd, false},
        {"truncated data", good.settings, good.data.substr(0, good.data.size() - 8), false},
        {"truncated settings", good.settings.substr(0, 100), good.data, false},
        {"count not a multiple", settingsWith(14, 7), good.data, false},
        {"count over capacity", settingsWith(19, 903), good.data, false},
        {"negative count", settingsWith(16, -10), good.data, false},
        {"huge W", settingsWith(31, 1000), good.data, false},
        {"W and N mismatched", settingsWith(32, 80 + 20), good.data, false},
        {"missing title file", good.settings, good.data, true},
        {"empty files", "", "", false},
    };
    // All three files are rewritten in each round, so each case is exactly one fault applied to a
    // good trio.
    for (const Case& c : cases) {
        Spit(Path("bad.FL2"), c.settings);
        Spit(Path("bad.KVF"), c.data);
        if (c.dropTitle)
            QFile::remove(QString::fromStdString(Path("bad.TLE")));
        else
            Spit(Path("bad.TLE"), good.title);

        ModelState open = RichModel();
        // A distinct title makes it visible if a failed read copied even part of the file into the
        // open model.
        open.document.title = "still open";
        const ModelFileData before = CaptureModel(open);
        const ReadModelResult r = ReadModel(M, open);
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_FALSE(r.error.empty()) << c.what;
        // A refusal message must fit on one line.
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << c.what;
        const ModelFileData after = CaptureModel(open);
        // The states are compared through their encoded files, so any field that the encoding
        // stores counts.
        EXPECT_EQ(EncodeSettingsFile(after), EncodeSettingsFile(before)) << c.what;
        EXPECT_EQ(EncodeDataFile(after), EncodeDataFile(before)) << c.what;
        EXPECT_EQ(after.title, "still open") << c.what;
    }
}

TEST_F(ModelFiles, FailedWriteKeepsThePreviousFiles)
{
    ModelState first = RichModel();
    const std::string M = Path("keep.KVF");
    ASSERT_TRUE(WriteModel(M, first).written);
    const ModelTrio before = TrioOnDisk(Path("keep"));
    // An unwritable folder, or, where permissions do not bind (the
    // super-user), a title file that cannot be moved: the settings and data
    // files are complete and aside by then and must still not replace the
    // old ones.
    const bool root = geteuid() == 0;
    const QString title = QString::fromStdString(Path("keep.TLE"));
    if (root) {
        // chattr exits non-zero on file systems without the immutable flag, and then the test
        // cannot make a save fail.
        if (QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), title}) != 0)
            GTEST_SKIP() << "no immutable files here";
    } else {
        ASSERT_EQ(chmod(dir.path().toLocal8Bit().constData(), 0555), 0);
    }
    ModelState second = RichModel();
    second.document.title = "changed";
    const ModelWriteResult w = WriteModel(M, second);
    // Permissions are restored straight after the save and before any check, so the later reads
    // and the temporary folder's removal are not blocked.
    if (root)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), title});
    else
        chmod(dir.path().toLocal8Bit().constData(), 0755);
    EXPECT_FALSE(w.written);
    EXPECT_FALSE(w.error.empty());
    const ModelTrio after = TrioOnDisk(Path("keep"));
    EXPECT_EQ(after.settings, before.settings);
    EXPECT_EQ(after.data, before.data);
    EXPECT_EQ(after.title, before.title);
    // Exactly three files remain, so no temporary or set-aside copy is left behind.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

TEST_F(ModelFiles, AFolderInPlaceOfTheTitleFileLeavesTheOtherTwoAlone)
{
    const std::string M = Path("half.KVF");
    ModelState first = RichModel();
    ASSERT_TRUE(WriteModel(M, first).written);
    const ModelTrio before = TrioOnDisk(Path("half"));
    ASSERT_TRUE(QFile::remove(QString::fromStdString(Path("half.TLE"))));
    // A folder now has the title file's name, so placing the new title must fail.
    ASSERT_TRUE(QDir().mkdir(QString::fromStdString(Path("half.TLE"))));

    ModelState second = RichModel();
    second.tables[ObjectKind::Wire].values[0] += 1.0f;
    const ModelWriteResult w = WriteModel(M, second);

    EXPECT_FALSE(w.written);
    // The reason names the file that could not be placed.
    EXPECT_NE(w.error.find("half.TLE"), std::string::npos) << w.error;
    const ModelTrio after = TrioOnDisk(Path("half"));
    EXPECT_EQ(after.settings, before.settings);
    EXPECT_EQ(after.data, before.data);
    // QDir::Files does not count the folder, so two means the settings and data files are there
    // and nothing else is.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}

namespace {

// A valid model's file image with one change made to it, written as a trio.
struct Crafted {
    const char* what;
    std::function<void(ModelFileData&)> change;
    // An empty string means the crafted file must be read; otherwise the read must fail with this
    // text in its reason.
    const char* expectedInError; // empty: the file is read
};

float& Slot(ModelFileData& d, ObjectKind kind, int slot)
{
    // Values are one flat array per kind, so a slot counts across records: for a ten-value record,
    // slots 0 to 9 are the first object.
    return d.tables[kind].values[static_cast<std::size_t>(slot)];
}

// The trio is encoded directly and written without a lock or temporaries, so crafted values reach
// disk exactly as given.
void WriteTrio(const std::string& stem, const ModelFileData& d)
{
    Spit(stem + ".FL2", EncodeSettingsFile(d));
    Spit(stem + ".KVF", EncodeDataFile(d));
    Spit(stem + ".TLE", EncodeTitleFile(d.title));
}

} // namespace

// What no user could have made in the window is refused with the object
// named; values the model does not use, and tiny valid ones, are read.
TEST_F(ModelFiles, ValuesNoUserCouldEnterAreRefusedNamingTheObject)
{
    const Crafted cases[] = {
        {"the model as it is", [](ModelFileData&) {}, ""},
        {"a strength of 1e-45", [](ModelFileData& d) { Slot(d, ObjectKind::Wire, 2) = 1e-45f; }, ""},
        {"vertical field item 5", [](ModelFileData& d) { d.externalField.verticalIndex = 5; }, "external field"},
        {"horizontal field item -2", [](ModelFileData& d) { d.externalField.horizontalIndex = -2; },
         "external field"},
        {"field strength 1000", [](ModelFileData& d) { d.externalField.strength = 1000; }, "external field strength"},
        {"coil corner at -1e30", [](ModelFileData& d) { Slot(d, ObjectKind::Coil, 4) = -1e30f; }, "Coil 1 has a position"},
        {"coil corner not a number", [](ModelFileData& d) { Slot(d, ObjectKind::Coil, 1) = NAN; }, "Coil 1"},
        {"ring centred at y = 1e20", [](ModelFileData& d) { Slot(d, ObjectKind::CircDomain, 1) = 1e20f; },
         "Circular magnetic domain 1"},
        {"radius beyond ten sides", [](ModelFileData& d) { Slot(d, ObjectKind::CircDomain, 3) = 6001; },
         "Circular magnetic domain 1"},
        {"wire far away", [](ModelFileData& d) { Slot(d, ObjectKind::Wire, 0) = INFINITY; }, "Wire 1"},
        {"permeability 1001", [](ModelFileData& d) { Slot(d, ObjectKind::RectDomain, 8) = 1001; },
         "Rectangular magnetic domain 1 has permeability 1001"},
        {"permeability 0.5", [](ModelFileData& d) { Slot(d, ObjectKind::Coil, 8) = 0.5f; },
         "Coil 1 has permeability 0.5"},
        {"an air gap ring", [](ModelFileData& d) { Slot(d, ObjectKind::CircDomain, 8) = 0; },
         "Circular magnetic domain 1 has permeability 0"},
        {"strength 100", [](ModelFileData& d) { Slot(d, ObjectKind::Magnet, 9) = 100; },
         "Permanent magnet 1 has strength 100"},
        {"strength -99.5", [](ModelFileData& d) { Slot(d, ObjectKind::Wire, 2) = -99.5f; }, "Wire 1 has strength"},
        {"negative drawing side", [](ModelFileData& d) { d.S = -600; }, "drawing side"},
    };
    for (const Crafted& c : cases) {
        // Each case starts from a fresh SmallModel, so only its own change is on disk.
        ModelFileData d = SmallModel();
        c.change(d);
        WriteTrio(Path("c"), d);
        const ModelReadResult r = ReadModelFile(Path("c.KVF"));
        if (std::string(c.expectedInError).empty()) {
            EXPECT_TRUE(r.data) << c.what << ": " << r.error;
        } else {
            EXPECT_FALSE(r.data) << c.what;
            EXPECT_NE(r.error.find(c.expectedInError), std::string::npos) << c.what << ": " << r.error;
        }
    }
}

// What a damaged file can carry that has one safe meaning is read so.
TEST_F(ModelFiles, ContradictionsAreReadAsOneSafeMeaning)
{
    // Applies several one-based record replacements, in order, to a freshly encoded settings file.
    auto settingsWith = [](const ModelFileData& d, std::initializer_list<std::pair<int, std::int32_t>> records) {
        std::string s = EncodeSettingsFile(d);
        for (const auto& [record, value] : records) {
            std::string v;
            PutInt32(v, value);
            s.replace(static_cast<std::size_t>(record - 1) * 4, 4, v);
        }
        return s;
    };
    struct Case {
        const char* what;
        std::initializer_list<std::pair<int, std::int32_t>> records;
        bool selected;
        GridStyle style;
        bool shown;
    };
    // Record 7 set to 1 marks a selection, record 10 gives its kind and record 11 its value index.
    // Only kind 2 at index 0, the coil's record start, survives; any other kind or index is read
    // as no selection.
    const Case cases[] = {
        {"a selection of kind 9", {{7, 1}, {10, 9}, {11, 0}}, false, GridStyle::Dots, true},
        {"a negative index", {{7, 1}, {10, 2}, {11, -10}}, false, GridStyle::Dots, true},
        {"an index between records", {{7, 1}, {10, 2}, {11, 5}}, false, GridStyle::Dots, true},
        {"an index past the table", {{7, 1}, {10, 3}, {11, 3}}, false, GridStyle::Dots, true},
        {"the coil, selected", {{7, 1}, {10, 2}, {11, 0}}, true, GridStyle::Dots, true},
        {"dots and lines both on", {{4, 18}, {5, 17}}, false, GridStyle::Dots, true},
        {"lines alone", {{4, 18}, {5, 0}}, false, GridStyle::Lines, true},
        {"neither style", {{4, 0}, {5, 0}, {6, 1}}, false, GridStyle::Dots, true},
        {"grid hidden", {{6, 0}}, false, GridStyle::Dots, false},
    };
    for (const Case& c : cases) {
        ModelFileData d = SmallModel();
        WriteTrio(Path("n"), d);
        Spit(Path("n.FL2"), settingsWith(d, c.records));
        const ModelReadResult r = ReadModelFile(Path("n.KVF"));
        ASSERT_TRUE(r.data) << c.what << ": " << r.error;
        EXPECT_EQ(r.data->selection.selected, c.selected) << c.what;
        EXPECT_EQ(r.data->grid.style, c.style) << c.what;
        EXPECT_EQ(r.data->grid.shown, c.shown) << c.what;
        // Written back, the settings hold one style and no impossible selection.
        const std::string again = EncodeSettingsFile(*r.data);
        // The != of the two tests is an exclusive or: exactly one style flag may be written back.
        EXPECT_NE(GetInt32(again, 3) == 18, GetInt32(again, 4) == 17) << c.what;
    }
}

TEST_F(ModelFiles, TitlesAreCutToThirtyTwoCharactersNeverHalfOne)
{
    ModelFileData d = SmallModel();
    WriteTrio(Path("t"), d);
    const std::string forty(40, 'x');
    // 31 letters and a character outside the basic plane, which takes two
    // UTF-16 units: the cut cannot split it.
    const std::string astral = std::string(31, 'y') + "\xF0\x9D\x90\x80" + "z";
    for (const auto& [title, expected] : {std::pair{forty, std::string(32, 'x')},
                                          std::pair{astral, std::string(31, 'y')}}) {
        Spit(Path("t.TLE"), title + "\r\n");
        const ModelReadResult r = ReadModelFile(Path("t.KVF"));
        ASSERT_TRUE(r.data) << r.error;
        EXPECT_EQ(r.data->title, expected);
        // Encoding a title applies the same cut and always adds CR LF.
        EXPECT_EQ(EncodeTitleFile(title), expected + "\r\n");
    }
}

// A named pipe would block Open for ever and a device would be read without
// end; a data file larger than any model is refused before it is read.
TEST_F(ModelFiles, OnlyRegularFilesOfAModelsSizeAreRead)
{
    ModelFileData d = SmallModel();
    WriteTrio(Path("p"), d);
    ASSERT_EQ(std::remove(Path("p.FL2").c_str()), 0);
    // The settings file is replaced by a named pipe, so the read must reject it by type before
    // trying to open it.
    ASSERT_EQ(mkfifo(Path("p.FL2").c_str(), 0600), 0);
    ModelReadResult r = ReadModelFile(Path("p.KVF"));
    EXPECT_FALSE(r.data);
    EXPECT_NE(r.error.find("not a regular file"), std::string::npos) << r.error;

    WriteTrio(Path("z"), d);
    ASSERT_EQ(std::remove(Path("z.KVF").c_str()), 0);
    // A symbolic link to /dev/zero makes the data path a device without end, which is refused by
    // type.
    ASSERT_EQ(symlink("/dev/zero", Path("z.KVF").c_str()), 0);
    r = ReadModelFile(Path("z.KVF"));
    EXPECT_FALSE(r.data);
    EXPECT_NE(r.error.find("not a regular file"), std::string::npos) << r.error;

    for (const auto& [file, limit] : {std::pair{"big.KVF", LargestDataFileSize()},
                                      std::pair{"big.FL2", kLargestSettingsFileSize},
                                      std::pair{"big.TLE", kLargestTitleFileSize}}) {
        // The trio is rewritten in each round, so that only the one file pushed one byte past its
        // limit is too large.
        WriteTrio(Path("big"), d);
        ASSERT_EQ(truncate(Path(file).c_str(), static_cast<off_t>(limit + 1)), 0);
        r = ReadModelFile(Path("big.KVF"));
        EXPECT_FALSE(r.data) << file;
        EXPECT_NE(r.error.find("larger than any model"), std::string::npos) << file << ": " << r.error;
    }
}

TEST_F(ModelFiles, CompanionsLiveBesideTheDataFileWhateverTheFoldersAreCalled)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("run.KVF.d"));
    const std::string M = Path("run.KVF.d/model.KVF");
    ASSERT_TRUE(WriteModelFile(M, SmallModel()).written);
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("run.KVF.d/model.FL2"))));
    EXPECT_TRUE(QFile::exists(QString::fromStdString(Path("run.KVF.d/model.TLE"))));
    // No plain file sits at the top level: the companions went inside the folder whose name
    // contains .KVF.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 0);
    EXPECT_TRUE(ReadModelFile(M).data);
}

namespace {

// The real file system, except that one step fails: the n-th write, or the
// rename of a file whose name begins as given and ends with the given ending
// (no ending: the name is the one given).
class FailingSteps : public SaveSteps {
public:
    // A failingWrite of 0 never fails a write, because the counter starts at 1. An empty
    // failingName never fails a rename.
    FailingSteps(int failingWrite, std::string failingName, std::string ending)
        : failingWrite_(failingWrite), failingName_(std::move(failingName)), ending_(std::move(ending))
    {
    }
    bool WriteFile(const std::string& path, const std::string& bytes, std::string& reason) override
    {
        // Writes are counted for the life of the object, so the n-th write of its first save is
        // the one that fails.
        if (++writes_ == failingWrite_) {
            reason = "No space left on device";
            return false;
        }
        return SaveSteps::WriteFile(path, bytes, reason);
    }
    bool Rename(const std::string& from, const std::string& to, std::string& reason) override
    {
        // The name is taken after the last slash; with no slash, find_last_of gives npos, and npos
        // + 1 wraps to 0, so the whole string is used.
        const std::string name = from.substr(from.find_last_of('/') + 1);
        const bool failing = !failingName_.empty() &&
                             (ending_.empty() ? name == failingName_
                                              : name.starts_with(failingName_) && name.ends_with(ending_));
        if (failing) {
            reason = "Operation not permitted";
            return false;
        }
        return SaveSteps::Rename(from, to, reason);
    }

private:
    int failingWrite_;
    std::string failingName_;
    std::string ending_;
    int writes_ = 0;
};

} // namespace

// Whatever step of a save fails, the folder holds the old model, whole, and
// nothing else; the settings file that could be replaced is put back when
// the data file cannot be (another user's file in a shared folder).
TEST_F(ModelFiles, ASaveThatFailsAtAnyStepLeavesTheOldModelWhole)
{
    const std::string M = Path("m.KVF");
    ModelFileData old = SmallModel();
    ASSERT_TRUE(WriteModelFile(M, old).written);
    const ModelTrio before = TrioOnDisk(Path("m"));
    ModelFileData changed = old;
    changed.title = "changed";
    Slot(changed, ObjectKind::Wire, 0) += 1;

    struct Case {
        const char* what;
        int failingWrite;
        const char* failingName;
        const char* ending;
    };
    const Case cases[] = {
        {"the first temporary", 1, "", ""},
        {"the title's temporary", 3, "", ""},
        {"moving the data file aside", 0, "m.KVF", ""},
        {"moving the title aside", 0, "m.TLE", ""},
        {"placing the new data file", 0, "m.KVF.", kTemporarySuffix},
        {"placing the new title", 0, "m.TLE.", kTemporarySuffix},
    };
    for (const Case& c : cases) {
        // A new FailingSteps for each case restarts the write counter.
        FailingSteps steps(c.failingWrite, c.failingName, c.ending);
        const ModelWriteResult w = WriteModelFile(M, changed, steps);
        EXPECT_FALSE(w.written) << c.what;
        EXPECT_FALSE(w.error.empty()) << c.what;
        const ModelTrio after = TrioOnDisk(Path("m"));
        EXPECT_EQ(after.settings, before.settings) << c.what;
        EXPECT_EQ(after.data, before.data) << c.what;
        EXPECT_EQ(after.title, before.title) << c.what;
        // Three files means the old trio and nothing else: no temporaries, aside copies or lock
        // file.
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3) << c.what;
    }

    // A plain save afterwards succeeds, so none of the failed saves left anything in its way.
    ASSERT_TRUE(WriteModelFile(M, changed).written);
    EXPECT_EQ(TrioOnDisk(Path("m")).data, EncodeDataFile(changed));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 3);
}

// The window and the batch tool show a read error as one line; a file name
// may hold line breaks.
TEST_F(ModelFiles, ReadErrorsStayOnOneLineWhateverTheNameHolds)
{
    ModelFileData d = SmallModel();
    // The trio is written under a name that contains a line break.
    WriteTrio(Path("two\nlines"), d);
    // Settings too short to be valid make the read fail, so its error message has the file name in
    // it.
    Spit(Path("two\nlines.FL2"), "short");
    // These names cover an existing trio with bad settings, a missing file whose name holds CR LF,
    // and a name with no extension.
    for (const char* name : {"two\nlines.KVF", "missing\r\n.KVF", "no\nextension"}) {
        const ModelReadResult r = ReadModelFile(Path(name));
        EXPECT_FALSE(r.data) << name;
        EXPECT_EQ(r.error.find_first_of("\r\n"), std::string::npos) << r.error;
        EXPECT_FALSE(r.error.empty()) << name;
    }
}
