/*
 * Turns a typed percentage into the squared tolerance the solvers stop on, and records it or the
 * default in the session's AnalysisSettings. It also picks which performance tip to show for a
 * solver method and mesh size.
 */
#include "AnalysisSettings.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace korvane {

namespace {
std::string_view Trimmed(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}
} // namespace

std::optional<float> ErrorToleranceForPercent(std::string_view text)
{
    text = Trimmed(text);
    // std::from_chars does not accept a leading plus sign, so it is dropped here first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    float p = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), p,
                                              std::chars_format::general);
    // The end check rejects trailing text such as "5%". The isfinite check rejects the infinities
    // and NaN that from_chars can parse.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(p))
        return std::nullopt;
    if (!(p > 0.0f && p <= 10.0f))
        return std::nullopt;
    const float fraction = p / 100.0f;
    // The value is squared because the stop rule compares squared residuals: "0.001" gives 1e-5,
    // squared 1e-10, the default; "10" gives 0.1, squared 0.01.
    return fraction * fraction;
}

bool SetErrorLevel(AnalysisSettings& settings, std::string_view text)
{
    const std::optional<float> tolerance = ErrorToleranceForPercent(text);
    // On failure the settings are left exactly as they were.
    if (!tolerance)
        return false;
    settings.errorTolerance = *tolerance;
    settings.defaultErrorLevel = false;
    return true;
}

void UseDefaultErrorLevel(AnalysisSettings& settings)
{
    if (settings.defaultErrorLevel)
        return;
    settings.defaultErrorLevel = true;
    settings.errorTolerance = kDefaultErrorTolerance;
}

// The normal method solves every mesh size in a moment with its multigrid
// preconditioner, so it needs no warning about high resolutions any more.
int PerformanceTipText(SolverMethod method, int N)
{
    // Only ConjugateGradientHigh and Gaussian get a tip, and Gaussian gets none when N is 50 or
    // 80.
    if (method == SolverMethod::ConjugateGradientHigh)
        return 25;
    if (method == SolverMethod::Gaussian && N != 50 && N != 80)
        return 24;
    return 0;
}

} // namespace korvane
