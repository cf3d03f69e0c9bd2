// Writing a model's trio so that the folder always holds one whole model,
// and finishing what a save that stopped half-way left beside it.
#include "ModelFile.h"

#include "ModelRecovery.h"
#include "WholeFiles.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <set>

#include <dirent.h>
#include <sys/stat.h>

namespace korvane {

namespace {

constexpr int kTrio[] = {kDataFile, kSettingsFile, kTitleFile};

std::string BaseName(const std::string& path)
{
    return OneLine(QFileInfo(QString::fromStdString(path)).fileName());
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

TrioPaths TargetsOf(const ModelFileNames& names)
{
    return {names.data, names.settings, names.title};
}

// Which of one save's files are there.
struct Presence {
    std::array<bool, 3> target{}, temporary{}, old{};
    bool Leftovers() const
    {
        for (int f : kTrio)
            if (temporary[f] || old[f])
                return true;
        return false;
    }
};

Presence Look(const SaveFileNames& n, SaveSteps& steps)
{
    Presence p;
    for (int f : kTrio) {
        p.target[f] = steps.Exists(n.target[f]);
        p.temporary[f] = steps.Exists(n.temporary[f]);
        p.old[f] = steps.Exists(n.old[f]);
    }
    return p;
}

// The new data file has left its temporary name for its place: every new
// file was complete by then, and each old file is aside with its new one
// either in place or waiting beside it. A data file in place while an old
// copy has neither (an undo that could not put that old file back) is the
// old one.
bool NewDataInPlace(const Presence& p)
{
    if (!p.target[kDataFile] || p.temporary[kDataFile] || !p.Leftovers())
        return false;
    for (int f : kTrio)
        if (p.old[f] && !p.target[f] && !p.temporary[f])
            return false;
    return true;
}

// Whether the files at `paths` read as one whole model. A title a save
// wrote always ends its line; one cut short does not.
bool Whole(const TrioPaths& paths, const ModelFileNames& shown, bool titleFromSave)
{
    if (!ReadTrioAt(paths, shown).data)
        return false;
    if (!titleFromSave)
        return true;
    QFile title(QString::fromStdString(paths[kTitleFile]));
    return title.open(QIODevice::ReadOnly) && title.readAll().endsWith('\n');
}

// One whole model among what a save left: the files that make it, and
// whether it is the new model (the rest of whose files take their places)
// or the old one (whose files come back).
struct Choice {
    bool forward = false;
    TrioPaths at;
};

std::optional<Choice> Choose(const SaveFileNames& n, const Presence& p, const ModelFileNames& shown)
{
    if (NewDataInPlace(p)) {
        // The new model, its settings and title from their temporaries where
        // those are whole, else from their places.
        std::vector<std::string> settings, titles;
        for (auto [f, list] : {std::pair{kSettingsFile, &settings}, std::pair{kTitleFile, &titles}}) {
            if (p.temporary[f])
                list->push_back(n.temporary[f]);
            if (p.target[f])
                list->push_back(n.target[f]);
        }
        for (const std::string& s : settings)
            for (const std::string& t : titles) {
                const TrioPaths at{n.target[kDataFile], s, t};
                if (Whole(at, shown, t == n.temporary[kTitleFile]))
                    return Choice{true, at};
            }
        // Every file in place may be new by now: the old model only from its
        // copies.
        if (p.old[kDataFile] && p.old[kSettingsFile] && p.old[kTitleFile] && Whole(n.old, shown, false))
            return Choice{false, n.old};
        return std::nullopt;
    }
    // The save had not taken effect: the old files, aside or still in place.
    TrioPaths at;
    for (int f : kTrio) {
        if (p.old[f])
            at[f] = n.old[f];
        else if (p.target[f])
            at[f] = n.target[f];
        else
            return std::nullopt;
    }
    if (Whole(at, shown, false))
        return Choice{false, at};
    return std::nullopt;
}

// Brings the chosen model's files to their places. Every step leaves a
// folder that the next attempt reads the same way, and nothing is removed
// before the model in place is whole.
bool Act(const Choice& c, const SaveFileNames& n, Presence p, const ModelFileNames& shown, SaveSteps& steps,
         std::string& reason)
{
    if (c.forward) {
        for (int f : {kSettingsFile, kTitleFile}) {
            if (c.at[f] != n.temporary[f])
                continue;
            // A file in place with no copy aside stays aside until the new
            // model is whole.
            if (p.target[f] && !p.old[f]) {
                if (!steps.Rename(n.target[f], n.old[f], reason))
                    return false;
                p.old[f] = true;
            }
            if (!steps.Rename(n.temporary[f], n.target[f], reason))
                return false;
            p.temporary[f] = false;
        }
    } else {
        // The data file first: from then on its temporary marks the save as
        // one that had not taken effect, whatever stops this.
        for (int f : kTrio) {
            if (!p.old[f])
                continue;
            if (steps.Exists(n.target[f]) && !p.temporary[f]) {
                if (!steps.Rename(n.target[f], n.temporary[f], reason))
                    return false;
                p.temporary[f] = true;
            }
            if (!steps.Rename(n.old[f], n.target[f], reason))
                return false;
            p.old[f] = false;
        }
    }
    if (!Whole(n.target, shown, false)) {
        reason = "its files did not make a whole model";
        return false;
    }
    for (int f : kTrio)
        if (p.old[f])
            steps.Remove(n.old[f]);
    // The data temporary last, for the reason above.
    for (int f : {kTitleFile, kSettingsFile, kDataFile})
        if (p.temporary[f])
            steps.Remove(n.temporary[f]);
    return true;
}

// Where no whole model is left, nothing is removed. An old file whose place
// is empty comes back, unless the new data file is in place, beside which it
// would make a mix. Once the old data file is back, the data file in place
// no longer tells that the save had not taken effect, so what else the save
// wrote stays under names that no later reading takes for a save's. Gives
// those names.
std::vector<std::string> Settle(const SaveFileNames& n, const Presence& p, SaveSteps& steps, std::string& reason)
{
    std::vector<std::string> kept;
    if (NewDataInPlace(p))
        return kept;
    bool restored = false;
    for (int f : kTrio)
        if (p.old[f] && !p.target[f] && steps.Rename(n.old[f], n.target[f], reason))
            restored = true;
    if (!restored || p.temporary[kDataFile])
        return kept;
    for (int f : kTrio) {
        if (!p.temporary[f])
            continue;
        const std::string folder = FolderOf(n.target[f]);
        const std::string name = n.temporary[f].substr(folder.size());
        const std::string aside =
            folder + name.substr(0, name.size() - std::strlen(kTemporarySuffix)) + kKeptSuffix;
        if (steps.Rename(n.temporary[f], aside, reason))
            kept.push_back(aside);
    }
    return kept;
}

bool IsToken(const std::string& text)
{
    if (text.empty() || text.size() > 64)
        return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '-'))
            return false;
    return true;
}

// The tokens of the saves whose files lie beside the trio ("" for saves
// before tokens): only names that a save of this very trio would give its
// files count.
std::vector<std::string> SaveTokensBeside(const ModelFileNames& resolved)
{
    std::set<std::string> tokens;
    std::set<std::string> folders;
    for (const std::string& target : TargetsOf(resolved))
        folders.insert(FolderOf(target));
    for (const std::string& folder : folders) {
        DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
        if (!dir)
            continue;
        while (const dirent* entry = ::readdir(dir)) {
            const std::string file = entry->d_name;
            for (const std::string suffix : {kTemporarySuffix, kReplacedSuffix}) {
                if (!file.ends_with(suffix))
                    continue;
                const std::string stem = file.substr(0, file.size() - suffix.size());
                const std::string token = stem.substr(stem.find_last_of('.') + 1);
                for (const std::string& target : TargetsOf(resolved)) {
                    if (FolderOf(target) != folder)
                        continue;
                    const std::string name = target.substr(folder.size());
                    if (CompanionName(name, suffix) == file)
                        tokens.insert(std::string());
                    else if (IsToken(token) && CompanionName(name, "." + token + suffix) == file)
                        tokens.insert(token);
                }
            }
        }
        ::closedir(dir);
    }
    return {tokens.begin(), tokens.end()};
}

// One file of the trio on its way to its place.
struct Replacement {
    std::string shown; // the name the user gave, for messages
    std::string target;
    std::string bytes;
    std::string temporary;
    std::string replaced; // where the old file waits while the new one takes its place
    bool written = false; // its temporary may exist
    bool movedAside = false;
    bool placed = false;
};

// Puts the folder back as it was before the save began. Until the new data
// file has gone back to its temporary name the folder reads as a save that
// took effect, so every other new file goes back first; from then on it
// reads as a save to undo. An old file that cannot come back keeps every
// temporary, the data file's among them, so that the save still reads so.
// A stop at any point of this is finished by the next Open either way.
void Undo(std::vector<Replacement>& files, SaveSteps& steps)
{
    std::string ignored;
    for (auto f = files.rbegin(); f != files.rend(); ++f) {
        if (!f->placed)
            continue;
        if (!steps.Rename(f->target, f->temporary, ignored))
            return;
        f->placed = false;
    }
    for (Replacement& f : files)
        if (f.movedAside) {
            if (!steps.Rename(f.replaced, f.target, ignored))
                return;
            f.movedAside = false;
        }
    for (auto f = files.rbegin(); f != files.rend(); ++f)
        if (f->written)
            steps.Remove(f->temporary);
}

} // namespace

// The real file system.

bool SaveSteps::WriteFile(const std::string& path, const std::string& bytes, std::string& reason)
{
    return WriteNewFile(path, bytes, std::nullopt, reason);
}

bool SaveSteps::Rename(const std::string& from, const std::string& to, std::string& reason)
{
    if (std::rename(from.c_str(), to.c_str()) == 0)
        return true;
    reason = std::strerror(errno);
    return false;
}

void SaveSteps::Remove(const std::string& path)
{
    std::remove(path.c_str());
}

bool SaveSteps::Exists(const std::string& path)
{
    struct stat s;
    return ::stat(path.c_str(), &s) == 0;
}

ModelFileNames ResolvedNames(const ModelFileNames& names)
{
    return ModelFileNames{names.layout, ResolveLinks(names.data), ResolveLinks(names.settings),
                          ResolveLinks(names.title)};
}

namespace {

SaveFileNames NamesBeside(const ModelFileNames& resolved, const std::string& token)
{
    SaveFileNames n;
    n.target = TargetsOf(resolved);
    // Short names of the save's own beside each file, so that a model whose
    // names are as long as names can be still saves.
    const std::string mark = token.empty() ? std::string() : "." + token;
    for (int f : kTrio) {
        const std::string folder = FolderOf(n.target[f]);
        const std::string name = n.target[f].substr(folder.size());
        n.temporary[f] = folder + CompanionName(name, mark + kTemporarySuffix);
        n.old[f] = folder + CompanionName(name, mark + kReplacedSuffix);
    }
    return n;
}

} // namespace

SaveFileNames SaveFileNamesFor(const ModelFileNames& names, const std::string& token)
{
    return NamesBeside(ResolvedNames(names), token);
}

RecoveryResult FinishUnfinishedSaves(const ModelFileNames& resolved, bool act, SaveSteps& steps)
{
    RecoveryResult result;
    int unfinished = 0;
    for (const std::string& token : SaveTokensBeside(resolved)) {
        const SaveFileNames n = NamesBeside(resolved, token);
        const Presence p = Look(n, steps);
        if (!p.Leftovers())
            continue;
        std::optional<Choice> choice = Choose(n, p, resolved);
        if (act) {
            std::string reason;
            if (choice && Act(*choice, n, p, resolved, steps, reason))
                continue;
            if (!choice) {
                const std::vector<std::string> kept = Settle(n, p, steps, reason);
                result.left.insert(result.left.end(), kept.begin(), kept.end());
            }
            if (!reason.empty())
                result.reason = reason;
        }
        const Presence now = act ? Look(n, steps) : p;
        if (!now.Leftovers())
            continue;
        ++unfinished;
        result.clean = false;
        result.unfinished.push_back(token);
        for (int f : kTrio) {
            if (now.temporary[f])
                result.left.push_back(n.temporary[f]);
            if (now.old[f])
                result.left.push_back(n.old[f]);
        }
        // Where a step of bringing the chosen model to its place failed, it is
        // chosen again from where its files now lie, to be read there; where
        // none was chosen, none is made from what settling left.
        if (choice && act)
            choice = Choose(n, now, resolved);
        if (choice)
            result.wholeAt = choice->at;
    }
    // With what two saves left, which files belong together is not known.
    if (unfinished != 1)
        result.wholeAt.reset();
    return result;
}

ModelWriteResult WriteModelFile(const std::string& M, const ModelFileData& data)
{
    SaveSteps steps;
    return WriteModelFile(M, data, steps);
}

ModelWriteResult WriteModelFile(const std::string& M, const ModelFileData& data, SaveSteps& steps)
{
    const auto names = ModelFileNamesFor(M);
    if (!names || names->layout != ModelLayout::Current)
        return ModelWriteResult{false, false, {}};
    const ModelFileNames resolved = ResolvedNames(*names);
    const TrioPaths shown = TargetsOf(*names);
    const TrioPaths targets = TargetsOf(resolved);
    auto refuse = [](std::string error) { return ModelWriteResult{false, true, std::move(error)}; };

    // A rename cannot put a file over a folder, and would put one in place
    // of a pipe, a device or a socket; that is known before anything is
    // written.
    for (int f : kTrio)
        if (const std::string kind = NonFileKind(targets[f]); !kind.empty())
            return refuse("cannot replace " + BaseName(shown[f]) + ": it is " + kind + ", not a file");

    ModelLock lock(resolved.data);
    std::string reason;
    switch (lock.Take(steps.lockWait, reason)) {
    case ModelLock::Outcome::Busy:
        return refuse(kModelBusy);
    case ModelLock::Outcome::Unavailable:
        return refuse("cannot save " + BaseName(shown[kDataFile]) + ": " + reason);
    case ModelLock::Outcome::Taken:
        break;
    }
    if (!lock.Writable())
        return refuse("cannot save " + BaseName(shown[kDataFile]) + ": " + std::strerror(EACCES));

    // What earlier saves left is finished first where it can be; what is
    // still left has names of its own, which this save's cannot be taken for.
    const std::vector<std::string> earlier = FinishUnfinishedSaves(resolved, true, steps).unfinished;
    const std::string token = UniqueToken();

    // The data file goes first, both written and placed: see
    // FinishUnfinishedSaves.
    const SaveFileNames n = NamesBeside(resolved, token);
    const std::string bytes[] = {EncodeDataFile(data), EncodeSettingsFile(data), EncodeTitleFile(data.title)};
    std::vector<Replacement> files;
    for (int f : kTrio)
        files.push_back({shown[f], n.target[f], bytes[f], n.temporary[f], n.old[f]});

    // What an undo cannot put back, the next Open finishes.
    auto fail = [&](const std::string& what, const Replacement& f, const std::string& why) {
        Undo(files, steps);
        lock.Release();
        return refuse(what + " " + BaseName(f.shown) + ": " + why);
    };
    for (Replacement& f : files) {
        // A write that fails may leave part of the file: it goes too.
        f.written = true;
        if (!steps.WriteFile(f.temporary, f.bytes, reason))
            return fail("cannot write", f, reason);
        // The new file is the old one's successor: it keeps who may read it.
        struct stat old;
        if (::stat(f.target.c_str(), &old) == 0)
            ::chmod(f.temporary.c_str(), old.st_mode & 07777);
    }
    // Every old file steps aside before any new one moves in: a file that
    // cannot be moved (another user's, in a shared folder) stops the save
    // while the old model is still whole.
    for (Replacement& f : files) {
        if (!steps.Exists(f.target))
            continue;
        if (!steps.Rename(f.target, f.replaced, reason))
            return fail("cannot replace", f, reason);
        f.movedAside = true;
    }
    for (Replacement& f : files) {
        if (!steps.Rename(f.temporary, f.target, reason))
            return fail("cannot replace", f, reason);
        f.placed = true;
    }
    for (const Replacement& f : files)
        if (f.movedAside)
            steps.Remove(f.replaced);
    // A whole model is in place: what saves before this one left unfinished
    // is superseded by it.
    for (const std::string& superseded : earlier) {
        const SaveFileNames s = NamesBeside(resolved, superseded);
        for (int f : kTrio)
            for (const std::string& leftover : {s.temporary[f], s.old[f]})
                if (steps.Exists(leftover))
                    steps.Remove(leftover);
    }
    lock.Release();
    return ModelWriteResult{true, true, {}};
}

} // namespace korvane
