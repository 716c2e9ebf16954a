#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Time.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CircleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider.h"
#include "platform/physics/Rigidbody.h"
#include "support/EngineFixture.h"

// Records the trigger calls its object receives, as "enter B", "stay B", "exit B"
// (B: the other collider's object), and can act inside a call.
class TriggerLog : public Component {
public:
    int enters = 0, stays = 0, exits = 0;
    std::vector<std::string> trace;
    std::function<void(Collider* other)> onEnter;
    std::vector<std::string>* copyTo = nullptr;  // outlives the object, for tests that destroy it

    static std::vector<std::string> Without(const std::vector<std::string>& trace, const char* kind) {
        std::vector<std::string> out;
        for (const auto& t : trace)
            if (!t.starts_with(kind)) out.push_back(t);
        return out;
    }
    std::vector<std::string> Without(const char* kind) const { return Without(trace, kind); }

protected:
    void OnTriggerEnter(Collider* other) override {
        ++enters;
        Note("enter ", other);
        if (onEnter) onEnter(other);
    }
    void OnTriggerStay(Collider* other) override {
        ++stays;
        Note("stay ", other);
    }
    void OnTriggerExit(Collider* other) override {
        ++exits;
        Note("exit ", other);
    }

private:
    void Note(const char* kind, Collider* other) {
        trace.push_back(kind + other->gameObject->Name());
        if (copyTo) copyTo->push_back(trace.back());
    }
};

// Names parameterised cases after their `name` field.
template <class Case>
std::string CaseName(const ::testing::TestParamInfo<Case>& param) {
    return param.param.name;
}

// An engine whose frames are exactly one physics step each.
class PhysicsFixture : public EngineFixture {
public:
    // An object made by MakeThing.
    struct Thing {
        GameObject* object;
        Rigidbody* body;
        BoxCollider* box;
        TriggerLog* log;
    };

protected:
    void Steps(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(Time::FixedDeltaTime());
    }
    PhysicsWorld& World() { return engine->Physics(); }

    // An object at `position` with a body (unless `body` is false), a unit box and a log.
    Thing MakeThing(const char* name, Vector2 position, bool body = true,
                    RigidbodyType type = RigidbodyType::Kinematic, GameObject* parent = nullptr) {
        Thing t{Make(name, parent), nullptr, nullptr, nullptr};
        t.object->transform.SetPosition(position);
        if (body) {
            t.body = t.object->AddComponent<Rigidbody>();
            t.body->bodyType = type;
            t.body->gravityScale = 0;
        }
        t.box = t.object->AddComponent<BoxCollider>();
        t.log = t.object->AddComponent<TriggerLog>();
        return t;
    }
};
