#pragma once

#include <functional>
#include <stdexcept>

namespace preklad {

// A long piece of work that was asked to stop.
class Cancelled : public std::runtime_error {
  public:
    Cancelled() : std::runtime_error("cancelled") {}
};

// How a long piece of work (sorting a big dictionary, searching it) tells how far it has come
// and learns that it should stop. Both are called in the thread that does the work.
struct Progress {
    std::function<void(int percent)> report;
    std::function<bool()> cancelled;

    // Reports `percent`; throws Cancelled when the work should stop.
    void at(int percent) const {
        if (cancelled && cancelled()) {
            throw Cancelled();
        }
        if (report) {
            report(percent);
        }
    }
};

} // namespace preklad
