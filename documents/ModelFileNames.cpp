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

} // namespace

std::optional<ModelFileNames> ModelFileNamesFor(const std::string& M)
{
    if (M.find('.') == std::string::npos)
        return std::nullopt;
    if (auto kvf = FindExtension(M, ".KVF", ".kvf")) {
        const std::string rest = WithoutFirst(M, kvf->extension);
        if (!UsableStem(rest))
            return std::nullopt;
        const bool upper = M.find(".KVF") != std::string::npos;
        return ModelFileNames{ModelLayout::Current, M, rest + ".FL2",
                              (upper ? WithoutFirst(M, ".KVF") : M) + ".TLE"};
    }
    if (auto mag = FindExtension(M, ".MAG", ".mag")) {
        const std::string rest = WithoutFirst(M, mag->extension);
        if (!UsableStem(rest))
            return std::nullopt;
        const bool lower = M.find(".mag") != std::string::npos;
        return ModelFileNames{ModelLayout::Legacy, M, rest + ".FLG",
                              (lower ? WithoutFirst(M, ".mag") : M) + ".TLE"};
    }
    return std::nullopt;
}

} // namespace korvane
