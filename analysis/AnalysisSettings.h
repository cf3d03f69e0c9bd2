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
// this factor: a relative residual of 0.01 %. A looser level (0.2 % was tried)
// lets the runs end with the potential visibly wrong inside permeable
// material; 0.01 % with the diagonal scaling of the solvers keeps the flux
// density within a fraction of a percent of a direct solve.
inline constexpr float kDefaultErrorTolerance = 1.0e-8f; // (0.01 %)²
inline constexpr std::string_view kDefaultErrorCaption = "&0.01%";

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
