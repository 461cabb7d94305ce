#pragma once
// Work orders waiting at machine M1 (job J2, product A1) of the test company: W1 to W5, each
// for 10 units of A1 with its waiting record at J2, in that order.
#include <vector>

#include "dialog_fixture.h"

namespace prodtest {

class WaitingWorkTest : public DialogTest {
protected:
    void SetUp() override {
        DialogTest::SetUp();
        build_company();
        RJob& j2 = *model.jobs().Get(1);
        RMachine& m1 = *model.machines().Get(1);
        for (int i = 0; i < 5; ++i) {
            RWork_Order* wo = model.make_work_order();
            wo->item_class = WO_CLASS_PRODUCT;
            wo->item = 0;
            wo->quantity = 10;
            wo->due = 480 * (i + 1);
            model.work_order_list.Append(wo);
            auto* record = new RWaiting_WO;
            record->work_order = wo;
            record->remaining = static_cast<uint16_t>(10 - i);
            j2.waiting.Append(record);
            m1.Add_Waiting_WO_Data(record, &j2);
        }
    }
    RMachine& m1() { return *model.machines().Get(1); }
    RWaiting_WO_Data* entry(int i) { return m1().waiting.Get(static_cast<int16_t>(i)); }
    // The schedule as waiting positions.
    std::vector<int> schedule() {
        std::vector<int> positions;
        for (int16_t i = 0; i < m1().schedule.count(); ++i) positions.push_back(m1().waiting.IndexOf(m1().schedule.Get(i)));
        return positions;
    }
    void set_schedule(const std::vector<int>& positions) {
        while (m1().schedule.count() > 0) m1().schedule.RemoveAt(0);
        for (int p : positions) m1().schedule.Append(entry(p));
    }
};

}  // namespace prodtest
