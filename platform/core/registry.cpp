/*
 * Keeps the table of bound component classes and gives access by name to their fields and
 * operations. Classes are found by name or by C++ type, and a ClassInfo links to its base, so
 * lookups start at the class itself and walk up. callOperation is the way in for operations called
 * by name: it goes through the components of an object, picks an overload or a data row for each,
 * and runs it inside the world's guard. The getField and setFieldNumber helpers return an empty
 * result or false when the class or field is unknown.
 */
#include "platform/core/registry.hpp"

#include <stdexcept>

#include "platform/core/world.hpp"

namespace khana {

// The class's own fields are searched first, so a field hides one of the same name in a base
// class.
const FieldInfo* ClassInfo::field(const std::string& n) const {
    for (auto& f : fields)
        if (f.name == n) return &f;
    return base ? base->field(n) : nullptr;
}

// Finds an operation that comes from a component's data rather than its class, which is why it
// needs the instance: two components of one class can answer differently.
const FieldInfo* ClassInfo::fieldWithOp(const Component& c, const std::string& op) const {
    for (const ClassInfo* ci = this; ci; ci = ci->base)
        for (auto& f : ci->fields)
            if (f.hasOp && f.hasOp(c, op)) return &f;
    return nullptr;
}

// Gathers all overloads along the base chain, those of the class itself before those of its bases.
std::vector<const OpInfo*> ClassInfo::opsNamed(const std::string& n) const {
    std::vector<const OpInfo*> out;
    for (const ClassInfo* c = this; c; c = c->base)
        for (auto& o : c->ops)
            if (o.name == n) out.push_back(&o);
    return out;
}

bool ClassInfo::isA(const std::string& className) const {
    for (const ClassInfo* c = this; c; c = c->base)
        if (c->name == className) return true;
    return false;
}

Registry& Registry::global() {
    static Registry r;
    return r;
}

ClassInfo& Registry::insert(const std::string& name, std::type_index type) {
    auto& slot = byName_[name];
    if (!slot) slot = std::make_unique<ClassInfo>();
    // Binding a class again replaces what was bound before.
    *slot = ClassInfo{};
    slot->name = name;
    slot->type = type;
    byType_[type] = slot.get();
    if (bound_) bound_->push_back(name);
    return *slot;
}

// Runs a binding function and returns the names that insert recorded meanwhile. Calls must not be
// nested: the inner one would take over the recording and end it for the outer one.
std::vector<std::string> Registry::namesBoundBy(void (*bind)()) {
    std::vector<std::string> names;
    bound_ = &names;
    // bound_ points at a local vector, so it has to be cleared on every way out, including an
    // exception from bind; otherwise a later insert would write to a dead vector.
    struct Done {
        std::vector<std::string>*& bound;
        ~Done() { bound = nullptr; }
    } done{bound_};
    bind();
    return names;
}

const ClassInfo* Registry::find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ClassInfo* Registry::find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

void Registry::addObjectRule(const std::string& name, ObjectRule rule) { objectRules_[name] = std::move(rule); }

std::vector<const ClassInfo*> Registry::all() const {
    std::vector<const ClassInfo*> out;
    for (auto& [n, c] : byName_) out.push_back(c.get());
    return out;
}

// Asks only whether the name is known. Unlike callOperation it does not look at whether the target
// is active.
bool hasOperation(const Object& target, const std::string& op) {
    for (auto& c : target.components())
        if (c->classInfo() && (!c->classInfo()->opsNamed(op).empty() || c->classInfo()->fieldWithOp(*c, op))) return true;
    return false;
}

CallResult callOperation(Object& target, const std::string& op, std::optional<int> arg) {
    CallResult r;
    // An inactive target runs nothing and reports no problem, so a caller cannot take this for an
    // unknown operation name.
    if (!target.activeInHierarchy()) return r;
    bool nameSeen = false;
    // Copy the list: an operation may add components to its own object.
    std::vector<Component*> comps;
    for (auto& c : target.components()) comps.push_back(c.get());
    for (Component* c : comps) {
        // Tested on each turn rather than while copying the list, because an operation run earlier
        // in the loop may have destroyed a later component.
        if (c->destroyed() || !c->classInfo()) continue;
        std::string ctx = c->className() + "." + op + " on \"" + target.path() + "\"";
        auto ops = c->classInfo()->opsNamed(op);
        if (ops.empty()) {
            // A row of its data; an int argument is not for it, as for a plain operation.
            const FieldInfo* rows = c->classInfo()->fieldWithOp(*c, op);
            if (!rows) continue;
            nameSeen = true;
            // Each component gets its own guard, with a context text saying which operation on
            // which object was running.
            target.world().guard(ctx, [&] { rows->runOp(*c, op); });
            ++r.called;
            continue;
        }
        nameSeen = true;
        // Prefer the overload that fits the argument; an int may go to a plain operation.
        const OpInfo* chosen = nullptr;
        for (auto* o : ops)
            if (o->takesInt == arg.has_value()) chosen = o;
        // Called with 3 where only a plain overload exists, the first pass finds no match and this
        // one picks the plain overload.
        if (!chosen && arg)
            for (auto* o : ops)
                if (!o->takesInt) chosen = o;
        // The reverse does not work: without an argument, an overload that takes an int is refused
        // rather than given a made-up 0. The name still counts as seen, so the message below does
        // not replace this one.
        if (!chosen) {
            r.problem = c->className() + "." + op + " needs an int argument";
            continue;
        }
        target.world().guard(ctx, [&] { chosen->invoke(*c, arg.value_or(0)); });
        ++r.called;
    }
    if (!nameSeen) r.problem = "no operation \"" + op + "\" on \"" + target.path() + "\"";
    return r;
}

Component* findComponentOfClass(const Object& o, const std::string& className) { return o.getComponentByClass(className); }

std::optional<double> getFieldNumber(const Component& c, const std::string& field) {
    auto* info = c.classInfo();
    auto* f = info ? info->field(field) : nullptr;
    return f ? f->getNumber(c) : std::nullopt;
}

bool setFieldNumber(Component& c, const std::string& field, double value) {
    auto* info = c.classInfo();
    auto* f = info ? info->field(field) : nullptr;
    return f && f->setNumber(c, value);
}

// An empty optional means that there is no such field or that it holds no objects by type, while
// an empty vector comes from a field that does but has none at the moment.
std::optional<std::vector<Object*>> getFieldObjects(const Component& c, const std::string& field) {
    auto* info = c.classInfo();
    auto* f = info ? info->field(field) : nullptr;
    if (!f || !f->getObjects) return std::nullopt;
    return f->getObjects(c);
}

std::optional<std::vector<Vec2>> getFieldPoints(const Component& c, const std::string& field) {
    auto* info = c.classInfo();
    auto* f = info ? info->field(field) : nullptr;
    if (!f || !f->getPoints) return std::nullopt;
    return f->getPoints(c);
}

std::optional<std::vector<SpriteName>> getFieldSprites(const Component& c, const std::string& field) {
    auto* info = c.classInfo();
    auto* f = info ? info->field(field) : nullptr;
    if (!f || !f->getSprites) return std::nullopt;
    return f->getSprites(c);
}

// Marks a string field as holding the name of an operation, optionally paired with the field that
// refers to its target object. Both fields must be bound before this call, on the class or one of
// its bases; a wrong name or type throws std::logic_error, as it is a mistake in the binding code
// and not in scene data.
void registerOperationNameField(ClassInfo& info, const std::string& field, const std::string& targetField) {
    const FieldInfo* f = info.field(field);
    if (!f || f->typeName != "string")
        throw std::logic_error(info.name + "." + field + " must be a bound string field to name an operation");
    if (!targetField.empty()) {
        const FieldInfo* t = info.field(targetField);
        if (!t || !t->getObject)
            throw std::logic_error(info.name + "." + targetField + " must be a bound object reference field");
    }
    info.operationNames.push_back({field, targetField});
}

}  // namespace khana
