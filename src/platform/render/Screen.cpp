/*
 * Holds the viewport size and the reference size in one shared state. The two move apart through
 * SetSize and meet again at Reset.
 */
#include "platform/render/Screen.h"

namespace {
constexpr int kDefaultWidth = 1280;
constexpr int kDefaultHeight = 720;

struct ScreenState {
    int width = kDefaultWidth;
    int height = kDefaultHeight;
    int referenceWidth = kDefaultWidth;
    int referenceHeight = kDefaultHeight;
};
ScreenState gScreen;
}  // namespace

int Screen::Width() { return gScreen.width; }
int Screen::Height() { return gScreen.height; }

void Screen::SetSize(int width, int height) {
    // At least one pixel each way, so dividing by the height, as Camera does, stays defined.
    gScreen.width = width > 0 ? width : 1;
    gScreen.height = height > 0 ? height : 1;
}

Vector2 Screen::ReferenceSize() {
    return {static_cast<float>(gScreen.referenceWidth), static_cast<float>(gScreen.referenceHeight)};
}

void Screen::SetReferenceSize(int width, int height) {
    // One bad value rejects the pair, which keeps ReferenceAspect's divisor positive. The current
    // viewport keeps its size until Reset or SetSize.
    if (width <= 0 || height <= 0) return;
    gScreen.referenceWidth = width;
    gScreen.referenceHeight = height;
}

float Screen::ReferenceAspect() {
    return static_cast<float>(gScreen.referenceWidth) / static_cast<float>(gScreen.referenceHeight);
}

void Screen::Reset() {
    gScreen.width = gScreen.referenceWidth;
    gScreen.height = gScreen.referenceHeight;
}
