#include "ModelFileNames.h"

namespace korvane {

namespace {

struct Found {
    std::size_t position;
    std::string extension;
};

std::optional<Found> FindExtension(const std::string& M, const char* upper, const char* lower)
{
    for (const char* ext : {upper, lower})
        if (auto at = M.find(ext); at != std::string::npos)
            return Found{at, ext};
    return std::nullopt;
}

std::string WithoutFirst(const std::string& M, const std::string& ext)
{
    std::string rest = M;
    if (auto at = rest.find(ext); at != std::string::npos)
        rest.erase(at, ext.size());
    return rest;
}

bool UsableStem(const std::string& rest)
{
    if (rest.empty() || rest == "*")
        return false;
    // The same test on the last path component, so "folder/*.KVF" or
    // "folder/.KVF" cannot make files without a proper name either.
    const auto slash = rest.find_last_of('/');
    const std::string base = slash == std::string::npos ? rest : rest.substr(slash + 1);
    return !base.empty() && base != "*";
}

// How each layout names its companions. The title name drops only one
// spelling of the extension: upper case for current models, lower case for
// legacy ones.
struct LayoutRule {
    ModelLayout layout;
    const char* upper;
    const char* lower;
    const char* settingsExtension;
    const char* titleDrops;
};

constexpr LayoutRule kLayoutRules[] = {
    {ModelLayout::Current, ".KVF", ".kvf", ".FL2", ".KVF"},
    {ModelLayout::Legacy, ".MAG", ".mag", ".FLG", ".mag"},
};

} // namespace

std::optional<ModelFileNames> ModelFileNamesFor(const std::string& M)
{
    if (M.find('.') == std::string::npos)
        return std::nullopt;
    for (const LayoutRule& rule : kLayoutRules) {
        const auto found = FindExtension(M, rule.upper, rule.lower);
        if (!found)
            continue;
        const std::string rest = WithoutFirst(M, found->extension);
        if (!UsableStem(rest))
            return std::nullopt;
        return ModelFileNames{rule.layout, M, rest + rule.settingsExtension, WithoutFirst(M, rule.titleDrops) + ".TLE"};
    }
    return std::nullopt;
}

} // namespace korvane
