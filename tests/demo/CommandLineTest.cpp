// The built game binary run headless from the command line, as `make play` and CI run it.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace {
namespace fs = std::filesystem;

struct TempDir {
    fs::path path;
    TempDir() {
        char tmpl[] = "/tmp/ws-cli-XXXXXX";
        path = mkdtemp(tmpl);
    }
    ~TempDir() { fs::remove_all(path); }
};

int RunGame(const std::string& args, const fs::path& dir) {
    std::string cmd = "WS_ASSETS_DIR='" WS_ASSETS_DIR "' SDL_VIDEODRIVER=dummy '" WS_GAME_BINARY
                      "' --data-dir '" +
                      (dir / "data").string() + "' " + args + " > '" + (dir / "out.log").string() + "' 2>&1";
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Width and height from a PNG's header; false when the file is not a PNG.
bool PngSize(const fs::path& file, uint32_t& w, uint32_t& h) {
    std::ifstream in(file, std::ios::binary);
    unsigned char b[24] = {};
    if (!in.read(reinterpret_cast<char*>(b), sizeof b)) return false;
    if (b[0] != 0x89 || b[1] != 'P' || b[2] != 'N' || b[3] != 'G' || std::string(b + 12, b + 16) != "IHDR")
        return false;
    w = (uint32_t(b[16]) << 24) | (uint32_t(b[17]) << 16) | (uint32_t(b[18]) << 8) | b[19];
    h = (uint32_t(b[20]) << 24) | (uint32_t(b[21]) << 16) | (uint32_t(b[22]) << 8) | b[23];
    return true;
}

TEST(CommandLineTest, HeadlessScreenshotsArePortraitPngs) {
    for (const char* screen : {"", "--demo ui ", "--open loading ", "--open home ", "--open level ",
                               "--open settings ", "--open daily ", "--open stats "}) {
        TempDir dir;
        fs::path png = dir.path / "out.png";
        int rc = RunGame(std::string("--headless ") + screen + "--screenshot '" + png.string() +
                             "' --screenshot-frames 30",
                         dir.path);
        ASSERT_EQ(rc, 0) << screen << std::ifstream(dir.path / "out.log").rdbuf();
        uint32_t w = 0, h = 0;
        ASSERT_TRUE(PngSize(png, w, h)) << screen;
        EXPECT_EQ(w, 540u);
        EXPECT_EQ(h, 960u);
    }
}

TEST(CommandLineTest, ArgumentsAreCheckedAndRunsAreBounded) {
    struct Case {
        const char* args;
        int rc;
    };
    const Case cases[] = {
        {"--headless --frames 3", 0},
        {"--headless --seconds 0.05", 0},
        {"--frames 2", 0},  // no display here (dummy driver): headless
        {"--bogus", 2},
        {"--frames", 2},
        {"--frames -4", 2},
        {"--seconds soon", 2},
        {"--demo nope", 2},
        {"--open nope", 2},
        {"--open", 2},
        {"--theme", 2},
        {"--headless --frames 2 --theme 3 --open level", 0},
        {"--headless --frames 2 --theme dunes", 0},
        {"--headless --frames 2 --theme 0", 1},  // themes count from 1
        {"--headless --frames 2 --theme 11", 1},
        {"--headless --frames 2 --theme 2x", 1},
        {"--screenshot-frames 5", 2},  // needs --screenshot FILE
        {"--screenshot x.png --screenshot-frames 0", 2},
        {"--headless --frames 1 --assets-dir /nonexistent/assets", 2},
        {"--headless --frames 1 --assets-dir /etc/hostname", 2},  // a file, not a folder
        {"--headless --frames 1 --assets-dir", 2},
        {"--headless --frames 1 --assets-dir '" WS_ASSETS_DIR "'", 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        EXPECT_EQ(RunGame(c.args, dir.path), c.rc) << c.args << "\n"
                                                   << std::ifstream(dir.path / "out.log").rdbuf();
    }
}

// The level screen in each packaged theme: every one looks different. Compared by the average
// colour of three patches (the sky between the title and the grid, the ground below the prop
// buttons, the close button's skin), so drifting particles do not decide it.
TEST(CommandLineTest, EachThemeGivesItsOwnLevelScreen) {
    struct Patch {
        int x, y;
    };
    constexpr Patch kPatches[] = {{265, 245}, {265, 945}, {20, 42}};
    std::vector<std::vector<float>> looks;
    for (int theme = 1; theme <= 10; ++theme) {
        TempDir dir;
        fs::path png = dir.path / "out.png";
        ASSERT_EQ(RunGame("--headless --theme " + std::to_string(theme) + " --open level --screenshot '" +
                              png.string() + "' --screenshot-frames 40",
                          dir.path),
                  0)
            << theme << std::ifstream(dir.path / "out.log").rdbuf();
        std::shared_ptr<engine::Texture> shot = engine::Texture::LoadFile(png.string());
        ASSERT_NE(shot, nullptr) << theme;
        std::vector<float> look;
        for (Patch p : kPatches) {
            float r = 0, g = 0, b = 0;
            for (int dy = 0; dy < 10; ++dy)
                for (int dx = 0; dx < 10; ++dx) {
                    engine::Color c = shot->GetPixel(p.x + dx, p.y + dy);
                    r += c.r, g += c.g, b += c.b;
                }
            look.insert(look.end(), {r / 100, g / 100, b / 100});
        }
        looks.push_back(look);
    }
    for (size_t a = 0; a < looks.size(); ++a)
        for (size_t b = a + 1; b < looks.size(); ++b) {
            float d = 0;
            for (size_t i = 0; i < looks[a].size(); ++i) d += std::fabs(looks[a][i] - looks[b][i]);
            EXPECT_GT(d, 0.15f) << "themes " << a + 1 << " and " << b + 1 << " look alike";
        }
}

// A bad assets folder is refused up front with one line, not an error per asset.
TEST(CommandLineTest, MissingAssetsFolderIsOneClearLine) {
    TempDir dir;
    ASSERT_EQ(RunGame("--headless --frames 5 --assets-dir '" + (dir.path / "none").string() + "'", dir.path),
              2);
    std::ifstream in(dir.path / "out.log");
    size_t lines = 0;
    std::string all;
    for (std::string line; std::getline(in, line);) ++lines, all += line + "\n";
    EXPECT_EQ(lines, 1u) << all;
    EXPECT_NE(all.find("--assets-dir"), std::string::npos) << all;
}

// The game itself: a fresh data folder starts on the loading screen, which goes home after 2 s.
TEST(CommandLineTest, AFreshHeadlessRunReachesHome) {
    TempDir dir;
    ASSERT_EQ(RunGame("--headless --seconds 3", dir.path), 0);
    std::ifstream in(dir.path / "out.log");
    std::string log((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    size_t loading = log.find("scene \"Loading\" loaded"), home = log.find("scene \"Home\" loaded");
    ASSERT_NE(loading, std::string::npos) << log;
    ASSERT_NE(home, std::string::npos) << log;
    EXPECT_LT(loading, home);
}

// A screenshot into a folder that does not exist is a failure, not a silent success.
TEST(CommandLineTest, UnwritableScreenshotFails) {
    TempDir dir;
    EXPECT_NE(RunGame("--headless --screenshot /nonexistent/dir/out.png --screenshot-frames 2", dir.path), 0);
}

}  // namespace
