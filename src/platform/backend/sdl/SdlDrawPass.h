#pragma once
#include <SDL.h>

#include <cstdint>
#include <vector>

#include "platform/backend/sdl/DrawCoverage.h"
#include "platform/backend/sdl/SdlText.h"
#include "platform/core/Math.h"

class Camera;
class Canvas;
class Dropdown;
class Image;
class InputField;
class Slider;
class SdlSprites;
class SpriteRenderer;
class Text;
class UiSystem;
class Widget;

// One frame's drawing into the selected viewport: the main camera's background, the
// sprites back to front, then the canvases and an open dropdown's list on top.
//
// A frame is first written down as a list of draw commands and then replayed. When a
// frame's list is the one on screen already (nothing moved, changed or blinked, no
// texture was made since), the window need not be drawn or presented again.
// Reuses its lists, so a steady frame allocates nothing.
class SdlDrawPass {
public:
    using Coverage = DrawCoverage;

    SdlDrawPass(SDL_Renderer* renderer, SdlSprites& sprites, SdlText& text);

    // Writes the frame down: the world, then the canvases.
    void Record(const UiSystem& ui, const SDL_Rect& viewport);
    // True when the recorded frame is the one last replayed, in the same viewport.
    bool SameAsShown() const;
    // Draws the recorded frame and keeps it as the one on screen.
    void Replay();
    // The next frame is drawn whatever it holds (the window was uncovered or resized).
    void Invalidate() { shownValid = false; }

    int SpritesDrawn() const { return spritesDrawn; }
    int WidgetsDrawn() const { return widgetsDrawn; }
    const Coverage& LastCoverage() const { return coverage; }

private:
    struct Command {
        enum class Kind : std::uint8_t { Fill, Copy, CopyEx, Geometry, Clip };
        Kind kind = Kind::Fill;
        SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
        SDL_Color color{};  // fill colour or texture tint
        SDL_Texture* texture = nullptr;
        SDL_Rect src{};  // Copy, CopyEx (w 0: the whole texture); Clip
        SDL_FRect dst{};
        double angle = 0;
        int flip = 0;
        int firstVertex = 0, vertexCount = 0, firstIndex = 0, indexCount = 0;
        bool operator==(const Command&) const;
    };

    void DrawWorld(const SDL_Rect& viewport);
    void DrawCanvas(const UiSystem& ui, const SDL_Rect& viewport);
    void DrawSprite(const Camera& camera, const SpriteRenderer& sprite, float pixelsPerUnit,
                    const SDL_Rect& viewport);
    // An untinted opaque picture over every pixel of the viewport: nothing under it shows.
    bool CoversView(const Camera& camera, const SpriteRenderer& sprite, float pixelsPerUnit,
                    const SDL_Rect& viewport);
    // The texture to draw `sprite` with, centred on `at` at `w` x `h` pixels, and where.
    SDL_Texture* Picture(const SpriteRenderer& sprite, Vector2 at, float w, float h, const SDL_Rect& viewport,
                         SDL_FRect& dst);
    void DrawImage(const Image& image, SDL_FRect rect);
    SDL_FRect DrawText(const SdlText::Request& request);
    void DrawText(const Text& text, SDL_FRect rect, float scale);
    void DrawDropdown(const Dropdown& dropdown, SDL_FRect rect, float scale);
    void DrawPopup(const Dropdown& dropdown, float scale);
    void DrawInputField(const InputField& field, SDL_FRect rect, float scale, const SDL_Rect& viewport);
    void DrawSlider(const Slider& slider, SDL_FRect rect, float scale);

    void FillRect(SDL_FRect rect, Color color);
    void OutlineRect(SDL_FRect rect, Color color, float thickness);
    void DrawBox(SDL_FRect rect, Color fill, float scale, bool highlighted = false);
    void FillCircle(Vector2 centre, float radius, Color color);
    void FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color color);
    // A pie of `rect` (textured or plain) covering `fill` of a turn from `origin`.
    void FillRadial(SDL_Texture* texture, SDL_FRect rect, Color color, float fill, int origin,
                    bool clockwise);

    // `turned`: drawn by SDL's rotating copy (sprites), with `angle` and `flip`.
    void Copy(SDL_Texture* texture, const SDL_Rect* src, SDL_FRect dst, Color tint, bool turned = false,
              double angle = 0, int flip = 0);
    void Geometry(SDL_Texture* texture, const SDL_Vertex* v, int vertexCount, const int* index,
                  int indexCount);
    void Clip(const SDL_Rect& rect);
    void Count(const Command& c, const SDL_FRect& area);

    SDL_Renderer* renderer;
    SdlSprites& sprites;
    SdlText& text;
    std::vector<SpriteRenderer*> drawList;
    std::vector<Command> commands, shown;
    std::vector<SDL_Vertex> vertices, shownVertices;
    std::vector<int> indices, shownIndices;
    SDL_Rect recordedViewport{}, shownViewport{};
    int recordedTextures = 0, shownTextures = -1;  // textures made so far, when recorded / shown
    bool shownValid = false;
    bool inCanvas = false;
    Coverage coverage;
    int spritesDrawn = 0;
    int widgetsDrawn = 0;
};
