/*
 * Turns asset paths relative to the assets folder into whole-file contents, as text or bytes, at
 * once or in the background. Both kinds of load end in the same read, which resolves the path
 * first, so the checks that keep a path inside the folder apply to each. Failures are logged and
 * come back as an empty optional or an empty path. A background load reads on a shared scheduler
 * and then posts its result to the main thread dispatcher, where the operation is finished.
 */
#include "engine/assets/Assets.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/platform/Paths.h"
#include "engine/threading/BoundedScheduler.h"
#include "engine/threading/MainThreadDispatcher.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
// A few reads at once is plenty for local files and keeps the disk from thrashing.
BoundedScheduler& Readers() {
    // Built on first use and shared by text and byte loads, so the limit of four covers both
    // together.
    static BoundedScheduler readers(4);
    return readers;
}

template <class T>
std::optional<T> ReadWhole(const std::string& path) {
    std::string full = Assets::Resolve(path);
    if (full.empty()) return std::nullopt;
    std::error_code ec;
    std::ifstream in;
    // Checked before opening because some platforms let a stream open a directory; a folder thus
    // counts as missing.
    if (fs::is_regular_file(full, ec)) in.open(full, std::ios::binary);
    if (!in.is_open()) {
        Log::Error("assets", "missing asset \"" + path + "\" (" + full + ")");
        return std::nullopt;
    }
    T content{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) {
        Log::Error("assets", "cannot read asset \"" + path + "\": " + std::strerror(errno));
        return std::nullopt;
    }
    return content;
}

template <class T>
LoadOperation<T> LoadAsync(const std::string& path) {
    LoadOperation<T> op;
    // The path is captured by value, since the caller's string may be gone when the read starts.
    Readers().Start([op, path]() mutable {
        std::optional<T> result = ReadWhole<T>(path);
        MainThreadDispatcher::Instance().Post(
            [op, result = std::move(result)]() mutable { op.Finish(std::move(result)); });
    });
    return op;
}
}  // namespace

std::string Assets::Resolve(const std::string& path) {
    // A NUL inside the name would cut it short once it reaches the system as a C string.
    if (path.empty() || path.find('\0') != std::string::npos) {
        Log::Error("assets", "refused empty asset path");
        return {};
    }
    fs::path rel(path);
    if (rel.is_absolute()) {
        Log::Error("assets", "refused absolute asset path \"" + path + "\"");
        return {};
    }
    for (const auto& part : rel) {
        if (part == "..") {
            Log::Error("assets", "refused asset path leaving the assets folder \"" + path + "\"");
            return {};
        }
    }
    std::error_code ec;
    fs::path root = fs::weakly_canonical(fs::path(Paths::AssetsDir()), ec);
    if (ec) {
        Log::Error("assets", "assets folder unusable: " + ec.message());
        return {};
    }
    fs::path full = fs::weakly_canonical(root / rel, ec);
    if (ec) {
        Log::Error("assets", "cannot resolve asset \"" + path + "\": " + ec.message());
        return {};
    }
    // A link inside the package must not lead out of it either.
    auto [r, f] = std::mismatch(root.begin(), root.end(), full.begin(), full.end());
    // Compared part by part, not as text: with root /a/assets, the path /a/assets2/x stops at
    // "assets" against "assets2" and is refused, though its text starts the same.
    if (r != root.end()) {
        Log::Error("assets", "refused asset path leaving the assets folder \"" + path + "\"");
        return {};
    }
    return full.string();
}

bool Assets::Exists(const std::string& path) {
    std::string full = Resolve(path);
    std::error_code ec;
    return !full.empty() && fs::is_regular_file(full, ec);
}

std::optional<std::string> Assets::LoadText(const std::string& path) {
    return ReadWhole<std::string>(path);
}

std::optional<std::vector<uint8_t>> Assets::LoadBytes(const std::string& path) {
    return ReadWhole<std::vector<uint8_t>>(path);
}

TextLoadOperation Assets::LoadTextAsync(const std::string& path) {
    return LoadAsync<std::string>(path);
}

BytesLoadOperation Assets::LoadBytesAsync(const std::string& path) {
    return LoadAsync<std::vector<uint8_t>>(path);
}

}  // namespace engine
