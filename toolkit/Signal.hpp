#pragma once
#include <functional>
#include <utility>
#include <vector>

namespace khana {

// A notification that listeners may attach to. Raising it calls every listener attached at
// that moment, in the order they attached; a listener may attach or detach others meanwhile.
template <class... Args>
class Signal {
public:
    using Listener = std::function<void(Args...)>;

    int connect(Listener fn) {
        listeners_.push_back({++lastId_, std::move(fn)});
        return lastId_;
    }
    void disconnect(int id) {
        std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
    }
    bool empty() const { return listeners_.empty(); }

    void raise(Args... args) const {
        if (listeners_.empty()) return;
        auto snapshot = listeners_;
        for (auto& e : snapshot) e.fn(args...);
    }

private:
    struct Entry {
        int id;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int lastId_ = 0;
};

}  // namespace khana
