/*
 * Checks which sprites are drawn, in what order and at what world size. Sprite adds a renderer
 * with a layer and an order to the engine, and DrawnNames asks SpriteRenderer for the draw order
 * and turns it into object names, so a test can compare a whole frame's order as a list of
 * strings.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/render/SortingLayers.h"
#include "platform/render/SpriteRenderer.h"
#include "support/EngineFixture.h"

namespace {
class SpriteRendererTest : public EngineFixture {
protected:
    SpriteRenderer* Sprite(const char* name, const char* layer, int order) {
        SpriteRenderer* s = nullptr;
        engine->Build([&] {
            s = Make(name)->AddComponent<SpriteRenderer>();
            s->sortingLayer = layer;
            s->sortingOrder = order;
        });
        return s;
    }

    std::vector<std::string> DrawnNames() {
        std::vector<SpriteRenderer*> order;
        SpriteRenderer::CollectDrawOrder(order);
        std::vector<std::string> names;
        for (SpriteRenderer* s : order) names.push_back(s->gameObject->Name());
        return names;
    }
};

TEST_F(SpriteRendererTest, DrawsByLayerThenOrderThenCreation) {
    Sprite("front", "Foreground", -5);
    Sprite("mid-late", "Midground", 2);
    Sprite("back", "Background", 10);
    Sprite("mid-early", "Midground", 0);
    Sprite("mid-tie", "Midground", 2);
    Sprite("default", "Default", 100);
    // Layers run Default, Background, Midground, Foreground, and sortingOrder counts only within a
    // layer: 100 in Default is still drawn before -5 in Foreground. mid-late and mid-tie share
    // order 2, so the one created first comes first.
    EXPECT_EQ(DrawnNames(),
              (std::vector<std::string>{"default", "back", "mid-early", "mid-late", "mid-tie", "front"}));
}

TEST_F(SpriteRendererTest, HiddenSpritesAreNotDrawn) {
    SpriteRenderer* a = Sprite("a", "Midground", 0);
    SpriteRenderer* b = Sprite("b", "Midground", 0);
    SpriteRenderer* c = Sprite("c", "Midground", 0);
    a->gameObject->SetActive(false);
    b->SetEnabled(false);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"c"}));
    // b stays disabled to the end and c is gone after the frame, which leaves a alone.
    a->gameObject->SetActive(true);
    Destroy(c->gameObject);
    Frames(1);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"a"}));
}

TEST_F(SpriteRendererTest, AnUnknownLayerLogsOnceAndDrawsAsDefault) {
    Sprite("lost", "Foregroud", 0);
    Sprite("lost too", "Foregroud", 0);
    Sprite("back", "Background", 0);
    EXPECT_EQ(DrawnNames(), (std::vector<std::string>{"lost", "lost too", "back"}));
    // Collecting again gives two sprites two chances each to log the bad layer, yet one line is
    // allowed.
    DrawnNames();
    int lines = 0;
    for (const std::string& line : Log::Captured()) lines += line.find("Foregroud") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

TEST_F(SpriteRendererTest, WorldSizeTakesTheParentsScale) {
    SpriteRenderer* s = nullptr;
    engine->Build([&] {
        GameObject* parent = Make("parent");
        parent->transform.SetLocalScale({2, -3, 1});
        GameObject* child = Make("child", parent);
        child->transform.SetLocalScale({0.5f, 1, 1});
        s = child->AddComponent<SpriteRenderer>();
        s->size = {4, 1};
    });
    // Width is 4 * 0.5 * 2 = 4. Height is 1 * 1 * -3, and the sign of the mirrored scale is
    // dropped, giving 3.
    EXPECT_FLOAT_EQ(s->WorldSize().x, 4);
    EXPECT_FLOAT_EQ(s->WorldSize().y, 3);
}
}  // namespace
