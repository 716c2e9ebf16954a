#include "scenes/SceneKit.h"

#include "platform/anim/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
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
    if (!anim || !sprite) return;
    // Plain pointers: both live on the same object and go together.
    anim->SetLook({[sprite](std::string_view name) { sprite->sprite = name; },
                   [sprite](Color c) { sprite->color = c; }, [sprite] { return sprite->color; }});
}

void BindWidgetLook(GameObject* o) {
    auto* anim = o->GetComponent<Animator>();
    if (!anim) return;
    if (auto* text = o->GetComponent<Text>()) {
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

GameObject* UiObject(GameObject* parent, std::string_view name, Vector2 anchor, Vector2 position,
                     Vector2 size) {
    GameObject* o = Engine::Current().CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Place(anchor, position, size);
    return o;
}

GameObject* UiStretch(GameObject* parent, std::string_view name, float left, float top, float right,
                      float bottom) {
    GameObject* o = Engine::Current().CreateObject(name, parent);
    o->AddComponent<RectTransform>()->Stretch(left, top, right, bottom);
    return o;
}

Text* AddText(GameObject* o, std::string_view text, int fontSize, Color color, TextAnchor alignment,
              bool bold) {
    auto* t = o->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = color;
    t->alignment = alignment;
    t->bold = bold;
    return t;
}

Image* AddImage(GameObject* o, std::string_view sprite, Color color) {
    auto* i = o->AddComponent<Image>();
    i->sprite = sprite;
    i->color = color;
    return i;
}

Button* AddButton(GameObject* o, std::string_view sprite, std::string_view caption, int fontSize,
                  Color tint) {
    Image* background = AddImage(o, sprite, tint);
    auto* b = o->AddComponent<Button>();
    b->targetGraphic = background;
    if (!caption.empty()) {
        GameObject* label = UiStretch(o, std::string(o->Name()) + "Label");
        AddText(label, caption, fontSize, {1, 1, 1, 1}, TextAnchor::MiddleCenter, true);
    }
    return b;
}

}  // namespace SceneKit
