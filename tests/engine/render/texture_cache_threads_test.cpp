// Run under ThreadSanitizer (label "threads"): images gathered for a frame are rasterised on
// threads of their own while the main thread goes on asking for more.

#include "engine/core/log.hpp"
#include "engine/render/texture_cache.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Each test gets its own folder of SVG files and a software renderer that draws onto an 8 x 8
// surface, so no window is needed. The random number in the folder's name keeps runs that overlap
// from writing over each other's images.
class GatheredTextures : public ::testing::Test {
  protected:
    // Members are initialised in the order they are declared, so surface_ must stay declared
    // before renderer_, which is created from it.
    GatheredTextures()
        : dir_(fs::temp_directory_path() / ("gathered-" + std::to_string(std::random_device{}())))
        , surface_(SDL_CreateRGBSurfaceWithFormat(0, 8, 8, 32, SDL_PIXELFORMAT_RGBA32))
        , renderer_(SDL_CreateSoftwareRenderer(surface_)) {
        fs::create_directories(dir_ / "sprites");
        write("stripes", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100">
            <rect width="200" height="100" fill="#fff"/><rect width="100" height="100" fill="#f00"/>
            </svg>)");
        write("dot", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
            <circle cx="20" cy="20" r="20" fill="#0f0"/></svg>)");
        write("curtain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
            <rect width="100" height="100" fill="#000"/></svg>)");
        // With neither a size nor a view box there is nothing to scale from: this is the image
        // that fails to rasterise.
        write("sizeless", R"(<svg xmlns="http://www.w3.org/2000/svg"/>)");
        // Large enough to be rasterised in strips, each on a thread of its own.
        write("sky", R"~(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="200">
            <linearGradient id="g" x1="0%" y1="0%" x2="0%" y2="100%">
            <stop offset="0" stop-color="#013"/><stop offset="1" stop-color="#36c"/>
            </linearGradient><rect width="400" height="200" fill="url(#g)"/>
            <circle cx="300" cy="60" r="40" fill="#eee"/></svg>)~");
    }
    ~GatheredTextures() override {
        // The renderer draws into the surface, so it has to go first.
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        std::error_code ec;
        // With an error code remove_all reports a failure instead of throwing, and an exception
        // leaving a destructor would end the whole test program.
        fs::remove_all(dir_, ec);
    }
    void write(const std::string& name, const std::string& svg) {
        // The stream is a temporary: it is closed at the end of the statement, so the file is
        // complete before a cache reads it.
        std::ofstream(dir_ / "sprites" / (name + ".svg")) << svg;
    }
    /// A texture made from a gathered image, against the one made of it where it is drawn.
    static void expect_same(const eng::TextureCache::Texture& got,
                            const eng::TextureCache::Texture& expected, const char* image) {
        // A failed ASSERT leaves only this helper, so the caller's loop still goes on to its next
        // image.
        ASSERT_NE(got.texture, nullptr) << image;
        EXPECT_EQ(got.width, expected.width) << image;
        EXPECT_EQ(got.height, expected.height) << image;
        EXPECT_EQ(got.opaque, expected.opaque) << image;
    }
    struct Ask {
        const char* image;
        float width, height;
    };
    fs::path dir_;
    SDL_Surface* surface_;
    SDL_Renderer* renderer_;
};

TEST_F(GatheredTextures, AreDrawnWhenAskedForAgainJustAsIfRasterisedThere) {
    // Five asks that come to five textures: "stripes" is there at two sizes far enough apart, 400
    // and 90 wide, not to share one.
    const std::vector<Ask> frame = {{"stripes", 400, 200},
                                    {"dot", 40, 40},
                                    {"curtain", 1280, 1280},
                                    {"stripes", 90, 45},
                                    {"sky", 1024, 512}};
    // The second cache never gathers. It rasterises at the moment of drawing and so gives the
    // results to compare with.
    eng::TextureCache gathered(renderer_, dir_), direct(renderer_, dir_);
    gathered.set_gathering(true);
    for (const Ask& a : frame)
        EXPECT_EQ(gathered.get(a.image, a.width, a.height).texture, nullptr)
            << a.image << ": nothing is drawn while gathering";
    gathered.get("stripes", 420, 210); // the same size step again: one rasterisation
    gathered.get("dot", 400, 400);     // gathered but never drawn: let go of
    // Gathered images are not counted as textures until a get outside gathering takes them.
    EXPECT_EQ(gathered.size(), 0u);
    gathered.set_gathering(false);

    // The asks below belong to this frame, and forget_unused at the end judges by it what was
    // used.
    gathered.begin_frame();
    for (const Ask& a : frame) {
        expect_same(gathered.get(a.image, a.width, a.height),
                    direct.get(a.image, a.width, a.height), a.image);
    }
    // Six different rasterisations were gathered and the loop above took five of them.
    EXPECT_EQ(gathered.waiting(), 1u) << "the large dot";
    // Gives up after 1000 tries of at least 5 ms, some five seconds, so a rasterisation that never
    // ends fails the check below instead of hanging the run. Each try calls end_frame to give the
    // cache the chance to drop the dot once its thread is done.
    for (int tries = 0; tries < 1000 && gathered.waiting() > 0; ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        gathered.end_frame();
    }
    EXPECT_EQ(gathered.waiting(), 0u) << "let go of once rasterised";
    // Still five: the large dot was dropped without ever becoming a texture.
    EXPECT_EQ(gathered.size(), frame.size());
    gathered.forget_unused();
    EXPECT_EQ(gathered.size(), frame.size()) << "all of them were drawn in the frame";
}

TEST_F(GatheredTextures, OneThatCannotBeRasterisedWarnsOnceWhenItIsDrawn) {
    std::vector<std::string> warnings; // only this thread logs
    // The listener writes to a local vector through a reference, so it must be removed before the
    // test returns.
    const int listener = eng::log::add_listener([&](eng::log::Level level, std::string_view text) {
        if (level == eng::log::Level::warning) warnings.emplace_back(text);
    });
    {
        // The cache lives in a block of its own so that it is destroyed while the listener is
        // still attached: a warning logged on its way out would be counted too.
        eng::TextureCache textures(renderer_, dir_);
        textures.set_gathering(true);
        textures.get("sizeless", 100, 100);
        textures.set_gathering(false);
        EXPECT_EQ(textures.get("sizeless", 100, 100).texture, nullptr);
        // Asking again gives no texture either, and must not add a second warning.
        EXPECT_EQ(textures.get("sizeless", 100, 100).texture, nullptr);
    }
    eng::log::remove_listener(listener);
    // An ASSERT, since warnings[0] is read next and an empty vector has none.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("sprite \"sizeless\" cannot be drawn"), std::string::npos)
        << warnings[0];
}

} // namespace
