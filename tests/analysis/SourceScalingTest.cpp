/*
 * Guards the set-up of straight-drawn objects on the default mesh against any change. Each case
 * builds a model for a given side, runs the set-up and hashes every bit of the source and the
 * three coefficient grids into one 64-bit number, which is compared with a stored value. Setting
 * KORVANE_PRINT_FINGERPRINTS prints the fresh numbers instead of checking them.
 */
#include "AnalysisFixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>

using namespace korvane;
using namespace korvane::testing;

namespace {

// One number for the whole system a set-up builds: every bit of the source
// and of the three coefficient grids.
std::uint64_t SystemFingerprint(const AnalysisGrids& grids, int W)
{
    // An FNV-1a style hash: each byte is xored in and then multiplied by the prime, starting from
    // the offset basis.
    std::uint64_t h = 1469598103934665603ull;
    // Only the W × W cells are hashed, so anything the grids hold beyond them has no effect on the
    // number.
    const std::size_t cells = static_cast<std::size_t>(W) * W;
    for (const Grid* grid : {&grids.source, &grids.diagonal, &grids.east, &grids.south})
        for (std::size_t i = 0; i < cells; ++i) {
            std::uint32_t bits = 0;
            // The float is copied into an integer rather than compared by value, so signed zeros
            // and NaN payloads change the hash. Using memcpy avoids breaking aliasing rules.
            std::memcpy(&bits, &(*grid)[i], sizeof bits);
            // Bytes are taken from the integer value, low byte first, so the hash is the same on
            // any host byte order.
            for (int b = 0; b < 4; ++b) {
                h ^= (bits >> (8 * b)) & 0xFFu;
                h *= 1099511628211ull;
            }
        }
    return h;
}

// Holds one regression case: its printed name, the side given to ComputeGeometryForSide, the
// objects to add, and the expected hash.
struct StraightCase {
    const char* name;
    int side;
    std::function<void(Model&)> build;
    std::uint64_t fingerprint;
};

// Models of the default 50 × 50 mesh whose objects are drawn straight: the
// set-up that every saved lesson was made with, kept bit for bit.
const StraightCase kStraightCases[] = {
    {"magnet, North pole on the right", 510,
     [](Model& m) { m.Rectangle(ObjectKind::Magnet, Corners(305, 205, 305, 255, 155, 255), 0, 50); },
     0x34690057194b7585ull},
    {"magnet, North pole at the top", 606,
     [](Model& m) { m.Rectangle(ObjectKind::Magnet, Corners(150.5f, 200.5f, 350.5f, 200.5f, 350.5f, 260.5f), 0, 37); },
     0x27e6ae0fb822e9adull},
    {"coil with an iron core", 606,
     [](Model& m) { m.Rectangle(ObjectKind::Coil, Corners(270, 230, 330, 230, 330, 370), 999, 50); },
     0xe495c6ab7c88ae24ull},
    {"air gap over a coil and a domain beside it", 510,
     [](Model& m) {
         m.Rectangle(ObjectKind::Coil, Corners(105, 105, 305, 105, 305, 305), 50, 3);
         m.Rectangle(ObjectKind::RectDomain, Corners(155, 155, 255, 155, 255, 255), 0);
         m.Rectangle(ObjectKind::RectDomain, Corners(315, 105, 415, 105, 415, 305), 500);
     },
     0xfc10abd4bd20c056ull},
    {"clockwise and counterclockwise solenoids", 510,
     [](Model& m) {
         m.Ring(ObjectKind::Solenoid, 155, 255, 30, 70, 20, 4);
         m.Ring(ObjectKind::Solenoid, 355, 255, 30, 70, 1, -4);
     },
     0x73c00a86a2a453ddull},
    {"iron ring in a field from top to bottom", 510,
     [](Model& m) {
         m.Ring(ObjectKind::CircDomain, 255, 255, 60, 90, 999);
         m.field = {100, 1, 0};
     },
     0xcde7d058a0668671ull},
    {"wires up and down in a field from left to right", 606,
     [](Model& m) {
         m.Wire(200.5f, 300.5f, 5);
         m.Wire(400.5f, 300.5f, -7);
         m.field = {20, 0, 1};
     },
     0xea1c0614c6b2b6d5ull},
    {"magnet, coil and wire in fields both ways", 510,
     [](Model& m) {
         m.Rectangle(ObjectKind::Magnet, Corners(105, 105, 105, 205, 165, 205), 0, 20);
         m.Rectangle(ObjectKind::Coil, Corners(305, 305, 405, 305, 405, 365), 10, 30);
         m.Wire(255, 405, 9);
         m.field = {50, 2, 2};
     },
     0x4ab488409aa6e67eull},
};

} // namespace

TEST(SourceScaling, StraightObjectsOnTheDefaultMeshAreSetUpAsBefore)
{
    // With the variable set, nothing is checked and each case's current hash is printed in the
    // same literal form as the table.
    const bool print = std::getenv("KORVANE_PRINT_FINGERPRINTS") != nullptr;
    for (const StraightCase& c : kStraightCases) {
        Model model;
        // The geometry is computed for the case's side before the objects are added and the set-up
        // runs.
        ComputeGeometryForSide(model.geometry, c.side);
        c.build(model);
        model.SetUp();
        const std::uint64_t fingerprint = SystemFingerprint(model.grids, model.geometry.W);
        if (print)
            std::printf("%s: 0x%016llxull\n", c.name, static_cast<unsigned long long>(fingerprint));
        else
            EXPECT_EQ(fingerprint, c.fingerprint) << c.name;
    }
}
