/*
 * Gives scene tests a component with many kinds of field, a definition asset, a nested record and
 * an empty component. Each Fields or Methods template hands names and members to a visitor, so the
 * visitor decides what is done with them. The hooks and callable methods of a Probe go through
 * Note into the shared Journal. TestWorld's constructor empties that journal, so a second world in
 * one test also drops the first one's lines.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/assets/DefinitionAsset.h"
#include "platform/core/AnimationCurve.h"
#include "platform/core/Colour.h"
#include "platform/scene/Component.h"
#include "platform/scene/Fields.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Signal.h"

namespace test {

// Every hook a Probe sees, as "<object name>.<Hook>", in order.
std::vector<std::string>& Journal();

// The numbers are not contiguous: Busy is 3, so a mood's value is not its position in the name
// table below.
enum class ProbeMood { Calm = 0, Busy = 3 };

} // namespace test

template <>
struct engine::EnumNames<test::ProbeMood> {
    // Names and numbers are paired by hand, so a new mood needs an entry here and a larger array
    // size.
    static constexpr std::array<EnumEntry, 2> entries{{{"Calm", 0}, {"Busy", 3}}};
};

namespace test {

struct ProbeRecord {
    int count = 1;
    engine::Ref<engine::SceneObject> target;

    template <class V>
    void Fields(V& v) {
        v("count", count);
        v("target", target);
    }
};

// Declared early because ProbeDef holds a Ref<Probe>, while Probe below holds a Ref<ProbeDef>.
class Probe;

// A definition asset with one field of each plain kind and a ref to a template component.
class ProbeDef : public engine::DefinitionAsset {
    RF_OBJECT(ProbeDef)

public:
    template <class V>
    void Fields(V& v) {
        v("label", label, engine::FieldUse::ReadAtStart);
        v("speed", speed);
        v("big", big);
        // The member has a trailing underscore because template is a C++ keyword; the field's name
        // has none.
        v("template", template_);
    }

    std::string label;
    float speed = 0;
    std::int64_t big = 0;
    engine::Ref<Probe> template_;
};

// A component with a field of every kind, that writes its hooks to the journal.
class Probe : public engine::Component {
    RF_OBJECT(Probe)

public:
    template <class V>
    void Fields(V& v) {
        v("number", number);
        v("speed", speed);
        v("flag", flag);
        v("label", label);
        v("offset", offset);
        v("range", range);
        v("turn", turn);
        v("tint", tint);
        v("curve", curve);
        v("mood", mood);
        v("other", other);
        v("peer", peer);
        v("peers", peers);
        v("record", record);
        v("records", records);
        v("def", def);
        v("onPoke", onPoke);
    }
    template <class M>
    static void Methods(M& m) {
        m("Ping", &Probe::Ping);
        m("Switch", &Probe::Switch);
        m("Name", &Probe::Name);
    }

    int number = 0;
    float speed = 0;
    bool flag = false;
    std::string label;
    engine::Vec3 offset;
    engine::Vec2 range;
    engine::Quat turn;
    engine::Colour tint;
    engine::AnimationCurve curve;
    ProbeMood mood = ProbeMood::Calm;
    engine::Ref<engine::SceneObject> other;
    engine::Ref<Probe> peer;
    std::vector<engine::Ref<Probe>> peers;
    ProbeRecord record;
    std::vector<ProbeRecord> records;
    engine::Ref<ProbeDef> def;
    engine::Signal<> onPoke;

    void Ping() { Note("Ping"); }
    // On an object named "P", Switch(true) journals "P.Switch on".
    void Switch(bool on) { Note(on ? "Switch on" : "Switch off"); }
    void Name(const std::string& text) { Note("Name " + text); }

    int updates = 0; // runtime only: never loaded nor cloned

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        ++updates;
        Note("Update");
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // The object's name is read at each call, so a rename affects later lines only.
    void Note(const std::string& what) const { Journal().push_back(GetName() + "." + what); }
};

// Counts nothing and does nothing: the cost of an idle component.
class Idle : public engine::Component {
    RF_OBJECT(Idle)
};

void RegisterTestTypes();

} // namespace test
