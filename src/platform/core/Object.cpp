/*
 * Each object holds one reference to its pooled block; the destructor nulls the target before
 * releasing, since that release may free the block.
 */
#include "platform/core/Object.h"

LifeBlock* LifeBlock::Make(Object* target) {
    auto* b = static_cast<LifeBlock*>(BlockPool::Allocate(sizeof(LifeBlock)));
    b->target = target;
    b->refs = 1;
    return b;
}

void LifeBlock::Release() {
    if (--refs == 0) BlockPool::Free(this, sizeof(LifeBlock));
}

Object::Object() : life(LifeBlock::Make(this)) {}

Object::~Object() {
    life->target = nullptr;
    life->Release();
}
