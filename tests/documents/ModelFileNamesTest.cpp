/*
 * Checks how a data file's name yields its settings and title companions and its layout, and which
 * names are refused outright.
 */
#include "documents/ModelFileNames.h"

#include <gtest/gtest.h>

using namespace korvane;

TEST(ModelFileNames, CompanionNamesFollowTheFirstExtensionFound)
{
    // The cases show that only the final name's extension counts, however the folders or earlier
    // dots read, and that the title name depends on the extension's case: .KVF gives .TLE and .kvf
    // gives .kvf.TLE, while legacy .MAG gives .MAG.TLE and .mag gives .TLE.
    struct Case { const char* M; const char* settings; const char* title; ModelLayout layout; };
    const Case cases[] = {
        {"/models/coil.KVF", "/models/coil.FL2", "/models/coil.TLE", ModelLayout::Current},
        {"/models/coil.kvf", "/models/coil.FL2", "/models/coil.kvf.TLE", ModelLayout::Current},
        {"/m.KVF/coil.KVF", "/m.KVF/coil.FL2", "/m.KVF/coil.TLE", ModelLayout::Current},
        {"run.KVF.d/model.KVF", "run.KVF.d/model.FL2", "run.KVF.d/model.TLE", ModelLayout::Current},
        {"/a.MAG/b.kvf.KVF", "/a.MAG/b.kvf.FL2", "/a.MAG/b.kvf.TLE", ModelLayout::Current},
        {"/old/rig.MAG", "/old/rig.FLG", "/old/rig.MAG.TLE", ModelLayout::Legacy},
        {"/old/rig.mag", "/old/rig.FLG", "/old/rig.TLE", ModelLayout::Legacy},
    };
    for (const Case& c : cases) {
        const auto names = ModelFileNamesFor(c.M);
        ASSERT_TRUE(names) << c.M;
        EXPECT_EQ(names->data, c.M);
        EXPECT_EQ(names->settings, c.settings) << c.M;
        EXPECT_EQ(names->title, c.title) << c.M;
        EXPECT_EQ(names->layout, c.layout) << c.M;
    }
}

TEST(ModelFileNames, NamesWithoutAnAcceptedExtensionAreRefused)
{
    // Refused here are a bare name, a mixed-case extension, a foreign extension, a wildcard stem
    // and an empty stem, with or without a folder.
    for (const char* M : {"coil", "coil.Kvf", "coil.txt", "*.KVF", ".KVF", "/models/*.KVF", "/models/.KVF"})
        EXPECT_FALSE(ModelFileNamesFor(M)) << M;
}
