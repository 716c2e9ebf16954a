/*
 * Creates sprite objects and canvases, and connects animators to whatever draws on the same
 * object. The binding works through small callbacks that write the sprite name or colour and read
 * the colour back. Components must therefore be added before binding, while their values can still
 * change afterwards.
 */
#include "scenes/SceneKit.h"

#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace SceneKit {

SpriteRenderer* AddSprite(GameObject* o, std::string_view sprite, Vector2 size, std::string_view layer,
                          int order) {
    auto* s = o->AddComponent<SpriteRenderer>();
    s->sprite = sprite;
    s->size = size;
    s->sortingLayer = layer;
    s->sortingOrder = order;
    return s;
}

// A null parent makes a top-level object; otherwise the position is relative to the parent.
GameObject* SpriteObject(GameObject* parent, std::string_view name, std::string_view sprite, Vector2 size,
                         std::string_view layer, int order, Vector3 localPosition) {
    GameObject* o = Engine::Current().CreateObject(name, parent);
    o->transform.SetLocalPosition(localPosition);
    AddSprite(o, sprite, size, layer, order);
    return o;
}

void BindLook(GameObject* o) {
    auto* anim = o->GetComponent<Animator>();
    auto* sprite = o->GetComponent<SpriteRenderer>();
    // Both parts are needed; if one is missing the animator keeps the look it had.
    if (!anim || !sprite) return;
    // Plain pointers: both live on the same object and go together.
    anim->SetLook({[sprite](std::string_view name) { sprite->sprite = name; },
                   [sprite](Color c) { sprite->color = c; }, [sprite] { return sprite->color; }});
}

void BindWidgetLook(GameObject* o) {
    auto* anim = o->GetComponent<Animator>();
    if (!anim) return;
    // Text is tried first, so an object with both a text and an image has its text animated.
    if (auto* text = o->GetComponent<Text>()) {
        // A text has no sprite to swap, hence the empty first callback.
        anim->SetLook({nullptr, [text](Color c) { text->color = c; }, [text] { return text->color; }});
    } else if (auto* image = o->GetComponent<Image>()) {
        anim->SetLook({[image](std::string_view name) { image->sprite = name; },
                       [image](Color c) { image->color = c; }, [image] { return image->color; }});
    }
}

Canvas* MakeCanvas(GameObject* o, int sortingOrder) {
    auto* c = o->AddComponent<Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

}  // namespace SceneKit
