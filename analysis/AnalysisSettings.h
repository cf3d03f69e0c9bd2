#pragma once

#include <optional>
#include <string_view>

namespace korvane {

enum class SolverMethod {
    ConjugateGradientNormal, // CGnormal, the default
    ConjugateGradientHigh,   // CGhigh
    Gaussian,                // Gauss
};

enum class SmoothingLevel {
    None,   // Smoothnone
    Normal, // smoothnorm, the default
    High,   // Smoothhigh
};

// The conjugate-gradient methods stop when the squared residual has fallen by
// this factor: a relative residual of 0.001 %. The residual says little
// about the flux inside permeable material, so the level is chosen by its
// result: on a set of fifty random models and a permeability-999 ring in a
// weak field, every mesh size, the flux density ends within 0.2 % of its
// peak from a direct solve (0.005 % left one of them 2 % away).
inline constexpr float kDefaultErrorTolerance = 1.0e-10f; // (0.001 %)²
// The menu item of the default level, and the start text of the box that
// sets another, both in percent.
inline constexpr std::string_view kDefaultErrorCaption = "&0.001%";
inline constexpr std::string_view kDefaultErrorPercent = "0.001";

// The analysis choices of the Analyse and smoothing menus. They belong to the
// session, not to the model: files neither save nor restore them.
struct AnalysisSettings {
    float errorTolerance = kDefaultErrorTolerance;
    // DefaultError is checked; otherwise SetError is.
    bool defaultErrorLevel = true;
    SolverMethod method = SolverMethod::ConjugateGradientNormal;
    SmoothingLevel smoothing = SmoothingLevel::Normal;
};

// The tolerance for a percentage typed into the error-level box, or nothing
// when the text is not a number or the level is not in 0 < p <= 10.
std::optional<float> ErrorToleranceForPercent(std::string_view text);

// Accepts a typed percentage: sets the tolerance and checks SetError. False
// (nothing changed) when the box must beep and stay open.
bool SetErrorLevel(AnalysisSettings& settings, std::string_view text);

// Back to the default level; nothing happens when it is already chosen.
void UseDefaultErrorLevel(AnalysisSettings& settings);

// The on-line help text that warns about a slow combination of method and
// mesh size (24, 25 or 26), or 0 when there is nothing to warn about.
int PerformanceTipText(SolverMethod method, int N);

} // namespace korvane
