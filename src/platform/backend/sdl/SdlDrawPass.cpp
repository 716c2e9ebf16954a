#include "platform/backend/sdl/SdlDrawPass.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/backend/sdl/SdlSprites.h"
#include "platform/backend/sdl/SdlText.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace {
constexpr Color kBorder{0, 0, 0, 0.35f};
constexpr Color kFocusBorder{0.25f, 0.5f, 1, 1};
// The controller's highlight: bright enough to find on sky, grass and panels.
constexpr Color kNavigationHighlight{1, 0.85f, 0.2f, 1};
// The caret shows for half of each blink, counted in unscaled time so a paused game still blinks.
constexpr float kCaretBlink = 1.06f;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
SDL_FRect ToSdl(Rect r) { return {r.x, r.y, r.width, r.height}; }
SDL_FRect Inset(SDL_FRect r, float dx, float dy) {
    return {r.x + dx, r.y + dy, std::max(0.0f, r.w - 2 * dx), std::max(0.0f, r.h - 2 * dy)};
}
int PixelSize(int fontSize, float scale) {
    return std::max(1, static_cast<int>(std::lround(fontSize * scale)));
}

void Tint(SDL_Texture* texture, Color c) {
    SDL_SetTextureColorMod(texture, Byte(c.r), Byte(c.g), Byte(c.b));
    SDL_SetTextureAlphaMod(texture, Byte(c.a));
    // An opaque picture at full alpha covers what is under it: the rasteriser need not read it.
    if (SDL_GetTextureUserData(texture) == SdlSprites::OpaqueMark())
        SDL_SetTextureBlendMode(texture, Byte(c.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
}
}  // namespace

SdlDrawPass::SdlDrawPass(SDL_Renderer* r, SdlSprites& s, SdlText& t) : renderer(r), sprites(s), text(t) {
    drawList.reserve(1024);
}

// ---- Primitives ----------------------------------------------------------------------------

void SdlDrawPass::FillRect(SDL_FRect rect, Color c) {
    if (c.a <= 0 || rect.w <= 0 || rect.h <= 0) return;
    const SDL_Color s = ToSdl(c);
    SDL_SetRenderDrawColor(renderer, s.r, s.g, s.b, s.a);
    if (s.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRectF(renderer, &rect);
    if (s.a == 255) SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void SdlDrawPass::OutlineRect(SDL_FRect r, Color c, float t) {
    FillRect({r.x, r.y, r.w, t}, c);
    FillRect({r.x, r.y + r.h - t, r.w, t}, c);
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, c);
    FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void SdlDrawPass::DrawBox(SDL_FRect rect, Color fill, float scale, bool highlighted) {
    FillRect(rect, fill);
    const float t = std::max(1.0f, std::round(scale * (highlighted ? 2.0f : 1.0f)));
    OutlineRect(rect, highlighted ? kFocusBorder : Color{kBorder.r, kBorder.g, kBorder.b, kBorder.a * fill.a},
                t);
}

void SdlDrawPass::FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
    const SDL_Color s = ToSdl(color);
    const SDL_Vertex v[3] = {{{a.x, a.y}, s, {0, 0}}, {{b.x, b.y}, s, {0, 0}}, {{c.x, c.y}, s, {0, 0}}};
    SDL_RenderGeometry(renderer, nullptr, v, 3, nullptr, 0);
}

void SdlDrawPass::FillCircle(Vector2 centre, float radius, Color color) {
    constexpr int kSegments = 32;
    const SDL_Color s = ToSdl(color);
    std::array<SDL_Vertex, kSegments + 1> v;
    std::array<int, kSegments * 3> index;
    v[0] = {{centre.x, centre.y}, s, {0, 0}};
    for (int i = 0; i < kSegments; ++i) {
        const float a = 2 * Mathf::Pi * static_cast<float>(i) / kSegments;
        v[i + 1] = {{centre.x + std::cos(a) * radius, centre.y + std::sin(a) * radius}, s, {0, 0}};
        index[i * 3] = 0;
        index[i * 3 + 1] = i + 1;
        index[i * 3 + 2] = (i + 1) % kSegments + 1;
    }
    SDL_RenderGeometry(renderer, nullptr, v.data(), static_cast<int>(v.size()), index.data(),
                       static_cast<int>(index.size()));
}

void SdlDrawPass::FillRadial(SDL_Texture* texture, SDL_FRect rect, Color color, float fill, int origin,
                             bool clockwise) {
    constexpr int kSteps = 48;
    constexpr float kTurn = 2 * Mathf::Pi;
    const float end = std::clamp(fill, 0.0f, 1.0f) * kTurn;
    if (end <= 0) return;
    const float hw = rect.w / 2, hh = rect.h / 2;
    const Vector2 c{rect.x + hw, rect.y + hh};
    // Screen angles grow clockwise (y points down); origin 0 is the top.
    const float start = -Mathf::Pi / 2 + static_cast<float>(origin % 4) * (Mathf::Pi / 2);
    const float dir = clockwise ? 1.0f : -1.0f;

    // Sweep angles: even steps, the end, and the rect's corners so the edge stays straight.
    std::array<float, kSteps + 6> sweep;
    int n = 0;
    for (int i = 0; i <= kSteps && static_cast<float>(i) * kTurn / kSteps < end; ++i)
        sweep[n++] = static_cast<float>(i) * kTurn / kSteps;
    sweep[n++] = end;
    const float corners[4] = {std::atan2(-hh, hw), std::atan2(hh, hw), std::atan2(hh, -hw),
                              std::atan2(-hh, -hw)};
    for (float corner : corners) {
        float a = std::fmod((corner - start) * dir, kTurn);
        if (a < 0) a += kTurn;
        if (a > 0 && a < end) sweep[n++] = a;
    }
    std::sort(sweep.begin(), sweep.begin() + n);

    const SDL_Color s = ToSdl(color);
    std::array<SDL_Vertex, kSteps + 7> v;
    std::array<int, (kSteps + 6) * 3> index;
    v[0] = {{c.x, c.y}, s, {0.5f, 0.5f}};
    for (int i = 0; i < n; ++i) {
        const float a = start + dir * sweep[i];
        const float dx = std::cos(a), dy = std::sin(a);
        const float t =
            1 / std::max(std::fabs(dx) / std::max(hw, 1e-3f), std::fabs(dy) / std::max(hh, 1e-3f));
        const Vector2 p{c.x + dx * t, c.y + dy * t};
        v[i + 1] = {{p.x, p.y}, s, {(p.x - rect.x) / rect.w, (p.y - rect.y) / rect.h}};
    }
    int count = 0;
    for (int i = 1; i < n; ++i) {
        index[count++] = 0;
        index[count++] = i;
        index[count++] = i + 1;
    }
    SDL_RenderGeometry(renderer, texture, v.data(), n + 1, index.data(), count);
}

// ---- World ---------------------------------------------------------------------------------

void SdlDrawPass::DrawWorld(const SDL_Rect& viewport) {
    spritesDrawn = 0;
    const Camera* camera = Camera::Main();
    if (!camera) return;
    FillRect({0, 0, static_cast<float>(viewport.w), static_cast<float>(viewport.h)}, camera->backgroundColor);
    SpriteRenderer::CollectDrawOrder(drawList);
    const float ppu = camera->PixelsPerUnit();
    for (const SpriteRenderer* s : drawList) DrawSprite(*camera, *s, ppu, viewport);
}

void SdlDrawPass::DrawSprite(const Camera& camera, const SpriteRenderer& sprite, float ppu,
                             const SDL_Rect& vp) {
    if (sprite.sprite.empty() || sprite.color.a <= 0) return;
    const Transform& t = sprite.transform();
    const Vector3 scale = t.LossyScale();
    const float w = std::fabs(sprite.size.x * scale.x) * ppu, h = std::fabs(sprite.size.y * scale.y) * ppu;
    if (w < 0.5f && h < 0.5f) return;
    const Vector3 at = camera.WorldToScreenPoint(t.Position());
    const float reach = 0.5f * std::sqrt(w * w + h * h);
    if (at.x + reach < 0 || at.y + reach < 0 || at.x - reach > static_cast<float>(vp.w) ||
        at.y - reach > static_cast<float>(vp.h))
        return;
    SDL_Texture* texture = sprites.Get(sprite.sprite, w, h);
    if (!texture) return;
    // The placeholder keeps its own colours so it stays visible whatever the tint.
    Tint(texture, texture == sprites.Placeholder() ? Color{1, 1, 1, sprite.color.a} : sprite.color);
    int flip = SDL_FLIP_NONE;
    if (sprite.flipX != (scale.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if (sprite.flipY != (scale.y < 0)) flip |= SDL_FLIP_VERTICAL;
    const SDL_FRect dst{at.x - w / 2, at.y - h / 2, w, h};
    // World angles turn anticlockwise with y up; SDL's turn clockwise on a y-down screen.
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, -static_cast<double>(t.Rotation()), nullptr,
                      static_cast<SDL_RendererFlip>(flip));
    ++spritesDrawn;
}

// ---- Canvas --------------------------------------------------------------------------------

void SdlDrawPass::DrawCanvas(const UiSystem& ui, const SDL_Rect& viewport) {
    widgetsDrawn = 0;
    for (const UiSystem::Entry& e : ui.DrawOrder()) {
        const float scale = e.canvas->ScaleFactor();
        const SDL_FRect rect = ToSdl(e.canvas->CanvasToScreen(e.widget->CanvasRect()));
        ++widgetsDrawn;
        switch (e.widget->Kind()) {
            case WidgetKind::Image:
                DrawImage(static_cast<const Image&>(*e.widget), rect);
                break;
            case WidgetKind::Text:
                DrawText(static_cast<const Text&>(*e.widget), rect, scale);
                break;
            case WidgetKind::Button: {
                const auto& b = static_cast<const Button&>(*e.widget);
                if (!b.targetGraphic) DrawBox(rect, b.BackgroundDrawColor(), scale);
                break;
            }
            case WidgetKind::Dropdown:
                DrawDropdown(static_cast<const Dropdown&>(*e.widget), rect, scale);
                break;
            case WidgetKind::InputField:
                DrawInputField(static_cast<const InputField&>(*e.widget), rect, scale, viewport);
                break;
            case WidgetKind::Slider:
                DrawSlider(static_cast<const Slider&>(*e.widget), rect, scale);
                break;
        }
    }
    if (const Selectable* nav = ui.NavigationFocus())
        if (const Canvas* canvas = nav->GetCanvas()) {
            const float scale = canvas->ScaleFactor();
            const float t = std::max(2.0f, std::round(3 * scale));
            SDL_FRect r = ToSdl(canvas->CanvasToScreen(nav->CanvasRect()));
            r = {r.x - 2 * t, r.y - 2 * t, r.w + 4 * t, r.h + 4 * t};
            OutlineRect(r, kNavigationHighlight, t);
        }
    if (const Dropdown* open = ui.OpenDropdown(); open && open->IsActiveAndEnabled())
        if (const Canvas* canvas = open->GetCanvas()) DrawPopup(*open, canvas->ScaleFactor());
}

void SdlDrawPass::DrawImage(const Image& image, SDL_FRect rect) {
    const Color color = image.DrawColor();
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (color.a <= 0 || fill <= 0 || rect.w <= 0 || rect.h <= 0) return;
    SDL_Texture* texture = image.sprite.empty() ? nullptr : sprites.Get(image.sprite, rect.w, rect.h);
    if (texture) Tint(texture, texture == sprites.Placeholder() ? Color{1, 1, 1, color.a} : color);

    if (fill < 1 && image.fillMethod == FillMethod::Radial360) {
        // Geometry takes its tint from the vertices; a texture's own tint is reset so it isn't applied twice.
        if (texture) {
            Tint(texture, Color{1, 1, 1, 1});
            SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);  // the vertices carry the alpha
        }
        FillRadial(texture, rect, color, fill, image.fillOrigin, image.fillClockwise);
        return;
    }
    SDL_FRect dst = rect;
    int tw = 1, th = 1;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect src{0, 0, tw, th};
    if (fill < 1 && image.fillMethod == FillMethod::Horizontal) {
        dst.w = rect.w * fill;
        src.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(tw) * fill)));
        if (image.fillOrigin == 1) {
            dst.x = rect.x + rect.w - dst.w;
            src.x = tw - src.w;
        }
    } else if (fill < 1 && image.fillMethod == FillMethod::Vertical) {
        dst.h = rect.h * fill;
        src.h = std::max(1, static_cast<int>(std::lround(static_cast<float>(th) * fill)));
        if (image.fillOrigin != 1) {  // from the bottom
            dst.y = rect.y + rect.h - dst.h;
            src.y = th - src.h;
        }
    }
    if (texture)
        SDL_RenderCopyF(renderer, texture, &src, &dst);
    else
        FillRect(dst, color);
}

void SdlDrawPass::DrawText(const Text& t, SDL_FRect rect, float scale) {
    SdlText::Request r;
    r.owner = &t;
    r.text = t.text;
    r.pixelSize = PixelSize(t.fontSize, scale);
    r.bold = t.bold;
    r.color = t.color;
    r.box = rect;
    r.alignment = t.alignment;
    r.wrap = t.wrap;
    text.Draw(r);
}

void SdlDrawPass::DrawDropdown(const Dropdown& d, SDL_FRect rect, float scale) {
    if (!d.targetGraphic) DrawBox(rect, d.BackgroundDrawColor(), scale, d.IsOpen());
    const Color tint = d.StateTint();
    const float arrow = 8 * scale;
    SdlText::Request r;
    r.owner = &d;
    r.slot = 0;
    r.text = d.CaptionText();
    r.pixelSize = PixelSize(d.fontSize, scale);
    r.color = Multiply(d.captionColor, tint);
    r.box = {rect.x + 10 * scale, rect.y, std::max(0.0f, rect.w - 20 * scale - 2 * arrow), rect.h};
    r.alignment = TextAnchor::MiddleLeft;
    r.wrap = false;
    text.Draw(r);
    const Vector2 c{rect.x + rect.w - 10 * scale - arrow, rect.y + rect.h / 2};
    const Color arrowColor = Multiply(d.captionColor, tint);
    if (d.IsOpen())
        FillTriangle({c.x - arrow, c.y + arrow / 2}, {c.x + arrow, c.y + arrow / 2}, {c.x, c.y - arrow / 2},
                     arrowColor);
    else
        FillTriangle({c.x - arrow, c.y - arrow / 2}, {c.x + arrow, c.y - arrow / 2}, {c.x, c.y + arrow / 2},
                     arrowColor);
}

void SdlDrawPass::DrawPopup(const Dropdown& d, float scale) {
    const SDL_FRect popup = ToSdl(d.PopupScreenRect());
    FillRect(popup, d.popupColor);
    for (int i = 0; i < static_cast<int>(d.options.size()); ++i) {
        const SDL_FRect item = ToSdl(d.ItemScreenRect(i));
        if (i == d.Value()) FillRect(Inset(item, scale, scale), d.highlightColor);
        SdlText::Request r;
        r.owner = &d;
        r.slot = 1 + i;
        r.text = d.options[static_cast<std::size_t>(i)];
        r.pixelSize = PixelSize(d.fontSize, scale);
        r.color = d.itemColor;
        r.box = {item.x + 10 * scale, item.y, std::max(0.0f, item.w - 20 * scale), item.h};
        r.alignment = TextAnchor::MiddleLeft;
        r.wrap = false;
        text.Draw(r);
    }
    OutlineRect(popup, kBorder, std::max(1.0f, std::round(scale)));
}

void SdlDrawPass::DrawInputField(const InputField& f, SDL_FRect rect, float scale, const SDL_Rect& viewport) {
    if (!f.targetGraphic) DrawBox(rect, f.BackgroundDrawColor(), scale, f.IsFocused());
    const SDL_FRect inner = Inset(rect, 8 * scale, 2 * scale);
    const SDL_Rect clip{static_cast<int>(std::floor(inner.x)), static_cast<int>(std::floor(inner.y)),
                        static_cast<int>(std::ceil(inner.w)) + 1, static_cast<int>(std::ceil(inner.h)) + 1};
    SDL_RenderSetClipRect(renderer, &clip);
    const Color tint = f.StateTint();
    SdlText::Request r;
    r.owner = &f;
    r.pixelSize = PixelSize(f.fontSize, scale);
    r.box = inner;
    r.alignment = TextAnchor::MiddleLeft;
    r.wrap = false;
    r.keepEnd = true;
    SDL_FRect drawn{inner.x, inner.y, 0, 0};
    if (!f.GetText().empty()) {
        r.slot = 0;
        r.text = f.GetText();
        r.color = Multiply(f.textColor, tint);
        drawn = text.Draw(r);
    } else if (!f.placeholder.empty()) {
        r.slot = 1;
        r.text = f.placeholder;
        r.color = Multiply(f.placeholderColor, tint);
        text.Draw(r);
    }
    if (f.IsFocused() && std::fmod(Time::UnscaledTime() - f.FocusedSince(), kCaretBlink) < kCaretBlink / 2) {
        const float x = f.GetText().empty() ? inner.x : drawn.x + drawn.w;
        const float h = static_cast<float>(r.pixelSize) * 1.2f;
        FillRect({std::round(std::min(x, inner.x + inner.w - 2)), inner.y + (inner.h - h) / 2,
                  std::max(1.0f, std::round(scale * 1.5f)), h},
                 f.caretColor);
    }
    const SDL_Rect whole{0, 0, viewport.w, viewport.h};
    SDL_RenderSetClipRect(renderer, &whole);
}

void SdlDrawPass::DrawSlider(const Slider& s, SDL_FRect rect, float scale) {
    const Color tint = s.StateTint();
    // The handle's centre stays inside the rect, so the track is inset by its radius (as Slider::ValueAt).
    const float radius = std::max(2.0f, rect.h / 2);
    const float inset = std::min(rect.h / 2, rect.w / 2);
    const float left = rect.x + inset, width = std::max(0.0f, rect.w - 2 * inset);
    const float cy = rect.y + rect.h / 2;
    const float track = std::max(2.0f, rect.h * 0.25f);
    const float hx = left + width * s.NormalizedValue();
    FillRect({left, cy - track / 2, width, track}, Multiply(s.trackColor, tint));
    FillRect({left, cy - track / 2, hx - left, track}, Multiply(s.fillColor, tint));
    FillCircle({hx, cy}, radius, Multiply(kBorder, tint));
    FillCircle({hx, cy}, radius - std::max(1.0f, std::round(scale)), Multiply(s.handleColor, tint));
}
