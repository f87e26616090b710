// Reading step tables from scene data. Everything a step names is resolved and checked here,
// while the scene loads, so a misspelt object, a missing part or a bad argument is a load
// error naming the row and the step rather than a fault in the middle of a pour. What is
// particular to a word is its definition (words/); this is what every step shares: which word
// it is, its keys, its target and the check of what the target carries.
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/registry.hpp"
#include "toolkit/steps/Step.hpp"

namespace khana {

namespace {

using json = nlohmann::json;
using Acts = WordInfo::Acts;

// One word, as the reader uses it.
struct Definition {
    const WordInfo* info;
    StepArgs (*read)(StepReading&);
    void (*check)(const StepArgs&, Object&, const StepReading&);
};

template <class W>
StepArgs readAs(StepReading& r) {
    return W::read(r);
}

template <class W>
void checkAs(const StepArgs& args, Object& o, const StepReading& r) {
    if constexpr (requires(const W& w) { w.check(o, r); }) std::get<W>(args).check(o, r);
}

template <std::size_t... I>
std::vector<Definition> definitionsOf(std::index_sequence<I...>) {
    return {Definition{&std::variant_alternative_t<I, StepArgs>::info, &readAs<std::variant_alternative_t<I, StepArgs>>,
                       &checkAs<std::variant_alternative_t<I, StepArgs>>}...};
}

const std::vector<Definition>& definitions() {
    static const std::vector<Definition> all = definitionsOf(std::make_index_sequence<std::variant_size_v<StepArgs>>());
    return all;
}

const Definition& definitionOf(const json& j) {
    const Definition* found = nullptr;
    for (const Definition& d : definitions()) {
        if (!j.contains(d.info->key)) continue;
        if (found) throw FieldError(std::string("two steps in one: \"") + found->info->key + "\" and \"" + d.info->key + "\"");
        found = &d;
    }
    if (!found) {
        std::string keys;
        for (auto& [k, v] : j.items()) keys += (keys.empty() ? "" : ", ") + ("\"" + k + "\"");
        throw FieldError("no step word among " + (keys.empty() ? std::string("no keys") : keys));
    }
    return *found;
}

constexpr const char* kTweenKeys[] = {"time", "delay", "ease", "await", "loops", "loopType"};

// The checks of one row: the file's objects and, for item rows, the item as the scene has it.
struct RowContext {
    FieldContext& ctx;
    const StepRow& row;
    std::vector<OperationNeed>& calls;
    // Stays null for tag rows too, as many objects may carry a tag. Checks against the item are
    // then skipped while loading.
    Object* item = nullptr;  // the scene's object of the item's name, when the row is for one
};

Step readStep(RowContext& rc, const json& j, Object* self, const std::string& where) {
    if (!j.is_object()) throw FieldError("expected a step like {\"wait\": 1}, found " + j.dump());
    const Definition& word = definitionOf(j);
    const WordInfo& info = *word.info;

    // Every key must belong to the step.
    std::set<std::string> allowed{info.key};
    if (info.acts != Acts::None && !info.valueIsTarget) allowed.insert("target");
    if (info.tween) allowed.insert(std::begin(kTweenKeys), std::end(kTweenKeys));
    allowed.insert(info.keys.begin(), info.keys.end());
    for (auto& [k, v] : j.items())
        if (!allowed.count(k)) throw FieldError("unknown key \"" + k + "\"");

    StepReading r{rc.ctx, rc.row.hasItem(), rc.item, self, j, j.at(info.key), {}, where, &rc.calls};
    auto owner = [] {
        StepTarget t;
        t.kind = StepTarget::Kind::Self;
        t.text = "self";
        return t;
    };
    if (info.valueIsTarget) {
        r.target = info.objectValue && r.value.is_object() ? owner() : r.targetOf(r.value, info.acts);
    } else if (info.acts != Acts::None) {
        if (const json* t = r.find("target"))
            r.target = r.targetOf(*t, info.acts);
        else if (info.acts == Acts::Named)
            throw FieldError("needs \"target\" (the object it acts on)");
        else if (info.acts == Acts::Self || !rc.row.hasItem())
            r.target = owner();
        else
            r.target.text = "item";
    }
    Step s{{}, r.target, word.read(r)};
    if (info.acts != Acts::None)
        if (Object* o = r.known(s.target)) word.check(s.args, *o, r);
    return s;
}

StepRow readRow(FieldContext& ctx, const json& j, std::size_t index, Object* self, std::vector<OperationNeed>& calls) {
    std::string at = "[" + std::to_string(index) + "]";
    if (!j.is_object()) throw FieldError(at + ": expected a row like {\"item\": NAME, \"steps\": [...]}");
    StepRow row;
    int keys = 0;
    for (auto [key, match] : {std::pair{"item", StepRow::Match::Item}, std::pair{"tag", StepRow::Match::Tag},
                              std::pair{"op", StepRow::Match::Op}}) {
        if (auto it = j.find(key); it != j.end()) {
            ++keys;
            row.match = match;
            row.key = readText(*it, key);
        }
    }
    if (keys != 1) throw FieldError(at + ": a row has exactly one of \"item\", \"tag\" or \"op\"");
    for (auto& [k, v] : j.items())
        if (k != "item" && k != "tag" && k != "op" && k != "steps") throw FieldError(row.label() + ": unknown key \"" + k + "\"");
    auto steps = j.find("steps");
    if (steps == j.end() || !steps->is_array()) throw FieldError(row.label() + ": needs \"steps\", a list");

    RowContext rc{ctx, row, calls};
    if (row.match == StepRow::Match::Item) {
        // The item is named by its path in the scene; the row matches its name.
        rc.item = ctx.resolveObject ? ctx.resolveObject(row.key) : nullptr;
        if (!rc.item) throw FieldError(row.label() + ": no object at path \"" + row.key + "\"");
        row.key = rc.item->name;
    }
    for (std::size_t i = 0; i < steps->size(); ++i) {
        const json& sj = (*steps)[i];
        std::string label = "steps[" + std::to_string(i) + "]";
        if (sj.is_object())
            for (const WordInfo* w : stepWords())
                if (sj.contains(w->key)) {
                    label += std::string(" (") + w->key + ")";
                    break;
                }
        try {
            Step s = readStep(rc, sj, self, row.label() + ": " + label);
            s.label = label;
            if (auto* count = std::get_if<Count>(&s.args); count && count->before > steps->size() - i - 1)
                throw FieldError("before: only " + std::to_string(steps->size() - i - 1) + " steps follow");
            row.steps.push_back(std::move(s));
        } catch (const FieldError& e) {
            throw FieldError(row.label() + ": " + label + ": " + e.what());
        }
    }
    return row;
}

// The place a step sends its target to, when it names one.
const std::string* placeOf(const Step& s) {
    if (auto* hop = std::get_if<Hop>(&s.args); hop && !hop->to.place.empty()) return &hop->to.place;
    if (auto* move = std::get_if<Move>(&s.args); move && !move->to.place.empty()) return &move->to.place;
    return nullptr;
}

}  // namespace

const WordInfo& Step::word() const {
    return std::visit([](const auto& w) -> const WordInfo& { return std::decay_t<decltype(w)>::info; }, args);
}

const std::vector<const WordInfo*>& stepWords() {
    static const std::vector<const WordInfo*> all = [] {
        std::vector<const WordInfo*> out;
        for (const Definition& d : definitions()) out.push_back(d.info);
        return out;
    }();
    return all;
}

// Used at the start of load errors and in the `who` text of listNeeds.
std::string StepRow::label() const {
    switch (match) {
        case Match::Item: return "row \"" + key + "\"";
        case Match::Tag: return "row tag \"" + key + "\"";
        case Match::Op: return "row op \"" + key + "\"";
    }
    return "row";
}

// The first matching row in table order wins, with no preference for names over tags: a tag row
// placed above an item row hides it for an object that fits both. The pointer leads into rows and
// holds only as long as that list is not changed.
const StepRow* StepTable::forItem(const Object& item) const {
    for (const StepRow& r : rows)
        if ((r.match == StepRow::Match::Item && r.key == item.name) || (r.match == StepRow::Match::Tag && r.key == item.tag))
            return &r;
    return nullptr;
}

// Returns the first row for the operation, or null when there is none; a second row for the same
// operation is not reached. Item and tag rows with the same key are passed over.
const StepRow* StepTable::forOp(const std::string& op) const {
    for (const StepRow& r : rows)
        if (r.match == StepRow::Match::Op && r.key == op) return &r;
    return nullptr;
}

void StepTable::listNeeds(const Component& owner, std::vector<ListNeed>& out) const {
    const Object* self = &owner.object();
    for (const StepRow& row : rows)
        for (const Step& s : row.steps) {
            std::string who = row.label() + " " + s.label;
            std::visit(
                [&](const auto& w) {
                    if constexpr (requires { w.needs(self, s.target, who, out); }) w.needs(self, s.target, who, out);
                },
                s.args);
        }
}

StepTable FieldCodec<StepTable>::load(const json& j, FieldContext& ctx) {
    if (!j.is_array()) throw FieldError("expected a list of rows, found " + std::string(j.type_name()));
    StepTable table;
    Object* self = ctx.owner;
    for (std::size_t i = 0; i < j.size(); ++i) table.rows.push_back(readRow(ctx, j[i], i, self, table.calls));
    // A row sent to a place waits until a `rest` step has noted it: one no row ever notes
    // would hold the row for good.
    std::set<std::string> noted;
    for (const StepRow& row : table.rows)
        for (const Step& s : row.steps)
            if (auto* rest = std::get_if<Rest>(&s.args)) noted.insert(rest->as);
    for (const StepRow& row : table.rows)
        for (const Step& s : row.steps)
            if (const std::string* place = placeOf(s); place && !noted.contains(*place))
                throw FieldError(row.label() + ": " + s.label + ": no rest step notes the place \"" + *place + "\"");
    return table;
}

StepTable FieldCodec<StepTable>::clone(const StepTable& v, const CloneMap& map) {
    StepTable copy = v;
    copy.counters = {};  // a copy counts for itself
    for (StepRow& row : copy.rows)
        for (Step& s : row.steps) {
            s.target.object = FieldCodec<Ref<Object>>::clone(s.target.object, map);
            std::visit(
                [&](auto& w) {
                    if constexpr (requires { w.remap(map); }) w.remap(map);
                },
                s.args);
        }
    return copy;
}

}  // namespace khana
