#pragma once
#include <SDL.h>

#include <vector>

#include "platform/core/Math.h"

class Camera;
class Canvas;
class Dropdown;
class Image;
class InputField;
class Slider;
class SdlSprites;
class SdlText;
class SpriteRenderer;
class Text;
class UiSystem;
class Widget;

// One frame's drawing into the selected viewport: the main camera's background, the
// sprites back to front, then the canvases and an open dropdown's list on top.
// Reuses its lists, so a steady frame allocates nothing.
class SdlDrawPass {
public:
    SdlDrawPass(SDL_Renderer* renderer, SdlSprites& sprites, SdlText& text);

    void DrawWorld(const SDL_Rect& viewport);
    void DrawCanvas(const UiSystem& ui, const SDL_Rect& viewport);

    int SpritesDrawn() const { return spritesDrawn; }
    int WidgetsDrawn() const { return widgetsDrawn; }

private:
    void DrawSprite(const Camera& camera, const SpriteRenderer& sprite, float pixelsPerUnit,
                    const SDL_Rect& viewport);
    void DrawImage(const Image& image, SDL_FRect rect);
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

    SDL_Renderer* renderer;
    SdlSprites& sprites;
    SdlText& text;
    std::vector<SpriteRenderer*> drawList;
    int spritesDrawn = 0;
    int widgetsDrawn = 0;
};
