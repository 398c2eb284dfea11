#include "tests/support/crash_states.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <random>
#include <utility>

#include "core/file_names.h"

namespace paylog {
namespace {

namespace fs = std::filesystem;

using NodeId = size_t;
constexpr NodeId kRoot = 0;

struct Node {
    bool folder = false;
    std::string content;            // every byte written
    size_t synced = 0;              // how much of it an fsync made durable
    std::vector<size_t> writeEnds;  // where each write since then ended
};

// A folder's entries: (folder, name) -> node.
using Entries = std::map<std::pair<NodeId, std::string>, NodeId>;

// One change of one folder's entries, lost or kept as a whole: names set to
// a node, or removed (no node). A rename within a folder is one change.
struct EntryChange {
    NodeId folder;
    std::vector<std::pair<std::string, std::optional<NodeId>>> names;
};

void applyChange(Entries& entries, const EntryChange& change) {
    for (const auto& [name, node] : change.names) {
        if (node) {
            entries[{change.folder, name}] = *node;
        } else {
            entries.erase({change.folder, name});
        }
    }
}

uint64_t saturatingProduct(uint64_t a, uint64_t b) {
    if (a != 0 && b > std::numeric_limits<uint64_t>::max() / a)
        return std::numeric_limits<uint64_t>::max();
    return a * b;
}

uint64_t saturatingSum(uint64_t a, uint64_t b) {
    return b > std::numeric_limits<uint64_t>::max() - a ? std::numeric_limits<uint64_t>::max()
                                                        : a + b;
}

// What an unsynced file may hold after the cut, from all lost (first) to all
// kept (last): the synced bytes plus a start of the later writes ending
// nowhere, one byte in, halfway through or at the end of a write, or one byte
// short; each start but the whole also followed by zeros to a write's end.
std::vector<std::string> contentVariants(const Node& node) {
    const std::string& c = node.content;
    const size_t s = node.synced, n = c.size();
    std::set<size_t> cuts = {s, s + 1, n - 1, n};
    size_t start = s;
    for (size_t end : node.writeEnds) {
        cuts.insert(start + (end - start) / 2);
        cuts.insert(end);
        start = end;
    }
    std::vector<std::string> variants;
    for (size_t cut : cuts) {
        if (cut < s || cut > n) continue;
        variants.push_back(c.substr(0, cut));
        for (size_t end : node.writeEnds) {
            if (end > cut) variants.push_back(c.substr(0, cut) + std::string(end - cut, '\0'));
        }
    }
    return variants;
}

// The file system as the calls so far left it: the live view the calls see,
// and what of it is durable.
class DiskModel {
  public:
    // Empty when the image cannot be followed.
    std::string start(const FolderImage& before) {
        nodes_.push_back({true, {}, 0, {}});
        for (const std::string& folder : before.folders) {
            if (std::string problem = addDurable(folder, true, {}); !problem.empty())
                return problem;
        }
        for (const auto& [path, bytes] : before.files) {
            if (std::string problem = addDurable(path, false, bytes); !problem.empty())
                return problem;
        }
        return {};
    }

    // Empty when the call was followed, else why not.
    std::string follow(const FileCall& call) {
        switch (call.kind) {
            case CallKind::Create:
            case CallKind::Mkdir: {
                const auto place = parentAndName(call.path);
                if (!place) return "no folder for \"" + call.path + "\"";
                const NodeId node = newNode(call.kind == CallKind::Mkdir);
                if (call.kind == CallKind::Create) open_[call.fd] = node;
                change({place->first, {{place->second, node}}});
                return {};
            }
            case CallKind::Write: {
                Node* node = openNode(call.fd);
                if (node == nullptr) return "write to a descriptor never opened";
                node->content += call.bytes;
                node->writeEnds.push_back(node->content.size());
                return {};
            }
            case CallKind::Fsync: {
                Node* node = openNode(call.fd);
                if (node == nullptr) return "fsync of a descriptor never opened";
                node->synced = node->content.size();
                node->writeEnds.clear();
                return {};
            }
            case CallKind::Close:
                open_.erase(call.fd);
                return {};
            case CallKind::Rename:
                return rename(call.path, call.to);
            case CallKind::Unlink: {
                const auto place = parentAndName(call.path);
                if (!place || !live_.count(*place)) return "no file \"" + call.path + "\"";
                change({place->first, {{place->second, std::nullopt}}});
                return {};
            }
            case CallKind::FsyncDirectory: {
                const auto folder = folderNode(call.path);
                if (!folder) return "no folder \"" + call.path + "\"";
                syncFolder(*folder);
                return {};
            }
        }
        return "unknown call";
    }

    // The parts a cut now may lose: each pending entry change, and each file
    // with unsynced bytes that some entry may point at.
    struct Choices {
        std::vector<uint64_t> radices;  // one digit per part
        std::vector<std::pair<NodeId, std::vector<std::string>>> files;
    };

    Choices choices() const {
        Choices c;
        c.radices.assign(pending_.size(), 2);
        std::set<NodeId> reachable;
        for (const auto& entry : durable_) reachable.insert(entry.second);
        for (const EntryChange& change : pending_) {
            for (const auto& named : change.names) {
                if (named.second) reachable.insert(*named.second);
            }
        }
        for (NodeId id : reachable) {
            const Node& node = nodes_[id];
            if (node.folder || node.synced == node.content.size()) continue;
            c.files.emplace_back(id, contentVariants(node));
            c.radices.push_back(c.files.back().second.size());
        }
        return c;
    }

    // The folder after a cut that kept the pending changes and file contents
    // the digits choose.
    FolderImage imageFor(const Choices& c, const std::vector<uint64_t>& digits) const {
        Entries entries = durable_;
        for (size_t i = 0; i < pending_.size(); ++i) {
            if (digits[i] == 1) applyChange(entries, pending_[i]);
        }
        std::map<NodeId, const std::string*> contents;
        for (size_t i = 0; i < c.files.size(); ++i) {
            contents[c.files[i].first] = &c.files[i].second[digits[pending_.size() + i]];
        }
        FolderImage image;
        addFolder(entries, contents, kRoot, "", image);
        return image;
    }

  private:
    NodeId newNode(bool folder) {
        nodes_.push_back({folder, {}, 0, {}});
        return nodes_.size() - 1;
    }

    Node* openNode(int fd) {
        const auto it = open_.find(fd);
        return it == open_.end() ? nullptr : &nodes_[it->second];
    }

    std::optional<std::pair<NodeId, std::string>> parentAndName(const std::string& path) const {
        if (path.empty() || path == "." || path.front() == '/') return std::nullopt;
        NodeId folder = kRoot;
        size_t begin = 0;
        for (size_t slash; (slash = path.find('/', begin)) != std::string::npos;
             begin = slash + 1) {
            const auto it = live_.find({folder, path.substr(begin, slash - begin)});
            if (it == live_.end() || !nodes_[it->second].folder) return std::nullopt;
            folder = it->second;
        }
        const std::string name = path.substr(begin);
        if (name.empty() || name == "." || name == "..") return std::nullopt;
        return std::pair{folder, name};
    }

    std::optional<NodeId> folderNode(const std::string& path) const {
        if (path == ".") return kRoot;
        const auto place = parentAndName(path);
        if (!place) return std::nullopt;
        const auto it = live_.find(*place);
        if (it == live_.end() || !nodes_[it->second].folder) return std::nullopt;
        return it->second;
    }

    std::string addDurable(const std::string& path, bool folder, const std::string& bytes) {
        const auto place = parentAndName(path);
        if (!place) return "no folder for \"" + path + "\" in the image";
        const NodeId node = newNode(folder);
        nodes_[node].content = bytes;
        nodes_[node].synced = bytes.size();
        live_[*place] = node;
        durable_[*place] = node;
        return {};
    }

    void change(EntryChange c) {
        applyChange(live_, c);
        pending_.push_back(std::move(c));
    }

    // A rename between two folders changes each of them, and each change is
    // made durable by its own folder's fsync.
    std::string rename(const std::string& from, const std::string& to) {
        const auto source = parentAndName(from);
        const auto target = parentAndName(to);
        if (!source || !live_.count(*source)) return "no file \"" + from + "\" to rename";
        if (!target) return "no folder for \"" + to + "\"";
        if (source == target) return {};
        const NodeId node = live_.at(*source);
        if (source->first == target->first) {
            change({source->first, {{target->second, node}, {source->second, std::nullopt}}});
        } else {
            change({target->first, {{target->second, node}}});
            change({source->first, {{source->second, std::nullopt}}});
        }
        return {};
    }

    void syncFolder(NodeId folder) {
        std::vector<EntryChange> still;
        for (EntryChange& c : pending_) {
            if (c.folder == folder) {
                applyChange(durable_, c);
            } else {
                still.push_back(std::move(c));
            }
        }
        pending_ = std::move(still);
    }

    void addFolder(const Entries& entries, const std::map<NodeId, const std::string*>& contents,
                   NodeId folder, const std::string& prefix, FolderImage& image) const {
        for (auto it = entries.lower_bound({folder, std::string()});
             it != entries.end() && it->first.first == folder; ++it) {
            const std::string path = prefix + it->first.second;
            const Node& node = nodes_[it->second];
            if (node.folder) {
                image.folders.insert(path);
                addFolder(entries, contents, it->second, path + "/", image);
            } else {
                const auto chosen = contents.find(it->second);
                image.files[path] = chosen != contents.end() ? *chosen->second : node.content;
            }
        }
    }

    std::vector<Node> nodes_;
    Entries live_;
    Entries durable_;
    std::vector<EntryChange> pending_;  // in the order made
    std::map<int, NodeId> open_;
};

uint64_t combinations(const std::vector<uint64_t>& radices) {
    uint64_t count = 1;
    for (uint64_t radix : radices) count = saturatingProduct(count, radix);
    return count;
}

// Every combination of digits, first digit fastest.
template <class Visit>
void forEveryCombination(const std::vector<uint64_t>& radices, Visit visit) {
    std::vector<uint64_t> digits(radices.size(), 0);
    for (;;) {
        visit(digits);
        size_t i = 0;
        while (i < digits.size() && ++digits[i] == radices[i]) digits[i++] = 0;
        if (i == digits.size()) return;
    }
}

// `count` combinations: all lost, all kept, the rest drawn at random.
template <class Visit>
void forSampledCombinations(const std::vector<uint64_t>& radices, size_t count,
                            std::mt19937_64& random, Visit visit) {
    std::vector<uint64_t> digits(radices.size(), 0);
    visit(digits);
    for (size_t i = 0; i < radices.size(); ++i) digits[i] = radices[i] - 1;
    visit(digits);
    for (size_t drawn = 2; drawn < count; ++drawn) {
        for (size_t i = 0; i < radices.size(); ++i) digits[i] = random() % radices[i];
        visit(digits);
    }
}

}  // namespace

FolderImage readFolderImage(const fs::path& root) {
    FolderImage image;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        const std::u8string relative = entry.path().lexically_relative(root).generic_u8string();
        const std::string path(relative.begin(), relative.end());
        if (entry.is_symlink()) continue;
        if (entry.is_directory()) {
            image.folders.insert(path);
        } else if (entry.is_regular_file()) {
            std::ifstream in(entry.path(), std::ios::binary);
            image.files[path].assign(std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>());
        }
    }
    return image;
}

void writeFolderImage(const FolderImage& image, const fs::path& root) {
    for (const std::string& folder : image.folders) fs::create_directory(root / pathFromUtf8(folder));
    for (const auto& [path, bytes] : image.files) {
        std::ofstream(root / pathFromUtf8(path), std::ios::binary)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
}

CrashStates buildCrashStates(const FolderImage& before, const std::vector<FileCall>& calls,
                             const CrashStateLimits& limits) {
    CrashStates out;
    // First the parts every cut may lose, so that the total is known before
    // deciding to sample; the model is then run again to build the states.
    std::vector<uint64_t> counts;
    {
        DiskModel model;
        if ((out.problem = model.start(before)).empty()) {
            counts.push_back(combinations(model.choices().radices));
            for (const FileCall& call : calls) {
                if (!(out.problem = model.follow(call)).empty()) break;
                counts.push_back(combinations(model.choices().radices));
            }
        }
        if (!out.problem.empty()) return out;
    }
    for (uint64_t count : counts) out.possible = saturatingSum(out.possible, count);
    out.sampled = out.possible > limits.maxStates;
    const size_t budget = std::max<size_t>(2, limits.maxStates / counts.size());

    std::map<FolderImage, size_t> seen;
    std::mt19937_64 random(limits.seed);
    DiskModel model;
    model.start(before);
    for (size_t done = 0; done <= calls.size(); ++done) {
        if (done > 0) model.follow(calls[done - 1]);
        const DiskModel::Choices choices = model.choices();
        const bool last = done == calls.size();
        auto add = [&](const std::vector<uint64_t>& digits) {
            FolderImage image = model.imageFor(choices, digits);
            const auto [it, fresh] = seen.emplace(std::move(image), out.states.size());
            if (fresh) out.states.push_back({{}, done, last});
            out.states[it->second].afterLastCall |= last;
        };
        if (!out.sampled || counts[done] <= budget) {
            forEveryCombination(choices.radices, add);
        } else {
            forSampledCombinations(choices.radices, budget, random, add);
        }
    }
    while (!seen.empty()) {
        auto state = seen.extract(seen.begin());
        out.states[state.mapped()].folder = std::move(state.key());
    }
    return out;
}

}  // namespace paylog
