#pragma once
// A Host for tests: records every message box and redraw request, answers every box with a
// preset answer and reports a fixed clock (2024-03-05 10:20:30).

#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "model/change_observer.h"
#include "model/host.h"

namespace kx::test {

// Also the document's observer, so tests see what the document reported.
class FakeHost : public Host, public DocumentObserver {
  public:
    struct Box {
        int id = 0;       // 0 for a composed text
        std::string text; // empty for a message ID
        MsgIcon icon = MsgIcon::None;
        MsgButtons buttons = MsgButtons::Ok;
    };

    std::vector<Box> boxes;
    std::vector<std::pair<int, int>> rowsChanged;
    int groupRefsChangedCount = 0;
    MsgAnswer answer = MsgAnswer::Ok;
    std::tm clock = [] {
        std::tm t{};
        t.tm_year = 2024 - 1900;
        t.tm_mon = 2;
        t.tm_mday = 5;
        t.tm_hour = 10;
        t.tm_min = 20;
        t.tm_sec = 30;
        return t;
    }();

    MsgAnswer message(int id, MsgIcon icon, MsgButtons buttons) override {
        boxes.push_back({id, {}, icon, buttons});
        return answer;
    }
    MsgAnswer messageText(const std::string& text, MsgIcon icon, MsgButtons buttons) override {
        boxes.push_back({0, text, icon, buttons});
        return answer;
    }
    void channelRowChanged(int group, int row) override { rowsChanged.emplace_back(group, row); }
    void groupRefsChanged() override { ++groupRefsChangedCount; }
    std::tm now() const override { return clock; }

    // IDs of the message boxes shown so far (0 for composed texts).
    std::vector<int> ids() const {
        std::vector<int> out;
        for (const auto& b : boxes)
            out.push_back(b.id);
        return out;
    }
    void reset() {
        boxes.clear();
        rowsChanged.clear();
        groupRefsChangedCount = 0;
    }
};

} // namespace kx::test
