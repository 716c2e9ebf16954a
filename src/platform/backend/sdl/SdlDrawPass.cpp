/*
 * Records a frame as a flat list of draw commands, compares it with the last one played, and plays
 * it to the SDL renderer. Record walks the world's sprites and then the canvas's widgets; the
 * drawing helpers end in Copy, Geometry, FillRect or Clip, which append a command instead of
 * drawing. SameAsShown tells whether the result equals the shown lists, and Replay sends it to SDL
 * and swaps it into them. The order is therefore Record, SameAsShown if wanted, then Replay, after
 * which the recording lists hold an older frame. Count adds up calls and covered pixels along the
 * way.
 */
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
// Upright sprites covering at least this share of the view get a raster of their exact size.
constexpr float kExactShare = 0.125f;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }
SDL_Color ToSdl(Color c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
SDL_FRect ToSdl(Rect r) { return {r.x, r.y, r.width, r.height}; }
// A rect smaller than its two margins comes out empty, not negative in size.
SDL_FRect Inset(SDL_FRect r, float dx, float dy) {
    return {r.x + dx, r.y + dy, std::max(0.0f, r.w - 2 * dx), std::max(0.0f, r.h - 2 * dy)};
}
// A font of 13 at scale 1.25 makes 16.25, so 16 pixels; the result is at least 1 however small the
// canvas scale gets.
int PixelSize(int fontSize, float scale) {
    return std::max(1, static_cast<int>(std::lround(fontSize * scale)));
}

// The share of `area` inside the viewport, in pixels.
double Inside(const SDL_FRect& r, const SDL_Rect& vp) {
    const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
    const float x1 = std::min(r.x + r.w, static_cast<float>(vp.w));
    const float y1 = std::min(r.y + r.h, static_cast<float>(vp.h));
    // Both extents are tested, because a rect off a corner has two negative ones that would
    // multiply to a positive area.
    return x1 > x0 && y1 > y0 ? static_cast<double>(x1 - x0) * static_cast<double>(y1 - y0) : 0;
}

// SDL's structs have no operator==, so the comparisons SameAsShown needs are spelled out field by
// field.
bool SameColor(SDL_Color a, SDL_Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }
bool SameRect(const SDL_Rect& a, const SDL_Rect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool SameRect(const SDL_FRect& a, const SDL_FRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
    return a.position.x == b.position.x && a.position.y == b.position.y && SameColor(a.color, b.color) &&
           a.tex_coord.x == b.tex_coord.x && a.tex_coord.y == b.tex_coord.y;
}
}  // namespace

SdlDrawPass::SdlDrawPass(SDL_Renderer* r, SdlSprites& s, SdlText& t) : renderer(r), sprites(s), text(t) {
    drawList.reserve(1024);
    // The recording and the shown lists get the same room because Replay swaps them.
    for (auto* list : {&commands, &shown}) list->reserve(2048);
    for (auto* list : {&vertices, &shownVertices}) list->reserve(4096);
    for (auto* list : {&indices, &shownIndices}) list->reserve(8192);
}

// Fields are compared whatever the kind. A field added to Command has to be added here too, or a
// change in it alone would leave the old frame on screen.
bool SdlDrawPass::Command::operator==(const Command& o) const {
    return kind == o.kind && blend == o.blend && SameColor(color, o.color) && texture == o.texture &&
           SameRect(src, o.src) && SameRect(dst, o.dst) && angle == o.angle && flip == o.flip &&
           firstVertex == o.firstVertex && vertexCount == o.vertexCount && firstIndex == o.firstIndex &&
           indexCount == o.indexCount;
}

// ---- Recording and replay ------------------------------------------------------------------

void SdlDrawPass::Record(const UiSystem& ui, const SDL_Rect& viewport) {
    commands.clear();
    vertices.clear();
    indices.clear();
    coverage = {};
    // Count measures against recordedViewport, so it is set before anything is drawn. For the same
    // reason inCanvas changes between the two halves: it decides whether the world's or the
    // canvas's counters grow.
    recordedViewport = viewport;
    inCanvas = false;
    DrawWorld(viewport);
    inCanvas = true;
    DrawCanvas(ui, viewport);
    // A texture made since (a new raster, re-rendered text) may sit where an old one was.
    recordedTextures = sprites.Rasterisations() + text.Renders();
}

bool SdlDrawPass::SameAsShown() const {
    // The cheap tests come first, and the equal sizes they establish let the loops below index
    // both frames with one counter. Before the first Replay there is no shown frame, so the answer
    // is false.
    if (!shownValid || recordedTextures != shownTextures || !SameRect(recordedViewport, shownViewport) ||
        commands.size() != shown.size() || vertices.size() != shownVertices.size() ||
        indices.size() != shownIndices.size())
        return false;
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (!(commands[i] == shown[i])) return false;
    for (std::size_t i = 0; i < vertices.size(); ++i)
        if (!SameVertex(vertices[i], shownVertices[i])) return false;
    return std::equal(indices.begin(), indices.end(), shownIndices.begin());
}

// Plays the commands in the order they were recorded, which is back to front. The swap at the end
// makes this the shown frame and hands the older lists back to be refilled, so a second call
// without a Record between would not play the same frame again.
void SdlDrawPass::Replay() {
    for (const Command& c : commands) {
        switch (c.kind) {
            case Command::Kind::Fill:
                SDL_SetRenderDrawBlendMode(renderer, c.blend);
                SDL_SetRenderDrawColor(renderer, c.color.r, c.color.g, c.color.b, c.color.a);
                SDL_RenderFillRectF(renderer, &c.dst);
                break;
            case Command::Kind::Copy:
            case Command::Kind::CopyEx: {
                // Tint, alpha and blend mode are state of the texture, and several commands may
                // share one texture, so they are set again for each copy.
                SDL_SetTextureColorMod(c.texture, c.color.r, c.color.g, c.color.b);
                SDL_SetTextureAlphaMod(c.texture, c.color.a);
                SDL_SetTextureBlendMode(c.texture, c.blend);
                // A source width of 0 stands for the whole texture, which SDL wants as a null
                // pointer.
                const SDL_Rect* src = c.src.w > 0 ? &c.src : nullptr;
                if (c.kind == Command::Kind::Copy)
                    SDL_RenderCopyF(renderer, c.texture, src, &c.dst);
                else
                    SDL_RenderCopyExF(renderer, c.texture, src, &c.dst, c.angle, nullptr,
                                      static_cast<SDL_RendererFlip>(c.flip));
                break;
            }
            case Command::Kind::Geometry:
                // The vertices carry the tint and the alpha.
                if (c.texture) {
                    // An earlier copy of the same texture may have left its own tint on it, which
                    // would multiply with the vertex colours.
                    SDL_SetTextureColorMod(c.texture, 255, 255, 255);
                    SDL_SetTextureAlphaMod(c.texture, 255);
                    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
                }
                SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
                // The commands hold offsets, not pointers, since the vectors may move while they
                // grow during recording; the pointers are made here, when the lists are complete.
                // Indices count from the command's own first vertex.
                SDL_RenderGeometry(renderer, c.texture, vertices.data() + c.firstVertex, c.vertexCount,
                                   c.indexCount ? indices.data() + c.firstIndex : nullptr, c.indexCount);
                break;
            case Command::Kind::Clip:
                SDL_RenderSetClipRect(renderer, &c.src);
                break;
        }
    }
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    std::swap(commands, shown);
    std::swap(vertices, shownVertices);
    std::swap(indices, shownIndices);
    shownViewport = recordedViewport;
    shownTextures = recordedTextures;
    shownValid = true;
}

// Adds one call and the pixels of its area inside the viewport. Overlapping draws are each counted
// in full, a turned sprite by its unturned rect, and the clip of an input field is not taken into
// account.
void SdlDrawPass::Count(const Command& c, const SDL_FRect& area) {
    const double pixels = Inside(area, recordedViewport);
    const bool blended = c.blend != SDL_BLENDMODE_NONE;
    if (inCanvas) {
        ++coverage.canvasCalls;
        (blended ? coverage.canvasBlendedPixels : coverage.canvasOpaquePixels) += pixels;
    } else {
        ++coverage.worldCalls;
        (blended ? coverage.worldBlendedPixels : coverage.worldOpaquePixels) += pixels;
        // Linear is the starting value, so a fill without a texture, or a query that fails,
        // doesn't count as copied.
        SDL_ScaleMode mode = SDL_ScaleModeLinear;
        if (c.texture && c.texture != sprites.Placeholder() &&
            SDL_GetTextureScaleMode(c.texture, &mode) == 0 && mode == SDL_ScaleModeNearest)
            coverage.worldCopiedPixels += pixels;
    }
}

void SdlDrawPass::Copy(SDL_Texture* texture, const SDL_Rect* src, SDL_FRect dst, Color tint, bool turned,
                       double angle, int flip) {
    // Appends a copy of a texture. Angle and flip reach SDL only in a CopyEx command, so a caller
    // that needs either must pass `turned`.
    Command c;
    c.kind = turned ? Command::Kind::CopyEx : Command::Kind::Copy;
    c.texture = texture;
    c.color = ToSdl(tint);
    // An opaque picture at full alpha covers what is under it: the rasteriser need not read it.
    c.blend = SDL_GetTextureUserData(texture) == SdlSprites::OpaqueMark() && c.color.a == 255
                  ? SDL_BLENDMODE_NONE
                  : SDL_BLENDMODE_BLEND;
    if (src) c.src = *src;
    c.dst = dst;
    c.angle = angle;
    c.flip = flip;
    Count(c, dst);
    commands.push_back(c);
}

void SdlDrawPass::Geometry(SDL_Texture* texture, const SDL_Vertex* v, int vertexCount, const int* index,
                           int indexCount) {
    Command c;
    c.kind = Command::Kind::Geometry;
    c.texture = texture;
    c.firstVertex = static_cast<int>(vertices.size());
    c.vertexCount = vertexCount;
    c.firstIndex = static_cast<int>(indices.size());
    c.indexCount = indexCount;
    // The bounding box stands in for the shape when pixels are counted: the dropdown's arrow, 16
    // wide and 8 high at scale 1, counts as 128 pixels though it covers about 64.
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (int i = 0; i < vertexCount; ++i) {
        const SDL_FPoint p = v[i].position;
        x0 = i ? std::min(x0, p.x) : p.x;
        y0 = i ? std::min(y0, p.y) : p.y;
        x1 = i ? std::max(x1, p.x) : p.x;
        y1 = i ? std::max(y1, p.y) : p.y;
    }
    vertices.insert(vertices.end(), v, v + vertexCount);
    if (index) indices.insert(indices.end(), index, index + indexCount);
    // Without an index list the count is 0 and Replay passes null, so SDL takes the vertices three
    // by three as triangles.
    c.indexCount = index ? indexCount : 0;
    Count(c, {x0, y0, x1 - x0, y1 - y0});
    commands.push_back(c);
}

void SdlDrawPass::Clip(const SDL_Rect& rect) {
    Command c;
    c.kind = Command::Kind::Clip;
    c.src = rect;
    commands.push_back(c);
}

// ---- Primitives ----------------------------------------------------------------------------

void SdlDrawPass::FillRect(SDL_FRect rect, Color c) {
    if (c.a <= 0 || rect.w <= 0 || rect.h <= 0) return;
    Command command;
    command.kind = Command::Kind::Fill;
    command.color = ToSdl(c);
    // Tested again after rounding: an alpha of 0.001 passes the first test but becomes 0 as a
    // byte, and would be a command that changes nothing.
    if (command.color.a == 0) return;
    command.blend = command.color.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    command.dst = rect;
    Count(command, rect);
    commands.push_back(command);
}

// The sides are shortened by the thickness at both ends so the corners aren't painted twice, which
// would show as darker spots with a translucent colour such as kBorder. For a rect 40 high and a
// thickness of 2 they run from 2 to 38.
void SdlDrawPass::OutlineRect(SDL_FRect r, Color c, float t) {
    FillRect({r.x, r.y, r.w, t}, c);
    FillRect({r.x, r.y + r.h - t, r.w, t}, c);
    FillRect({r.x, r.y + t, t, r.h - 2 * t}, c);
    FillRect({r.x + r.w - t, r.y + t, t, r.h - 2 * t}, c);
}

void SdlDrawPass::DrawBox(SDL_FRect rect, Color fill, float scale, bool highlighted) {
    FillRect(rect, fill);
    // At scale 1.5 the border is 2 pixels thick, or 3 when highlighted, and it doesn't go under 1.
    // The plain border fades with the box, so a fill of alpha 0.5 gives it 0.175; the focus border
    // keeps its full alpha.
    const float t = std::max(1.0f, std::round(scale * (highlighted ? 2.0f : 1.0f)));
    OutlineRect(rect, highlighted ? kFocusBorder : Color{kBorder.r, kBorder.g, kBorder.b, kBorder.a * fill.a},
                t);
}

void SdlDrawPass::FillTriangle(Vector2 a, Vector2 b, Vector2 c, Color color) {
    const SDL_Color s = ToSdl(color);
    const SDL_Vertex v[3] = {{{a.x, a.y}, s, {0, 0}}, {{b.x, b.y}, s, {0, 0}}, {{c.x, c.y}, s, {0, 0}}};
    Geometry(nullptr, v, 3, nullptr, 0);
}

// A fan of 32 triangles around vertex 0, the centre, with the rim in vertices 1 to 32. The modulo
// closes the ring: the last triangle, i = 31, joins vertex 32 back to vertex 1.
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
    Geometry(nullptr, v.data(), static_cast<int>(v.size()), index.data(), static_cast<int>(index.size()));
}

// Draws the part of a rect swept from `origin` around the centre, as a fan whose rim follows the
// rect's edge. Origins 1, 2 and 3 start at the right, the bottom and the left. The caller must
// pass a rect with width and height above 0, as the texture coordinates divide by them.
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
    // At most 48 even steps, the end and 4 corners are stored, 53 in all, which the arrays hold;
    // another kind of sweep point would need them enlarged.
    int n = 0;
    for (int i = 0; i <= kSteps && static_cast<float>(i) * kTurn / kSteps < end; ++i)
        sweep[n++] = static_cast<float>(i) * kTurn / kSteps;
    sweep[n++] = end;
    const float corners[4] = {std::atan2(-hh, hw), std::atan2(hh, hw), std::atan2(hh, -hw),
                              std::atan2(-hh, -hw)};
    // Each corner's screen angle is turned into a distance from the start in the sweep's
    // direction, brought into one turn, and kept if the sweep gets that far. From the top
    // clockwise, the top right corner of a square lies an eighth of a turn along.
    for (float corner : corners) {
        float a = std::fmod((corner - start) * dir, kTurn);
        if (a < 0) a += kTurn;
        if (a > 0 && a < end) sweep[n++] = a;
    }
    // The corners were appended after the end angle, and the fan joins neighbours in the array, so
    // they must be in sweep order.
    std::sort(sweep.begin(), sweep.begin() + n);

    const SDL_Color s = ToSdl(color);
    std::array<SDL_Vertex, kSteps + 7> v;
    std::array<int, (kSteps + 6) * 3> index;
    v[0] = {{c.x, c.y}, s, {0.5f, 0.5f}};
    for (int i = 0; i < n; ++i) {
        const float a = start + dir * sweep[i];
        const float dx = std::cos(a), dy = std::sin(a);
        // The distance from the centre to the rect's edge along this direction: the nearer of the
        // vertical and the horizontal side wins. With half sizes 50 and 25, straight right gives
        // 50, and 45 degrees gives about 35.4, the point 25 across and 25 down. The small minimum
        // keeps a very thin rect from dividing by nearly zero.
        const float t =
            1 / std::max(std::fabs(dx) / std::max(hw, 1e-3f), std::fabs(dy) / std::max(hh, 1e-3f));
        const Vector2 p{c.x + dx * t, c.y + dy * t};
        v[i + 1] = {{p.x, p.y}, s, {(p.x - rect.x) / rect.w, (p.y - rect.y) / rect.h}};
    }
    int count = 0;
    // n rim points make n - 1 triangles. A square filled to 0.3 from the top has 15 steps, the end
    // and one corner, so 17 points and 16 triangles. A corner that falls on a step gives a
    // triangle with no area, which draws nothing.
    for (int i = 1; i < n; ++i) {
        index[count++] = 0;
        index[count++] = i;
        index[count++] = i + 1;
    }
    Geometry(texture, v.data(), n + 1, index.data(), count);
}

// ---- World ---------------------------------------------------------------------------------

void SdlDrawPass::DrawWorld(const SDL_Rect& viewport) {
    // Reset before the camera is looked for, so without a main camera the count is 0 and the world
    // adds no commands, not even a background.
    spritesDrawn = 0;
    const Camera* camera = Camera::Main();
    if (!camera) return;
    SpriteRenderer::CollectDrawOrder(drawList);
    const float ppu = camera->PixelsPerUnit();
    // Whatever lies under an opaque sprite filling the whole view (the sky) is never
    // seen: the drawing starts at the last such sprite, and the background goes.
    std::size_t first = drawList.size();
    while (first > 0 && !CoversView(*camera, *drawList[first - 1], ppu, viewport)) --first;
    if (first == 0)
        FillRect({0, 0, static_cast<float>(viewport.w), static_cast<float>(viewport.h)},
                 camera->backgroundColor);
    else
        --first;
    for (std::size_t i = first; i < drawList.size(); ++i) DrawSprite(*camera, *drawList[i], ppu, viewport);
}

bool SdlDrawPass::CoversView(const Camera& camera, const SpriteRenderer& sprite, float ppu,
                             const SDL_Rect& vp) {
    // The answer must not be true for a sprite that lets anything through, since what lies under
    // it is left out of the frame. Hence the tests of alpha, rotation and reach here, and of the
    // texture's opaque mark at the end.
    if (sprite.sprite.empty() || Byte(sprite.color.a) != 255) return false;
    const Transform& t = sprite.transform();
    if (std::fmod(std::fabs(t.Rotation()), 360.0f) != 0) return false;
    const Vector3 scale = t.LossyScale();
    const float w = std::fabs(sprite.size.x * scale.x) * ppu, h = std::fabs(sprite.size.y * scale.y) * ppu;
    const Vector3 at = camera.WorldToScreenPoint(t.Position());
    // Within a pixel of covering, before a texture is looked for; exactly, where it is drawn.
    if (at.x - w / 2 > 1 || at.y - h / 2 > 1 || at.x + w / 2 < static_cast<float>(vp.w) - 1 ||
        at.y + h / 2 < static_cast<float>(vp.h) - 1)
        return false;
    // Picture also serves DrawSprite, so the rect tested here is the one that will be drawn. On a
    // view 1280 wide, a centred sprite of 1279.6 starts at 0.2, which rounds to 0, and with an
    // exact raster becomes 1280 wide, so it covers.
    SDL_FRect dst{};
    SDL_Texture* texture = Picture(sprite, {at.x, at.y}, w, h, vp, dst);
    if (dst.x > 0 || dst.y > 0 || dst.x + dst.w < static_cast<float>(vp.w) ||
        dst.y + dst.h < static_cast<float>(vp.h))
        return false;
    return texture && SDL_GetTextureUserData(texture) == SdlSprites::OpaqueMark();
}

// Chooses the texture for a sprite and the rect it is drawn in; `at` is the sprite's centre on
// screen, and w and h its size in pixels.
SDL_Texture* SdlDrawPass::Picture(const SpriteRenderer& sprite, Vector2 at, float w, float h,
                                  const SDL_Rect& vp, SDL_FRect& dst) {
    // Whole pixels: a picture that moved less than one draws the same frame, which the
    // window need not draw again.
    dst = {std::round(at.x - w / 2), std::round(at.y - h / 2), w, h};
    const bool upright = std::fmod(std::fabs(sprite.transform().Rotation()), 360.0f) == 0;
    // A large upright picture (the sky, the hills) is rasterised at the very size it is
    // drawn, so it is copied pixel for pixel instead of filtered: the same picture for
    // less work, over the most pixels of a frame.
    if (upright && w * h >= kExactShare * static_cast<float>(vp.w) * static_cast<float>(vp.h)) {
        // On a 1280 by 720 view this starts at 115200 pixels, such as 480 by 240. The rect takes
        // the raster's whole-number size, or the copy would be scaled after all. Without an exact
        // raster the ordinary one is used below, at the unrounded size.
        const int pw = static_cast<int>(std::lround(w)), ph = static_cast<int>(std::lround(h));
        if (SDL_Texture* exact = sprites.GetExact(sprite.sprite, pw, ph)) {
            dst.w = static_cast<float>(pw);
            dst.h = static_cast<float>(ph);
            return exact;
        }
    }
    return sprites.Get(sprite.sprite, w, h);
}

void SdlDrawPass::DrawSprite(const Camera& camera, const SpriteRenderer& sprite, float ppu,
                             const SDL_Rect& vp) {
    if (sprite.sprite.empty() || sprite.color.a <= 0) return;
    const Transform& t = sprite.transform();
    const Vector3 scale = t.LossyScale();
    const float w = std::fabs(sprite.size.x * scale.x) * ppu, h = std::fabs(sprite.size.y * scale.y) * ppu;
    // Both sides must be under half a pixel: a long thin sprite is still drawn.
    if (w < 0.5f && h < 0.5f) return;
    const Vector3 at = camera.WorldToScreenPoint(t.Position());
    // Half the diagonal reaches the corners at any rotation, so a turned sprite isn't dropped
    // while a corner is in view. A sprite of 60 by 80 has a reach of 50.
    const float reach = 0.5f * std::sqrt(w * w + h * h);
    if (at.x + reach < 0 || at.y + reach < 0 || at.x - reach > static_cast<float>(vp.w) ||
        at.y - reach > static_cast<float>(vp.h))
        return;
    SDL_FRect dst{};
    SDL_Texture* texture = Picture(sprite, {at.x, at.y}, w, h, vp, dst);
    if (!texture) return;
    int flip = SDL_FLIP_NONE;
    // A negative scale mirrors the picture as the flip flag does, so the two together cancel out.
    // The sizes above were made positive, which leaves the mirroring to be done here.
    if (sprite.flipX != (scale.x < 0)) flip |= SDL_FLIP_HORIZONTAL;
    if (sprite.flipY != (scale.y < 0)) flip |= SDL_FLIP_VERTICAL;
    // The placeholder keeps its own colours so it stays visible whatever the tint.
    // World angles turn anticlockwise with y up; SDL's turn clockwise on a y-down screen.
    Copy(texture, nullptr, dst,
         texture == sprites.Placeholder() ? Color{1, 1, 1, sprite.color.a} : sprite.color, true,
         -static_cast<double>(t.Rotation()), flip);
    ++spritesDrawn;
}

// ---- Canvas --------------------------------------------------------------------------------

void SdlDrawPass::DrawCanvas(const UiSystem& ui, const SDL_Rect& viewport) {
    widgetsDrawn = 0;
    // The casts below rely on Kind() matching the widget's real class. Entries are counted whether
    // or not they end up drawing something.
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
                // With a targetGraphic the widget draws no box of its own; dropdowns and input
                // fields follow the same rule.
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
            // The outline is t thick and starts 2t outside the widget, which leaves a gap of t: at
            // scale 1 the band lies from 6 to 3 pixels out. It comes after the widgets so that
            // none of them covers it.
            const float t = std::max(2.0f, std::round(3 * scale));
            SDL_FRect r = ToSdl(canvas->CanvasToScreen(nav->CanvasRect()));
            r = {r.x - 2 * t, r.y - 2 * t, r.w + 4 * t, r.h + 4 * t};
            OutlineRect(r, kNavigationHighlight, t);
        }
    // The open list is drawn last, over the widgets and the highlight, wherever its dropdown
    // stands in the draw order.
    if (const Dropdown* open = ui.OpenDropdown(); open && open->IsActiveAndEnabled())
        if (const Canvas* canvas = open->GetCanvas()) DrawPopup(*open, canvas->ScaleFactor());
}

void SdlDrawPass::DrawImage(const Image& image, SDL_FRect rect) {
    const Color color = image.DrawColor();
    const float fill = std::clamp(image.fillAmount, 0.0f, 1.0f);
    if (color.a <= 0 || fill <= 0 || rect.w <= 0 || rect.h <= 0) return;
    // An image without a sprite is a plain rect in its colour; the partial fills below work for it
    // too.
    SDL_Texture* texture = image.sprite.empty() ? nullptr : sprites.Get(image.sprite, rect.w, rect.h);

    if (fill < 1 && image.fillMethod == FillMethod::Radial360) {
        // Geometry takes its tint from the vertices, the texture's own is reset as it is drawn.
        FillRadial(texture, rect, color, fill, image.fillOrigin, image.fillClockwise);
        return;
    }
    SDL_FRect dst = rect;
    int tw = 1, th = 1;
    if (texture) SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
    SDL_Rect src{0, 0, tw, th};
    // The rect and the source are cut by the same share, so the picture is uncovered and not
    // squeezed. For a rect 200 wide, a texture 400 wide and a fill of 0.25, 50 pixels show 100
    // texels; from origin 1, the right, they start at 150 and 300.
    if (fill < 1 && image.fillMethod == FillMethod::Horizontal) {
        dst.w = rect.w * fill;
        // At least one texel, because Replay would take a source width of 0 for the whole texture.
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
        Copy(texture, &src, dst, texture == sprites.Placeholder() ? Color{1, 1, 1, color.a} : color);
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
    DrawText(r);
}

// Returns where the text was put, which DrawInputField needs for its caret; an empty rect when
// there was nothing to place.
SDL_FRect SdlDrawPass::DrawText(const SdlText::Request& r) {
    SdlText::Placed placed;
    if (!text.Place(r, placed)) return {};
    Copy(placed.texture, &placed.src, placed.dst, r.color);
    return placed.dst;
}

void SdlDrawPass::DrawDropdown(const Dropdown& d, SDL_FRect rect, float scale) {
    if (!d.targetGraphic) DrawBox(rect, d.BackgroundDrawColor(), scale, d.IsOpen());
    const Color tint = d.StateTint();
    const float arrow = 8 * scale;
    SdlText::Request r;
    r.owner = &d;
    // The caption has slot 0 and DrawPopup's items have 1 + i, so the texts of one dropdown keep
    // different slots under the same owner.
    r.slot = 0;
    r.text = d.CaptionText();
    r.pixelSize = PixelSize(d.fontSize, scale);
    r.color = Multiply(d.captionColor, tint);
    // The caption's box ends where the arrow begins. In a dropdown 160 wide at scale 1 it runs
    // from 10 to 134, and the arrow, centred at 142, from 134 to 150.
    r.box = {rect.x + 10 * scale, rect.y, std::max(0.0f, rect.w - 20 * scale - 2 * arrow), rect.h};
    r.alignment = TextAnchor::MiddleLeft;
    r.wrap = false;
    DrawText(r);
    const Vector2 c{rect.x + rect.w - 10 * scale - arrow, rect.y + rect.h / 2};
    const Color arrowColor = Multiply(d.captionColor, tint);
    // The arrow points up while the list is open and down while it is closed; y grows downwards.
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
        // The highlight of the chosen item is drawn in a little from the item's edges and before
        // its text, so the text stays on top.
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
        DrawText(r);
    }
    // The border comes after the items so that the highlight doesn't paint over it.
    OutlineRect(popup, kBorder, std::max(1.0f, std::round(scale)));
}

void SdlDrawPass::DrawInputField(const InputField& f, SDL_FRect rect, float scale, const SDL_Rect& viewport) {
    if (!f.targetGraphic) DrawBox(rect, f.BackgroundDrawColor(), scale, f.IsFocused());
    const SDL_FRect inner = Inset(rect, 8 * scale, 2 * scale);
    // Rounded outwards to whole pixels: an inner rect from 10.6 with a width of 50.2 gives a clip
    // from 10 to 62, which holds its end at 60.8. The box was drawn before the clip, so its border
    // isn't cut.
    const SDL_Rect clip{static_cast<int>(std::floor(inner.x)), static_cast<int>(std::floor(inner.y)),
                        static_cast<int>(std::ceil(inner.w)) + 1, static_cast<int>(std::ceil(inner.h)) + 1};
    Clip(clip);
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
        drawn = DrawText(r);
    } else if (!f.placeholder.empty()) {
        r.slot = 1;
        r.text = f.placeholder;
        r.color = Multiply(f.placeholderColor, tint);
        DrawText(r);
    }
    // The blink counts from the moment of focus, so the caret shows at once: it is visible for
    // 0.53 s, hidden for 0.53 s, and so on. No time goes into the commands, so frames between two
    // changes can still compare equal in SameAsShown.
    if (f.IsFocused() && std::fmod(Time::UnscaledTime() - f.FocusedSince(), kCaretBlink) < kCaretBlink / 2) {
        // The caret stands after the drawn text, or at the left edge while the field is empty and
        // perhaps shows its placeholder. It is held 2 pixels inside the right edge below, so long
        // text doesn't push it out of the clip.
        const float x = f.GetText().empty() ? inner.x : drawn.x + drawn.w;
        const float h = static_cast<float>(r.pixelSize) * 1.2f;
        FillRect({std::round(std::min(x, inner.x + inner.w - 2)), inner.y + (inner.h - h) / 2,
                  std::max(1.0f, std::round(scale * 1.5f)), h},
                 f.caretColor);
    }
    // The clip stays in force in the renderer until it is changed, so it is opened to the whole
    // viewport again; otherwise the widgets that follow would be cut to this field.
    const SDL_Rect whole{0, 0, viewport.w, viewport.h};
    Clip(whole);
}

void SdlDrawPass::DrawSlider(const Slider& s, SDL_FRect rect, float scale) {
    const Color tint = s.StateTint();
    // The handle's centre stays inside the rect, so the track is inset by its radius (as Slider::ValueAt).
    const float radius = std::max(2.0f, rect.h / 2);
    // A slider 200 wide and 20 high has an inset of 10 and a track of 180, so the value 0.25 puts
    // the handle's centre at 10 + 45 = 55. A slider narrower than it is high is inset by half its
    // width, which leaves a track of length 0.
    const float inset = std::min(rect.h / 2, rect.w / 2);
    const float left = rect.x + inset, width = std::max(0.0f, rect.w - 2 * inset);
    const float cy = rect.y + rect.h / 2;
    const float track = std::max(2.0f, rect.h * 0.25f);
    const float hx = left + width * s.NormalizedValue();
    // The whole track first, then the filled part over it up to the handle's centre; at value 0
    // that part has no width and FillRect drops it.
    FillRect({left, cy - track / 2, width, track}, Multiply(s.trackColor, tint));
    FillRect({left, cy - track / 2, hx - left, track}, Multiply(s.fillColor, tint));
    // The border disc goes first and a smaller one in the handle's colour over it, which leaves a
    // ring as the outline.
    FillCircle({hx, cy}, radius, Multiply(kBorder, tint));
    FillCircle({hx, cy}, radius - std::max(1.0f, std::round(scale)), Multiply(s.handleColor, tint));
}
