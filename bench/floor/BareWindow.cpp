// The window floor: SDL opens a window and a renderer as the game does, clears and
// presents; with --seconds S it goes on clearing and presenting at 60 frames a second
// for S seconds. Nothing else: what the game costs above this is the game's own.
// With --draw it also draws, each frame, blended and tinted, plain textures of the sizes
// the game's home page draws at 1280x720: the least the display's driver takes to draw it.
// With --picture it draws one opaque full-screen picture each frame instead, unfiltered:
// the least a screen with anything moving on it costs, as all of it is drawn again.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
// The home page's textures at 1280x720 (sprites fitted to their drawn size, and its texts).
constexpr int kHomePageTextures[][2] = {{2, 37},   {2, 822},   {4, 4},    {64, 8},   {1449, 182}, {900, 112},
                                        {64, 26},  {363, 146}, {360, 45}, {360, 35}, {360, 35},   {256, 103},
                                        {240, 31}, {182, 73},  {170, 28}, {170, 28}, {64, 48},    {1024, 64},
                                        {820, 52}, {512, 384}, {380, 26}, {200, 26}};

std::vector<SDL_Texture*> MakeTextures(SDL_Renderer* renderer) {
    std::vector<SDL_Texture*> textures;
    for (const auto& size : kHomePageTextures) {
        const int w = size[0], h = size[1];
        std::vector<Uint32> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0xC0FFFFFFu);
        SDL_Texture* t =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
        if (!t) continue;
        SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureColorMod(t, 200, 220, 255);
        textures.push_back(t);
    }
    return textures;
}

SDL_Texture* MakePicture(SDL_Renderer* renderer) {
    constexpr int w = 1280, h = 720;
    std::vector<Uint32> pixels(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            pixels[static_cast<std::size_t>(y) * w + x] =
                0xFF000000u | static_cast<Uint32>(y * 255 / h) << 8 | static_cast<Uint32>(x * 255 / w);
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, pixels.data(), w * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
    return t;
}
}  // namespace

int main(int argc, char** argv) {
    double seconds = 0;
    bool draw = false, picture = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::atof(argv[++i]);
        if (std::strcmp(argv[i], "--draw") == 0) draw = true;
        if (std::strcmp(argv[i], "--picture") == 0) picture = true;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "No display: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Skybolt floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          1280, 720, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        std::fprintf(stderr, "No renderer: %s\n", SDL_GetError());
        return 1;
    }
    const std::vector<SDL_Texture*> textures = draw ? MakeTextures(renderer) : std::vector<SDL_Texture*>{};
    SDL_Texture* fullScreen = picture ? MakePicture(renderer) : nullptr;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    const Uint64 period = frequency / 60;
    const Uint64 end =
        SDL_GetPerformanceCounter() + static_cast<Uint64>(seconds * static_cast<double>(frequency));
    Uint64 due = SDL_GetPerformanceCounter();
    bool running = true;
    do {
        SDL_Event event;
        while (SDL_PollEvent(&event))
            if (event.type == SDL_QUIT) running = false;
        SDL_SetRenderDrawColor(renderer, 40, 90, 160, 255);
        SDL_RenderClear(renderer);
        if (fullScreen) SDL_RenderCopy(renderer, fullScreen, nullptr, nullptr);
        for (SDL_Texture* t : textures) {
            int w = 0, h = 0;
            SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
            const SDL_Rect to{0, 0, w < 16 ? 1280 : w, h};
            SDL_RenderCopy(renderer, t, nullptr, &to);
        }
        SDL_RenderPresent(renderer);
        due += period;
        const Uint64 now = SDL_GetPerformanceCounter();
        if (now < due) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / frequency));
    } while (running && SDL_GetPerformanceCounter() < end);
    for (SDL_Texture* t : textures) SDL_DestroyTexture(t);
    if (fullScreen) SDL_DestroyTexture(fullScreen);
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return 0;
}
