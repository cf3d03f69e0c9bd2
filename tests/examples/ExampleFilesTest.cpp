#include "documents/ExampleFolder.h"
#include "examples/generator/ExampleModels.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace korvane;

namespace {

const QString kShipped = QStringLiteral(KORVANE_EXAMPLES_DIR);

QByteArray Contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The shipped examples are the generator's output, byte for byte: a change
// to an example is made in the generator, and the files are written again
// with korvane_make_examples.
TEST(ExampleFiles, AreWhatTheGeneratorWrites)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::string error;
    ASSERT_TRUE(examples::WriteExamples(dir.path().toStdString(), error)) << error;
    const QStringList written = QDir(dir.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(written.size(), 3 * static_cast<int>(examples::ExampleDefinitions().size()));
    for (const QString& name : written) {
        const QByteArray shipped = Contents(kShipped + QLatin1Char('/') + name);
        EXPECT_FALSE(shipped.isEmpty()) << name.toStdString() << " is not shipped";
        EXPECT_TRUE(shipped == Contents(dir.filePath(name))) << name.toStdString() << " differs from the generator's";
    }
}

// The menu lists the examples by title in teaching order; each title fits
// the title panel and none is left out for failing to read.
TEST(ExampleFiles, ListByTitleInTeachingOrder)
{
    const std::vector<ExampleModel> listed = ListExampleModels(kShipped);
    const auto& definitions = examples::ExampleDefinitions();
    ASSERT_EQ(listed.size(), definitions.size());
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(listed[i].title.toStdString(), definitions[i].title);
        EXPECT_LE(listed[i].title.size(), 32);
        EXPECT_TRUE(listed[i].path.endsWith(QString::fromLatin1(definitions[i].baseName) + QStringLiteral(".KVF")));
    }
}

} // namespace
