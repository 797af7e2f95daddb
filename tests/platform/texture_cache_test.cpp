#include "platform/render/texture_cache.hpp"

#include <gtest/gtest.h>

#include <string>

namespace platform {
namespace {

CachedTexture Texture(int side) {
    CachedTexture texture;  // no SDL texture: the cache only counts
    texture.width = side;
    texture.height = side;
    return texture;
}

TEST(TextureCache, DropsTheLeastRecentlyUsedOverItsCountOrItsBytes) {
    struct Case {
        std::size_t capacity;
        std::size_t bytes;
        int side;
    };
    // Three of one kilobyte each fit; a fourth pushes out the oldest unused one.
    for (const Case c : {Case{3, 1u << 20, 16}, Case{100, 3 * 16 * 16 * 4, 16}}) {
        TextureCache<std::string> cache(c.capacity, c.bytes);
        cache.Insert("a", Texture(c.side), 1);
        cache.Insert("b", Texture(c.side), 1);
        cache.Insert("c", Texture(c.side), 1);
        EXPECT_NE(cache.Find("a", 2), nullptr);  // a is now the most recent
        cache.Insert("d", Texture(c.side), 2);
        EXPECT_EQ(cache.size(), 3u);
        EXPECT_EQ(cache.Find("b", 3), nullptr);
        EXPECT_NE(cache.Find("a", 3), nullptr);
        EXPECT_NE(cache.Find("c", 3), nullptr);
        EXPECT_NE(cache.Find("d", 3), nullptr);
        EXPECT_LE(cache.bytes(), 3u * c.side * c.side * 4);
    }
}

TEST(TextureCache, KeepsWhatTheCurrentFrameUsesEvenOverItsBounds) {
    TextureCache<std::string> cache(2, 1u << 20);
    cache.Insert("a", Texture(8), 5);
    cache.Insert("b", Texture(8), 5);
    const CachedTexture* c = cache.Insert("c", Texture(8), 5);
    EXPECT_EQ(cache.size(), 3u);  // all three are drawn this frame
    EXPECT_NE(cache.Find("a", 5), nullptr);
    EXPECT_EQ(c->width, 8);
    cache.Insert("d", Texture(8), 6);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_NE(cache.Find("d", 6), nullptr);
}

}  // namespace
}  // namespace platform
