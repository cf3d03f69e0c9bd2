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
    return !rest.empty() && rest != "*";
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
    // The companions live beside the data file: only its own name is
    // searched, so a folder whose name happens to hold an extension cannot
    // send them elsewhere.
    const auto slash = M.find_last_of('/');
    const std::string folder = slash == std::string::npos ? std::string() : M.substr(0, slash + 1);
    const std::string name = M.substr(folder.size());
    if (name.find('.') == std::string::npos)
        return std::nullopt;
    for (const LayoutRule& rule : kLayoutRules) {
        const auto found = FindExtension(name, rule.upper, rule.lower);
        if (!found)
            continue;
        const std::string rest = WithoutFirst(name, found->extension);
        if (!UsableStem(rest))
            return std::nullopt;
        return ModelFileNames{rule.layout, M, folder + rest + rule.settingsExtension,
                              folder + WithoutFirst(name, rule.titleDrops) + ".TLE"};
    }
    return std::nullopt;
}

} // namespace korvane
